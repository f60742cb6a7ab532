#include "frame/RegoleInserimento.h"

#include "frame/CaratteriUtf8.h"
#include "frame/Interazione.h"
#include "frame/LavoroCampo.h"
#include "frame/ModificheImporto.h"
#include "frame/RegoleCombo.h"
#include "frame/RegoleData.h"
#include "frame/RegoleImporto.h"
#include "frame/UscitaImporto.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>
#include <utility>

namespace Modulo1 {

namespace {

enum class Genere { Importo, Data, Testo };

struct Impostazioni {
    Genere genere = Genere::Testo;
    int lunghezzaMassima = 0;
    bool decimali = false;
    double massimo = 0;  // amounts: 0 for no bound
    unsigned comportamento = ComportamentoStandard;
    RegoleTesto testo;
    bool autoCompleta = false;
};

// Set while the user removes text from a box (Backspace, Delete, a cut): the completion then
// leaves what remains.
bool cancellando = false;

// Runs a removal of text by the user.
template <class Azione>
void Cancella(Azione azione) {
    const bool prima = std::exchange(cancellando, true);
    azione();
    cancellando = prima;
}

// Set while a paste hands its characters to a box as keys: the beeps of the characters refused
// are gathered, and the paste sounds one for all of them.
bool incollando = false;
bool beepRimandato = false;

void Beep() {
    if (incollando)
        beepRimandato = true;
    else
        interazione().Beep();
}

// Keys that only remove text.
bool TastoCancella(const QKeyEvent* k) {
    return k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete ||
           k->matches(QKeySequence::DeleteStartOfWord) ||
           k->matches(QKeySequence::DeleteEndOfWord) || k->matches(QKeySequence::DeleteEndOfLine) ||
           k->matches(QKeySequence::DeleteCompleteLine);
}

// Positions of the rules count characters; QString counts UTF-16 units.
int InCaratteri(const QString& t, int unita) {
    int n = 0;
    for (int i = 0; i < unita && i < t.size(); ++i)
        if (!t.at(i).isLowSurrogate()) ++n;
    return n;
}

int InUnita(const QString& t, int caratteri) {
    int i = 0;
    for (int n = 0; n < caratteri && i < t.size(); ++n) i += t.at(i).isHighSurrogate() ? 2 : 1;
    return std::min(i, static_cast<int>(t.size()));
}

StatoCampo Leggi(const QLineEdit* box) {
    const QString t = box->text();
    StatoCampo s;
    s.testo = t.toStdString();
    if (box->hasSelectedText()) {
        const int inizio = box->selectionStart();
        s.cursore = InCaratteri(t, inizio);
        s.selezione =
            InCaratteri(t, inizio + static_cast<int>(box->selectedText().size())) - s.cursore;
    } else {
        s.cursore = InCaratteri(t, box->cursorPosition());
    }
    return s;
}

// Writes through the box's own editing, so textEdited reports a change made by the user.
void Scrivi(QLineEdit* box, const QString& testo) {
    if (testo == box->text()) return;
    box->selectAll();
    box->insert(testo);
}

void PosizionaCursore(QLineEdit* box, int cursore, int selezione) {
    const QString t = box->text();
    const int c = InUnita(t, cursore);
    if (selezione > 0)
        box->setSelection(c, InUnita(t, cursore + selezione) - c);
    else
        box->setCursorPosition(c);
}

void Applica(QLineEdit* box, const StatoCampo& s) {
    Scrivi(box, QString::fromStdString(s.testo));
    PosizionaCursore(box, s.cursore, s.selezione);
}

Tasto TastoDelleRegole(const QKeyEvent* k) {
    const auto mod = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_Delete) return Tasto::Canc;
    if (mod != Qt::NoModifier) return Tasto::Altro;
    switch (k->key()) {
        case Qt::Key_Up:
            return Tasto::Su;
        case Qt::Key_Down:
            return Tasto::Giu;
        case Qt::Key_Left:
            return Tasto::Sinistra;
        case Qt::Key_Right:
            return Tasto::Destra;
        default:
            return Tasto::Altro;
    }
}

// The completion of the combo's text over its entries, as a user edit runs it.
void Completa(QComboBox* combo, const VociCombo& voci, Modifica modifica) {
    QLineEdit* box = combo->lineEdit();
    if (!box) return;
    StatoCombo s;
    s.indice = combo->currentIndex();
    const StatoCampo campo = Leggi(box);
    s.testo = campo.testo;
    s.cursore = campo.cursore;
    AutoCompletaCombo(voci, s, modifica);

    if (combo->currentIndex() != s.indice) combo->setCurrentIndex(s.indice);
    const QString testo = QString::fromStdString(s.testo);
    if (box->text() != testo) box->setText(testo);
    // The caret stays after the typed part, the completion selected to its right.
    const int a = InUnita(testo, s.cursore);
    const int fine = InUnita(testo, s.cursore + s.selezione);
    if (fine > a)
        box->setSelection(fine, a - fine);
    else
        box->setCursorPosition(a);
}

// Characters a paste hands over at most, the box's maximum length permitting. Each key lays the
// box's text out again, so a paste's work grows with the square of its length: 32,767 characters
// into a box without limit held the window for minutes. No box takes a longer value (an F24 box
// holds 500 characters).
constexpr int MassimoIncollati = 1000;

// Characters the pastes have looked at and converted.
long long esaminati = 0;

// A paste's text as the rules take it, counted.
std::string InUtf8(const QString& testo) {
    esaminati += testo.size();
    return testo.toStdString();
}

// What of a pasted text a paste can use, cut before anything converts it, however long the
// clipboard: at most `massimo` characters, without the control characters (line ends and tabs
// part pasted lines, they are never typed) and, when `spaziPrima`, without the blanks before it
// that the amount and date rules leave out.
QString Utilizzabile(const QString& testo, int massimo, bool spaziPrima) {
    QString parte;
    int presi = 0;
    for (qsizetype i = 0; i < testo.size() && presi < massimo;) {
        const qsizetype da = i;
        ++esaminati;
        char32_t c = testo.at(i++).unicode();
        if (QChar::isHighSurrogate(c) && i < testo.size() && testo.at(i).isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), testo.at(i++).unicode());
        if (QChar::category(c) == QChar::Other_Control) continue;
        if (spaziPrima && presi == 0 && Spazio(c)) continue;
        parte.append(QStringView(testo).sliced(da, i - da));
        ++presi;
    }
    return parte;
}

