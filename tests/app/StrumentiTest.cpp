/*
 * Drives the tools window through its buttons with the scripted interaction finta. It covers
 * backup and restore of the three .dat archives between the program folder and a chosen folder,
 * and import of the cadastral archive with a check of every line. It also covers writing the three
 * blank PDF forms to the temporary folder and opening them, and the other tools, which hide and
 * show the main window. Each test queues answers, folders or files on finta before a click, then
 * checks the recorded messages and the files on disk.
 */
#include "CartelleDiProva.h"
#include "FinestreAperte.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "app/Strumenti.h"
#include "f24/frmCFdati.h"
#include "frame/InterazioneQt.h"
#include "frame/IstanzaForm.h"
#include "frame/frmCodComune.h"
#include "totals/frmTributi.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

// One cadastral record: 18 semicolon-separated fields, empty ones included, ending in CRLF. The
// import tests build valid and broken files from it.
const QByteArray kRiga = "ROSSI;VIA ROMA 1;ROMA;H501;F;1;2;3;;A/2;1;5;100;1.000,00;;;;nota\r\n";

// The scripted seam, except that each message is the real box, answered by the Enter key.
class InvioSuiMessaggi : public InterazioneFinta {
  public:
    // Records the call like the scripted seam, then shows the real box. A zero-delay timer, run
    // inside the box's own event loop, presses Return on every visible QMessageBox, so the answer
    // is the box's default button.
    Risposta Messaggio(const QString& testo, const QString& titolo, Icona icona,
                       Pulsanti pulsanti) override {
        // Recording first lets tests check text, icon and buttons even though the real box gives
        // the answer.
        InterazioneFinta::Messaggio(testo, titolo, icona, pulsanti);
        QTimer::singleShot(0, qApp, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible()) continue;
                // Return goes to the focused widget, the default button, falling back to the box
                // when nothing has focus.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        // The real box's answer is returned, not a queued one from risposte.
        return InterazioneQt().Messaggio(testo, titolo, icona, pulsanti);
    }
};

}  // namespace

// Adds a "copie" folder under radice for backups and imports, and shows the tools form before each
// test.
class FinestraStrumenti : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        copie = radice.filePath(QStringLiteral("copie"));
        ASSERT_TRUE(QDir().mkpath(copie));
        // The form is shown so its buttons react to click(); S() returns this same instance.
        Modulo1::Form<Strumenti>().Show();
    }
    void TearDown() override {
        // Windows are unloaded before the base fixture's own teardown runs.
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }

    static Strumenti& S() { return Modulo1::Form<Strumenti>(); }

    // The three blank forms: the button that writes each and the file it writes.
    struct ModuloInBianco {
        QPushButton* pulsante;
        const char* file;
    };
    // Each file name is also the name of the resource under ":/moduli/" that the form must be a
    // byte-for-byte copy of.
    static std::array<ModuloInBianco, 3> ModuliInBianco() {
        return {{{S().cmdDownloadF24, "f24imu.pdf"},
                 {S().cmdEsempio, "f24imusemplificato.pdf"},
                 {S().cmdDicIMU, "dichiarazioneIMU.pdf"}}};
    }
    static bool PrincipaleVisibile() { return Modulo1::Form<Principale>().isVisible(); }

    QString InProgramma(const char* nome) const {
        return programma + QLatin1Char('/') + QLatin1String(nome);
    }
    QString InCopie(const char* nome) const {
        return copie + QLatin1Char('/') + QLatin1String(nome);
    }
    // Three archives with different contents, so each copy can be traced back to its source.
    void ArchiviNelProgramma() {
        Scrivi(InProgramma("imu.dat"), "calcoli\r\n");
        Scrivi(InProgramma("imucat.dat"), kRiga);
        Scrivi(InProgramma("imuf24.dat"), "contribuenti\r\n");
    }

    QString copie;
};

