/*
 * Exercises the F24 compilation window through its widgets and the fixture's fake interaction
 * `finta`, which records messages, opened documents, beeps and clipboard text. Each test opens the
 * window with Apri, fills fields and presses the compile button through Compila. It then checks
 * the messages, the documents opened and the files left in the Dati() folder. Writer hooks set
 * with FinestreF24::ImpostaScrittoriModelli replace or damage the template copy before it is
 * filled. A LimiteFile in scope caps file size to act as a full disk. Shared state in Modulo1 is
 * checked after compiling and after closing.
 */
#include "../support/LimiteFile.h"
#include "FinestreAperte.h"
#include "ProvaF24.h"
#include "f24/LimitiCampi.h"
#include "frame/Risorse.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <optional>

namespace {

using FinestraF24 = ProvaF24;

// Base name expected for the files made from the fixture's default data; sheets append _1 or _2,
// the simplified form _s, then .pdf or .fdf.
const QString kBase = QStringLiteral("f24imu_ROSSI MARIO_H501_acconto_2013");

// The main window is hidden first, so the closing tests can see that closing shows it again.
frmF24* Apri(bool soloSemplificato = false) {
    Modulo1::NascondiPrincipale();
    return frmF24::Apri(soloSemplificato);
}

// The fake is not used here; the click on cmdF24 alone starts compilation, and the tests read its
// effects from finta afterwards.
void Compila(frmF24* f, InterazioneFinta& finta) {
    (void)finta;
    QTest::mouseClick(f->cmdF24, Qt::LeftButton);
}

TEST_F(FinestraF24, WithoutTemplatesNothingIsOpened) {
    // A template copy that cannot be written (the viewer holds it, the disk is full).
    FinestreF24::ImpostaScrittoriModelli([](const QString&) { return false; },
                                         [](const QString&) { return false; });
    // Both writers (normal and simplified) fail, so compilation must stop at the template copy.
    frmF24* f = Apri();
    f->txtCognome->setText(QStringLiteral("ROSSI"));
    Compila(f, finta);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Impossibile creare il file:\r\n") +
                                           QDir::toNativeSeparators(Dati() + "/" + kBase + ".pdf"));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
    // No FDF exists, so the FDF is written only after the template copy succeeds.
    EXPECT_FALSE(QFile::exists(Dati() + "/" + kBase + ".fdf"));
}

