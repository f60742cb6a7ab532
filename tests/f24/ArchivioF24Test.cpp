#include "ProvaF24.h"
#include "frame/IntestazioneColonne.h"
#include "frame/clsListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using DatiF24 = ProvaF24;

frmF24* Apri() {
    Modulo1::NascondiPrincipale();
    return frmF24::Apri(false);
}

void Persona(frmF24* f) {
    f->txtCodFis->setText(QStringLiteral("RSSMRA80A01H501U"));
    f->txtCognome->setText(QStringLiteral("ROSSI"));
    f->txtNome->setText(QStringLiteral("MARIO"));
    f->txtData->setText(QStringLiteral("01/01/1980"));
    f->cboSesso->setCurrentIndex(0);
    f->txtComuneN->setText(QStringLiteral("FORLÌ"));
    f->txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
}

TEST_F(DatiF24, FirstSaveCreatesTheArchive) {
    frmF24* f = Apri();
    Persona(f);
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Vuoi archiviare questi dati?"));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Domanda);
    EXPECT_EQ(finta.messaggi[1].testo, QStringLiteral("Dati archiviati!"));
    EXPECT_EQ(Leggi(programma + "/imuf24.dat"),
              QByteArray("RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;FORL\xCC;;;;;;;;"
                         "IT60X0542811101000000123456\r\n"));

    // The same key asks before overwriting; No leaves the file as it was.
    f->txtDelega->setText(QStringLiteral("BANCA"));
    finta.messaggi.clear();
    finta.risposte = {Risposta::Si, Risposta::No};
    f->cmdSave->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(
        finta.messaggi[1].testo,
        QStringLiteral("Questo nominativo è già presente nell'archivio.\r\nVuoi sovrascriverlo?"));
    EXPECT_FALSE(Leggi(programma + "/imuf24.dat").contains("BANCA"));

    // Another IBAN is another record.
    f->txtIban->clear();
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(Leggi(programma + "/imuf24.dat").count("\r\n"), 2);
}

TEST_F(DatiF24, ChecksOfAPersonAndOfALegalEntity) {
    frmF24* f = Apri();
    f->show();
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Devi inserire una data valida."));
    EXPECT_EQ(f->focusWidget(), f->txtData);

    f->chkEnte->setChecked(true);
    f->txtCodFis->setText(QStringLiteral("01234567890"));
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Devi immettere la denominazione del contribuente."));
    EXPECT_FALSE(QFile::exists(programma + "/imuf24.dat"));
}

TEST_F(DatiF24, PastedSemicolonNeverReachesTheRecord) {
    frmF24* f = Apri();
    Persona(f);
    f->txtIndirizzo->setText(QStringLiteral("VIA;PO"));
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("VIAPO"));
}

TEST_F(DatiF24, ArchiveWindowLoadsAndDeletes) {
    Scrivi(programma + "/imuf24.dat",
           "01234567890;ACME SPA;;  /  /    ;;;;MILANO;MI;VIA PO 1;BANCA;CENTRO;MI;\r\n"
           "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;;ROMA;RM;;;;;;;\r\n");
    frmF24* f = Apri();
    f->txtDelega->setText(QStringLiteral("PERSO"));
    f->cmdLoad->click();
    EXPECT_EQ(frmF24::Istanza(), nullptr);
    ArchivioF24* a = ArchivioF24::Istanza();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->lstF24->count(), 2);
    EXPECT_TRUE(a->lstF24->item(0)->text().startsWith(QStringLiteral("ACME SPA")));
    EXPECT_TRUE(a->lstF24->item(1)->text().endsWith(QStringLiteral("RSSMRA80A01H501U")));
    // The headings stand over the cells, the birth date past an empty column.
    const IntestazioneColonne* intestazione = IntestazioneColonne::Di(a->lstF24);
    ASSERT_NE(intestazione, nullptr);
    EXPECT_EQ(intestazione->model()->headerData(2, Qt::Horizontal).toString(), "Nato il");
    EXPECT_EQ(a->lstF24->item(1)->data(clsListBox::RuoloCelle).toStringList(),
              (QStringList{"ROSSI MARIO", "", "01/01/1980", "RSSMRA80A01H501U"}));
    EXPECT_FALSE(a->cmdLoad->isEnabled());
    EXPECT_FALSE(a->cmdElimina->isEnabled());

    a->lstF24->setCurrentRow(0);
    EXPECT_TRUE(a->cmdLoad->isEnabled());
    a->cmdLoad->click();
    frmF24* ente = frmF24::Istanza();
    ASSERT_NE(ente, nullptr);
    EXPECT_TRUE(ente->chkEnte->isChecked());
    EXPECT_EQ(ente->txtCognome->text(), QStringLiteral("ACME SPA"));
    EXPECT_EQ(ente->txtIndirizzo->text(), QStringLiteral("VIA PO 1"));
    EXPECT_EQ(ente->txtDelega->text(), QStringLiteral("BANCA"));

    ente->cmdLoad->click();
    a = ArchivioF24::Istanza();
    a->lstF24->setCurrentRow(1);
    a->cmdLoad->click();
    frmF24* persona = frmF24::Istanza();
    EXPECT_FALSE(persona->chkEnte->isChecked());
    EXPECT_EQ(persona->txtData->text(), QStringLiteral("01/01/1980"));
    EXPECT_EQ(persona->cboSesso->currentIndex(), -1);  // an empty sex stays unchosen
    EXPECT_EQ(persona->txtProvN->text(), QStringLiteral("RM"));

    persona->cmdLoad->click();
    a = ArchivioF24::Istanza();
    for (int k = 0; k < 2; ++k) {
        a->lstF24->setCurrentRow(0);
        finta.risposte = {Risposta::Si};
        a->cmdElimina->click();
    }
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Vuoi eliminare il dato selezionato?"));
    EXPECT_EQ(a->lstF24->count(), 0);
    EXPECT_FALSE(QFile::exists(programma + "/imuf24.dat"));
    EXPECT_FALSE(a->cmdElimina->isEnabled());
    a->cmdExit->click();
    ASSERT_NE(frmF24::Istanza(), nullptr);
    EXPECT_EQ(frmF24::Istanza()->txtDelega->text(), QString());
}

}  // namespace
