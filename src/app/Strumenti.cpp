/*
 * Builds the tools window and runs its nine buttons. The constructor stacks a two-colour title and
 * four group boxes, each holding a wrapped text and a centred row of buttons, and wires each
 * button to its handler. Backup and restore share CopiaPresenti, which walks the program's archive
 * names and copies those it finds from one folder to the other, and Resoconto, which turns the
 * tallies into one message. Import checks the chosen file before anything is written and asks
 * before replacing records already present. The remaining handlers open blank forms while a
 * CursoreAttesa is held, or hide the main window and show another.
 */
#include "app/Strumenti.h"

#include "app/CopiaArchivi.h"
#include "app/FolderBas.h"
#include "f24/frmCFdati.h"
#include "frame/Cartelle.h"
#include "frame/ElementiFinestra.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/Risorse.h"
#include "frame/frmCodComune.h"
#include "totals/frmTributi.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Converts through the UTF-16 form of the text, which std::filesystem::path accepts directly.
std::filesystem::path Percorso(const QString& p) {
    return std::filesystem::path(p.toStdU16String());
}

// Uses the view's explicit length, so the name need not end with a null character.
QString Archivio(std::string_view nome) {
    return QString::fromLatin1(nome.data(), static_cast<qsizetype>(nome.size()));
}

// Tallies of one copy round. trovati counts sources present, copiati counts successes, and mancate
// keeps each failure with its name and outcome, so trovati always equals copiati plus the size of
// mancate.
struct Giro {
    int trovati = 0;
    int copiati = 0;
    std::vector<Modulo1::CopiaMancata> mancate;
};

// Copies every archive present in `da` into `a`, counting only the copies that succeeded.
Giro CopiaPresenti(const QString& da, const QString& a) {
    Giro giro;
    for (const std::string_view nome : Modulo1::ArchiviProgramma) {
        const QString sorgente = Modulo1::UnisciPercorso(da, Archivio(nome));
        // An absent archive is skipped, not counted as a failure, so a folder holding none gives
        // trovati 0 and an empty mancate.
        if (!Modulo1::EsisteFile(sorgente)) continue;
        ++giro.trovati;
        const auto esito = Modulo1::CopiaSicura(
            Percorso(sorgente), Percorso(Modulo1::UnisciPercorso(a, Archivio(nome))));
        // Any outcome other than Copiato goes to mancate with its name.
        if (esito == Modulo1::EsitoCopia::Copiato)
            ++giro.copiati;
        else
            giro.mancate.push_back({std::string(nome), esito});
    }
    return giro;
}

// One message: the success, then what was not copied.
void Resoconto(const Giro& giro, const std::string& riuscito) {
    // With no failure, only the success text is shown, with the default icon.
    if (giro.mancate.empty()) {
        MsgBox(QString::fromStdString(riuscito));
        return;
    }
    // For example, 3 copied and 1 failed gives the success text, a blank line, then the failure
    // list. With 0 copied the success text is left out and only the list appears; either way the
    // exclamation icon is used.
    std::string testo = giro.copiati > 0 ? riuscito + "\r\n\r\n" : std::string();
    testo += Modulo1::MessaggioCopieMancate(giro.mancate);
    MsgBox(QString::fromStdString(testo), Icona::Esclamazione);
}

// Why the chosen file cannot become the cadastral archive.
QString MotivoRifiuto(const Modulo1::RigaDifettosa& d) {
    using enum Modulo1::DifettoCatastale;
    // %1 takes d.riga in the two cases about one line; the two file-wide cases use their own text.
    const QString riga = QStringLiteral("Il file scelto non è un archivio catastale: la riga %1 ");
    switch (d.difetto) {
        case Illeggibile:
            return QStringLiteral("Impossibile leggere il file scelto.");
        case SenzaRecord:
            return QStringLiteral("Il file scelto non contiene nessun dato catastale.");
        case Campi:
            return riga.arg(d.riga) +
                   QStringLiteral("non è formata da 18 campi separati da \";\".");
        case Controllo:
            return riga.arg(d.riga) + QStringLiteral("contiene un carattere di controllo.");
    }
    // Reached only for a value outside the four named cases, and gives empty text.
    return {};
}

using Modulo1::CursoreAttesa;

