#pragma once

#include "frame/RegoleCombo.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// Binds entry boxes to the shared entry rules through one event filter, so every window edits
// amounts, dates and names the same way. Typing limits live in the rules, never in
// QLineEdit::setMaxLength, which would also cut what the program writes. A paste, however made
// (keys, context menu, middle button, a drop), hands the box its characters as typed keys, so the
// window's own key filters and the rules take it as typing; a completing combo takes it whole.
namespace Modulo1 {

// The behaviours every entry field shares, combined as flags.
enum Comportamento : unsigned {
    NessunComportamento = 0,
    SelezionaEntrando = 1u << 0,  // entering the field selects its whole text
    InvioAvanti = 1u << 1,        // Enter moves to the next field
    EscIndietro = 1u << 2,        // Escape moves to the previous field
    ComportamentoStandard = SelezionaEntrando | InvioAvanti | EscIndietro,
};

// Rules of a plain text field or of the text of a combo box.
struct RegoleTesto {
    int lunghezzaMassima = 0;  // 0: no limit
    QString rifiutati;         // characters dropped without a beep, typed or pasted
    bool maiuscolo = false;    // letters go in as capitals
};

// An amount box: live grouping in threes, one decimal comma when `decimali`, typed and pasted
// amounts above `massimo` refused (0: no bound).
void CampoImporto(QLineEdit* box, int lunghezzaMassima, bool decimali,
                  unsigned comportamento = ComportamentoStandard, double massimo = 0);

// A date box on the mask "  /  /    "; an empty box gets the mask.
void CampoData(QLineEdit* box, unsigned comportamento = ComportamentoStandard);

// A text field with the shared behaviours and the given rules.
void CampoTesto(QLineEdit* box, const RegoleTesto& regole = {},
                unsigned comportamento = ComportamentoStandard);

// An editable combo box without completion: Qt's own completion and insertion on Enter are
// switched off, the text follows the rules.
void CampoTesto(QComboBox* combo, const RegoleTesto& regole = {},
                unsigned comportamento = ComportamentoStandard);

// An editable combo box whose typed text is completed from its list (`AutoCompletaCombo`) on
// every edit by the user, its entries compared with what is typed as `confronto` says; text the
// program writes is never completed. The entries' capitals and forms are worked out as items are
// added, changed or removed, not on each key. Choosing an entry sets the combo's current index,
// so currentIndexChanged follows the completion. Backspace, Delete and a cut leave the text as the
// user left it.
void ComboAutoCompleta(QComboBox* combo, const RegoleTesto& regole = {},
                       unsigned comportamento = ComportamentoStandard, Confronto confronto = {});

// Capitals of the letters of Windows-1252, the archives' code page (ò gives Ò, ÿ gives Ÿ); letters
// with no capital there (ß, µ) and every other character stay as they are.
QString Maiuscolo(const QString& testo);

// Enter and Escape move the focus on from `w` as Tab and Shift+Tab do, passing over the controls
// named by SaltaConInvio.
void SpostaFuoco(QWidget* w, bool avanti);

// Enter and Escape pass over this control; Tab still stops on it (a button among the fields, which
// would otherwise catch what is typed for the next field).
void SaltaConInvio(QWidget* controllo);

// Sorts the combo's entries from position `primo` on, greatest first.
void OrdinaCombo(QComboBox* combo, int primo);

// The completion of a combo bound by ComboAutoCompleta takes its entries from `elenco`, the list
// the combo's items are made of, shared and not copied, and from then on ignores changes to the
// items: the owner hands the list again, before the items, whenever it gives the combo other ones.
void VociDaElenco(QComboBox* combo, VociCombo::Elenco elenco);

// The characters of clipboards that the pastes have looked at and converted so far: a paste
// works on no more than its box can use, however long the clipboard.
long long CaratteriEsaminatiIncollando();

}  // namespace Modulo1
