/*
 * This is the register browser. It reads the cadastral archive into righe_ in sorted order, fills
 * the owner combo, and mirrors every line in the hidden List1. Picking an owner lists that owner's
 * records in lstCatasto, and each item carries its index into righe_. The buttons open the Catasto
 * dialog in a mode passed through the global Modulo1::ModoCatasto, delete a record, export the
 * archive as CSV, or copy the selected record into the calculation window. RiscriviArchivio
 * rewrites the whole file for both this window and Catasto, then keeps righe_ and List1 in step
 * with what was written.
 */
#include "archives/Immobili.h"

#include "archives/ArchivioCatastale.h"
#include "archives/Catasto.h"
#include "archives/ModoCatasto.h"
#include "archives/OrdineRighe.h"
#include "archives/RegistroCatastale.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/Cartelle.h"
#include "frame/Cp1252.h"
#include "frame/ElementiFinestra.h"
#include "frame/FileInUso.h"
#include "frame/Interazione.h"
#include "frame/IntestazioneColonne.h"
#include "frame/IstanzaForm.h"
#include "frame/ScritturaAtomica.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <filesystem>

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

Catastale::ArchivioCatastale Archivio() {
    return Catastale::ArchivioCatastale(
        std::filesystem::path(Modulo1::PercorsoApp().toStdString()));
}

}  // namespace