TEST_F(FinestraStrumenti, BackupCountsTheArchivesCopied) {
    // With no archive in the program folder the message comes at once, with no folder queued.
    S().cmdBackup->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("La cartella del programma non contiene nessun archivio."));

    Scrivi(InProgramma("imu.dat"), "calcoli\r\n");
    // A destination given with a trailing slash works the same as one without.
    finta.cartelle.push_back(copie + QLatin1Char('/'));
    S().cmdBackup->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Copia di sicurezza effettuata.\r\nSalvato 1 archivio."));
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Informazione);
    EXPECT_EQ(Leggi(InCopie("imu.dat")), "calcoli\r\n");

    ArchiviNelProgramma();
    finta.cartelle.push_back(copie);
    S().cmdBackup->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Copia di sicurezza effettuata.\r\nSalvati 3 archivi."));
    EXPECT_EQ(Contenuto(copie), (QStringList{"imu.dat", "imucat.dat", "imuf24.dat"}));
    EXPECT_EQ(Leggi(InCopie("imucat.dat")), kRiga);

    // Cancelling the chooser ends it silently.
    const auto messaggi = finta.messaggi.size();
    S().cmdBackup->click();
    EXPECT_EQ(finta.messaggi.size(), messaggi);
}

TEST_F(FinestraStrumenti, AFailedCopyIsNamedAndNotCounted) {
    ArchiviNelProgramma();
    // A directory in place of imucat.dat makes only that one copy fail.
    ASSERT_TRUE(QDir().mkpath(InCopie("imucat.dat")));
    finta.cartelle.push_back(copie);
    S().cmdBackup->click();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    const QString testo = finta.messaggi[0].testo;
    // The count covers only the two copies that succeeded, and the failure is named after it.
    EXPECT_TRUE(
        testo.startsWith(QStringLiteral("Copia di sicurezza effettuata.\r\nSalvati 2 archivi.")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("imucat.dat (copia non riuscita)")))
        << testo.toStdString();
    EXPECT_EQ(Leggi(InCopie("imu.dat")), "calcoli\r\n");
    EXPECT_EQ(Leggi(InCopie("imuf24.dat")), "contribuenti\r\n");
    // No half-written file is left beside the one that failed.
    EXPECT_EQ(Contenuto(copie), (QStringList{"imu.dat", "imucat.dat", "imuf24.dat"}));
    EXPECT_TRUE(QFileInfo(InCopie("imucat.dat")).isDir());
}

TEST_F(FinestraStrumenti, BackupIntoTheProgramFolderCopiesNothingOntoItself) {
    ArchiviNelProgramma();
    // Choosing the program folder itself as the destination reports every archive as source equal
    // to destination and copies nothing.
    finta.cartelle.push_back(programma);
    S().cmdBackup->click();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_FALSE(finta.messaggi[0].testo.contains(QStringLiteral("effettuata")));
    EXPECT_TRUE(finta.messaggi[0].testo.contains(
        QStringLiteral("imu.dat (la cartella di origine è quella di destinazione)")));
    // The archives keep their contents: a copy onto itself would have emptied them.
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga);
    EXPECT_EQ(Leggi(InProgramma("imu.dat")), "calcoli\r\n");
}

TEST_F(FinestraStrumenti, RestoreCopiesWhatTheFolderHolds) {
    ArchiviNelProgramma();
    // Only imucat.dat is in the backup folder, so the restore replaces just that one and leaves
    // the others as they were.
    Scrivi(InCopie("imucat.dat"), kRiga + kRiga);

    // The overwrite question defaults to No, and answering No stops before the chooser.
    finta.risposte.push_back(Risposta::No);
    S().cmdRestore->click();
    EXPECT_EQ(finta.messaggi.back().pulsanti, Pulsanti::SiNoPredefinitoNo);
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Domanda);
    EXPECT_EQ(finta.messaggi.back().testo,
              QStringLiteral("Attenzione: i file presenti nella cartella del programma verranno "
                             "sovrascritti.\r\nVuoi continuare?"));
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga);

    // Yes, then the chooser cancelled: nothing more.
    finta.risposte.push_back(Risposta::Si);
    S().cmdRestore->click();
    EXPECT_EQ(finta.messaggi.size(), 2u);

    finta.risposte.push_back(Risposta::Si);
    finta.cartelle.push_back(copie);
    S().cmdRestore->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Copia di sicurezza ripristinate.\r\nRipristinato 1 archivio."));
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga + kRiga);
    EXPECT_EQ(Leggi(InProgramma("imu.dat")), "calcoli\r\n");
    EXPECT_EQ(Leggi(InProgramma("imuf24.dat")), "contribuenti\r\n");

    // An existing but empty folder gives its own message asking for a valid folder.
    const QString vuota = radice.filePath(QStringLiteral("vuota"));
    QDir().mkpath(vuota);
    finta.risposte.push_back(Risposta::Si);
    finta.cartelle.push_back(vuota);
    S().cmdRestore->click();
    EXPECT_EQ(
        finta.UltimoMessaggio(),
        QStringLiteral("La cartella selezionata non conteneva nessun archivio.\r\nSeleziona una "
                       "cartella valida."));
}

