#include "FinestreAperte.h"
#include "ProvaF24.h"
#include "frame/IntestazioneColonne.h"
#include "frame/clsListBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

using DatiF24 = ProvaF24;

// Hides the main window first, so the tests can check that it stays hidden after the archive
// window closes.
frmF24* Apri() {
    Modulo1::NascondiPrincipale();
    return frmF24::Apri(false);
}

// Fills a natural person; index 0 of cboSesso is written as "M", and the IBAN becomes the second
// half of the record key.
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
    // One Si answers the question before saving; no overwrite question is expected for a new key.
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Vuoi archiviare questi dati?"));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Domanda);
    EXPECT_EQ(finta.messaggi[1].testo, QStringLiteral("Dati archiviati!"));
    // Fields follow the record order: tax code, surname, name, date, sex, birth town, and the IBAN
    // last in field 13.
    EXPECT_EQ(Leggi(programma + "/imuf24.dat"),
              QByteArray("RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;FORL\xCC;;;;;;;;"
                         "IT60X0542811101000000123456\r\n"));

    // The same key asks before overwriting; No leaves the file as it was.
    f->txtDelega->setText(QStringLiteral("BANCA"));
    finta.messaggi.clear();
    // Si confirms saving, and No answers the overwrite question for the same tax code and IBAN.
    finta.risposte = {Risposta::Si, Risposta::No};
    f->cmdSave->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(
        finta.messaggi[1].testo,
        QStringLiteral("Questo nominativo è già presente nell'archivio.\r\nVuoi sovrascriverlo?"));
    EXPECT_FALSE(Leggi(programma + "/imuf24.dat").contains("BANCA"));

    // Another IBAN is another record.
    f->txtIban->clear();
    // With the IBAN cleared the key differs, so only one answer is needed and a second line is
    // appended.
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(Leggi(programma + "/imuf24.dat").count("\r\n"), 2);
}

TEST_F(DatiF24, ChecksOfAPersonAndOfALegalEntity) {
    frmF24* f = Apri();
    // Shown so that the focus moved by the failed check can be observed.
    f->show();
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    // On an empty form the date check is the one that fails.
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Devi inserire una data valida."));
    EXPECT_EQ(f->focusWidget(), f->txtData);

    // With chkEnte checked and an eleven-digit code, the date is no longer what fails; the name of
    // the entity is asked for instead.
    f->chkEnte->setChecked(true);
    f->txtCodFis->setText(QStringLiteral("01234567890"));
    finta.risposte = {Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Devi immettere la denominazione del contribuente."));
    // A failed check never writes the archive.
    EXPECT_FALSE(QFile::exists(programma + "/imuf24.dat"));
}

TEST_F(DatiF24, PastedSemicolonNeverReachesTheRecord) {
    frmF24* f = Apri();
    Persona(f);
    f->txtIndirizzo->setText(QStringLiteral("VIA;PO"));
    // The semicolon is the field separator, so it is stripped as soon as the text is set.
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("VIAPO"));
}