Immobili::Immobili()
    : FinestraCompito(QStringLiteral("Immobili"), QStringLiteral("Dati catastali")) {
    setAutoFillBackground(true);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, QColor(255, 235, 168));
    setPalette(sfondo);

    // The heading, drawn twice: the red copy a little right and up of its grey shadow.
    auto* intestazione = new QWidget(this);
    QFont f = font();
    f.setPointSize(18);
    f.setBold(true);
    for (int k = 0; k < 2; ++k) {
        auto* l = new QLabel(QStringLiteral("Archivio dati catastali"), intestazione);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, k == 0 ? QColor(64, 64, 64) : QColor(255, 0, 0));
        l->setPalette(p);
        l->adjustSize();
        // Label 0 is the grey shadow at (0,2), and label 1 is the red copy at (1,0): one pixel
        // right and two pixels up.
        l->move(k == 0 ? 0 : 1, k == 0 ? 2 : 0);
        Label1[static_cast<std::size_t>(k)] = l;
    }
    // The extra 1 and 2 pixels make room for the offset between the two copies.
    intestazione->setFixedSize(Label1[1]->width() + 1, Label1[1]->height() + 2);

    cboUtente = new QComboBox(this);
    cboUtente->setObjectName(QStringLiteral("cboUtente"));
    cboUtente->setEditable(true);
    // With no insertion and no completer, typed text never becomes an item and is never completed.
    cboUtente->setInsertPolicy(QComboBox::NoInsert);
    cboUtente->setCompleter(nullptr);
    cboUtente->setMinimumWidth(300);
    // Only an owner picked from the list lists records; typed text does not.
    connect(cboUtente, &QComboBox::activated, this, [this] { ElencaProprietario(); });

    auto* riquadro = new QGroupBox(QStringLiteral("Elenco immobili"), this);
    riquadro->setAutoFillBackground(true);
    riquadro->setPalette(sfondo);
    lstCatasto = new QListWidget(riquadro);
    lstCatasto->setObjectName(QStringLiteral("lstCatasto"));
    connect(lstCatasto, &QListWidget::itemSelectionChanged, this, &Immobili::AbilitaPulsanti);
    connect(lstCatasto, &QListWidget::itemDoubleClicked, this, [this] {
        // Double-clicking a row opens it in view mode (0).
        if (lstCatasto->currentItem()) ApriScheda(0);
    });
    auto* titoli = new IntestazioneColonne(
        {QStringLiteral("Comune"), QStringLiteral("Ubicazione/Descrizione"),
         QStringLiteral("Rendita catastale"), QStringLiteral("Reddito dominicale")},
        lstCatasto, riquadro);
    titoli->setObjectName(QStringLiteral("IntestazioneCatasto"));
    // The two incomes are amounts whatever a record holds, and their headings stay right-aligned
    // with no owner listed.
    colonne_.setColonneNumeriche({false, false, true, true});
    auto* interno = new QVBoxLayout(riquadro);
    interno->setSpacing(0);
    interno->addWidget(titoli);
    interno->addWidget(lstCatasto);

    // Hidden; it holds every archive line in righe_'s order and is refilled wherever righe_ is.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    List2 = new QListWidget(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->hide();

    const char* didascalie[] = {"Nuovo inserimento", "Modifica immobile", "Elimina immobile",
                                "Visualizza immobile", "Carica dati per calcolo IMU"};
    auto* pulsanti = new QHBoxLayout;
    for (int k = 0; k < 5; ++k) {
        auto* b = new QPushButton(QLatin1String(didascalie[k]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(k));
        Command1[static_cast<std::size_t>(k)] = b;
        pulsanti->addWidget(b);
    }
    // The numbers passed here are the modes Catasto reads: 1 new, 2 modify, 0 view.
    connect(Command1[0], &QPushButton::clicked, this, [this] { ApriScheda(1); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { ApriScheda(2); });
    connect(Command1[2], &QPushButton::clicked, this, &Immobili::Elimina);
    connect(Command1[3], &QPushButton::clicked, this, [this] { ApriScheda(0); });
    connect(Command1[4], &QPushButton::clicked, this, &Immobili::CaricaPerCalcolo);
    cmdExcel = new QPushButton(QStringLiteral("Esporta archivio dati catastali in Excel"), this);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    connect(cmdExcel, &QPushButton::clicked, this, &Immobili::EsportaCsv);

    auto* proprietario = new QHBoxLayout;
    proprietario->addWidget(new QLabel(QStringLiteral("Nome proprietario:"), this));
    proprietario->addWidget(cboUtente, 1);
    proprietario->addStretch(1);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(intestazione, 0, Qt::AlignHCenter);
    colonna->addLayout(proprietario);
    colonna->addWidget(riquadro, 1);
    colonna->addLayout(pulsanti);
    colonna->addWidget(cmdExcel, 0, Qt::AlignRight);

    CaricaComboCatasto();
    AbilitaPulsanti();
}

void Immobili::CaricaComboCatasto() {
    // The owner is remembered before the list is emptied, for RicaricaNome to select again.
    proprietarioRicordato_ = cboUtente->currentText();
    {
        const QSignalBlocker blocco(cboUtente);
        cboUtente->clear();
    }
    lstCatasto->clear();
    List1->clear();
    // With no file, righe_ stays empty, the lists stay empty, and export is disabled.
    righe_.clear();
    const auto archivio = Archivio();
    const bool esiste = archivio.Esiste();
    if (esiste) {
        righe_ = archivio.Leggi();
        // Sorted once here, so the indices stored in list items and used by Catasto refer to this
        // order.
        Archivi::OrdinaRighe(righe_);
        const QSignalBlocker blocco(cboUtente);
        for (const auto& nome : Catastale::Proprietari(righe_)) cboUtente->addItem(Q(nome));
        cboUtente->setCurrentIndex(-1);
        cboUtente->setEditText(QString());
        for (const auto& r : righe_) List1->addItem(Q(r));
    }
    cmdExcel->setEnabled(esiste);
    AbilitaPulsanti();
}

void Immobili::RicaricaNome() {
    // The match must be exact and case-sensitive. An owner who is gone leaves the list empty after
    // a reload.
    const int indice =
        cboUtente->findText(proprietarioRicordato_, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice >= 0) {
        const QSignalBlocker blocco(cboUtente);
        // setCurrentIndex does not emit activated, so the records are listed by calling
        // ElencaProprietario directly.
        cboUtente->setCurrentIndex(indice);
        ElencaProprietario();
    }
    Modulo1::NessunaRigaCorrente(*lstCatasto);
    AbilitaPulsanti();
}

void Immobili::ElencaProprietario() {
    // With an empty archive, the list is left as it is.
    if (righe_.empty()) return;
    lstCatasto->clear();
    for (const auto& riga :
         Catastale::RigheProprietario(righe_, cboUtente->currentText().toStdString())) {
        auto* voce = new QListWidgetItem(Q(riga.testo));
        // The index into righe_ travels with the item, and IndiceSelezionato reads it back, so
        // rows need not stand at their archive positions.
        voce->setData(Qt::UserRole, riga.indice);
        lstCatasto->addItem(voce);
    }
    colonne_.FormatListBoxListItemsAsColumns(lstCatasto);
    Modulo1::NessunaRigaCorrente(*lstCatasto);
    AbilitaPulsanti();
}

void Immobili::AbilitaPulsanti() {
    const bool scelta = IndiceSelezionato().has_value();
    // Buttons 1 to 4 (modify, delete, view, load) need a selection. "Nuovo inserimento" (0) is
    // always enabled.
    for (int k = 1; k < 5; ++k) Command1[static_cast<std::size_t>(k)]->setEnabled(scelta);
}

std::optional<int> Immobili::IndiceSelezionato() const {
    const QListWidgetItem* voce = lstCatasto->currentItem();
    // A current item that is not selected counts as no choice.
    if (!voce || !voce->isSelected()) return std::nullopt;
    bool ok = false;
    const int indice = voce->data(Qt::UserRole).toInt(&ok);
    // A missing, non-numeric or out-of-range index also yields nothing.
    if (!ok || indice < 0 || indice >= static_cast<int>(righe_.size())) return std::nullopt;
    return indice;
}

bool Immobili::RiscriviArchivio(std::vector<std::string> righe) {
    // On failure, the window reloads from the file and re-selects the owner, so it shows what is
    // actually on disk.
    if (const auto errore = Archivio().Riscrivi(righe)) {
        MsgBox(Q(errore->testo), Icona::Esclamazione);
        CaricaComboCatasto();
        RicaricaNome();
        return false;
    }
    // The lines are kept as given, without re-sorting, so callers pass them already in order. The
    // items in lstCatasto are only refreshed when a caller reloads afterwards.
    righe_ = std::move(righe);
    List1->clear();
    for (const auto& r : righe_) List1->addItem(Q(r));
    return true;
}

void Immobili::ApriScheda(int modo) {
    // New (1) needs no selection; the other modes return silently without one. The global mode is
    // set before the dialog is built because its constructor reads it.
    if (modo != 1 && !IndiceSelezionato()) return;
    Modulo1::ModoCatasto = static_cast<std::int16_t>(modo);
    Catasto scheda(this);
    scheda.exec();
}

void Immobili::Elimina() {
    const auto indice = IndiceSelezionato();
    if (!indice) return;
    if (MsgBox(QStringLiteral("Vuoi eliminare l'immobile selezionato?"), Icona::Domanda,
               Pulsanti::SiNo) != Risposta::Si)
        return;
    // The deletion works on a copy, so righe_ stays untouched if the rewrite fails.
    std::vector<std::string> restanti = righe_;
    restanti.erase(restanti.begin() + *indice);
    if (!RiscriviArchivio(std::move(restanti))) return;
    CaricaComboCatasto();
    RicaricaNome();
}

void Immobili::EsportaCsv() {
    const auto archivio = Archivio();
    if (!archivio.Esiste()) {
        MsgBox(
            QStringLiteral("Non è stato archiviato nessun immobile.\r\nEsportazione impossibile."),
            Icona::Informazione);
        return;
    }
    const QString percorso =
        Modulo1::UnisciPercorso(Modulo1::CartellaTemp(), QStringLiteral("catasto.csv"));
    // If catasto.csv is open in another program, the export stops here.
    if (FileInUso::ControllaFileInUso(percorso)) return;
    std::string dati;
    for (const auto& r : Catastale::RigheCsv(archivio.Leggi())) {
        // Each row is converted from UTF-8 to Windows-1252 and ended with CR LF.
        dati += Cp1252::DaUtf8(r);
        dati += "\r\n";
    }
    if (!Modulo1::ScriviFileAtomico(percorso, QByteArray::fromStdString(dati))) {
        MsgBox(QStringLiteral("Impossibile scrivere il file ") + percorso +
                   QStringLiteral(": esportazione non eseguita."),
               Icona::Esclamazione);
        return;
    }
    MsgBox(QStringLiteral("Esportazione completata.\r\nSalvate il file che verrà aperto in una "
                          "cartella diversa da quella temporanea.\r\nIl formato proposto è CSV, "
                          "ma potete salvarlo come file di Excel."),
           Icona::Informazione);
    ApriDocumentoConAvviso(percorso);
}

void Immobili::CaricaPerCalcolo() {
    const auto indice = IndiceSelezionato();
    if (!indice) return;
    const Catastale::DatiPerCalcolo dati =
        Catastale::PerCalcolo(righe_[static_cast<std::size_t>(*indice)]);
    MainForm& calcolo = Modulo1::Form<MainForm>();
    // The three name fields are written with the shared NoAutoCompleta flag raised, and it is
    // lowered again before the amounts are set.
    Modulo1::NoAutoCompleta = true;
    calcolo.Combo1->setEditText(Q(dati.contribuente));
    calcolo.Combo3->setEditText(Q(dati.indirizzo));
    calcolo.Combo2->setEditText(Q(dati.comune));
    Modulo1::NoAutoCompleta = false;
    calcolo.Text3->setText(Q(dati.reddito));
    calcolo.Text9->setText(Q(dati.possesso));
    // A kind outside the calculation's option buttons leaves its current choice unchanged.
    if (dati.tipo >= 0 && dati.tipo < static_cast<int>(calcolo.Option1.size()))
        calcolo.Option1[static_cast<std::size_t>(dati.tipo)]->setChecked(true);
    // This window goes now; it is deleted once its own click is over.
    Modulo1::IstanzaForm<Immobili>() = nullptr;
    hide();
    deleteLater();
    calcolo.Show();
}
