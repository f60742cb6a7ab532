/*
 * The payer-data window of the F24 form: the delegation, the payer (a person or a legal entity),
 * the tax domicile, the IBAN and the choice between the normal and the simplified model. Only one
 * instance lives at a time, held in g_istanza: Carica builds it, Apri also applies the
 * simplified-only lock and shows it, and Scarica closes it just to unload it. "Compila F24" first
 * makes one template copy per sheet, then writes each sheet's fields into an FDF beside its copy,
 * then opens the documents. "Salva dati" checks the record and stores it in archivio_, and
 * "Calcola CF" hides this window and passes the fields to frmCFdati. Every close except Scarica's
 * resets the shared F24 state and brings back the main window.
 */
#include "f24/frmF24.h"

#include "f24/ArchivioF24.h"
#include "f24/CompilazioneF24.h"
#include "f24/FinestreF24.h"
#include "f24/LimitiCampi.h"
#include "f24/ScritturaFdf.h"
#include "f24/frmCFdati.h"
#include "frame/Cartelle.h"
#include "frame/ElementiFinestra.h"
#include "frame/FinestraPrincipale.h"
#include "frame/Interazione.h"
#include "frame/NomiFile.h"
#include "frame/ProvaScrittura.h"
#include "frame/RegoleInserimento.h"
#include "frame/RigheF24.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cerrno>

namespace {

// QPointer turns null once the window is deleted (WA_DeleteOnClose), so after a close Carica
// builds a fresh window instead of reusing a dead pointer.
QPointer<frmF24> g_istanza;
// Only the simplified form may be compiled until "Chiudi": the rows do not fit the normal one.
bool g_soloSemplificato = false;

// Fixed widths that chkEnte_Click switches between: the person layout uses the code and surname
// widths, the entity layout widens both boxes to kLarghezzaEnte.
constexpr int kLarghezzaCodFis = 315;   // 4725 twips
constexpr int kLarghezzaCognome = 199;  // 2985 twips
constexpr int kLarghezzaEnte = 399;     // 5985 twips

// A box of free text (lunghezza 0) takes no longer a value than the reader of the FDF accepts.
QLineEdit* Casella(QWidget* genitore, const char* nome, int lunghezza = 0) {
    // The object name matters: Rifiuta and ArchiviaDati find the box to focus by the field name a
    // rejection carries.
    auto* box = new QLineEdit(genitore);
    box->setObjectName(QLatin1String(nome));
    // Lengths of 2, 16 and 27 are passed for provinces, tax code and IBAN; every other box falls
    // back to kValoreMassimo.
    if (lunghezza == 0) lunghezza = static_cast<int>(LimitiCampi::kValoreMassimo);
    Modulo1::CampoTesto(box, {lunghezza, QStringLiteral(",.;"), true});
    // Whatever writes the text, it stands in capitals with the caret at its end.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& testo) {
        // setText inside textChanged emits textChanged again, but the second pass finds the text
        // already clean, so it stops there; for example, a pasted "x;y" is set once more without
        // the semicolon.
        QString pulito = Modulo1::Maiuscolo(testo);
        pulito.remove(QLatin1Char(';'));
        if (pulito != testo) box->setText(pulito);
        // Also runs when nothing changed, so a value set by code leaves the caret at the end too.
        box->setCursorPosition(static_cast<int>(box->text().size()));
    });
    return box;
}

QLabel* Etichetta(QWidget* genitore, const char* nome, const QString& testo) {
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(QLatin1String(nome));
    return l;
}

using Modulo1::Pulsante;

QGroupBox* Riquadro(QWidget* genitore, const char* nome, const QString& titolo) {
    auto* g = new QGroupBox(titolo, genitore);
    g->setObjectName(QLatin1String(nome));
    return g;
}

// QString::toStdString yields UTF-8, which is what every SchedaF24 field gets.
std::string Std(const QString& s) {
    return s.toStdString();
}

using Modulo1::CursoreAttesa;

// The file that could not be made and, when the failed write left its error number, why.
void ErroreFile(const QString& percorso, int codice) {
    // The path is shown with the platform's separators; a code of 0 means no cause is known and
    // the message ends at the path.
    QString testo = QStringLiteral("Impossibile creare il file:\r\n") +
                    QString::fromStdString(Modulo1::PercorsoPerMessaggio(
                        QDir::toNativeSeparators(percorso).toStdString()));
    if (codice != 0)
        testo += QString::fromStdString(Modulo1::DopoIlNomeLaCausa(codice)) + QLatin1Char('.');
    MsgBox(testo, Icona::Esclamazione);
}