using Modulo1::Pulsante;

// Word wrap lets the long descriptions fold to the width of their group box.
QLabel* Testo(QWidget* genitore, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}

}  // namespace

Strumenti::Strumenti()
    : FinestraCompito(QStringLiteral("Strumenti"), QStringLiteral("Strumenti di utilità")) {
    // Load: the light blue of the window, its frames and the boxes holding the buttons.
    setAutoFillBackground(true);
    QPalette colori = palette();
    colori.setColor(QPalette::Window, QColor(213, 249, 255));
    setPalette(colori);

    // The title and its shadow, 15 twips to the left and 30 below.
    auto* titolo = new QWidget(this);
    QFont grande = font();
    grande.setPointSize(18);
    grande.setBold(true);
    // The grey copy at index 2 is created first and the green one second. Among siblings the later
    // one is stacked above, so the green text covers its shadow.
    const struct {
        int indice;
        QColor colore;
        QPoint posizione;
    } strati[] = {{2, QColor(64, 64, 64), QPoint(0, 2)}, {1, QColor(0, 192, 0), QPoint(1, 0)}};
    for (const auto& s : strati) {
        auto* l = new QLabel(QStringLiteral("Strumenti di utilità"), titolo);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(s.indice));
        l->setFont(grande);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, s.colore);
        l->setPalette(p);
        l->adjustSize();
        l->move(s.posizione);
        Label1[static_cast<std::size_t>(s.indice)] = l;
    }
    // The box is the green label's size plus 1 and 2, the offsets of the two layers. For example,
    // a 200x30 label gives a 201x32 box, reaching the green's right edge at 201 and the shadow's
    // bottom at 32.
    titolo->setFixedSize(Label1[1]->width() + 1, Label1[1]->height() + 2);

    Label2 = Testo(this, "Label2",
                   QStringLiteral("Questa procedura salva una copia di sicurezza degli archivi del "
                                  "programma (calcoli IMU, dati catastali e dati dei contribuenti "
                                  "del modello F24) in una cartella o in un'unità a scelta. ") +
                       QStringLiteral("La procedura di ripristino provvederà a ricopiare i dati "
                                      "archiviati dalla cartella di destinazione a quella del "
                                      "programma, chiedendovi se intendete sovrascrivere gli "
                                      "eventuali archivi presenti in essa."));
    Label3 = Testo(this, "Label3",
                   QStringLiteral("Questa procedura permette di importare i dati catastali "
                                  "archiviati nel vecchio programma di Dombrevia (cercare il file "
                                  "ICICAT.DAT)."));
    Label4 =
        Testo(this, "Label4",
              QStringLiteral("Viene messo qui a disposizione il modello F24 completo in formato "
                             "PDF e EDITABILE e la dichiarazione IMU."));
    Label5 = Testo(this, "Label5",
                   QStringLiteral("In questa sezione è possibile calcolare il codice fiscale o "
                                  "reperire il codice catastale dei Comuni."));

    cmdBackup = Pulsante(this, "cmdBackup", QStringLiteral("Copie di sicurezza archivi"));
    cmdRestore = Pulsante(this, "cmdRestore", QStringLiteral("Ripristino dati archivi"));
    cmdImport =
        Pulsante(this, "cmdImport", QStringLiteral("Importa dati catastali da programma ICI"));
    cmdDownloadF24 = Pulsante(this, "cmdDownloadF24", QStringLiteral("Modello F24 editabile"));
    cmdEsempio = Pulsante(this, "cmdEsempio", QStringLiteral("Modello F24 semplificato editabile"));
    cmdDicIMU = Pulsante(this, "cmdDicIMU", QStringLiteral("Dichiarazione IMU editabile"));
    cmdCodiciTributi = Pulsante(this, "cmdCodiciTributi", QStringLiteral("Codici tributi F24"));
    cmdCodFis = Pulsante(this, "cmdCodFis", QStringLiteral("Calcola Codice Fiscale"));
    cmdCodCat = Pulsante(this, "cmdCodCat", QStringLiteral("Ricerca Codice Catastale Comune"));

    // The order of this table is the top-to-bottom order of the boxes and their index in Frame1,
    // which has exactly four slots.
    const struct {
        const char* titolo;
        QLabel* testo;
        std::vector<QPushButton*> pulsanti;
    } riquadri[] = {
        {"Copie di sicurezza archivio dati", Label2, {cmdBackup, cmdRestore}},
        {"Importazione dati catastali", Label3, {cmdImport}},
        {"Modello F24 - Modello editabile, Dichiarazione IMU, istruzioni e codici tributi",
         Label4,
         {cmdDownloadF24, cmdEsempio, cmdDicIMU, cmdCodiciTributi}},
        {"Calcolo codice fiscale e ricerca codice catastale comuni",
         Label5,
         {cmdCodFis, cmdCodCat}},
    };
    // The layout is installed on the window, and every group box goes into it below the centred
    // title.
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(titolo, 0, Qt::AlignHCenter);
    for (std::size_t i = 0; i < std::size(riquadri); ++i) {
        auto* riquadro = new QGroupBox(QString::fromUtf8(riquadri[i].titolo), this);
        riquadro->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        Frame1[i] = riquadro;
        auto* dentro = new QVBoxLayout(riquadro);
        dentro->addWidget(riquadri[i].testo);
        auto* fila = new QHBoxLayout;
        // A stretch on both sides centres the buttons in their row.
        fila->addStretch();
        for (QPushButton* b : riquadri[i].pulsanti) fila->addWidget(b);
        fila->addStretch();
        dentro->addLayout(fila);
        colonna->addWidget(riquadro);
    }
    // A final stretch keeps the boxes at the top when the window is taller than they need.
    colonna->addStretch();

    connect(cmdBackup, &QPushButton::clicked, this, &Strumenti::cmdBackup_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &Strumenti::cmdRestore_Click);
    connect(cmdImport, &QPushButton::clicked, this, &Strumenti::cmdImport_Click);
    connect(cmdDownloadF24, &QPushButton::clicked, this, &Strumenti::cmdDownloadF24_Click);
    connect(cmdEsempio, &QPushButton::clicked, this, &Strumenti::cmdEsempio_Click);
    connect(cmdDicIMU, &QPushButton::clicked, this, &Strumenti::cmdDicIMU_Click);
    connect(cmdCodiciTributi, &QPushButton::clicked, this, &Strumenti::cmdCodiciTributi_Click);
    connect(cmdCodFis, &QPushButton::clicked, this, &Strumenti::cmdCodFis_Click);
    connect(cmdCodCat, &QPushButton::clicked, this, &Strumenti::cmdCodCat_Click);
}

