// The cadastral code of a property's own town, where two towns share a name: NERI PAOLO's
// CASTRO is in the province of Bergamo (C337) and was archived before GIALLI RITA's, in that of
// Lecce (M261). Typed, loaded back from either archive, looked up with "Cod.Cat", and archived.
#include "AiutiFinestra.h"
#include "DigitaTesto.h"
#include "FinestreAperte.h"
#include "InterazioneFinta.h"
#include "RigheEsempio.h"
#include "app/Avvio.h"
#include "archives/Archivio.h"
#include "archives/Immobili.h"
#include "archives/SchedaCatastale.h"
#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/ColonnaGriglia.h"
#include "frame/IstanzaForm.h"
#include "frame/frmCodComune.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace AiutiFinestra;
using RigheEsempio::Riga;

namespace {

const QByteArray Neri = Riga("NERI PAOLO", "VIA BERGAMO 1", "CASTRO", "C337");
const QByteArray Gialli = Riga("GIALLI RITA", "VIA LECCE 2", "CASTRO", "M261");
// A taxpayer with a house in each CASTRO, and one with a house in MILANO only.
const QByteArray Rossi = Riga("ROSSI LUCA", "VIA PO 3", "CASTRO", "C337") +
                         Riga("ROSSI LUCA", "VIA PO 4", "Castro", "m261");
const QByteArray Verdi = Riga("VERDI ANNA", "VIA DANTE 5", "MILANO", "F205");

class CodiceComuneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modulo1::CaricaDaArchivio = false;
        Modulo1::NoAutoCompleta = false;
        finto.oggi = QDate(2026, 5, 10);
        QFile file(FileArchivio());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray righe = Neri + Gialli + Rossi + Verdi;
        ASSERT_EQ(file.write(righe), righe.size());
        file.close();
        Apri();
    }
    void TearDown() override { Modulo1::ScaricaFinestre(); }

    void Apri() {
        f = &Modulo1::Form<MainForm>();
        f->Show();
        Attiva(*f);
    }

    QString FileArchivio() const {
        return QDir(cartelle.Programma()).filePath(QStringLiteral("imu.dat"));
    }
    QByteArray Contenuto() const {
        QFile file(FileArchivio());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Types into the box over what it holds, as after entering it.
    static void Scrivi(QComboBox* box, const QString& testo) {
        Entra(box);
        box->lineEdit()->selectAll();
        DigitaTesto(box, testo);
    }
    void Calcola() {
        Sostituisci(f->Text2, QStringLiteral("2012"));
        Sostituisci(f->Text3, QStringLiteral("1000"));
        Sostituisci(f->Text4, QStringLiteral("4"));
        Tasto(f->Text4, Qt::Key_Return);
        Clicca(f->Check1);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    }
    void Archivia(std::initializer_list<Risposta> risposte) {
        finto.messaggi.clear();
        finto.risposte.assign(risposte.begin(), risposte.end());
        QTest::mouseClick(f->Command3, Qt::LeftButton);
    }
    // Loads back with the archive browser the record whose line begins with `inizio`, and opens
    // the calculation window on it.
    void CaricaDallArchivio(const char* inizio) {
        // One task window at a time: the archive's takes the calculation's place.
        Modulo1::Scarica<MainForm>();
        ::Archivio& archivio = Modulo1::Form<::Archivio>();
        archivio.Show();
        bool trovato = false;
        for (int riga = 0; riga < 5 && !trovato; ++riga) {
            ClicSullaCella(archivio.List1[2], archivio.List1[2]->Indice(riga));
            const auto record = archivio.RecordCorrente();
            trovato = record && record->starts_with(inizio);
        }
        ASSERT_TRUE(trovato) << inizio;
        archivio.Command1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Apri();
    }
    // Opens "Cod.Cat" over the municipality shown and lists the towns of its name.
    QListWidget* ElencoDellaRicerca() {
        QTest::mouseClick(f->cmdCodCat, Qt::LeftButton);
        ricerca = FinestraAperta<frmCodComune>("frmCodComune");
        if (!ricerca) {
            ADD_FAILURE() << "no code search";
            return nullptr;
        }
        QApplication::setActiveWindow(ricerca);
        EXPECT_TRUE(QTest::qWaitForWindowActive(ricerca));
        QTest::keyClick(ricerca->txtComune, Qt::Key_Return);
        return Trova<QListWidget>(*ricerca, QStringLiteral("lstComuni"));
    }

    // The archive's lines, each without its line end.
    QList<QByteArray> Righe() const {
        QList<QByteArray> righe = Contenuto().split('\n');
        righe.removeLast();
        for (QByteArray& r : righe) r.chop(1);
        return righe;
    }

    CartelleDiProva cartelle;
    InterazioneFinta finto;
    MainForm* f = nullptr;
    frmCodComune* ricerca = nullptr;
};

