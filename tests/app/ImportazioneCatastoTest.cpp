#include "CartelleDiProva.h"
#include "app/Avvio.h"
#include "app/Strumenti.h"
#include "archives/Immobili.h"
#include "frame/IstanzaForm.h"

#include <QComboBox>
#include <QPushButton>

namespace {

const QByteArray kRossi = "ROSSI;ROMA;VIA ROMA 1;0;1;;2;3;;A/2;1;5;100;100;1.000,00;;;nota\r\n";
const QByteArray kBianchi = "BIANCHI;MODENA;PODERE;1;;;4;5;;;;;;50;;12,00;20,00;\r\n";
// The 17 separators of a record with every field empty.
const QByteArray kSeparatori(17, ';');

}  // namespace

// "Importa dati catastali da programma ICI" over the register the user has been typing into.
class ImportazioneCatasto : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        icicat = radice.filePath(QStringLiteral("icicat.dat"));
        Modulo1::Form<Strumenti>().Show();
    }
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }

    QString Registro() const { return programma + QStringLiteral("/imucat.dat"); }
    void Importa(const QByteArray& contenuto) {
        Scrivi(icicat, contenuto);
        finta.file.push_back(icicat);
        Modulo1::Form<Strumenti>().cmdImport->click();
    }

    QString icicat;
};

TEST_F(ImportazioneCatasto, TheRegisterIsReplacedOnlyAfterYesWhenItHoldsRecords) {
    const struct {
        QByteArray registro;
        QString domanda;
    } casi[] = {
        {kRossi + kBianchi,
         QStringLiteral("Attenzione: l'archivio catastale contiene 2 immobili, che verranno "
                        "sostituiti da quelli del file scelto.\r\nVuoi continuare?")},
        // Empty lines and lines of separators alone are no records.
        {"\r\n" + kBianchi + "\r\n",
         QStringLiteral("Attenzione: l'archivio catastale contiene 1 immobile, che verrà "
                        "sostituito da quelli del file scelto.\r\nVuoi continuare?")},
        {kSeparatori + "\r\n" + kBianchi + " ; ;\r\n",
         QStringLiteral("Attenzione: l'archivio catastale contiene 1 immobile, che verrà "
                        "sostituito da quelli del file scelto.\r\nVuoi continuare?")},
    };
    for (const auto& c : casi) {
        finta.messaggi.clear();
        Scrivi(Registro(), c.registro);
        finta.risposte.push_back(Risposta::No);
        Importa(kRossi);
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, c.domanda);
        EXPECT_EQ(finta.messaggi[0].icona, Icona::Domanda);
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::SiNoPredefinitoNo);
        EXPECT_EQ(Leggi(Registro()), c.registro);

        finta.risposte.push_back(Risposta::Si);
        Importa(kRossi);
        ASSERT_EQ(finta.messaggi.size(), 3u);
        EXPECT_EQ(finta.messaggi[1].testo, c.domanda);
        EXPECT_EQ(finta.UltimoMessaggio(),
                  QStringLiteral("Importazione catasto completata con successo."));
        EXPECT_EQ(Leggi(Registro()), kRossi);
    }

    // An empty register is filled without a question.
    for (const QByteArray& registro : {QByteArray(), QByteArray("\r\n"), QByteArray("\xEF\xBB\xBF"),
                                       kSeparatori + "\r\n;;\r\n"}) {
        finta.messaggi.clear();
        QFile::remove(Registro());
        if (!registro.isNull()) Scrivi(Registro(), registro);
        finta.risposte = {Risposta::No};  // would refuse a question, were one asked
        Importa(kBianchi);
        ASSERT_EQ(finta.messaggi.size(), 1u) << registro.toStdString();
        EXPECT_EQ(finta.UltimoMessaggio(),
                  QStringLiteral("Importazione catasto completata con successo."));
        EXPECT_EQ(Leggi(Registro()), kBianchi);
    }
}

// The register browser would list each empty line as a record of an owner with no name.
TEST_F(ImportazioneCatasto, EmptyLinesOfTheImportedFileBecomeNoRecord) {
    const QByteArray bianchi = kBianchi.chopped(2);  // ended by LF, then by nothing
    Importa("\r\n" + kRossi + "\r\n\r\n" + bianchi + "\n\n" + bianchi);
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Importazione catasto completata con successo."));
    // Each record keeps its bytes and its line end.
    EXPECT_EQ(Leggi(Registro()), kRossi + bianchi + "\n" + bianchi);

    Modulo1::Form<Immobili>().Show();
    const QComboBox* proprietari = Modulo1::Form<Immobili>().cboUtente;
    QStringList nomi;
    for (int i = 0; i < proprietari->count(); ++i) nomi << proprietari->itemText(i);
    EXPECT_EQ(nomi, (QStringList{"BIANCHI", "ROSSI"}));
}

// A line of separators alone, blanks among them or not, is a blank line: the register would read
// it as a record with every field empty. Blanks alone are still a record with its fields missing.
TEST_F(ImportazioneCatasto, LinesOfSeparatorsAloneBecomeNoRecord) {
    Importa(kSeparatori + "\r\n" + kRossi + ";;;\r\n" + " ; ;  ;\n" + kBianchi + kSeparatori);
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Importazione catasto completata con successo."));
    EXPECT_EQ(Leggi(Registro()), kRossi + kBianchi);

    const struct {
        QByteArray file;
        QString motivo;
    } rifiuti[] = {
        {kSeparatori + "\r\n;\r\n \t;\r\n",
         QStringLiteral("Il file scelto non è un archivio catastale: la riga 3 contiene un "
                        "carattere di controllo.")},
        {kSeparatori + "\r\n;\r\n ;\r\n",
         QStringLiteral("Il file scelto non contiene nessun dato catastale.")},
        {kRossi + "   \r\n" + kBianchi,
         QStringLiteral("Il file scelto non è un archivio catastale: la riga 2 non è formata da "
                        "18 campi separati da \";\".")},
    };
    for (const auto& r : rifiuti) {
        Importa(r.file);
        EXPECT_EQ(finta.UltimoMessaggio(),
                  r.motivo + QStringLiteral("\r\nL'archivio catastale non è stato modificato."))
            << r.file.toStdString();
        EXPECT_EQ(Leggi(Registro()), kRossi + kBianchi);
    }
}