TEST_F(DatiF24, ArchiveWindowLoadsAndDeletes) {
    // The first record is a legal entity: empty name, a blank date mask, and its address and
    // delegate bank in fields 9 and 10.
    Scrivi(programma + "/imuf24.dat",
           "01234567890;ACME SPA;;  /  /    ;;;;MILANO;MI;VIA PO 1;BANCA;CENTRO;MI;\r\n"
           "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;;ROMA;RM;;;;;;;\r\n");
    frmF24* f = Apri();
    // This typed value is replaced when a record is loaded.
    f->txtDelega->setText(QStringLiteral("PERSO"));
    f->cmdLoad->click();
    // Carica dati hides the F24 window while the archive window is open.
    EXPECT_FALSE(f->isVisible());
    ArchivioF24* a = FinestraAperta<ArchivioF24>("ArchivioF24");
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
    // Both buttons stay disabled until a row is selected.
    EXPECT_FALSE(a->cmdLoad->isEnabled());
    EXPECT_FALSE(a->cmdElimina->isEnabled());

    a->lstF24->setCurrentRow(0);
    EXPECT_TRUE(a->cmdLoad->isEnabled());
    a->cmdLoad->click();
    frmF24* ente = FinestraAperta<frmF24>("frmF24");
    ASSERT_NE(ente, nullptr);
    // The entity record reopens the window with chkEnte checked, and the address and delegate come
    // from fields 9 and 10.
    EXPECT_TRUE(ente->chkEnte->isChecked());
    EXPECT_EQ(ente->txtCognome->text(), QStringLiteral("ACME SPA"));
    EXPECT_EQ(ente->txtIndirizzo->text(), QStringLiteral("VIA PO 1"));
    EXPECT_EQ(ente->txtDelega->text(), QStringLiteral("BANCA"));

    ente->cmdLoad->click();
    a = FinestraAperta<ArchivioF24>("ArchivioF24");
    a->lstF24->setCurrentRow(1);
    a->cmdLoad->click();
    frmF24* persona = FinestraAperta<frmF24>("frmF24");
    EXPECT_FALSE(persona->chkEnte->isChecked());
    EXPECT_EQ(persona->txtData->text(), QStringLiteral("01/01/1980"));
    // Field 6 fills txtProvN.
    EXPECT_EQ(persona->cboSesso->currentIndex(), -1);  // an empty sex stays unchosen
    EXPECT_EQ(persona->txtProvN->text(), QStringLiteral("RM"));

    persona->cmdLoad->click();
    a = FinestraAperta<ArchivioF24>("ArchivioF24");
    // Row 0 is selected again each time because the first deletion shifts the remaining record up;
    // each deletion consumes one Si.
    for (int k = 0; k < 2; ++k) {
        a->lstF24->setCurrentRow(0);
        finta.risposte = {Risposta::Si};
        a->cmdElimina->click();
    }
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Vuoi eliminare il dato selezionato?"));
    EXPECT_EQ(a->lstF24->count(), 0);
    // Deleting the last record also removes the file and disables Elimina again.
    EXPECT_FALSE(QFile::exists(programma + "/imuf24.dat"));
    EXPECT_FALSE(a->cmdElimina->isEnabled());
    a->cmdExit->click();
    // Closing the archive brings back the window that opened it, with the loaded record.
    ASSERT_EQ(FinestraAperta<frmF24>("frmF24"), persona);
    EXPECT_EQ(persona->txtCognome->text(), QStringLiteral("ROSSI"));
}