// A name of two towns takes the code the taxpayer's own records give it, whichever box is filled
// first; no code when they give none, or two. A name of one town takes its own code whoever the
// taxpayer.
TEST_F(CodiceComuneTest, ANameOfTwoTownsTakesTheTaxpayersOwnCode) {
    const struct {
        const char* contribuente;
        const char* comune;
        const char* codice;
    } casi[] = {
        {"GIALLI RITA", "Castro", "M261"}, {"NERI PAOLO", "castro", "C337"},
        {"BIANCHI ANNA", "CASTRO", ""},    {"VERDI ANNA", "castro", ""},
        {"ROSSI LUCA", "castro", ""},      {"BIANCHI ANNA", "milano", "F205"},
    };
    for (const bool comunePrima : {false, true}) {
        for (const auto& c : casi) {
            SCOPED_TRACE(std::string(c.contribuente) + (comunePrima ? ", municipality first" : ""));
            QTest::mouseClick(f->Command2, Qt::LeftButton);
            if (comunePrima) {
                Scrivi(f->Combo2, QString::fromLatin1(c.comune));
                Tasto(f->Combo2, Qt::Key_Return);
            }
            Scrivi(f->Combo1, QString::fromLatin1(c.contribuente));
            Tasto(f->Combo1, Qt::Key_Tab);
            Scrivi(f->Combo3, QStringLiteral("VIA NUOVA 9"));
            if (!comunePrima) {
                Scrivi(f->Combo2, QString::fromLatin1(c.comune));
                Tasto(f->Combo2, Qt::Key_Return);
            }
            EXPECT_EQ(f->Combo1->currentText(), c.contribuente);
            EXPECT_EQ(f->Combo2->currentText().toUpper(), QString::fromLatin1(c.comune).toUpper());
            EXPECT_EQ(f->lblCodCat->text().toStdString(), c.codice);
        }
    }

    // Another taxpayer for the same name: a code taken from the taxpayer's records follows the
    // taxpayer.
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    Scrivi(f->Combo2, QStringLiteral("castro"));
    for (const auto& [contribuente, codice] : {std::pair{"GIALLI RITA", "M261"},
                                               {"NERI PAOLO", "C337"},
                                               {"BIANCHI ANNA", ""},
                                               {"GIALLI RITA", "M261"}}) {
        Scrivi(f->Combo1, QString::fromLatin1(contribuente));
        Tasto(f->Combo1, Qt::Key_Return);
        EXPECT_EQ(f->lblCodCat->text().toStdString(), codice) << contribuente;
    }
}

// GIALLI RITA's new house in Castro goes to Lecce; a taxpayer with no CASTRO of their own is sent
// to "Cod.Cat" and nothing is written.
TEST_F(CodiceComuneTest, ANewHouseInATownOfTwoIsArchivedWithTheRightCodeOrNone) {
    const QByteArray prima = Contenuto();
    Calcola();
    Scrivi(f->Combo1, QStringLiteral("GIALLI RITA"));
    Scrivi(f->Combo3, QStringLiteral("VIA LECCE 3"));
    Scrivi(f->Combo2, QStringLiteral("Castro"));
    Tasto(f->Combo2, Qt::Key_Tab);
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(finto.UltimoMessaggio().toStdString(), "Dati archiviati!");
    EXPECT_EQ(
        Contenuto().toStdString(),
        QByteArray(prima + Riga("GIALLI RITA", "VIA LECCE 3", "CASTRO", "M261")).toStdString());

    Scrivi(f->Combo1, QStringLiteral("BIANCHI ANNA"));
    Tasto(f->Combo1, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "");
    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(finto.UltimoMessaggio().toStdString(),
              "Devi immettere il codice catastale del comune.");
    EXPECT_EQ(QApplication::focusWidget(), f->cmdCodCat);
    EXPECT_EQ(
        Contenuto().toStdString(),
        QByteArray(prima + Riga("GIALLI RITA", "VIA LECCE 3", "CASTRO", "M261")).toStdString());
}