// The key a keyboard reports with the character: Qt numbers the keys of Latin-1 by the capital.
int CodiceTasto(char32_t c) {
    if (c >= 0x100) return Qt::Key_unknown;
    const char32_t maiuscola = QChar::toUpper(c);
    return static_cast<int>(maiuscola < 0x100 ? maiuscola : c);
}

class FiltroInserimento : public QObject {
  public:
    using QObject::QObject;

    // `widget` is the box or the combo; a combo's line edit is filtered as well, for the mouse.
    void Aggiungi(QWidget* widget, QLineEdit* box, const Impostazioni& imp,
                  Confronto confronto = {}) {
        const bool nuovo = !impostazioni_.contains(widget);
        auto* combo = qobject_cast<QComboBox*>(widget);
        consegnate_.remove(widget);
        if (combo && imp.autoCompleta) {
            auto voci = std::make_shared<VociCombo>(std::move(confronto));
            voci->Imposta(Testi(combo, 0, combo->count()));
            voci_[combo] = std::move(voci);
        } else {
            voci_.remove(widget);
        }
        impostazioni_[widget] = imp;
        caselle_[widget] = box;
        widget->installEventFilter(this);
        if (box != widget) {
            box->installEventFilter(this);
            proprietari_[box] = widget;
        }
        // A drop is taken as a paste at the drop position.
        box->setAcceptDrops(true);
        // Amounts and dates take keys alone; names may need a compose key.
        if (imp.genere != Genere::Testo) {
            widget->setAttribute(Qt::WA_InputMethodEnabled, false);
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        if (!nuovo) return;
        connect(widget, &QObject::destroyed, this, [this, widget, box] {
            impostazioni_.remove(widget);
            caselle_.remove(widget);
            proprietari_.remove(box);
            voci_.remove(widget);
            consegnate_.remove(widget);
        });
        if (combo) {
            connect(box, &QLineEdit::textEdited, this, [this, combo] {
                // Held here: a choice the completion makes may take the combo away with its window.
                const std::shared_ptr<const VociCombo> voci = voci_.value(combo);
                if (!voci) return;
                Completa(combo, *voci, cancellando ? Modifica::Cancellazione : Modifica::Scrittura);
            });
            SeguiElenco(combo);
        }
    }

    // A bound combo's completion takes `elenco` as its entries and stops following the items.
    // New entries replace the old, which a completion under way may still hold.
    void Consegna(const QComboBox* combo, VociCombo::Elenco elenco) {
        const auto it = voci_.find(combo);
        if (it == voci_.end()) return;
        auto voci = std::make_shared<VociCombo>(it.value()->Regole());
        voci->Imposta(std::move(elenco));
        it.value() = std::move(voci);
        consegnate_.insert(combo);
    }

    // The focus leaves a window, `vecchio` having had it: remembered for that window.
    void FuocoCambiato(QWidget* vecchio, QWidget* nuovo) {
        if (vecchio && (!nuovo || nuovo->window() != vecchio->window()))
            lasciati_[vecchio->window()] = vecchio;
    }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (const auto p = proprietari_.constFind(oggetto); p != proprietari_.constEnd())
            return Puntatore(static_cast<QWidget*>(p.value()), evento);
        const auto it = impostazioni_.constFind(oggetto);
        if (it == impostazioni_.constEnd()) return false;
        auto* widget = static_cast<QWidget*>(oggetto);
        QLineEdit* box = caselle_.value(widget);
        if (!box) return false;
        const Impostazioni imp = it.value();
        switch (evento->type()) {
            case QEvent::KeyPress:
                return Tasto(widget, box, imp, static_cast<QKeyEvent*>(evento));
            case QEvent::FocusOut: {
                // Switching to another program or opening a menu is not leaving the box.
                const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
                if (imp.genere == Genere::Importo && motivo != Qt::ActiveWindowFocusReason &&
                    motivo != Qt::PopupFocusReason)
                    LasciaImporto(box, motivo);
                return false;
            }
            case QEvent::FocusIn: {
                const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
                // Coming back to its window, a field is entered only when the program moved the
                // focus there meanwhile (after a message naming it); otherwise the user finds
                // the caret where it was.
                const bool entrato =
                    motivo != Qt::ActiveWindowFocusReason || !LasciatoQui(widget, box);
                if ((imp.comportamento & SelezionaEntrando) && motivo != Qt::PopupFocusReason &&
                    entrato) {
                    // After the mouse press that gave the focus has placed the caret.
                    QTimer::singleShot(0, box, [box] {
                        if (box->hasFocus() || (box->focusProxy() && box->focusProxy()->hasFocus()))
                            box->selectAll();
                    });
                }
                return false;
            }
            case QEvent::InputMethod: {
                if (imp.genere != Genere::Testo) return true;
                // A composed character goes through the rules like a typed one.
                const auto* im = static_cast<QInputMethodEvent*>(evento);
                if (!im->preeditString().isEmpty() || im->commitString().isEmpty() ||
                    box->isReadOnly())
                    return false;
                InserisciTesto(box, imp.testo, im->commitString());
                return true;
            }
            default:
                return widget == box ? Puntatore(widget, evento) : false;
        }
    }