// Counts the archives in the program folder first, so an empty folder stops before any folder
// dialog opens.
void Strumenti::cmdBackup_Click() {
    const QString programma = Modulo1::CartellaProgramma();
    int presenti = 0;
    for (const std::string_view nome : Modulo1::ArchiviProgramma)
        if (Modulo1::EsisteFile(Modulo1::UnisciPercorso(programma, Archivio(nome)))) ++presenti;
    if (presenti == 0) {
        MsgBox(QStringLiteral("La cartella del programma non contiene nessun archivio."));
        return;
    }
    QString cartella = FolderBas::BrowseFolder(
        this, QStringLiteral("Seleziona la cartella o il drive dove salvare gli archivi:"));
    // An empty result means the dialog was cancelled; nothing is copied.
    if (cartella.isEmpty()) return;
    cartella = FolderBas::RemoveBackslash(cartella);
    // Copies from the program folder into the chosen one; the message counts the successful
    // copies, not the archives found.
    const Giro giro = CopiaPresenti(programma, cartella);
    Resoconto(giro, Modulo1::MessaggioSalvataggio(giro.copiati));
}

void Strumenti::cmdRestore_Click() {
    // Enter keeps the archives of the program folder.
    if (MsgBox(QStringLiteral("Attenzione: i file presenti nella cartella del programma verranno "
                              "sovrascritti.\r\nVuoi continuare?"),
               Icona::Domanda, Pulsanti::SiNoPredefinitoNo) != Risposta::Si)
        return;
    // Asked only after the overwrite was confirmed, so a cancel here still leaves the program
    // folder unchanged.
    QString cartella = FolderBas::BrowseFolder(
        this, QStringLiteral("Seleziona la cartella o il drive dove sono le copie di sicurezza gli "
                             "archivi:"));
    if (cartella.isEmpty()) return;
    cartella = FolderBas::RemoveBackslash(cartella);
    // The reverse direction: from the chosen folder into the program folder.
    const Giro giro = CopiaPresenti(cartella, Modulo1::CartellaProgramma());
    // Checked after the round. When nothing was found no copy was tried, so the program folder is
    // unchanged.
    if (giro.trovati == 0) {
        MsgBox(QStringLiteral(
            "La cartella selezionata non conteneva nessun archivio.\r\nSeleziona una "
            "cartella valida."));
        return;
    }
    Resoconto(giro, Modulo1::MessaggioRipristino(giro.copiati));
}

