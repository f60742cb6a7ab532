// Records of an older program that hold what no calculation takes, a revaluation ".5" and a share
// of 250, loaded from imu.dat into the calculation window: "&Calcola IMU" and "&Archivia dati"
// refuse them and say why, the archive keeps its bytes, and the window shows how to go on.
#include "CartelleDiProva.h"
#include "FinestreAperte.h"
#include "app/Avvio.h"
#include "archives/Archivio.h"
#include "calculation/MainForm.h"
#include "calculation/SchedaImu.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <ostream>

// A text a check finds wrong is printed as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const QString kRivalutazione = QString::fromUtf8(
    "La rivalutazione del reddito catastale non è un numero.\r\nPer ripristinarla scegli di nuovo "
    "la tipologia dell'immobile.");
const QString kQuota = QStringLiteral("Devi immettere il valore della quota di possesso!");
const QString kSuperati = QStringLiteral(
    "I dati sono stati modificati dopo l'ultimo calcolo: premi \"Calcola IMU\" prima di "
    "archiviarli.");

// A main home of 2013, income 1.000,00 at 8 per thousand, with the results the older program
// archived beside its revaluation ".5".
SchedaImu Vecchia() {
    SchedaImu s;
    s.Contribuente = "ROSSI";
    s.IndirizzoImmobile = "VIA PO 1";
    s.ComuneUbicazione = "ROMA";
    s.AnnoContributivo = "2013";
    s.RenditaCatastale = "1.000,00";
    s.AliquotaImu = "8";
    s.RivalutazioneCatastale = ".5";
    s.RivalutazioneDominicale = "0";
    s.DetrazioneAbitazione = "200,00";
    s.MesiPossesso = "12";
    s.MesiPrimoSemestre = "6";
    s.MesiSecondoSemestre = "6";
    s.QuotaPossesso = "100";
    s.TipologiaImmobile = "0";
    s.AbitazionePrincipale = "1";
    s.ImpostaTotale = "1.286,40";
    s.TotaleContribuente = "1.286,40";
    s.DetrazioneTotale = "200,00";
    s.RataAcconto = "543,20";
    s.DetrazioneAcconto = "100,00";
    s.RataSaldo = "543,20";
    s.DetrazioneSaldo = "100,00";
    s.NumeroProprietari = "1";
    s.NumeroFigli = "0";
    s.QuotaStatoAnno = "0";
    s.QuotaComuneAcconto = "543,2";
    s.QuotaStatoAcconto = "0";
    s.QuotaComuneSaldo = "543,2";
    s.QuotaStatoSaldo = "0";
    s.CodTributoComune = "3912";
    s.CodTributoStato = "0";
    s.CodiceOpzioni = "0";
    s.AccontoFisso = "0";
    s.CodiceCatastale = "H501";
    return s;
}

// A second home held at 250 %, at 10 per thousand: the older program archived 4.200,00.
SchedaImu QuotaOltreCento() {
    SchedaImu s = Vecchia();
    s.RivalutazioneCatastale = "5";
    s.AliquotaImu = "10";
    s.QuotaPossesso = "250";
    s.AbitazionePrincipale = "0";
    s.DetrazioneAbitazione = "0";
    s.NumeroProprietari = "0";
    s.ImpostaTotale = "1.680,00";
    s.TotaleContribuente = "4.200,00";
    s.DetrazioneTotale = "0,00";
    s.RataAcconto = "2.100,00";
    s.DetrazioneAcconto = "0,00";
    s.RataSaldo = "2.100,00";
    s.DetrazioneSaldo = "0,00";
    s.QuotaComuneAcconto = "2100";
    s.QuotaComuneSaldo = "2100";
    s.CodTributoComune = "3918";
    return s;
}

SchedaImu ConAccontoFisso(SchedaImu s, bool fisso) {
    s.AccontoFisso = fisso ? "1" : "0";
    return s;
}

// The last line of an archive.
SchedaImu UltimaScheda(const QByteArray& archivio) {
    const QList<QByteArray> righe = archivio.trimmed().split('\n');
    return SchedaImu::DaRiga(righe.last().trimmed().toStdString());
}