// Copying each archive onto itself would empty it.
TEST_F(FinestraStrumenti, RestoreFromTheProgramFolderItselfTruncatesNothing) {
    ArchiviNelProgramma();
    finta.risposte.push_back(Risposta::Si);
    // The trailing slash does not hide that the chosen folder is the program folder.
    finta.cartelle.push_back(programma + QLatin1Char('/'));
    S().cmdRestore->click();
    const QString testo = finta.UltimoMessaggio();
    EXPECT_FALSE(testo.contains(QStringLiteral("ripristinate"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(
        QStringLiteral("imuf24.dat (la cartella di origine è quella di destinazione)")));
    EXPECT_EQ(Leggi(InProgramma("imu.dat")), "calcoli\r\n");
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga);
    EXPECT_EQ(Leggi(InProgramma("imuf24.dat")), "contribuenti\r\n");
    // Nothing is added to or removed from the program folder.
    EXPECT_EQ(Contenuto(programma), (QStringList{"imu.dat", "imucat.dat", "imuf24.dat"}));
}

// The questions whose "Sì" replaces archives have "No" as their default: Enter keeps them.
TEST_F(FinestraStrumenti, EnterOnAQuestionThatWouldReplaceArchivesKeepsThem) {
    ArchiviNelProgramma();
    // The backup folder holds different data, so any replacement would show in the snapshot taken
    // below.
    Scrivi(InCopie("icicat.dat"), kRiga + kRiga);
    Scrivi(InCopie("imu.dat"), "altri calcoli\r\n");
    Scrivi(InCopie("imucat.dat"), kRiga + kRiga);
    const char* const archivi[] = {"imu.dat", "imucat.dat", "imuf24.dat"};
    QByteArrayList prima;
    // Snapshot of the three archives, compared after each button to prove nothing was replaced.
    for (const char* a : archivi) prima << Leggi(InProgramma(a));
    const struct {
        QPushButton* pulsante;
        QString domanda;
    } casi[] = {
        {S().cmdImport,
         QStringLiteral("Attenzione: l'archivio catastale contiene 1 immobile, che verrà "
                        "sostituito da quelli del file scelto.\r\nVuoi continuare?")},
        {S().cmdRestore,
         QStringLiteral("Attenzione: i file presenti nella cartella del programma verranno "
                        "sovrascritti.\r\nVuoi continuare?")},
    };
    {
        InvioSuiMessaggi invio;
        for (const auto& c : casi) {
            SCOPED_TRACE(c.pulsante->objectName().toStdString());
            invio.messaggi.clear();
            // A file and a folder are queued, so a wrongly accepted question would find a choice
            // to go on with.
            invio.file = {InCopie("icicat.dat")};
            invio.cartelle = {copie};
            c.pulsante->click();
            ASSERT_EQ(invio.messaggi.size(), 1u);
            EXPECT_EQ(invio.messaggi[0].testo, c.domanda);
            EXPECT_EQ(invio.messaggi[0].icona, Icona::Domanda);
            EXPECT_EQ(invio.messaggi[0].pulsanti, Pulsanti::SiNoPredefinitoNo);
            EXPECT_EQ(invio.cartelle.size(), 1u);  // no folder was asked for
            for (std::size_t i = 0; i < std::size(archivi); ++i)
                EXPECT_EQ(Leggi(InProgramma(archivi[i])), prima[static_cast<qsizetype>(i)])
                    << archivi[i];
        }
    }
    // Makes finta the interaction again once invio's scope has ended.
    ImpostaInterazione(&finta);
}

TEST_F(FinestraStrumenti, ImportReplacesTheCadastralArchiveOnlyWithEighteenFieldRecords) {
    ArchiviNelProgramma();
    const QString vecchio = InCopie("icicat.dat");
    // A valid two-record file: after Yes the cadastral archive becomes an exact copy of it.
    Scrivi(vecchio, kRiga + kRiga);
    finta.file.push_back(vecchio);
    finta.risposte.push_back(Risposta::Si);
    S().cmdImport->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Importazione catasto completata con successo."));
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga + kRiga);

    const QString estraneo = InCopie("ICICAT.DAT");
    Scrivi(estraneo, kRiga + "%PDF-1.4 qualcosa;altro\r\n");
    finta.file.push_back(estraneo);
    S().cmdImport->click();
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
    EXPECT_TRUE(
        finta.UltimoMessaggio().contains(QStringLiteral("la riga 2 non è formata da 18 campi")))
        << finta.UltimoMessaggio().toStdString();
    // The refusal leaves the archive from the previous import untouched.
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga + kRiga);

    // Choosing the program's own archive as the source is refused with a warning.
    finta.file.push_back(InProgramma("imucat.dat"));
    S().cmdImport->click();
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), kRiga + kRiga);

    // Cancelling the dialog ends it silently.
    const auto messaggi = finta.messaggi.size();
    S().cmdImport->click();
    EXPECT_EQ(finta.messaggi.size(), messaggi);
    // The failed and cancelled imports leave no extra file in the program folder.
    EXPECT_EQ(Contenuto(programma), (QStringList{"imu.dat", "imucat.dat", "imuf24.dat"}));
}