// GIALLI RITA's record loaded back keeps M261 through the box (Enter, Tab, the name typed again
// and completed) and is archived over itself with it; a real change of the name takes the code of
// the new name, and the old name back brings the property's code back.
TEST_F(CodiceComuneTest, ARecordLoadedBackKeepsItsCodeThroughTheBoxAndTheArchive) {
    ASSERT_NO_FATAL_FAILURE(CaricaDallArchivio("GIALLI RITA;"));
    EXPECT_EQ(f->Combo1->currentText(), "GIALLI RITA");
    EXPECT_EQ(f->Combo2->currentText(), "CASTRO");
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");

    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Tab);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    Scrivi(f->Combo2, QStringLiteral("cas"));
    EXPECT_EQ(f->Combo2->currentText(), "CASTRO");
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    // Another taxpayer keeps the code that came with the property.
    Scrivi(f->Combo1, QStringLiteral("NERI PAOLO"));
    Tasto(f->Combo1, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    Scrivi(f->Combo1, QStringLiteral("GIALLI RITA"));
    Tasto(f->Combo1, Qt::Key_Return);

    Archivia({Risposta::Si, Risposta::Si, Risposta::Si});
    EXPECT_EQ(finto.UltimoMessaggio().toStdString(), "Dati archiviati!");
    EXPECT_EQ(Contenuto().toStdString(), QByteArray(Neri + Rossi + Verdi + Gialli).toStdString());

    Scrivi(f->Combo2, QStringLiteral("milano"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "F205");
    Scrivi(f->Combo2, QStringLiteral("castro"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
}

// A register record "CASTRO" loaded with "Carica dati per calcolo IMU" takes its owner's own code,
// or none.
TEST_F(CodiceComuneTest, ARegisterRecordOfATownOfTwoTakesItsOwnersCode) {
    for (const auto& [proprietario, codice] :
         {std::pair{"GIALLI RITA", "M261"}, {"NERI PAOLO", "C337"}, {"BIANCHI ANNA", ""}}) {
        SCOPED_TRACE(proprietario);
        Modulo1::Scarica<MainForm>();
        SchedaCatastale s;
        s.Nome = proprietario;
        s.Comune = "CASTRO";
        s.Ubicazione = "Via del Mare 7";
        s.Tipologia = "0";
        s.RenditaCatastale = "500,00";
        QFile file(QDir(cartelle.Programma()).filePath(QStringLiteral("imucat.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(s.Riga()) + "\r\n");
        file.close();

        Immobili& registro = Modulo1::Form<Immobili>();
        registro.Show();
        const int i = registro.cboUtente->findText(QString::fromLatin1(proprietario));
        ASSERT_GE(i, 0);
        registro.cboUtente->setCurrentIndex(i);
        emit registro.cboUtente->activated(i);
        ASSERT_EQ(registro.lstCatasto->count(), 1);
        registro.lstCatasto->setCurrentRow(0);
        registro.lstCatasto->item(0)->setSelected(true);
        registro.Command1[4]->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Apri();
        EXPECT_EQ(f->Combo2->currentText(), "CASTRO");
        EXPECT_EQ(f->lblCodCat->text().toStdString(), codice);
        Entra(f->Combo2);
        Tasto(f->Combo2, Qt::Key_Return);
        EXPECT_EQ(f->lblCodCat->text().toStdString(), codice);
    }
}

// "Cod.Cat" for CASTRO offers both towns; the one chosen from the keyboard comes back to the
// window, stays there and is archived.
TEST_F(CodiceComuneTest, TheCodeSearchOffersEachTownOfTheNameAndHandsTheOneChosen) {
    Calcola();
    Scrivi(f->Combo1, QStringLiteral("BIANCHI ANNA"));
    Scrivi(f->Combo3, QStringLiteral("VIA DEL FARO 1"));
    Scrivi(f->Combo2, QStringLiteral("castro"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "");
    QListWidget* scelta = ElencoDellaRicerca();
    ASSERT_NE(scelta, nullptr);
    EXPECT_TRUE(scelta->isVisible());
    EXPECT_TRUE(scelta->hasFocus());
    EXPECT_EQ(ricerca->lblCatasto->text(), "");
    QTest::keyClick(scelta, Qt::Key_Down);
    QTest::keyClick(scelta, Qt::Key_Down);
    EXPECT_EQ(ricerca->lblCatasto->text(), "M261");
    EXPECT_EQ(ricerca->lblProv->text(), "LE");
    QTest::keyClick(scelta, Qt::Key_Return);
    EXPECT_TRUE(ricerca->Command3->hasFocus());
    QTest::keyClick(ricerca->Command3, Qt::Key_Space);
    EXPECT_EQ(FinestraAperta<frmCodComune>("frmCodComune"), nullptr);
    Attiva(*f);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Tab);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");

    Archivia({Risposta::Si, Risposta::Si});
    EXPECT_EQ(finto.UltimoMessaggio().toStdString(), "Dati archiviati!");
    EXPECT_TRUE(Contenuto().endsWith(Riga("BIANCHI ANNA", "VIA DEL FARO 1", "CASTRO", "M261")));
}

// A code chosen in "Cod.Cat" is the property's own even when it is the one shown: GIALLI RITA's
// CASTRO shows M261 from her records, and M261 chosen in the search stays when the taxpayer
// becomes ROSSI LUCA, whose records give the name no code of its own.
TEST_F(CodiceComuneTest, ACodeChosenInTheSearchStaysThoughItWasTheOneShown) {
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    Scrivi(f->Combo1, QStringLiteral("GIALLI RITA"));
    Tasto(f->Combo1, Qt::Key_Tab);
    Scrivi(f->Combo2, QStringLiteral("castro"));
    Tasto(f->Combo2, Qt::Key_Return);
    ASSERT_EQ(f->lblCodCat->text().toStdString(), "M261");

    QListWidget* scelta = ElencoDellaRicerca();
    ASSERT_NE(scelta, nullptr);
    QTest::keyClick(scelta, Qt::Key_Down);
    QTest::keyClick(scelta, Qt::Key_Down);
    ASSERT_EQ(ricerca->lblCatasto->text(), "M261");
    QTest::keyClick(scelta, Qt::Key_Return);
    QTest::keyClick(ricerca->Command3, Qt::Key_Space);
    EXPECT_EQ(FinestraAperta<frmCodComune>("frmCodComune"), nullptr);
    Attiva(*f);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");

    Scrivi(f->Combo1, QStringLiteral("ROSSI LUCA"));
    Tasto(f->Combo1, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Tab);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), "M261");
}

// ROSSI LUCA's house stored as "Castro", "m261" (another spelling of the name and of the code) is
// loaded back with its code, which stays through the box and another taxpayer.
TEST_F(CodiceComuneTest, ARecordOfAnotherSpellingKeepsItsCodeThroughTheBox) {
    ASSERT_NO_FATAL_FAILURE(CaricaDallArchivio("ROSSI LUCA;VIA PO 4;"));
    EXPECT_EQ(f->Combo2->currentText().toUpper(), "CASTRO");
    const std::string caricato = f->lblCodCat->text().toStdString();
    ASSERT_EQ(f->lblCodCat->text().toUpper(), "M261");

    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), caricato);
    Entra(f->Combo2);
    Tasto(f->Combo2, Qt::Key_Tab);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), caricato);
    Scrivi(f->Combo2, QStringLiteral("castro"));
    Tasto(f->Combo2, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), caricato);
    Scrivi(f->Combo1, QStringLiteral("NERI PAOLO"));
    Tasto(f->Combo1, Qt::Key_Return);
    EXPECT_EQ(f->lblCodCat->text().toStdString(), caricato);
}