class SchedaVecchia : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        // The records' year is the current one: archiving asks nothing about it.
        finta.oggi = QDate(2013, 7, 1);
    }
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }
    QString Imu() const { return programma + QStringLiteral("/imu.dat"); }

    // The record as the one line of imu.dat, loaded into the calculation window by the archive
    // browser, as the user does it.
    MainForm& Carica(const SchedaImu& s) {
        Modulo1::ScaricaFinestre();
        Scrivi(Imu(), QByteArray::fromStdString(s.Riga()) + "\r\n");
        Archivio& a = Modulo1::Form<Archivio>();
        a.Show();
        ClicSullaCella(a.List1[2], a.List1[2]->Indice(0));
        a.Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm& m = Modulo1::Form<MainForm>();
        QWidget* finestra = m.window();
        finestra->resize(1280, 800);
        finestra->show();
        QApplication::setActiveWindow(finestra);
        EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
        finta.messaggi.clear();
        return m;
    }

    QStringList Testi() const {
        QStringList t;
        for (const auto& m : finta.messaggi) t << m.testo;
        return t;
    }

    // "&Archivia dati", answering Yes to every question.
    void Archivia(MainForm& m) {
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si, Risposta::Si};
        m.Command3->click();
    }

    // One message, with the exclamation icon, and the focus where it says.
    void Rifiutato(const QString& testo, const QWidget* fuoco) {
        ASSERT_EQ(Testi(), QStringList{testo});
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
        EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
        EXPECT_EQ(QApplication::focusWidget(), fuoco);
    }

    static bool Visibile(const char* nome) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible()) return true;
        return false;
    }
};

// ".5" loads as ",5", which the calculation never reads as 0 (1.280,00) nor as 0,5: every variant
// the loaded window offers refuses it, saying how to restore it, with the focus on the chosen
// kind; choosing the kind again writes its 5 and the calculation gives 1.344,00.
TEST_F(SchedaVecchia, ARevaluationThatIsNoNumberIsRefusedUntilTheKindIsChosenAgain) {
    const struct {
        const char* nome;
        bool fisso;
        std::function<void(MainForm&)> scegli;  // what the user ticks after the load
        std::function<void(MainForm&)> verifica;
    } varianti[] = {
        {"standard", false, [](MainForm&) {},
         [](MainForm& m) {
             EXPECT_EQ(m.Label8->text(), "1.344,00");
             EXPECT_EQ(m.Label10->text(), "1.344,00");
         }},
        {"acconto fisso", true, [](MainForm&) {},
         [](MainForm& m) {
             EXPECT_EQ(m.Label8->text(), "1.344,00");
             EXPECT_EQ(m.Label10->text(), "1.344,00");
         }},
        {"tre rate", false, [](MainForm& m) { m.chkTre->click(); },
         [](MainForm&) {
             QWidget* tre = FinestraAperta<QWidget>(QStringLiteral("frmTreRate"));
             ASSERT_NE(tre, nullptr);
             EXPECT_EQ(tre->findChild<QLabel*>(QStringLiteral("Label1"))->text(), "1.344,00");
         }},
        {"acconto versato", false, [](MainForm& m) { m.chkManuale->click(); },
         [](MainForm&) { EXPECT_TRUE(Visibile("frmAcconto")); }},
    };
    for (const auto& v : varianti) {
        SCOPED_TRACE(v.nome);
        MainForm& m = Carica(ConAccontoFisso(Vecchia(), v.fisso));
        ASSERT_EQ(m.Text5->text(), ",5");
        ASSERT_EQ(m.chkFisso->isChecked(), v.fisso);
        v.scegli(m);
        m.Combo1->setFocus(Qt::OtherFocusReason);
        m.Command1->click();
        Rifiutato(kRivalutazione, m.Option1[0]);
        // The record's own results stay; nothing was calculated.
        EXPECT_EQ(m.Label8->text(), "1.286,40");
        EXPECT_EQ(m.Label10->text(), "1.286,40");
        EXPECT_FALSE(Visibile("frmTreRate"));
        EXPECT_FALSE(Visibile("frmAcconto"));
        EXPECT_TRUE(m.Option1[0]->isChecked());

        // The kind chosen again, as the message says.
        QTest::mouseClick(m.Option1[0], Qt::LeftButton, {}, QPoint(8, m.Option1[0]->height() / 2));
        EXPECT_EQ(m.Text5->text(), "5");
        EXPECT_TRUE(m.Check1->isChecked());
        EXPECT_EQ(m.Text7->text(), "200,00");
        finta.messaggi.clear();
        m.Command1->click();
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        v.verifica(m);
    }
}