TEST_F(FinestraStrumenti, AnImportHoldingNoRecordOrALoneCrIsRefused) {
    ArchiviNelProgramma();
    const QByteArray prima = Leggi(InProgramma("imucat.dat"));
    const QString vuoto = InCopie("icicat.dat");
    // An empty file has no record and gets a message of its own instead of a line error.
    Scrivi(vuoto, "");
    finta.file.push_back(vuoto);
    S().cmdImport->click();
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Il file scelto non contiene nessun dato catastale.\r\nL'archivio "
                             "catastale non è stato modificato."));
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), prima);

    // Eighteen fields in all, but a CR inside the line splits it for every reader.
    QByteArray spezzata = kRiga;
    spezzata.replace("VIA ROMA 1", "VIA\rROMA 1");
    Scrivi(vuoto, kRiga + spezzata);
    finta.file.push_back(vuoto);
    S().cmdImport->click();
    EXPECT_TRUE(
        finta.UltimoMessaggio().contains(QStringLiteral("la riga 2 non è formata da 18 campi")))
        << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(Leggi(InProgramma("imucat.dat")), prima);
}

// A NUL or another control character is no part of any register line; as the last line without
// its end it would later be set aside as the remains of an interrupted write.
TEST_F(FinestraStrumenti, AnImportedLineHoldingAControlCharacterIsRefusedNamingTheLine) {
    ArchiviNelProgramma();
    const QByteArray prima = Leggi(InProgramma("imucat.dat"));
    // The last line ends in a NUL and has no CRLF. The length of 5 keeps the NUL inside the array.
    const QByteArray finale = QByteArray(kRiga).replace("nota\r\n", QByteArray("no\0ta", 5));
    const struct {
        QByteArray contenuto;
        int riga;
    } casi[] = {
        {kRiga + QByteArray(kRiga).replace("ROSSI", QByteArray("RO\0SSI", 6)) + kRiga, 2},
        {kRiga + kRiga + finale, 3},
        {QByteArray(kRiga).replace("VIA ROMA", "VIA\tROMA"), 1},
        {kRiga + QByteArray(kRiga).replace("nota", "no\x1bta"), 2},
        {kRiga + QByteArray(kRiga).replace("nota", "no\x7fta"), 2},
    };
    const QString file = InCopie("icicat.dat");
    for (const auto& c : casi) {
        Scrivi(file, c.contenuto);
        finta.file.push_back(file);
        S().cmdImport->click();
        EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
        EXPECT_EQ(finta.UltimoMessaggio(),
                  QStringLiteral("Il file scelto non è un archivio catastale: la riga %1 contiene "
                                 "un carattere di controllo.\r\nL'archivio catastale non è stato "
                                 "modificato.")
                      .arg(c.riga));
        // After each refusal the archive still holds what it held before the first case.
        EXPECT_EQ(Leggi(InProgramma("imucat.dat")), prima) << c.contenuto.toStdString();
    }
}