  private:
    // The texts of the combo's items from `da`, `numero` of them.
    static std::vector<std::string> Testi(const QComboBox* combo, int da, int numero) {
        std::vector<std::string> testi;
        testi.reserve(static_cast<std::size_t>(std::max(numero, 0)));
        for (int i = da; i < da + numero; ++i) testi.push_back(combo->itemText(i).toStdString());
        return testi;
    }

    // Keeps the completion's entries in step with the combo's items, changing only the items
    // that changed. Whatever else reorders the list has them all worked out again. A combo whose
    // owner hands the list itself (Consegna) is not followed.
    void SeguiElenco(QComboBox* combo) {
        QAbstractItemModel* modello = combo->model();
        const auto voci = [this, combo]() -> VociCombo* {
            if (consegnate_.contains(combo)) return nullptr;
            const auto it = voci_.constFind(combo);
            return it == voci_.constEnd() ? nullptr : it->get();
        };
        const auto elenco = [combo](const QModelIndex& padre) {
            return padre == combo->rootModelIndex();
        };
        connect(modello, &QAbstractItemModel::rowsInserted, this,
                [combo, voci, elenco](const QModelIndex& padre, int primo, int ultimo) {
                    if (VociCombo* v = voci(); v && elenco(padre))
                        v->Inserisci(static_cast<std::size_t>(primo),
                                     Testi(combo, primo, ultimo - primo + 1));
                });
        connect(modello, &QAbstractItemModel::rowsRemoved, this,
                [voci, elenco](const QModelIndex& padre, int primo, int ultimo) {
                    if (VociCombo* v = voci(); v && elenco(padre))
                        v->Rimuovi(static_cast<std::size_t>(primo),
                                   static_cast<std::size_t>(ultimo - primo + 1));
                });
        connect(modello, &QAbstractItemModel::dataChanged, this,
                [combo, voci, elenco](const QModelIndex& da, const QModelIndex& a) {
                    VociCombo* v = voci();
                    if (!v || !elenco(da.parent())) return;
                    for (int i = da.row(); i <= a.row(); ++i) {
                        std::string testo = combo->itemText(i).toStdString();
                        const auto k = static_cast<std::size_t>(i);
                        if (k < v->Numero() && (*v)[k] != testo) v->Cambia(k, std::move(testo));
                    }
                });
        const auto tutto = [combo, voci] {
            if (VociCombo* v = voci()) v->Imposta(Testi(combo, 0, combo->count()));
        };
        connect(modello, &QAbstractItemModel::modelReset, this, tutto);
        connect(modello, &QAbstractItemModel::layoutChanged, this, tutto);
        connect(modello, &QAbstractItemModel::rowsMoved, this, tutto);
    }

