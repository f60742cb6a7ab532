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
        // Empty lines are no records.
        {"\r\n" + kBianchi + "\r\n",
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
        EXPECT_EQ(finta.messaggi[0].pulsanti, Pulsanti::SiNo);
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
    for (const QByteArray& registro :
         {QByteArray(), QByteArray("\r\n"), QByteArray("\xEF\xBB\xBF")}) {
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