TEST_F(FinestraStrumenti, BlankFormsAreWrittenAndOpened) {
    for (const auto& c : ModuliInBianco()) {
        // Cleared so each button's opened document is checked alone.
        finta.documentiAperti.clear();
        c.pulsante->click();
        // The busy cursor set for the wait is gone once the click returns.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        const QString file = InTemp(QLatin1String(c.file));
        EXPECT_EQ(finta.documentiAperti, QStringList{file});
        QFile risorsa(QStringLiteral(":/moduli/") + QLatin1String(c.file));
        ASSERT_TRUE(risorsa.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_EQ(Leggi(file), risorsa.readAll()) << c.file;
    }
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
}

// A blank form that cannot be written, or that the desktop cannot open, is told under the arrow:
// the hourglass of the button is for the wait, not for reading the message.
TEST_F(FinestraStrumenti, ABlankFormThatFailsIsToldUnderTheArrow) {
    for (const auto& c : ModuliInBianco()) {
        SCOPED_TRACE(c.file);
        // A folder in the file's place: the form cannot be written.
        ASSERT_TRUE(QDir().mkpath(InTemp(QLatin1String(c.file))));
        finta.messaggi.clear();
        c.pulsante->click();
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_TRUE(
            finta.messaggi[0].testo.startsWith(QStringLiteral("Impossibile creare il file")))
            << finta.messaggi[0].testo.toStdString();
        // The message was shown under the normal arrow, not under the busy cursor.
        EXPECT_EQ(finta.messaggi[0].cursore, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The directory is removed so the second half can write the file.
        ASSERT_TRUE(QDir(InTemp(QLatin1String(c.file))).removeRecursively());

        // Written, but no program opens it.
        finta.apreDocumenti = false;
        finta.messaggi.clear();
        c.pulsante->click();
        // Reset right after the click, before any ASSERT can end the iteration with documents
        // still refused.
        finta.apreDocumenti = true;
        ASSERT_EQ(finta.messaggi.size(), 1u);
        EXPECT_TRUE(
            finta.messaggi[0].testo.startsWith(QStringLiteral("Impossibile aprire il file")))
            << finta.messaggi[0].testo.toStdString();
        EXPECT_EQ(finta.messaggi[0].cursore, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FinestraStrumenti, TheOtherToolsHideAndShowTheMainWindow) {
    QString titolo;
    int righe = 0;
    // The tributes list is modal, so click() blocks; this timer runs inside its loop, reads it,
    // and closes it with Command2.
    QTimer::singleShot(0, [&] {
        auto* tributi = dynamic_cast<frmTributi*>(QApplication::activeModalWidget());
        ASSERT_NE(tributi, nullptr);
        titolo = tributi->windowTitle();
        righe = tributi->List1->count();
        tributi->Command2->click();
    });
    S().cmdCodiciTributi->click();
    EXPECT_EQ(titolo, QStringLiteral("Codici tributi IMU per il modello F24"));
    EXPECT_EQ(righe, 12);

    // The code search is not modal: it opens, hides the main window, and Command3 brings the main
    // window back.
    S().cmdCodCat->click();
    frmCodComune* ricerca = FinestraAperta<frmCodComune>("frmCodComune");
    ASSERT_NE(ricerca, nullptr);
    EXPECT_TRUE(ricerca->isVisible());
    EXPECT_FALSE(PrincipaleVisibile());
    ricerca->Command3->click();
    EXPECT_TRUE(PrincipaleVisibile());

    S().cmdCodFis->click();
    frmCFdati* codice = FinestraAperta<frmCFdati>("frmCFdati");
    ASSERT_NE(codice, nullptr);
    EXPECT_EQ(codice->windowTitle(), QStringLiteral("Calcolo Codice Fiscale"));
    EXPECT_FALSE(PrincipaleVisibile());
    codice->txtCF->setText(QStringLiteral("RSSMRA80A01H501U"));
    // cmdReturn puts the tax code on the clipboard, closes the form and shows the main window
    // again.
    codice->cmdReturn->click();
    EXPECT_EQ(finta.appunti, QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_TRUE(PrincipaleVisibile());
    EXPECT_EQ(FinestraAperta<frmCFdati>("frmCFdati"), nullptr);
    // Flushes pending deferred deletions so the closed forms are destroyed before TearDown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