void Strumenti::cmdImport_Click() {
    // The filter shows .dat files and the default extension is dat. The dialog starts in the
    // current directory.
    const QString file =
        OpenSaveFile::OpenSaveDialog(this, 1, QStringLiteral("Importa file icicat.dat"), QString(),
                                     QStringLiteral("Catasto ICI (*.dat) (icicat.dat ICICAT.DAT)"),
                                     QDir::currentPath(), QStringLiteral("dat"));
    if (file.isEmpty()) return;
    // The chosen file is checked before any question or write, so a defect stops with its reason
    // and imucat.dat stays as it was.
    if (const auto difetto = Modulo1::RigaNonCatastale(Percorso(file))) {
        MsgBox(MotivoRifiuto(*difetto) +
                   QStringLiteral("\r\nL'archivio catastale non è stato modificato."),
               Icona::Esclamazione);
        return;
    }
    // The destination is always imucat.dat in the program folder, whichever file was chosen.
    const QString catasto =
        Modulo1::UnisciPercorso(Modulo1::CartellaProgramma(), QStringLiteral("imucat.dat"));
    // The records typed so far go only when the user says so: Enter keeps them.
    if (const int presenti = Modulo1::RecordCatastali(Percorso(catasto));
        presenti > 0 && !Modulo1::StessoFile(Percorso(file), Percorso(catasto)) &&
        MsgBox(QString::fromStdString(Modulo1::DomandaImportazione(presenti)), Icona::Domanda,
               Pulsanti::SiNoPredefinitoNo) != Risposta::Si)
        return;
    // Choosing the archive itself skips the question above, and that case is reported here through
    // StessoFile. The other two outcomes get the success or failure message.
    switch (Modulo1::CopiaCatastale(Percorso(file), Percorso(catasto))) {
        case Modulo1::EsitoCopia::Copiato:
            MsgBox(QStringLiteral("Importazione catasto completata con successo."));
            break;
        case Modulo1::EsitoCopia::StessoFile:
            MsgBox(QStringLiteral("Il file scelto è l'archivio catastale del programma: non c'è "
                                  "nulla da importare."),
                   Icona::Esclamazione);
            break;
        case Modulo1::EsitoCopia::Errore:
            MsgBox(QStringLiteral("Importazione non riuscita: l'archivio catastale non è stato "
                                  "modificato."),
                   Icona::Esclamazione);
            break;
    }
}

void Strumenti::cmdDownloadF24_Click() {
    // Held until the handler returns, so it spans the whole opening of the blank form.
    CursoreAttesa attesa;
    Modulo1::ApriF24Vuoto();
}

void Strumenti::cmdEsempio_Click() {
    CursoreAttesa attesa;
    Modulo1::ApriF24SemplificatoVuoto();
}

void Strumenti::cmdDicIMU_Click() {
    CursoreAttesa attesa;
    Modulo1::ApriDichiarazioneVuota();
}

void Strumenti::cmdCodiciTributi_Click() {
    // Opened modally with this window as its parent, so the handler returns only once that window
    // is closed.
    frmTributi::MostraModale(this);
}

void Strumenti::cmdCodFis_Click() {
    // The main window is hidden first. Because main turns off quitting on the last window closed,
    // hiding it does not end the program.
    Modulo1::NascondiPrincipale();
    frmCFdati::Mostra();
}

void Strumenti::cmdCodCat_Click() {
    Modulo1::NascondiPrincipale();
    // show returns at once, so this handler ends while the code-search window stays open.
    frmCodComune::Carica()->show();
}