    // The field had the focus when its window last lost the activation.
    bool LasciatoQui(QWidget* widget, QLineEdit* box) const {
        const QWidget* lasciato = lasciati_.value(widget->window());
        return lasciato && (lasciato == widget || lasciato == box);
    }

    // The box's own menu, the middle button's paste of the desktop's selection and a drop
    // would put text in around the rules: each is a paste here, at the place pointed to.
    bool Puntatore(QWidget* widget, QEvent* evento) {
        QLineEdit* box = caselle_.value(widget);
        const auto it = impostazioni_.constFind(widget);
        if (!box || it == impostazioni_.constEnd()) return false;
        const Impostazioni imp = it.value();
        switch (evento->type()) {
            case QEvent::ContextMenu:
                MenuContestuale(widget, box, imp, static_cast<QContextMenuEvent*>(evento));
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                const auto* m = static_cast<QMouseEvent*>(evento);
                if (m->button() != Qt::MiddleButton) return false;
                if (evento->type() == QEvent::MouseButtonRelease && !box->isReadOnly()) {
                    box->setCursorPosition(box->cursorPositionAt(m->position().toPoint()));
                    Incolla(widget, box, imp, interazione().LeggiSelezione());
                }
                return true;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove:
                AccettaTesto(box, static_cast<QDropEvent*>(evento));
                return true;
            case QEvent::DragLeave:
                return true;
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(evento);
                if (!AccettaTesto(box, d)) return true;
                box->setCursorPosition(box->cursorPositionAt(d->position().toPoint()));
                Incolla(widget, box, imp, d->mimeData()->text());
                return true;
            }
            default:
                return false;
        }
    }

    // A text dragged over a box that takes it is copied, never moved: the source keeps its text.
    static bool AccettaTesto(const QLineEdit* box, QDropEvent* d) {
        if (box->isReadOnly() || !d->mimeData()->hasText()) {
            d->ignore();
            return false;
        }
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
    }

    bool Tasto(QWidget* widget, QLineEdit* box, const Impostazioni& imp, QKeyEvent* k) {
        const int tasto = k->key();
        if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) &&
            (imp.comportamento & InvioAvanti)) {
            SpostaFuoco(widget, true);
            return true;
        }
        if (tasto == Qt::Key_Escape && (imp.comportamento & EscIndietro)) {
            SpostaFuoco(widget, false);
            return true;
        }
        // Enter that presses a dialog's default button reads the amount as leaving would.
        if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && imp.genere == Genere::Importo)
            LasciaImportoInCorso();
        if (tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab || tasto == Qt::Key_Return ||
            tasto == Qt::Key_Enter || tasto == Qt::Key_Escape || box->isReadOnly())
            return false;
        if (k->matches(QKeySequence::Paste)) {
            Incolla(widget, box, imp, interazione().LeggiAppunti());
            return true;
        }
        if (imp.genere == Genere::Testo) {
            if (k->matches(QKeySequence::Copy)) {
                Copia(box);
                return true;
            }
            if (k->matches(QKeySequence::Cut)) {
                Copia(box);
                Cancella([box] { box->del(); });
                return true;
            }
            // The combo would hand the key on to its box too; handed on here, what it changes is
            // known for a removal.
            if (imp.autoCompleta && TastoCancella(k)) {
                // A key the box leaves (Ctrl+Shift+Delete) comes back up to the combo: taken
                // there, not handed on again.
                if (k == inoltrato_) return true;
                const QKeyEvent* prima = std::exchange(inoltrato_, k);
                Cancella([box, k] { QCoreApplication::sendEvent(box, k); });
                inoltrato_ = prima;
                return true;
            }
            return TastoTesto(box, imp, k);
        }

        StatoCampo s = Leggi(box);
        // A paste's first key over the whole text works on an empty box.
        const bool tutto = s.selezione > 0 && s.selezione >= Utf8::Lunghezza(s.testo);
        if (!tutto) SostituisciAlProssimoTasto(box, false);
        const bool svuota = SostituisceAlProssimoTasto(box);
        if (svuota)
            s = StatoCampo{};
        else if (imp.genere == Genere::Importo && ImportoGrezzo(box))
            return TastoGrezzo(box, imp, k);
        EsitoTasto esito;
        const Modulo1::Tasto giu = TastoDelleRegole(k);
        if (giu != Modulo1::Tasto::Altro) {
            esito = imp.genere == Genere::Importo ? ImportoKeyDown(s, giu) : DataKeyDown(s, giu);
        } else if (tasto == Qt::Key_Backspace) {
            esito = Premi(s, imp, CarattereBackspace);
        } else if (!k->text().isEmpty() && !(k->modifiers() & Qt::AltModifier)) {
            esito.consumato = true;
            for (const char32_t c : k->text().toUcs4()) esito.beep |= Premi(s, imp, c).beep;
        }
        if (!esito.consumato) return false;
        // A key refused leaves the box its old text, still to be replaced.
        if (!svuota || !s.testo.empty()) {
            if (svuota) SostituisciAlProssimoTasto(box, false);
            Applica(box, s);
        }
        if (esito.beep) Beep();
        return true;
    }

    // A malformed amount the program set is edited as plain text: the box removes what Backspace
    // and Delete remove, and the characters an amount takes go in at the caret, never regrouped.
    static bool TastoGrezzo(QLineEdit* box, const Impostazioni& imp, QKeyEvent* k) {
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) return true;
        if (TastoCancella(k)) return false;
        const QString testo = k->text();
        if (testo.isEmpty() || (k->modifiers() & Qt::AltModifier)) return false;
        QString resto = box->text();
        if (box->hasSelectedText()) resto.remove(box->selectionStart(), box->selectedText().size());
        QString inseriti;
        bool beep = false;
        for (const char32_t c : testo.toUcs4()) {
            if (Cifra(c))
                inseriti += QChar(c);
            else if ((c == U',' || c == U'.') && imp.decimali && !resto.contains(u',') &&
                     !inseriti.contains(u','))
                inseriti += u',';
            else
                beep = true;
        }
        // Past the maximum length a figure goes unwritten, as typing at the end of an amount.
        if (imp.lunghezzaMassima > 0)
            inseriti.truncate(std::max<qsizetype>(imp.lunghezzaMassima - resto.toUcs4().size(), 0));
        if (!inseriti.isEmpty()) box->insert(inseriti);
        if (beep) Beep();
        return true;
    }

    static EsitoTasto Premi(StatoCampo& s, const Impostazioni& imp, char32_t c) {
        return imp.genere == Genere::Importo
                   ? ImportoKeyPress(s, c, imp.lunghezzaMassima, imp.decimali, imp.massimo)
                   : DataKeyPress(s, c);
    }

    // Only what the rules refuse is taken; everything else is the box's own editing.
    static bool TastoTesto(QLineEdit* box, const Impostazioni& imp, QKeyEvent* k) {
        const QString testo = k->text();
        if (testo.isEmpty() ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (testo.size() == 1 && testo.at(0).category() == QChar::Other_Control) return false;
        InserisciTesto(box, imp.testo, testo);
        return true;
    }

    static void InserisciTesto(QLineEdit* box, const RegoleTesto& regole, const QString& testo) {
        QString pulito;
        for (const QChar c : testo) {
            if (c.category() == QChar::Other_Control || regole.rifiutati.contains(c)) continue;
            pulito += c;
        }
        if (regole.maiuscolo) pulito = Maiuscolo(pulito);
        if (regole.lunghezzaMassima > 0) {
            const int spazio = regole.lunghezzaMassima - static_cast<int>(box->text().size()) +
                               static_cast<int>(box->selectedText().size());
            pulito.truncate(std::max(spazio, 0));
        }
        if (!pulito.isEmpty()) box->insert(pulito);
    }

    // A paste goes in as typing the same characters would: each is handed to the box as a key,
    // so the window's own filters and the rules that run after a key act as on a typed one.
    static void Incolla(QWidget* widget, QLineEdit* box, const Impostazioni& imp,
                        const QString& appunti) {
        if (box->isReadOnly()) return;
        const int massimo = std::min(box->maxLength(), MassimoIncollati);
        const QString testo = Utilizzabile(appunti, massimo, imp.genere != Genere::Testo);
        // The completion takes a paste as one insertion, the rules applied to the whole of it.
        if (imp.autoCompleta) {
            InserisciTesto(box, imp.testo, testo);
            return;
        }
        std::u32string caratteri;
        QLineEdit* svuota = nullptr;
        if (imp.genere == Genere::Importo) {
            IncolloImporto incollo = IncollaImporto(Leggi(box), InUtf8(testo), imp.lunghezzaMassima,
                                                    imp.decimali, imp.massimo);
            if (incollo.rifiutato) {
                Beep();
                return;
            }
            if (incollo.svuota) svuota = box;
            caratteri = std::move(incollo.caratteri);
        } else if (imp.genere == Genere::Data) {
            caratteri = IncollaData(InUtf8(testo));
        } else {
            caratteri = Utf8::Decodifica(InUtf8(testo));
        }
        // The keys may take the box away with its window.
        const QPointer<QLineEdit> sostituita = svuota;
        if (sostituita) SostituisciAlProssimoTasto(sostituita, true);
        Digita(widget, caratteri, massimo);
        if (sostituita) SostituisciAlProssimoTasto(sostituita, false);
    }

    // Hands the characters to the widget as keys pressed and released, at most `massimo` of them,
    // so a huge clipboard cannot hold the window. What the rules refuse beeps once for them all.
    static void Digita(QWidget* widget, const std::u32string& caratteri, int massimo) {
        const bool prima = std::exchange(incollando, true);
        DigitaTasti(widget, caratteri, massimo);
        incollando = prima;
        if (!incollando && std::exchange(beepRimandato, false)) interazione().Beep();
    }

    static void DigitaTasti(QWidget* widget, const std::u32string& caratteri, int massimo) {
        const QPointer<QWidget> destinatario(widget);
        int dati = 0;
        for (const char32_t c : caratteri) {
            // Line ends and tabs would move the focus: they part pasted lines, they are not typed.
            if (QChar::category(c) == QChar::Other_Control) continue;
            if (dati++ >= massimo) break;
            const QString testo = QString::fromUcs4(&c, 1);
            QKeyEvent giu(QEvent::KeyPress, CodiceTasto(c), Qt::NoModifier, testo);
            QCoreApplication::sendEvent(widget, &giu);
            if (!destinatario) return;
            QKeyEvent su(QEvent::KeyRelease, CodiceTasto(c), Qt::NoModifier, testo);
            QCoreApplication::sendEvent(widget, &su);
            if (!destinatario) return;
        }
    }

    static void Copia(QLineEdit* box) {
        if (box->hasSelectedText()) interazione().ImpostaAppunti(box->selectedText());
    }

    // The box's own menu would paste and cut around the rules: this one offers what they allow.
    static void MenuContestuale(QWidget* widget, QLineEdit* box, const Impostazioni& imp,
                                QContextMenuEvent* e) {
        auto* menu = new QMenu(box);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const bool scrivibile = !box->isReadOnly();
        auto voce = [&](const char* nome, const char* testo, bool attiva, auto azione) {
            QAction* a = menu->addAction(QCoreApplication::translate("QLineEdit", testo));
            a->setObjectName(QLatin1String(nome));
            a->setEnabled(attiva);
            connect(a, &QAction::triggered, box, azione);
        };
        if (imp.genere == Genere::Testo)
            voce("edit-cut", "Cu&t", scrivibile && box->hasSelectedText(), [box] {
                Copia(box);
                Cancella([box] { box->del(); });
            });
        voce("edit-copy", "&Copy", box->hasSelectedText(), [box] { Copia(box); });
        voce("edit-paste", "&Paste", scrivibile,
             [widget, box, imp] { Incolla(widget, box, imp, interazione().LeggiAppunti()); });
        if (imp.genere == Genere::Testo)
            voce("edit-delete", "Delete", scrivibile && box->hasSelectedText(),
                 [box] { Cancella([box] { box->del(); }); });
        menu->addSeparator();
        voce("select-all", "Select All", !box->text().isEmpty(), [box] { box->selectAll(); });
        menu->popup(e->globalPos());
    }

    // The key being handed on from a combo to its box.
    const QKeyEvent* inoltrato_ = nullptr;
    QHash<const QObject*, Impostazioni> impostazioni_;
    QHash<const QObject*, QLineEdit*> caselle_;
    QHash<const QObject*, QObject*> proprietari_;
    QHash<const QWidget*, QPointer<QWidget>> lasciati_;
    QHash<const QObject*, std::shared_ptr<VociCombo>> voci_;
    // Combos whose owner hands the completion their list.
    QSet<const QObject*> consegnate_;
};

