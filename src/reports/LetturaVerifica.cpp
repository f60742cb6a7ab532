/*
 * Fills a DatiStampaComune from the totals window: its three combo selections, the label texts
 * both of its reports print, and the properties in list order.
 */
#include "reports/LetturaVerifica.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include "totals/Verifica.h"

namespace Stampe {

DatiStampaComune LeggiVerifica(const Verifica& f) {
    DatiStampaComune d;
    const auto c = [](const QComboBox* x) { return x->currentText().toStdString(); };
    d.Combo1 = c(f.Combo1);
    d.Combo2 = c(f.Combo2);
    d.Combo3 = c(f.Combo3);
    // Each pair links a field to the label it copies from. A field left out of this table keeps
    // its default from the struct ("--", "---" or "0") instead of the window's text, so a new
    // field needs a row here.
    const std::pair<std::string*, const QLabel*> etichette[] = {
        {&d.lblCodCat, f.lblCodCat}, {&d.Label22, f.Label22},     {&d.Label5, f.Label5},
        {&d.Label4, f.Label4},       {&d.Label6, f.Label6},       {&d.Label7, f.Label7},
        {&d.Label8, f.Label8},       {&d.Label9, f.Label9},       {&d.Label30, f.Label30},
        {&d.Label29, f.Label29},     {&d.Label12, f.Label12},     {&d.Label17, f.Label17},
        {&d.Label28, f.Label28},     {&d.lblTerre1, f.lblTerre1}, {&d.lblAree1, f.lblAree1},
        {&d.lblAltri1, f.lblAltri1}, {&d.lblStru1, f.lblStru1},   {&d.lblTerre2, f.lblTerre2},
        {&d.lblAree2, f.lblAree2},   {&d.lblAltri2, f.lblAltri2}, {&d.lblStru2, f.lblStru2},
        {&d.lblTerreU, f.lblTerreU}, {&d.lblAreeU, f.lblAreeU},   {&d.lblAltriU, f.lblAltriU},
        {&d.lblStruU, f.lblStruU},   {&d.Label13, f.Label13},     {&d.Label41, f.Label41},
        {&d.Label14, f.Label14},     {&d.Label40, f.Label40},     {&d.Label15, f.Label15},
        {&d.Label16, f.Label16},     {&d.Label38, f.Label38},     {&d.Label54, f.Label54},
        {&d.Label55, f.Label55},     {&d.Label18, f.Label18},     {&d.Label46, f.Label46},
        {&d.Label19, f.Label19},     {&d.Label45, f.Label45},     {&d.Label20, f.Label20},
        {&d.Label21, f.Label21},     {&d.Label43, f.Label43},     {&d.Label56, f.Label56},
        {&d.Label57, f.Label57},     {&d.Label27, f.Label27},     {&d.Label35, f.Label35},
        {&d.Label26, f.Label26},     {&d.Label34, f.Label34},     {&d.Label25, f.Label25},
        {&d.Label24, f.Label24},     {&d.Label32, f.Label32},     {&d.Label58, f.Label58},
        {&d.Label59, f.Label59},     {&d.lblNpr, f.lblNpr},       {&d.lblNaltri, f.lblNaltri},
        {&d.lblNafa, f.lblNafa},     {&d.lblNter, f.lblNter},     {&d.lblNstru, f.lblNstru},
    };
    // Every listed field is overwritten, even with an empty label text.
    for (const auto& [valore, etichetta] : etichette) *valore = etichetta->text().toStdString();
    // The properties are taken in the order the list shows them.
    for (int i = 0; i < f.List1->count(); ++i)
        d.List1.push_back(f.List1->item(i)->text().toStdString());
    return d;
}

}  // namespace Stampe