// The program's own template copy that cannot be written says why, as the filled form does.
TEST_F(FinestraF24, ATemplateCopyThatCannotBeWrittenNamesTheCause) {
    const QString pdf = Dati() + "/" + kBase + ".pdf";
    const struct {
        const char* caso;
        // True puts a folder at the copy's path so the write fails as a directory; false makes the
        // write fail through a 64-byte size cap.
        bool cartella;  // a folder at the copy's name; else a file-size limit
        QString causa;
    } casi[] = {
        {"a folder at its name", true, QStringLiteral(": è una cartella.")},
        {"a file-size limit", false, QStringLiteral(": file troppo grande.")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a fresh data folder, so files from the previous case cannot affect
        // Contenuto.
        ASSERT_TRUE(QDir(Dati()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(c.cartella ? pdf : Dati()));
        finta.messaggi.clear();
        frmF24* f = Apri();
        std::optional<LimiteFile> limite;
        // The cap is live only across Compila and is reset right after, so the test's own reads
        // and checks are not limited.
        if (!c.cartella) limite.emplace(64);
        Compila(f, finta);
        limite.reset();
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Impossibile creare il file:\r\n") +
                                               QDir::toNativeSeparators(pdf) + c.causa);
        EXPECT_TRUE(finta.documentiAperti.isEmpty());
        // In the folder case only that folder remains; with the size cap the partly written copy
        // is gone and the folder is empty.
        EXPECT_EQ(Contenuto(Dati()), c.cartella ? QStringList{kBase + ".pdf"} : QStringList{});
        EXPECT_EQ(QFileInfo(pdf).isDir(), c.cartella);
        f->cmdExit->click();
    }
}

TEST_F(FinestraF24, CompilesOneSheetAndOpensTheFilledForm) {
    ModelliFinti();
    frmF24* f = Apri();
    // Typed in lowercase; the FDF checks below expect BANCA, so the value is uppercased on the way
    // in.
    QTest::keyClicks(f->txtDelega, QStringLiteral("banca"));
    QTest::keyClicks(f->txtCodFis, QStringLiteral("rssmra80a01h501u"));
    // Index 0 is written to the FDF as sesso M.
    f->cboSesso->setCurrentIndex(0);
    Compila(f, finta);
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    const QString fdf = Dati() + "/" + kBase + ".fdf";
    // The pair stays in datiF24; the form filled from it is what opens.
    EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(kBase)});
    EXPECT_TRUE(QFile::exists(Dati() + "/" + kBase + ".pdf"));
    const QByteArray compilato = Leggi(Compilato(kBase));
    // The filled form begins with the template copy's exact bytes, so filling appends to the copy
    // rather than rewriting it.
    EXPECT_TRUE(compilato.startsWith(Leggi(Dati() + "/" + kBase + ".pdf")));
    EXPECT_TRUE(compilato.contains("/T(delega)"));
    EXPECT_TRUE(compilato.contains("/V(BANCA)"));
    EXPECT_TRUE(compilato.contains("(U) Tj"));
    EXPECT_EQ(Modulo1::NomeFileF24, kBase);
    const QByteArray dati = Leggi(fdf);
    EXPECT_TRUE(dati.startsWith("%FDF-1.2\r\n"));
    for (const char* riga :
         {"<</T(delega)/V(BANCA)>>\r\n<</T(agenzia)/V()>>\r\n", "<</T(cf16)/V(U)>>\r\n",
          "<</T(sesso)/V(M)>>\r\n", "<</T(cotri1)/V(3912)>>\r\n", "<</T(rata1)/V(0101)>>\r\n",
          "<</T(imu3)/V(10)>>\r\n<</T(detrazione)/V(100)>>\r\n]/F("})
        EXPECT_TRUE(dati.contains(riga)) << riga;
    // The FDF's /F entry names the template copy by its full path with forward slashes, followed
    // by the fixed trailer ending in %%EOF.
    EXPECT_TRUE(dati.endsWith(QByteArray("]/F(") + (Dati() + "/" + kBase).toUtf8() +
                              ".pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n"));
    // The rows are left for another compilation.
    EXPECT_EQ(Modulo1::RigheF24.size(), 4u);
}

TEST_F(FinestraF24, FiveRowsMakeTwoSheetsOpenedSecondFirst) {
    ModelliFinti();
    // Five tax codes exceed the four IMU rows of the normal form, which gives two sheets.
    Righe({"3912", "3930", "3925", "3918", "3919"}, "2;100");
    frmF24* f = Apri();
    Compila(f, finta);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              QStringLiteral("Le righe disponibili per l'IMU nel modello F24 sono 4.\r\n"
                             "Il pagamento attuale richiede più di 4 righe, per cui verranno "
                             "creati\r\n2 modelli F24 separati e contraddistinti dal numero 1 e "
                             "2 finale."));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Informazione);
    // Sheet _2 is opened before sheet _1.
    EXPECT_EQ(finta.documentiAperti,
              (QStringList{Compilato(kBase + "_2"), Compilato(kBase + "_1")}));
    for (const char* foglio : {"_1", "_2"})
        for (const char* estensione : {".pdf", ".fdf"})
            EXPECT_TRUE(QFile::exists(Dati() + "/" + kBase + foglio + estensione));
    // The fifth code, 3919, is the first row of sheet _2, so each sheet takes up to four rows in
    // order.
    EXPECT_TRUE(Leggi(Dati() + "/" + kBase + "_2.fdf").contains("<</T(cotri1)/V(3919)>>"));
}

TEST_F(FinestraF24, SimplifiedFormAndMissingFieldNotice) {
    ModelliFinti({QStringLiteral("el11")});
    frmF24* f = Apri();
    // modF24[1] selects the simplified form, whose files carry the _s suffix.
    f->modF24[1]->setChecked(true);
    Compila(f, finta);
    ASSERT_EQ(finta.messaggi.size(), 1u);
    // This notice has no icon and does not stop compilation: the simplified form is still opened
    // below.
    EXPECT_EQ(finta.messaggi[0].testo,
              QStringLiteral("Scrittura FDF: Nome campo inesistente el11"));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Nessuna);
    EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(kBase + "_s")});
    const QByteArray dati = Leggi(Dati() + "/" + kBase + "_s.fdf");
    EXPECT_TRUE(dati.contains("<</T(el12)/V(L)>>"));
    EXPECT_TRUE(dati.contains("<</T(detrazione1)/V(100)>>"));
    // No address field is written for the simplified form.
    EXPECT_FALSE(dati.contains("indirizzo"));
}