// Takes away the template copies of this compilation that have no FDF beside them: the list of
// forms made would never show them. A copy an earlier compilation's FDF names stays with it.
void TogliCopieSenzaFdf(const QString& cartella, const QStringList& nomi) {
    // Only names from this compilation are checked, so copies made by earlier runs are never
    // touched here.
    for (const QString& nome : nomi)
        if (!QFileInfo(Modulo1::UnisciPercorso(cartella, nome + QStringLiteral(".fdf"))).isFile())
            QFile::remove(Modulo1::UnisciPercorso(cartella, nome + QStringLiteral(".pdf")));
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual system
// buttons; the size is fixed further down.
frmF24::frmF24()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmF24"));
    // Each close destroys the window; every field lives in it, so a new one starts empty.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Compilazione F24"));

    Frame1 = Riquadro(this, "Frame1", QStringLiteral("Delega"));
    txtDelega = Casella(Frame1, "txtDelega");
    txtAgenzia = Casella(Frame1, "txtAgenzia");
    txtProv = Casella(Frame1, "txtProv", 2);
    txtProv->setAlignment(Qt::AlignCenter);
    txtProv->setFixedWidth(40);
    auto* g1 = new QGridLayout(Frame1);
    g1->addWidget(Etichetta(Frame1, "Label1", QStringLiteral("Delega a:")), 0, 0);
    g1->addWidget(txtDelega, 0, 1, 1, 3);
    g1->addWidget(Etichetta(Frame1, "Label2", QStringLiteral("Agenzia:")), 1, 0);
    g1->addWidget(txtAgenzia, 1, 1);
    g1->addWidget(Etichetta(Frame1, "Label3", QStringLiteral("Provincia:")), 1, 2);
    g1->addWidget(txtProv, 1, 3);

    Frame7 = Riquadro(this, "Frame7", QStringLiteral("Soggetto dichiarante"));
    chkEnte = new QCheckBox(
        QStringLiteral("Seleziona se si tratta di ente giuridico o persona non fisica"), Frame7);
    chkEnte->setObjectName(QStringLiteral("chkEnte"));
    (new QVBoxLayout(Frame7))->addWidget(chkEnte);

    Frame2 = Riquadro(this, "Frame2", QStringLiteral("Contribuente"));
    Label4 = Etichetta(Frame2, "Label4", QStringLiteral("Codice fiscale:"));
    txtCodFis = Casella(Frame2, "txtCodFis", 16);
    txtCodFis->setFixedWidth(kLarghezzaCodFis);
    Picture1 = new QWidget(Frame2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdCodFis = Pulsante(Picture1, "cmdCodFis", QStringLiteral("Calcola CF"));
    auto* p1 = new QHBoxLayout(Picture1);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(cmdCodFis);
    Label5 = Etichetta(Frame2, "Label5", QStringLiteral("Cognome:"));
    txtCognome = Casella(Frame2, "txtCognome");
    txtCognome->setFixedWidth(kLarghezzaCognome);
    Label6 = Etichetta(Frame2, "Label6", QStringLiteral("Nome:"));
    txtNome = Casella(Frame2, "txtNome");
    Label7 = Etichetta(Frame2, "Label7", QStringLiteral("Data di nascita:"));
    // Not made by Casella, so the date box gets none of the capital-letter and semicolon handling;
    // CampoData sets it up instead.
    txtData = new QLineEdit(Frame2);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setAlignment(Qt::AlignCenter);
    Modulo1::CampoData(txtData);
    Label8 = Etichetta(Frame2, "Label8", QStringLiteral("Sesso:"));
    cboSesso = new QComboBox(Frame2);
    cboSesso->setObjectName(QStringLiteral("cboSesso"));
    // See eventFilter: Enter and Escape move the focus instead of acting on the combo.
    cboSesso->installEventFilter(this);
    Label9 = Etichetta(Frame2, "Label9", QStringLiteral("Comune nascita:"));
    txtComuneN = Casella(Frame2, "txtComuneN");
    Label10 = Etichetta(Frame2, "Label10", QStringLiteral("Provincia di nascita:"));
    txtProvN = Casella(Frame2, "txtProvN", 2);
    txtProvN->setAlignment(Qt::AlignCenter);
    txtProvN->setFixedWidth(40);
    lblNote = Etichetta(Frame2, "lblNote",
                        QStringLiteral("Inserire il codice fiscale dell'ente giuridico e la "
                                       "denominazione o la ragione sociale."));
    lblNote->setWordWrap(true);
    auto* g2 = new QGridLayout(Frame2);
    g2->addWidget(Label4, 0, 0);
    g2->addWidget(txtCodFis, 0, 1, 1, 2);
    g2->addWidget(Picture1, 0, 3);
    g2->addWidget(Label5, 1, 0);
    g2->addWidget(txtCognome, 1, 1, 1, 2);
    g2->addWidget(Label6, 1, 3);
    g2->addWidget(txtNome, 1, 4);
    g2->addWidget(Label7, 2, 0);
    g2->addWidget(txtData, 2, 1);
    g2->addWidget(Label8, 2, 3);
    g2->addWidget(cboSesso, 2, 4);
    g2->addWidget(Label9, 3, 0);
    g2->addWidget(txtComuneN, 3, 1, 1, 2);
    g2->addWidget(Label10, 3, 3);
    g2->addWidget(txtProvN, 3, 4);
    // lblNote covers rows 2 and 3, the same cells as the birth fields; chkEnte_Click keeps only
    // one of the two visible.
    g2->addWidget(lblNote, 2, 0, 2, 5);

    Frame3 = Riquadro(this, "Frame3", QStringLiteral("Domicilio fiscale"));
    txtComuneR = Casella(Frame3, "txtComuneR");
    txtProvR = Casella(Frame3, "txtProvR", 2);
    txtProvR->setAlignment(Qt::AlignCenter);
    txtProvR->setFixedWidth(40);
    txtIndirizzo = Casella(Frame3, "txtIndirizzo");
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(Etichetta(Frame3, "Label11", QStringLiteral("Comune:")), 0, 0);
    g3->addWidget(txtComuneR, 0, 1);
    g3->addWidget(Etichetta(Frame3, "Label12", QStringLiteral("Provincia:")), 0, 2);
    g3->addWidget(txtProvR, 0, 3);
    g3->addWidget(Etichetta(Frame3, "Label13", QStringLiteral("Via e numero civico:")), 1, 0);
    g3->addWidget(txtIndirizzo, 1, 1, 1, 3);

    Frame4 = Riquadro(this, "Frame4", QStringLiteral("Coordinate bancarie (facoltativo):"));
    txtIban = Casella(Frame4, "txtIban", 27);
    auto* g4 = new QHBoxLayout(Frame4);
    g4->addWidget(Etichetta(Frame4, "Label14", QStringLiteral("IBAN:")));
    g4->addWidget(txtIban);

    Frame6 = Riquadro(this, "Frame6", QStringLiteral("Modello F24"));
    modF24[0] = new QRadioButton(QStringLiteral("Modello F24 normale"), Frame6);
    modF24[0]->setObjectName(QStringLiteral("modF24(0)"));
    modF24[1] = new QRadioButton(QStringLiteral("Modello F24 semplificato"), Frame6);
    modF24[1]->setObjectName(QStringLiteral("modF24(1)"));
    modF24[0]->setChecked(true);
    auto* g6 = new QVBoxLayout(Frame6);
    g6->addWidget(modF24[0]);
    g6->addWidget(modF24[1]);

    Frame5 = Riquadro(this, "Frame5", QStringLiteral("Gestione F24"));
    cmdF24 = Pulsante(Frame5, "cmdF24", QStringLiteral("Compila F24"));
    cmdSave = Pulsante(Frame5, "cmdSave", QStringLiteral("Salva dati"));
    cmdLoad = Pulsante(Frame5, "cmdLoad", QStringLiteral("Carica dati"));
    auto* g5 = new QHBoxLayout(Frame5);
    g5->addWidget(cmdF24);
    g5->addWidget(cmdSave);
    g5->addWidget(cmdLoad);
    cmdExit = Pulsante(this, "cmdExit", QStringLiteral("Chiudi"));

    auto* basso = new QHBoxLayout;
    basso->addWidget(Frame6);
    basso->addWidget(Frame5, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame7);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addLayout(basso);
    layout->addWidget(cmdExit, 0, Qt::AlignRight);

    QWidget* ordine[] = {txtDelega,    txtAgenzia, txtProv,    txtCodFis, txtCognome, txtNome,
                         txtData,      cboSesso,   txtComuneN, txtProvN,  txtComuneR, txtProvR,
                         txtIndirizzo, txtIban,    cmdCodFis,  cmdF24,    cmdSave,    cmdLoad,
                         cmdExit,      modF24[0],  modF24[1],  chkEnte};
    // Chains each widget to the next in the array, so Tab follows this order rather than the order
    // of creation.
    for (std::size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(chkEnte, &QCheckBox::toggled, this, &frmF24::chkEnte_Click);
    connect(cmdCodFis, &QPushButton::clicked, this, &frmF24::cmdCodFis_Click);
    connect(cmdF24, &QPushButton::clicked, this, &frmF24::cmdF24_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmF24::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmF24::cmdLoad_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmF24::cmdExit_Click);

    // Loading: the archive, the two sexes with neither chosen, the empty date mask.
    archivio_ = std::make_unique<ArchivioDatiF24>(
        std::filesystem::path(Modulo1::CartellaProgramma().toStdU16String()));
    cboSesso->addItem(QStringLiteral("Maschio"));
    cboSesso->addItem(QStringLiteral("Femmina"));
    // Index -1 means no sex chosen, so currentText() is empty and Scheda stores an empty Sesso.
    cboSesso->setCurrentIndex(-1);
    // The blank mask of the date field, the same shape a date of 10 characters fills.
    txtData->setText(QStringLiteral("  /  /    "));
    lblNote->hide();
    // The lock is also applied here, so a window built by Carica alone still respects a
    // restriction that is already set.
    ApplicaRestrizione();

    // Never smaller than 538 by 581, but grows if the layout needs more room.
    setFixedSize(std::max(538, sizeHint().width()), std::max(581, sizeHint().height()));
    txtDelega->setFocus();
}

frmF24* frmF24::Carica() {
    if (!g_istanza) {
        g_istanza = new frmF24;
        // The window is centred only when it is first built; a window already open keeps its
        // position.
        if (const QScreen* schermo = g_istanza->screen())
            g_istanza->move(schermo->availableGeometry().center() - g_istanza->rect().center());
    }
    return g_istanza;
}

frmF24* frmF24::Apri(bool soloSemplificato) {
    // More than 8 rows forces the lock whatever the caller asks: with NumeroRigheF24 = 9,
    // Apri(false) still sets it.
    g_soloSemplificato = soloSemplificato || Modulo1::NumeroRigheF24 > 8;
    frmF24* finestra = Carica();
    // Needed because Carica may return a window that already exists, whose lock the constructor
    // applied earlier or not at all.
    finestra->ApplicaRestrizione();
    finestra->show();
    finestra->activateWindow();
    return finestra;
}

// g_istanza is cleared before the close, so a Carica that follows builds a new window;
// soloScarica_ makes closeEvent skip the steps of "Chiudi".
void frmF24::Scarica() {
    if (!g_istanza) return;
    frmF24* finestra = g_istanza;
    g_istanza = nullptr;
    finestra->soloScarica_ = true;
    finestra->close();
}

// Only locks: nothing here enables modF24[0] again. The lock goes away only because closing
// deletes the window and a new one starts without it.
void frmF24::ApplicaRestrizione() {
    if (!g_soloSemplificato) return;
    modF24[1]->setChecked(true);
    modF24[0]->setEnabled(false);
}

bool frmF24::eventFilter(QObject* oggetto, QEvent* evento) {
    // Return or Enter moves to the next field, Escape to the previous one, and a typed comma,
    // period or semicolon is swallowed; any other key reaches the combo.
    if (oggetto == cboSesso && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (tasto->key() == Qt::Key_Escape) {
            focusPreviousChild();
            return true;
        }
        const QString testo = tasto->text();
        if (testo == QLatin1String(",") || testo == QLatin1String(".") ||
            testo == QLatin1String(";"))
            return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

// "Chiudi" and the window manager's close both end here, so the steps of "Chiudi" run once,
// inside the close under way; Scarica's close (for a record chosen in the payer archive) only
// unloads.
void frmF24::closeEvent(QCloseEvent* evento) {
    // The close is always accepted; chiusa_ stops the "Chiudi" steps from running a second time if
    // close is asked again while this one is under way.
    evento->accept();
    if (g_istanza == this) g_istanza = nullptr;
    if (soloScarica_ || chiusa_) return;
    chiusa_ = true;
    // Resets the shared compilation state: no lock, a single municipality, no F24 rows; then the
    // list of models is refreshed and the main window shown.
    g_soloSemplificato = false;
    Modulo1::F24PiuComuni = false;
    Modulo1::AzzeraRigheF24();
    FinestreF24::AggiornaArchivioModelli();
    Modulo1::MostraPrincipale();
}

void frmF24::chkEnte_Click() {
    // Hidden widgets keep their text, and Scheda still reads them, so a person's name, date and
    // birthplace stay in the record after switching to an entity.
    const bool ente = chkEnte->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Picture1), static_cast<QWidget*>(txtData),
                       static_cast<QWidget*>(Label7), static_cast<QWidget*>(cboSesso),
                       static_cast<QWidget*>(Label8), static_cast<QWidget*>(txtComuneN),
                       static_cast<QWidget*>(Label9), static_cast<QWidget*>(txtProvN),
                       static_cast<QWidget*>(Label10), static_cast<QWidget*>(txtNome),
                       static_cast<QWidget*>(Label6)})
        w->setVisible(!ente);
    Label5->setText(ente ? QStringLiteral("Denominazione:") : QStringLiteral("Cognome:"));
    txtCodFis->setFixedWidth(ente ? kLarghezzaEnte : kLarghezzaCodFis);
    txtCognome->setFixedWidth(ente ? kLarghezzaEnte : kLarghezzaCognome);
    lblNote->setVisible(ente);
    // cmdSave_Click reads this flag to choose between ControllaDatiEnte and ControllaDati.
    EnteGiuridico = ente;
}

SchedaF24 frmF24::Scheda() const {
    SchedaF24 s;
    s.CodiceFiscale = Std(txtCodFis->text());
    s.Cognome = Std(txtCognome->text());
    s.Nome = Std(txtNome->text());
    s.DataNascita = Std(txtData->text());
    // Only the first letter is kept, "M" or "F", or nothing when no sex is chosen; ImpostaSesso
    // maps those back.
    s.Sesso = Std(cboSesso->currentText().left(1));
    s.ComuneNascita = Std(txtComuneN->text());
    s.ProvinciaNascita = Std(txtProvN->text());
    s.ComuneDomicilio = Std(txtComuneR->text());
    s.ProvinciaDomicilio = Std(txtProvR->text());
    s.Indirizzo = Std(txtIndirizzo->text());
    s.Delega = Std(txtDelega->text());
    s.Agenzia = Std(txtAgenzia->text());
    s.ProvinciaAgenzia = Std(txtProv->text());
    s.Iban = Std(txtIban->text());
    return s;
}

void frmF24::ImpostaSesso(const QString& lettera) {
    // An empty or unknown sex stays unchosen rather than becoming "Femmina".
    cboSesso->setCurrentIndex(lettera == QLatin1String("M")   ? 0
                              : lettera == QLatin1String("F") ? 1
                                                              : -1);
}

void frmF24::MostraScheda(const SchedaF24& s) {
    const auto Q = [](const std::string& t) { return QString::fromStdString(t); };
    txtCodFis->setText(Q(s.CodiceFiscale));
    txtCognome->setText(Q(s.Cognome));
    // Person or entity is decided from the code just written into txtCodFis, not from the saved
    // flag; checking the box fires chkEnte_Click only when its state changes.
    if (::EnteGiuridico(Std(txtCodFis->text()))) {
        chkEnte->setChecked(true);
    } else {
        chkEnte->setChecked(false);
        txtNome->setText(Q(s.Nome));
        // A date that is not exactly 10 characters leaves whatever txtData already shows, so the
        // mask is never replaced by a partial value.
        if (s.DataNascita.size() == 10) txtData->setText(Q(s.DataNascita));
        ImpostaSesso(Q(s.Sesso));
        txtComuneN->setText(Q(s.ComuneNascita));
        txtProvN->setText(Q(s.ProvinciaNascita));
    }
    txtComuneR->setText(Q(s.ComuneDomicilio));
    txtProvR->setText(Q(s.ProvinciaDomicilio));
    txtIndirizzo->setText(Q(s.Indirizzo));
    txtDelega->setText(Q(s.Delega));
    txtAgenzia->setText(Q(s.Agenzia));
    txtProv->setText(Q(s.ProvinciaAgenzia));
    txtIban->setText(Q(s.Iban));
}

void frmF24::cmdF24_Click() {
    const QString cartella = FinestreF24::CartellaModelli();
    if (!Modulo1::EsisteCartella(cartella) && !QDir().mkdir(cartella)) {
        MsgBox(QStringLiteral("Impossibile creare la cartella:\r\n") +
                   QDir::toNativeSeparators(cartella),
               Icona::Esclamazione);
        return;
    }
    // The file name is built from texts the totals window shows, so it follows the payment being
    // compiled.
    const std::string base = CompilazioneF24::NomeBaseF24(
        Std(FinestreF24::TestoTotali("Combo1")), Std(FinestreF24::TestoTotali("lblCodCat")),
        Modulo1::TipoPagamentoF24, Std(FinestreF24::TestoTotali("Combo3")));
    Modulo1::NomeFileF24 = QString::fromStdString(base);
    const bool semplificato = !modF24[0]->isChecked();
    // The warning only informs; the plan below still makes both sheets.
    if (CompilazioneF24::DueFogli(semplificato, Modulo1::NumeroRigheF24))
        MsgBox(QStringLiteral(
            "Le righe disponibili per l'IMU nel modello F24 sono 4.\r\n"
            "Il pagamento attuale richiede più di 4 righe, per cui verranno creati\r\n"
            "2 modelli F24 separati e contraddistinti dal numero 1 e 2 finale."));

    QStringList documenti;
    {
        CursoreAttesa attesa;
        const auto fogli =
            CompilazioneF24::PianoCompilazione(Modulo1::RigheF24, Modulo1::NumeroRigheF24,
                                               semplificato, Modulo1::F24PiuComuni, Scheda());
        QStringList copie;
        for (const auto& foglio : fogli) {
            const QString nome = Modulo1::NomeFileF24 + QString::fromStdString(foglio.suffisso);
            // An empty result from PercorsoSicuro means nothing is written and the error shows
            // without a cause (codice 0).
            const auto pdf = Modulo1::PercorsoSicuro(Std(cartella), Std(nome) + ".pdf");
            // The copy's failed write leaves its error number; an older one is not its cause.
            errno = 0;
            const bool scritto =
                pdf && (foglio.semplificato ? FinestreF24::CreaModelloSemplificato(nome)
                                            : FinestreF24::CreaModelloNormale(nome));
            const int codice = pdf ? errno : 0;
            if (!scritto) {
                ErroreFile(Modulo1::UnisciPercorso(cartella, nome + QStringLiteral(".pdf")),
                           codice);
                // A failure on any sheet removes the copies already made for the earlier sheets,
                // since none of them has an FDF yet.
                TogliCopieSenzaFdf(cartella, copie);
                return;
            }
            copie << nome;
        }
        // Every copy exists before any FDF is written.
        QCoreApplication::processEvents();
        for (const auto& foglio : fogli) {
            // If an FDF fails, the copies of sheets whose FDF was already written stay with it;
            // the others are removed.
            if (!CompilaFoglio(cartella, foglio)) {
                TogliCopieSenzaFdf(cartella, copie);
                return;
            }
        }
        for (const auto& foglio : fogli) {
            documenti.append(FinestreF24::DocumentoModello(Modulo1::NomeFileF24 +
                                                           QString::fromStdString(foglio.suffisso) +
                                                           QStringLiteral(".fdf")));
            // An empty document name ends the compilation without opening any sheet, even ones
            // already listed.
            if (documenti.back().isEmpty()) return;
        }
    }
    // The second sheet first, so the first one ends up in front.
    for (auto it = documenti.crbegin(); it != documenti.crend(); ++it) ApriDocumentoConAvviso(*it);
}

bool frmF24::CompilaFoglio(const QString& cartella, const CompilazioneF24::FoglioF24& foglio) {
    // The path has no extension: the FDF library works from it, and the error message adds ".fdf".
    const std::string percorso = Std(Modulo1::UnisciPercorso(
        cartella, Modulo1::NomeFileF24 + QString::fromStdString(foglio.suffisso)));
    ScritturaFdf fdf;
    fdf.Avviso = [](const std::string& testo) {
        MsgBox(QString::fromStdString(testo), Icona::Nessuna);
    };
    // The field names are read before the file is opened, so WriteField can rely on them.
    fdf.LeggiNomiCampi(percorso);
    fdf.ShowMessage = true;
    bool riuscito = fdf.OpenFdf(percorso);
    for (const auto& campo : foglio.campi)
        if (riuscito) riuscito = fdf.WriteField(campo.nome, campo.valore);
    // CloseFdf is called first so it runs even after a failure; written the other way round, &&
    // would skip it.
    riuscito = fdf.CloseFdf(percorso) && riuscito;
    if (!riuscito)
        ErroreFile(QString::fromStdString(percorso) + QStringLiteral(".fdf"), fdf.CodiceErrore());
    return riuscito;
}

void frmF24::cmdSave_Click() {
    if (MsgBox(QStringLiteral("Vuoi archiviare questi dati?"), Icona::Domanda, Pulsanti::SiNo) !=
        Risposta::Si)
        return;
    // An entity is checked with its own rules, chosen by the flag chkEnte_Click keeps.
    if (!(EnteGiuridico ? ControllaDatiEnte() : ControllaDati())) return;
    if (!ArchiviaDati()) return;
    MsgBox(QStringLiteral("Dati archiviati!"));
}

namespace {

bool Rifiuta(QWidget* finestra, const std::optional<RifiutoDati>& rifiuto) {
    // No rejection means the data pass; otherwise the message is shown and the box named by the
    // rejection, if any, takes the focus.
    if (!rifiuto) return true;
    MsgBox(QString::fromStdString(rifiuto->messaggio));
    if (auto* box = finestra->findChild<QWidget*>(QString::fromStdString(rifiuto->campo)))
        box->setFocus();
    return false;
}

}  // namespace

bool frmF24::ControllaDati() {
    return Rifiuta(this, ::ControllaDati(Scheda()));
}

bool frmF24::ControllaDatiEnte() {
    return Rifiuta(this, ::ControllaDatiEnte(Scheda()));
}

bool frmF24::ArchiviaDati() {
    const SchedaF24 scheda = Scheda();
    // Checks the characters that may be stored before the archive is searched, so a rejected
    // record is never compared or written.
    if (const auto rifiuto = ControllaCaratteri(scheda)) {
        MsgBox(QString::fromStdString(rifiuto->messaggio), Icona::Esclamazione);
        if (auto* box = findChild<QWidget*>(QString::fromStdString(rifiuto->campo)))
            box->setFocus();
        return false;
    }
    // Matched by key: a record with the same key is overwritten only when the user says yes.
    const auto trovato = archivio_->Trova(scheda.Chiave());
    if (trovato && MsgBox(QStringLiteral("Questo nominativo è già presente nell'archivio.\r\n"
                                         "Vuoi sovrascriverlo?"),
                          Icona::Domanda, Pulsanti::SiNo) != Risposta::Si)
        return false;
    const bool scritto = trovato ? archivio_->Sostituisci(*trovato, scheda.Riga())
                                 : archivio_->Aggiungi(scheda.Riga());
    if (!scritto) {
        MsgBox(QStringLiteral("Impossibile scrivere l'archivio imuf24.dat: i dati non sono stati "
                              "archiviati e l'archivio è rimasto com'era."),
               Icona::Esclamazione);
        // The archive is read again from disk, so the copy in memory matches the file that stayed
        // unchanged.
        archivio_->Carica();
    }
    return scritto;
}

void frmF24::cmdCodFis_Click() {
    // CFdaF24 tells frmCFdati that this window opened it, so "Chiudi" there hands the data back
    // here.
    hide();
    Modulo1::CFdaF24 = true;
    // Carica rather than Mostra: the fields are filled before the window is shown.
    frmCFdati* calcolo = frmCFdati::Carica();
    calcolo->txtCognome->setText(txtCognome->text());
    calcolo->txtNome->setText(txtNome->text());
    calcolo->txtData->setText(txtData->text());
    calcolo->txtSesso->setText(cboSesso->currentText().left(1));
    calcolo->txtComuneNascita->setText(txtComuneN->text());
    // The birth province goes into lblProv, which frmCFdati uses to pick among towns that share a
    // name.
    calcolo->lblProv->setText(txtProvN->text());
    calcolo->show();
}

// The window waits hidden, as typed, for the payer archive window to bring it back.
void frmF24::cmdLoad_Click() {
    hide();
    ArchivioF24::Carica()->show();
}

// The archive is read again before showing, so a later Trova works on what the file now holds.
void frmF24::MostraDopoArchivio() {
    archivio_->Carica();
    show();
}

void frmF24::cmdExit_Click() {
    // Ends in closeEvent, which runs the steps of "Chiudi".
    close();
}