// " forlì " typed and archived without leaving the box (Alt+C, Alt+A) is archived as the list
// spells it, with its code; so is a name of a town the list lacks, without its outer blanks.
TEST_F(CodiceComuneTest, ANameArchivedWithoutLeavingTheBoxHasTheListsSpelling) {
    const QByteArray prima = Contenuto();
    const struct {
        QString digitato;
        const char* indirizzo;
        QByteArray riga;
    } casi[] = {
        {QStringLiteral(" forl\u00EC "), "VIA EMILIA 1",
         Riga("VERDI ANNA", "VIA EMILIA 1", "FORLI'", "D704")},
        {QStringLiteral("san remo"), "VIA EMILIA 2",
         Riga("VERDI ANNA", "VIA EMILIA 2", "SANREMO", "I138")},
    };
    QByteArray attesa = prima;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.digitato.toStdString());
        Sostituisci(f->Text2, QStringLiteral("2012"));
        Sostituisci(f->Text3, QStringLiteral("1000"));
        Sostituisci(f->Text4, QStringLiteral("4"));
        if (!f->Check1->isChecked()) Clicca(f->Check1);
        Scrivi(f->Combo1, QStringLiteral("VERDI ANNA"));
        Scrivi(f->Combo3, QString::fromLatin1(c.indirizzo));
        Scrivi(f->Combo2, c.digitato);
        ASSERT_TRUE(f->Combo2->hasFocus());
        // A mnemonic presses its button and lets it go a moment later.
        QTest::keyClick(f->Combo2->lineEdit(), Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Label8->text().isEmpty(); }));
        EXPECT_EQ(f->Label8->text(), "672,00");
        finto.messaggi.clear();
        finto.risposte = {Risposta::Si, Risposta::Si};
        QTest::keyClick(f->Combo2->lineEdit(), Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return finto.risposte.empty(); }));
        EXPECT_EQ(finto.UltimoMessaggio().toStdString(), "Dati archiviati!");
        EXPECT_TRUE(f->Combo2->hasFocus());
        attesa += c.riga;
        EXPECT_EQ(Contenuto().toStdString(), QByteArray(attesa).toStdString());
    }
}

}  // namespace