TEST_F(FinestraF24, AFormThatCannotBeFilledOrOpenedIsNamed) {
    // The desktop has no program for PDF files.
    ModelliFinti();
    // The open attempt is still recorded in documentiAperti, but it fails, so an exclamation
    // message names the filled file.
    finta.apreDocumenti = false;
    frmF24* f = Apri();
    Compila(f, finta);
    EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(kBase)});
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, "Impossibile aprire il file " + Compilato(kBase) + ".");
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);

    // A template copy that another program made is refused, naming it.
    const auto estraneo = [this](const QString& base) {
        const QString pdf = Dati() + "/" + base + ".pdf";
        QByteArray dati = Leggi(pdf);
        // The hook rewrites the Producer entry of the copy the program wrote, so its origin no
        // longer matches.
        Scrivi(pdf, dati.replace("/Producer(Fiscorama)", "/Producer(Fiscalia!)"));
        return true;
    };
    FinestreF24::ImpostaScrittoriModelli(estraneo, estraneo);
    finta.apreDocumenti = true;
    // The filled file from the first part is removed, so the check at the end proves that nothing
    // new was created.
    QFile::remove(Compilato(kBase));
    finta.documentiAperti.clear();
    finta.messaggi.clear();
    Compila(f, finta);
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              "Il file " + Dati() + "/" + kBase +
                  ".pdf non è un modello F24 di Fiscorama: il modello F24 compilato non è stato "
                  "creato.");
    EXPECT_FALSE(QFile::exists(Compilato(kBase)));
}

// A template copy whose trailer /Size does not cover its objects would be filled into a PDF that
// has lost its fields: it is named, and nothing opens. The copies as shipped open filled.
TEST_F(FinestraF24, ATemplateWhoseSizeIsTooSmallOpensNothing) {
    // Wraps a real writer: after the copy is made, the digits after the last "/Size " are replaced
    // by 4, e.g. "/Size 12" becomes "/Size 4".
    const auto conDimensione4 = [this](bool (*crea)(const QString&)) {
        return [this, crea](const QString& base) {
            // If the real writer fails, the wrapper reports failure without touching any file.
            if (!crea(base)) return false;
            const QString pdf = Dati() + "/" + base + ".pdf";
            QByteArray dati = Leggi(pdf);
            const auto inizio = dati.lastIndexOf("/Size ") + 6;
            auto fine = inizio;
            while (fine < dati.size() && dati[fine] >= '0' && dati[fine] <= '9') ++fine;
            Scrivi(pdf, dati.replace(inizio, fine - inizio, "4"));
            return true;
        };
    };
    frmF24* f = Apri();
    f->show();
    QTest::keyClicks(f->txtCognome, QStringLiteral("rossi"));
    // The damaged copies are tried first, then empty hooks restore the writers as shipped, so one
    // window serves all four cases.
    for (const bool guasto : {true, false}) {
        if (guasto)
            FinestreF24::ImpostaScrittoriModelli(conDimensione4(&Modulo1::CreaF24Pdf),
                                                 conDimensione4(&Modulo1::CreaF24SemplificatoPdf));
        else
            FinestreF24::ImpostaScrittoriModelli({}, {});
        for (const bool semplificato : {false, true}) {
            const std::string caso = std::string(guasto ? "/Size 4, " : "as shipped, ") +
                                     (semplificato ? "simplified" : "normal");
            const QString base = kBase + (semplificato ? "_s" : "");
            // Clicking the radio button is what switches the mode; the assertion catches a click
            // that did not take.
            QTest::mouseClick(f->modF24[semplificato ? 1 : 0], Qt::LeftButton);
            ASSERT_TRUE(f->modF24[semplificato ? 1 : 0]->isChecked()) << caso;
            finta.messaggi.clear();
            finta.documentiAperti.clear();
            // The old filled file is removed so that its absence in the damaged cases is a real
            // result.
            QFile::remove(Compilato(base));
            Compila(f, finta);
            if (guasto) {
                EXPECT_TRUE(finta.documentiAperti.isEmpty()) << caso;
                EXPECT_EQ(finta.UltimoMessaggio(),
                          "Il file " + Dati() + "/" + base +
                              ".pdf non è un modello F24 di Fiscorama: il modello F24 compilato "
                              "non è stato creato.")
                    << caso;
                EXPECT_FALSE(QFile::exists(Compilato(base))) << caso;
            } else {
                EXPECT_TRUE(finta.messaggi.empty())
                    << caso << ": " << finta.UltimoMessaggio().toStdString();
                EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(base)}) << caso;
                // The surname typed as "rossi" reaches the filled form uppercased.
                EXPECT_TRUE(Leggi(Compilato(base)).contains("/V(ROSSI)")) << caso;
            }
        }
    }
}

