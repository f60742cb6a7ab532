#include "ProvaF24.h"

#include <QListWidget>

namespace {

using ModelliFatti = ProvaF24;

frmModelliF24* Apri() {
    Modulo1::NascondiPrincipale();
    frmModelliF24* m = frmModelliF24::Carica();
    m->show();
    return m;
}

TEST_F(ModelliFatti, ListsOpensAndDeletesOneByOne) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    for (const char* base : {"f24imu_ROSSI_H501_saldo_2013_1", "f24imu_ROSSI_H501_saldo_2013_2",
                             "f24imu_BIANCHI_F205_acconto_2014"}) {
        Scrivi(Dati() + "/" + base + ".fdf", "x");
        Scrivi(Dati() + "/" + base + ".pdf", "x");
    }
    archivioModelli->setEnabled(true);
    frmModelliF24* m = Apri();
    ASSERT_EQ(m->lstF24->count(), 3);
    EXPECT_EQ(m->lstF24->item(0)->text().simplified(),
              QStringLiteral("BIANCHI F205 acconto 2014 -"));
    EXPECT_TRUE(m->lstF24->item(2)->text().endsWith(QStringLiteral("2")));
    EXPECT_FALSE(m->cmdLoad->isEnabled());

    m->lstF24->setCurrentRow(1);
    m->cmdLoad->click();
    EXPECT_EQ(finta.documentiAperti, QStringList{Dati() + "/f24imu_ROSSI_H501_saldo_2013_1.fdf"});

    finta.risposte = {Risposta::Si};
    m->cmdElimina->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Vuoi eliminare il modello F24 selezionato?"));
    EXPECT_FALSE(QFile::exists(Dati() + "/f24imu_ROSSI_H501_saldo_2013_1.pdf"));
    EXPECT_EQ(m->lstF24->count(), 2);
    EXPECT_FALSE(m->cmdElimina->isEnabled());

    for (int k = 0; k < 2; ++k) {
        m->lstF24->setCurrentRow(0);
        finta.risposte = {Risposta::Si};
        m->cmdElimina->click();
    }
    EXPECT_EQ(frmModelliF24::Istanza(), nullptr);
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_FALSE(archivioModelli->isEnabled());
    EXPECT_TRUE(PrincipaleVisibile());
}

TEST_F(ModelliFatti, DeleteAllSaysDoneOnlyWhenEverythingWent) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.fdf", "x");
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.pdf", "x");
    frmModelliF24* m = Apri();
    EXPECT_EQ(m->lstF24->item(0)->text().simplified(), QStringLiteral("A B unico 2013 s"));
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[1].testo, QStringLiteral("L'archivio è stato eliminato."));
    EXPECT_EQ(finta.messaggi[1].titolo, QStringLiteral("fiscorama"));
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_TRUE(PrincipaleVisibile());

    // Something that is not a file of a form stays, and so does the folder.
    ASSERT_TRUE(QDir().mkpath(Dati() + "/sotto"));
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.fdf", "x");
    archivioModelli->setEnabled(false);
    finta.messaggi.clear();
    m = Apri();
    finta.risposte = {Risposta::No};
    m->cmdDeleteAll->click();
    EXPECT_TRUE(QFile::exists(Dati() + "/f24imu_A_B_unico_2013_s.fdf"));
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Non è stato possibile eliminare:\r\nsotto\r\ndatiF24"));
    EXPECT_TRUE(QDir(Dati() + "/sotto").exists());
    EXPECT_TRUE(archivioModelli->isEnabled());
}

}  // namespace
