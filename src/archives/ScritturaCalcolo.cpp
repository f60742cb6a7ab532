/*
 * Applies a load plan to a live calculation window, entry after entry in the plan's order, then
 * fixes the loaded results; separately puts archived shares back into the window's model. Flags
 * and instalment texts go into Modulo1's globals, and the type goes into one Option1 button. Ticks
 * and texts go into controls found by object name, so a write whose control is missing or of
 * another kind is passed over.
 */
#include "archives/ScritturaCalcolo.h"

#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

void ScriviInCalcolo(MainForm& calcolo, const std::vector<Archivi::Scrittura>& piano) {
    using Tipo = Archivi::Scrittura::Tipo;
    for (const Archivi::Scrittura& s : piano) {
        const QString testo = QString::fromStdString(s.testo);
        switch (s.tipo) {
            case Tipo::NoAutoCompleta:
                Modulo1::NoAutoCompleta = s.spunta;
                break;
            case Tipo::CaricaDaArchivio:
                Modulo1::CaricaDaArchivio = s.spunta;
                break;
            case Tipo::RataAcconto:
                Modulo1::RataAcconto = s.testo;
                break;
            case Tipo::RataSaldo:
                Modulo1::RataSaldo = s.testo;
                break;
            case Tipo::Tipologia:
                // A number outside the buttons, such as -1 for a type that is none of the three,
                // checks none and leaves the previous choice standing.
                if (s.numero >= 0 && s.numero < static_cast<int>(calcolo.Option1.size()))
                    calcolo.Option1[static_cast<std::size_t>(s.numero)]->setChecked(true);
                break;
            case Tipo::Spunta:
                if (auto* c = calcolo.findChild<QCheckBox*>(QString::fromStdString(s.controllo)))
                    c->setChecked(s.spunta);
                break;
            case Tipo::Testo: {
                // The record's code is the property's own, even where the municipality's name
                // has given the label that code already.
                if (s.controllo == "lblCodCat") {
                    calcolo.ImpostaCodiceCatastale(testo);
                    break;
                }
                // Only labels, line edits and combo boxes take text. A combo receives it as edit
                // text, so it need not be one of its items.
                QWidget* w = calcolo.findChild<QWidget*>(QString::fromStdString(s.controllo));
                if (auto* e = qobject_cast<Etichetta*>(w))
                    e->setText(testo);
                else if (auto* t = qobject_cast<QLineEdit*>(w))
                    t->setText(testo);
                else if (auto* c = qobject_cast<QComboBox*>(w))
                    c->setEditText(testo);
                break;
            }
        }
    }
    // The loaded results stand for the loaded inputs until one of them is changed.
    calcolo.Modello().FissaRisultati();
}

void RipristinaQuote(MainForm& calcolo, const Archivi::QuoteArchiviate& quote) {
    ModelloMainForm& m = calcolo.Modello();
    // All five shares are overwritten together, so no share from an earlier calculation is left
    // behind.
    m.QuotaStatoAnno = quote.statoAnno;
    m.QuotaComuneAcconto = quote.comuneAcconto;
    m.QuotaStatoAcconto = quote.statoAcconto;
    m.QuotaComuneSaldo = quote.comuneSaldo;
    m.QuotaStatoSaldo = quote.statoSaldo;
}