// A template copy without its FDF would stay in datiF24, where the list of forms made never shows
// it.
TEST_F(FinestraF24, ATemplateCopyWhoseFdfCannotBeWrittenIsRemoved) {
    ModelliFinti();
    const std::vector<std::string> cinque = {"3912", "3930", "3925", "3918", "3919"};
    const struct {
        std::vector<std::string> codici;
        // Empty means the single-sheet FDF is the one blocked.
        QString foglio;  // whose FDF cannot be written: a folder holds its name
        QStringList restano;
    } casi[] = {
        {{"3912"}, "", {}},
        {cinque, "_1", {}},
        {cinque, "_2", {kBase + "_1.fdf", kBase + "_1.pdf"}},
    };
    for (const auto& c : casi) {
        const QString bloccato = kBase + c.foglio + ".fdf";
        ASSERT_TRUE(QDir(Dati()).removeRecursively());
        // A folder at the FDF's path makes that single FDF write fail.
        ASSERT_TRUE(QDir().mkpath(Dati() + "/" + bloccato));
        Righe(c.codici, "2;100");
        finta.messaggi.clear();
        frmF24* f = Apri();
        Compila(f, finta);
        EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Impossibile creare il file:\r\n") +
                                               QDir::toNativeSeparators(Dati() + "/" + bloccato) +
                                               QStringLiteral(": è una cartella."));
        EXPECT_TRUE(finta.documentiAperti.isEmpty());
        QStringList attesi = c.restano;
        attesi << bloccato;
        // The expectation is sorted so that it can be compared with the listing from Contenuto.
        attesi.sort();
        EXPECT_EQ(Contenuto(Dati()), attesi) << bloccato.toStdString();
        f->cmdExit->click();
    }

    // A full disk breaks the FDF off part way.
    ASSERT_TRUE(QDir(Dati()).removeRecursively());
    Righe({"3912"}, "1;100;");
    frmF24* f = Apri();
    // A first compilation writes a good pair whose bytes are kept to prove that the failing runs
    // below do not touch it.
    Compila(f, finta);
    const QString pdf = Dati() + "/" + kBase + ".pdf", fdf = Dati() + "/" + kBase + ".fdf";
    const QByteArray modello = Leggi(pdf), prima = Leggi(fdf);
    ASSERT_FALSE(prima.isEmpty());
    std::optional<LimiteFile> pieno;
    // The writer restores the saved template, then turns on the 64-byte cap, so only the FDF write
    // that follows hits the limit.
    const auto scrittore = [&](const QString& base) {
        Scrivi(Dati() + "/" + base + ".pdf", modello);
        pieno.emplace(64);
        return true;
    };
    FinestreF24::ImpostaScrittoriModelli(scrittore, scrittore);
    finta.messaggi.clear();
    Compila(f, finta);
    // The cap is dropped before reading, so Leggi sees the files whole.
    pieno.reset();
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Impossibile creare il file:\r\n") +
                                           QDir::toNativeSeparators(fdf) +
                                           QStringLiteral(": file troppo grande."));
    // The form made before keeps its FDF, and the copy that FDF names stays with it.
    EXPECT_EQ(Leggi(fdf), prima);
    EXPECT_EQ(Leggi(pdf), modello);

    // Changing the year in the totals window changes the base name to ..._2014, so the next
    // compilation writes a new pair.
    totali.findChild<QComboBox*>(QStringLiteral("Combo3"))->setItemText(0, QStringLiteral("2014"));
    Compila(f, finta);
    // The writer set the cap again during that Compila; it is dropped here.
    pieno.reset();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Impossibile creare il file:\r\n") +
                  QDir::toNativeSeparators(Dati() + "/f24imu_ROSSI MARIO_H501_acconto_2014.fdf") +
                  QStringLiteral(": file troppo grande."));
    // The 2014 copy whose FDF failed is removed, and only the earlier 2013 pair remains.
    EXPECT_EQ(Contenuto(Dati()), (QStringList{kBase + ".fdf", kBase + ".pdf"}));
}

