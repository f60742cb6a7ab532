// A property whose whole tax is the State's (a rate below the State's), from the calculation window
// through the archive, back into the calculation window and on to the totals window and its F24
// rows: each instalment is the State's, the municipality has nothing, and each F24 asks for
// exactly its instalment.
#include "../calculation/AiutiFinestra.h"
#include "../frame/CartelleDiProva.h"
#include "FinestreAperte.h"
#include "ProvaTotali.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "archives/Archivio.h"
#include "calculation/MainForm.h"
#include "f24/frmF24.h"
#include "frame/IstanzaForm.h"
#include "frame/RigheF24.h"
#include "totals/Verifica.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Righe = std::vector<std::string>;

// A property as the user types it, what the calculation window shows, the end of its archive line
// from the State share of the year (fields 25 to 31) and the F24 rows of the advance and balance.
struct Caso {
    const char* nome;
    int tipo;
    QString anno, reddito, aliquota, mesi;
    std::vector<std::pair<const char*, const char*>> etichette;
    const char* finescheda;
    Righe acconto, saldo;
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class ImpostaAlloStato : public ProvaTotali, public ::testing::WithParamInterface<Caso> {
  protected:
    // The user fills the calculation window, calculates and archives.
    void CalcolaEArchivia(MainForm& f, const Caso& c) {
        AiutiFinestra::Digita(f.Combo1, QStringLiteral("ROSSI MARIO"));
        AiutiFinestra::Sostituisci(f.Combo3->lineEdit(), QStringLiteral("VIA GARIBALDI 1"));
        AiutiFinestra::Digita(f.Combo2, QStringLiteral("Ferrara"));
        AiutiFinestra::Clicca(f.Option1[static_cast<std::size_t>(c.tipo)]);
        AiutiFinestra::Sostituisci(f.Text2, c.anno);
        AiutiFinestra::Sostituisci(f.Text3, c.reddito);
        AiutiFinestra::Sostituisci(f.Text4, c.aliquota);
        AiutiFinestra::Tasto(f.Text4, Qt::Key_Return);
        AiutiFinestra::Sostituisci(f.Text8, c.mesi);
        AiutiFinestra::Tasto(f.Text8, Qt::Key_Return);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        finta.risposte = {Risposta::Si, Risposta::Si};
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        ASSERT_EQ(finta.UltimoMessaggio(), "Dati archiviati!");
    }

    static void VerificaEtichette(const MainForm& f, const Caso& c) {
        for (const auto& [nome, testo] : c.etichette) {
            const auto* etichetta = f.findChild<QLabel*>(QLatin1String(nome));
            ASSERT_NE(etichetta, nullptr) << nome;
            EXPECT_EQ(etichetta->text().toStdString(), testo) << nome;
        }
    }

    // The F24 rows the totals window hands over for a payment (0 advance, 1 balance).
    Righe RigheF24(int pagamento) {
        Modulo1::Scarica<Verifica>();
        Verifica& v = Modulo1::Form<Verifica>();
        v.Show();
        const int i = v.Combo1->findText(QStringLiteral("ROSSI MARIO"));
        EXPECT_GE(i, 0);
        v.Combo1->setCurrentIndex(i);
        emit v.Combo1->activated(i);
        v.Option1[static_cast<std::size_t>(pagamento)]->click();
        v.cmdF24->click();
        Righe righe = Modulo1::RigheF24;
        if (frmF24* f24 = FinestraAperta<frmF24>("frmF24")) f24->cmdExit->click();
        return righe;
    }
};

TEST_P(ImpostaAlloStato, OgniRataAlloStatoSenzaRigaDelComune) {
    const Caso& c = GetParam();
    Modulo1::Form<Principale>();
    MainForm& f = Modulo1::Form<MainForm>();
    f.Show();
    AiutiFinestra::Attiva(f);
    CalcolaEArchivia(f, c);
    ASSERT_EQ(f.lblCodCat->text().toStdString(), "D548");
    VerificaEtichette(f, c);
    const QByteArray riga = Leggi(programma + QStringLiteral("/imu.dat"));
    EXPECT_TRUE(riga.contains(c.finescheda)) << riga.toStdString();

    // Loaded back from the archive browser, the window shows the same split.
    Archivio& archivio = Modulo1::Form<Archivio>();
    archivio.Show();
    ClicSullaCella(archivio.List1[2], archivio.List1[2]->Indice(0));
    archivio.Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        SCOPED_TRACE("loaded back");
        VerificaEtichette(Modulo1::Form<MainForm>(), c);
    }

    EXPECT_EQ(RigheF24(0), c.acconto);
    EXPECT_EQ(RigheF24(1), c.saldo);
}

INSTANTIATE_TEST_SUITE_P(
    Esempi, ImpostaAlloStato,
    ::testing::Values(
        // Rate 1 against the State's 3,8: tax 160,98 in two instalments of 80,49, shown 80,00 and
        // 81,00, both the State's.
        Caso{"Abitazione2012",
             0,
             QStringLiteral("2012"),
             QStringLiteral("958,19"),
             QStringLiteral("1"),
             QStringLiteral("12"),
             {{"Label8", "160,98"},
              {"Label12", "80,00"},
              {"Label14", "81,00"},
              {"lblF24Stato1", "80,00"},
              {"lblF24Stato2", "81,00"},
              {"lblF24Com1", "0,00"},
              {"lblF24Com2", "0,00"}},
             ";160,97592;0;80,49;0;80,49;3918;3919;",
             {"D548;X;;1;3919;2012;80", "1;;80;"},
             {"D548;;X;1;3919;2012;81", "1;;81;"}},
        // Group D at 1 per thousand against the State's 7,6, for 8 months: tax 91,00 in two
        // instalments of 45,50, shown 46,00 and 45,00, both the State's.
        Caso{"GruppoD2013OttoMesi",
             6,
             QStringLiteral("2013"),
             QStringLiteral("2000"),
             QStringLiteral("1"),
             QStringLiteral("8"),
             {{"Label10", "91,00"},
              {"Label12", "46,00"},
              {"Label14", "45,00"},
              {"lblF24Stato1", "46,00"},
              {"lblF24Stato2", "45,00"},
              {"lblF24Com1", "0,00"},
              {"lblF24Com2", "0,00"}},
             ";91;0;45,5;0;45,5;3930;3925;",
             {"D548;X;;1;3925;2013;46", "1;;46;"},
             {"D548;;X;1;3925;2013;45", "1;;45;"}}));

}  // namespace