// "&Archivia dati" refuses the record as the calculation does, before its question, whether it
// would replace the record or add another: imu.dat keeps its bytes. Space on the chosen kind
// restores the revaluation; the results then wait for a new calculation, which archives 5.
TEST_F(SchedaVecchia, ARevaluationThatIsNoNumberIsNeverArchived) {
    for (const bool fisso : {false, true}) {
        SCOPED_TRACE(fisso);
        const QByteArray archivio =
            QByteArray::fromStdString(ConAccontoFisso(Vecchia(), fisso).Riga()) + "\r\n";
        for (const char* nome : {"ROSSI", "BIANCHI"}) {
            SCOPED_TRACE(nome);
            MainForm& m = Carica(ConAccontoFisso(Vecchia(), fisso));
            m.Combo1->setEditText(QLatin1String(nome));
            m.Combo1->setFocus(Qt::OtherFocusReason);
            Archivia(m);
            Rifiutato(kRivalutazione, m.Option1[0]);
            EXPECT_EQ(Leggi(Imu()), archivio);
        }
        MainForm& m = Modulo1::Form<MainForm>();
        QTest::keyClick(m.Option1[0], Qt::Key_Space);
        EXPECT_EQ(m.Text5->text(), "5");
        Archivia(m);
        EXPECT_EQ(Testi(), QStringList{kSuperati});
        EXPECT_EQ(Leggi(Imu()), archivio);

        m.Command1->click();
        EXPECT_EQ(m.Label8->text(), "1.344,00");
        Archivia(m);
        EXPECT_EQ(Testi().last(), "Dati archiviati!");
        const QByteArray righe = Leggi(Imu());
        EXPECT_EQ(righe.count('\n'), 2);
        EXPECT_TRUE(righe.startsWith(archivio));
        const SchedaImu nuova = UltimaScheda(righe);
        EXPECT_EQ(nuova.Contribuente, "BIANCHI");
        EXPECT_EQ(nuova.RivalutazioneCatastale, "5");
        EXPECT_EQ(nuova.ImpostaTotale, "1.344,00");
        EXPECT_EQ(nuova.AccontoFisso, fisso ? "1" : "0");
    }
}

// A share of 250 loads with the record's results, which "&Archivia dati" used to write again under
// the same key or, with the name or the address changed, as a new record: it is refused there as
// in the calculation, with the share's message and focus, and imu.dat keeps its bytes. The share
// put right, the results wait for a new calculation, which then archives.
TEST_F(SchedaVecchia, AShareAbove100IsNeverArchived) {
    const struct {
        const char* nome;
        std::function<void(MainForm&)> cambia;
    } modi[] = {
        {"stessa chiave", [](MainForm&) {}},
        {"altro nome", [](MainForm& m) { m.Combo1->setEditText(QStringLiteral("BIANCHI")); }},
        {"altro indirizzo", [](MainForm& m) { m.Combo3->setEditText(QStringLiteral("VIA PO 2")); }},
    };
    for (const bool fisso : {false, true}) {
        for (const auto& modo : modi) {
            SCOPED_TRACE(std::string(modo.nome) + (fisso ? ", acconto fisso" : ""));
            const SchedaImu scheda = ConAccontoFisso(QuotaOltreCento(), fisso);
            const QByteArray archivio = QByteArray::fromStdString(scheda.Riga()) + "\r\n";
            MainForm& m = Carica(scheda);
            ASSERT_EQ(m.Text9->text(), "250");
            ASSERT_EQ(m.Label10->text(), "4.200,00");
            ASSERT_TRUE(m.Command3->isEnabled());
            modo.cambia(m);
            m.Combo1->setFocus(Qt::OtherFocusReason);
            Archivia(m);
            Rifiutato(kQuota, m.Text9);
            EXPECT_EQ(Leggi(Imu()), archivio);

            // The calculation says the same.
            m.Combo1->setFocus(Qt::OtherFocusReason);
            finta.messaggi.clear();
            m.Command1->click();
            Rifiutato(kQuota, m.Text9);

            m.Text9->setText(QStringLiteral("100"));
            Archivia(m);
            EXPECT_EQ(Testi(), QStringList{kSuperati});
            EXPECT_EQ(Leggi(Imu()), archivio);
            finta.messaggi.clear();
            m.Command1->click();
            EXPECT_EQ(m.Label10->text(), "1.680,00");
            Archivia(m);
            EXPECT_EQ(Testi().last(), "Dati archiviati!");
            // The record replaced, or the old one kept beside the new.
            const bool sostituita = std::string_view(modo.nome) == "stessa chiave";
            const QByteArray dopo = Leggi(Imu());
            EXPECT_EQ(dopo.count('\n'), sostituita ? 1 : 2);
            EXPECT_EQ(dopo.startsWith(archivio), !sostituita);
            const SchedaImu nuova = UltimaScheda(dopo);
            EXPECT_EQ(nuova.QuotaPossesso, "100");
            EXPECT_EQ(nuova.TotaleContribuente, "1.680,00");
        }
    }
}

}  // namespace