TEST_F(FinestraF24, MoreThanEightRowsAllowOnlyTheSimplifiedForm) {
    // Nine codes cannot fit the normal form's rows, so only the simplified form can be chosen.
    Righe({"3912", "3930", "3925", "3918", "3919", "3914", "3915", "3916", "3917"}, "2;");
    frmF24* f = Apri();
    EXPECT_TRUE(f->modF24[1]->isChecked());
    EXPECT_FALSE(f->modF24[0]->isEnabled());
    // It holds also when the window comes back from the payer archive.
    f->cmdLoad->click();
    ArchivioF24* archivio = FinestraAperta<ArchivioF24>("ArchivioF24");
    ASSERT_NE(archivio, nullptr);
    archivio->cmdExit->click();
    f = FinestraAperta<frmF24>("frmF24");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->modF24[0]->isEnabled());
    EXPECT_EQ(Modulo1::RigheF24.size(), 10u);
    f->cmdExit->click();
    // With a single row the normal form is available again.
    Righe({"3912"}, "1;;10;");
    EXPECT_TRUE(Apri()->modF24[0]->isEnabled());
}

TEST_F(FinestraF24, TypingRules) {
    frmF24* f = Apri();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Compilazione F24"));
    f->show();
    // Commas, dots and semicolons are dropped and letters uppercased without a beep.
    QTest::keyClicks(f->txtCognome, QStringLiteral("a,.;b"));
    EXPECT_EQ(f->txtCognome->text(), QStringLiteral("AB"));
    EXPECT_EQ(finta.beep, 0);
    f->txtIndirizzo->setText(QStringLiteral("VIA PO"));
    // Typing in the middle keeps the rest of the text; the cursor then sits at the end, position 7
    // of "VIAX PO".
    f->txtIndirizzo->setCursorPosition(3);
    QTest::keyClicks(f->txtIndirizzo, QStringLiteral("x"));
    EXPECT_EQ(f->txtIndirizzo->text(), QStringLiteral("VIAX PO"));
    EXPECT_EQ(f->txtIndirizzo->cursorPosition(), 7);
    QTest::keyClicks(f->txtProv, QStringLiteral("mil"));
    // The province takes two letters, so the third is refused.
    EXPECT_EQ(f->txtProv->text(), QStringLiteral("MI"));
    QTest::keyClicks(f->txtCodFis, QStringLiteral("RSSMRA80A01H501UZ"));
    // The fiscal code stops at 16 characters, so the trailing Z is dropped.
    EXPECT_EQ(f->txtCodFis->text(), QStringLiteral("RSSMRA80A01H501U"));
    QTest::keyClicks(f->txtIban, QString(30, QLatin1Char('1')));
    // Thirty digits are typed and 27 are kept.
    EXPECT_EQ(f->txtIban->text().size(), 27);
    // The date starts as the empty input mask, and the sex box starts with neither of its two
    // entries selected.
    EXPECT_EQ(f->txtData->text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(f->cboSesso->currentIndex(), -1);
    EXPECT_EQ(f->cboSesso->count(), 2);
}

TEST_F(FinestraF24, TheFreeTextBoxesTakeNoLongerAValueThanTheReadersAccept) {
    // A longer value would be written into the FDF, and the form made from it refused when
    // opened from the list of forms made.
    frmF24* f = Apri();
    f->show();
    const int massimo = static_cast<int>(LimitiCampi::kValoreMassimo);
    for (QLineEdit* box : {f->txtDelega, f->txtAgenzia, f->txtCognome, f->txtNome, f->txtComuneN,
                           f->txtComuneR, f->txtIndirizzo}) {
        box->clear();
        // A clipboard value 20 characters over the limit is pasted with Ctrl+V and must be cut to
        // the limit.
        finta.appunti = QString(massimo + 20, QLatin1Char('A'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text().size(), massimo) << box->objectName().toStdString();
        // Typing into a box that is already full adds nothing more.
        QTest::keyClicks(box, QStringLiteral("BC"));
        EXPECT_EQ(box->text().size(), massimo) << box->objectName().toStdString();
    }
}

TEST_F(FinestraF24, LegalEntitySwitchKeepsHiddenData) {
    frmF24* f = Apri();
    f->txtNome->setText(QStringLiteral("MARIO"));
    // Ticking chkEnte sets EnteGiuridico, hides the name and picture, shows the note, relabels the
    // surname and widens its box to 399.
    f->chkEnte->setChecked(true);
    EXPECT_TRUE(f->EnteGiuridico);
    EXPECT_TRUE(f->txtNome->isHidden());
    EXPECT_TRUE(f->Picture1->isHidden());
    EXPECT_FALSE(f->lblNote->isHidden());
    EXPECT_EQ(f->Label5->text(), QStringLiteral("Denominazione:"));
    EXPECT_EQ(f->txtCognome->width(), 399);
    // Unticking restores the layout, and the name typed before is still there.
    f->chkEnte->setChecked(false);
    EXPECT_FALSE(f->EnteGiuridico);
    EXPECT_FALSE(f->txtNome->isHidden());
    EXPECT_EQ(f->txtNome->text(), QStringLiteral("MARIO"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("Cognome:"));
    EXPECT_TRUE(f->lblNote->isHidden());
}

TEST_F(FinestraF24, CloseEmptiesTheRowsAndShowsTheMainWindow) {
    archivioModelli->setEnabled(true);
    // Set before opening, so the checks after closing show that closing resets it.
    Modulo1::F24PiuComuni = true;
    frmF24* f = Apri();
    EXPECT_FALSE(PrincipaleVisibile());
    f->cmdExit->click();
    EXPECT_TRUE(Modulo1::RigheF24.empty());
    EXPECT_FALSE(Modulo1::F24PiuComuni);
    // Closing empties the rows, resets the row count to 3, clears F24PiuComuni and shows the main
    // window again.
    EXPECT_EQ(Modulo1::NumeroRigheF24, 3);
    EXPECT_TRUE(PrincipaleVisibile());
    // With no data folder, closing leaves archivioModelli disabled; once Dati() exists, the same
    // close leaves it enabled.
    EXPECT_FALSE(archivioModelli->isEnabled());
    EXPECT_EQ(FinestraAperta<frmF24>("frmF24"), nullptr);

    ASSERT_TRUE(QDir().mkdir(Dati()));
    Apri()->cmdExit->click();
    EXPECT_TRUE(archivioModelli->isEnabled());
}

}  // namespace

namespace {

TEST_F(ProvaF24, ClosingFromTheWindowManagerIsTheWindowsOwnClose) {
    Modulo1::NascondiPrincipale();
    frmF24* f = frmF24::Apri(false);
    // close() takes the same path as cmdExit: the window is gone, the rows are emptied and the
    // main window shows.
    f->close();
    EXPECT_EQ(FinestraAperta<frmF24>("frmF24"), nullptr);
    EXPECT_TRUE(Modulo1::RigheF24.empty());
    EXPECT_TRUE(PrincipaleVisibile());

    Modulo1::NascondiPrincipale();
    // The templates window closed the same way also shows the main window again.
    frmModelliF24::Carica()->show();
    frmModelliF24* modelli = FinestraAperta<frmModelliF24>("frmModelliF24");
    ASSERT_NE(modelli, nullptr);
    modelli->close();
    EXPECT_EQ(FinestraAperta<frmModelliF24>("frmModelliF24"), nullptr);
    EXPECT_TRUE(PrincipaleVisibile());
}

}  // namespace