// The payer typed before "Carica dati" is still there when the archive window is closed without a
// choice, by its "Chiudi" or by the window manager; a chosen record fills the window.
TEST_F(DatiF24, ClosingTheArchiveWithoutAChoiceBringsTheWindowBackAsItWas) {
    Scrivi(programma + "/imuf24.dat",
           "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;ROMA;RM;;;;;;;\r\n");
    // Two ways to close the archive without a choice, one of them also with the entity box
    // checked.
    const struct {
        const char* via;
        bool ente;
        void (*chiudi)(ArchivioF24*);
    } casi[] = {
        {"Chiudi", false, [](ArchivioF24* a) { a->cmdExit->click(); }},
        {"barra del titolo", true, [](ArchivioF24* a) { a->close(); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.via);
        frmF24* f = Apri();
        // keyClicks goes through the key handling that setText skips, so lower-case input is
        // stored upper-case, as the check on Cognome shows.
        QTest::keyClicks(f->txtDelega, QStringLiteral("banca popolare"));
        QTest::keyClicks(f->txtCodFis, QStringLiteral("vrdlgu75b12f205x"));
        QTest::keyClicks(f->txtCognome, QStringLiteral("verdi"));
        QTest::keyClicks(f->txtNome, QStringLiteral("luigi"));
        f->txtData->setText(QStringLiteral("12/02/1975"));
        f->cboSesso->setCurrentIndex(0);
        QTest::keyClicks(f->txtIndirizzo, QStringLiteral("via po 1"));
        f->modF24[1]->click();
        if (c.ente) f->chkEnte->click();
        const SchedaF24 scritta = f->Scheda();
        EXPECT_EQ(scritta.Cognome, "VERDI");

        f->cmdLoad->click();
        EXPECT_FALSE(f->isVisible());
        ArchivioF24* archivio = FinestraAperta<ArchivioF24>("ArchivioF24");
        ASSERT_NE(archivio, nullptr);
        EXPECT_TRUE(archivio->isVisible());
        c.chiudi(archivio);

        // The archive window is gone and the same F24 window is shown again with the same fields,
        // radio choice and entity state, while the main window stays hidden.
        EXPECT_EQ(FinestraAperta<ArchivioF24>("ArchivioF24"), nullptr);
        ASSERT_EQ(FinestraAperta<frmF24>("frmF24"), f);
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(PrincipaleVisibile());
        EXPECT_EQ(f->Scheda(), scritta);
        EXPECT_EQ(f->chkEnte->isChecked(), c.ente);
        EXPECT_EQ(f->EnteGiuridico, c.ente);
        // For a legal entity the name field is hidden.
        EXPECT_EQ(f->txtNome->isVisible(), !c.ente);
        EXPECT_TRUE(f->modF24[1]->isChecked());

        // A record chosen afterwards replaces what was typed.
        f->cmdLoad->click();
        ArchivioF24* a = FinestraAperta<ArchivioF24>("ArchivioF24");
        a->lstF24->setCurrentRow(0);
        a->cmdLoad->click();
        frmF24* scelta = FinestraAperta<frmF24>("frmF24");
        ASSERT_NE(scelta, nullptr);
        EXPECT_TRUE(scelta->isVisible());
        EXPECT_FALSE(scelta->chkEnte->isChecked());
        EXPECT_EQ(scelta->txtCognome->text(), QStringLiteral("ROSSI"));
        EXPECT_EQ(scelta->txtProvN->text(), QStringLiteral("RM"));
        // Fields that are empty in the record empty the typed ones rather than keeping them.
        EXPECT_EQ(scelta->txtDelega->text(), QString());
        EXPECT_EQ(scelta->txtIndirizzo->text(), QString());
        scelta->cmdExit->click();
        // Runs pending deferred deletions so that the next case's name lookups find only its own
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Records deleted in the archive window stay deleted when the payer kept in the F24 window
// overwrites its own record afterwards.
TEST_F(DatiF24, AnOverwriteAfterTheArchiveWindowBringsNoDeletedRecordBack) {
    Scrivi(programma + "/imuf24.dat",
           "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;ROMA;RM;;;;;;;\r\n"
           "VRDLGU75B12F205X;VERDI;LUIGI;12/02/1975;M;MILANO;MI;;;;;;;\r\n");
    frmF24* f = Apri();
    // With the IBAN cleared, the kept payer has the same key as the ROSSI record already in the
    // file.
    Persona(f);
    f->txtIban->clear();
    f->txtDelega->setText(QStringLiteral("BANCA"));
    f->cmdLoad->click();
    ArchivioF24* a = FinestraAperta<ArchivioF24>("ArchivioF24");
    ASSERT_NE(a, nullptr);
    // Row 1 is the VERDI record, the only other one.
    a->lstF24->setCurrentRow(1);
    finta.risposte = {Risposta::Si};
    a->cmdElimina->click();
    ASSERT_EQ(a->lstF24->count(), 1);
    a->cmdExit->click();
    ASSERT_EQ(FinestraAperta<frmF24>("frmF24"), f);

    // Si to save, Si to overwrite the ROSSI record.
    finta.risposte = {Risposta::Si, Risposta::Si};
    f->cmdSave->click();
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Dati archiviati!"));
    // Only the overwritten ROSSI line remains; the deleted VERDI record is not written back.
    EXPECT_EQ(Leggi(programma + "/imuf24.dat"),
              QByteArray("RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;FORL\xCC;;;;;BANCA;;;\r\n"));
}

}  // namespace