FiltroInserimento& Filtro() {
    static QPointer<FiltroInserimento> filtro;
    if (!filtro) {
        filtro = new FiltroInserimento(QCoreApplication::instance());
        if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
            QObject::connect(app, &QApplication::focusChanged, filtro.data(),
                             [f = filtro.data()](QWidget* vecchio, QWidget* nuovo) {
                                 f->FuocoCambiato(vecchio, nuovo);
                             });
    }
    return *filtro;
}

void PreparaCombo(QComboBox* combo) {
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
}

}  // namespace

namespace {
const char* const kSaltaConInvio = "fiscoramaSaltaConInvio";
}

QString Maiuscolo(const QString& testo) {
    std::u32string lettere = testo.toStdU32String();
    for (char32_t& c : lettere) c = Utf8::Maiuscola(c);
    return QString::fromStdU32String(lettere);
}

void SaltaConInvio(QWidget* controllo) {
    controllo->setProperty(kSaltaConInvio, true);
}

void SpostaFuoco(QWidget* w, bool avanti) {
    QWidget* da = w;
    // A round of the whole chain at most: every control might be one to pass over.
    for (int giro = 0; giro < 1000; ++giro) {
        QKeyEvent tab(QEvent::KeyPress, avanti ? Qt::Key_Tab : Qt::Key_Backtab,
                      avanti ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(da, &tab);
        QWidget* arrivo = w->window()->focusWidget();
        if (!arrivo || arrivo == da || arrivo == w || !arrivo->property(kSaltaConInvio).toBool())
            return;
        da = arrivo;
    }
}

void CampoImporto(QLineEdit* box, int lunghezzaMassima, bool decimali, unsigned comportamento,
                  double massimo) {
    Impostazioni imp;
    imp.genere = Genere::Importo;
    imp.lunghezzaMassima = lunghezzaMassima;
    imp.decimali = decimali;
    imp.massimo = massimo;
    imp.comportamento = comportamento;
    Filtro().Aggiungi(box, box, imp);
    SeguiModificheImporto(box);
    LegaUscitaImporto(box, decimali);
}

void CampoData(QLineEdit* box, unsigned comportamento) {
    Impostazioni imp;
    imp.genere = Genere::Data;
    imp.comportamento = comportamento;
    if (box->text().isEmpty())
        box->setText(QString::fromLatin1(MascheraData.data(), MascheraData.size()));
    Filtro().Aggiungi(box, box, imp);
}

void CampoTesto(QLineEdit* box, const RegoleTesto& regole, unsigned comportamento) {
    Impostazioni imp;
    imp.testo = regole;
    imp.comportamento = comportamento;
    Filtro().Aggiungi(box, box, imp);
}

void CampoTesto(QComboBox* combo, const RegoleTesto& regole, unsigned comportamento) {
    PreparaCombo(combo);
    Impostazioni imp;
    imp.testo = regole;
    imp.comportamento = comportamento;
    Filtro().Aggiungi(combo, combo->lineEdit(), imp);
}

void ComboAutoCompleta(QComboBox* combo, const RegoleTesto& regole, unsigned comportamento,
                       Confronto confronto) {
    PreparaCombo(combo);
    Impostazioni imp;
    imp.testo = regole;
    imp.comportamento = comportamento;
    imp.autoCompleta = true;
    Filtro().Aggiungi(combo, combo->lineEdit(), imp, std::move(confronto));
}

void OrdinaCombo(QComboBox* combo, int primo) {
    std::vector<std::string> voci;
    for (int i = 0; i < combo->count(); ++i) voci.push_back(combo->itemText(i).toStdString());
    Modulo1::OrdinaCombo(voci, primo);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemText(i, QString::fromStdString(voci[static_cast<std::size_t>(i)]));
}

void VociDaElenco(QComboBox* combo, VociCombo::Elenco elenco) {
    Filtro().Consegna(combo, std::move(elenco));
}

long long CaratteriEsaminatiIncollando() {
    return esaminati;
}

}  // namespace Modulo1
