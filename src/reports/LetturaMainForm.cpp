/*
 * Copies the calculation window's current texts, check states and selected option into a
 * DatiStampaCalcolo, so the report is written from plain strings without touching the widgets
 * again.
 */
#include "reports/LetturaMainForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "calculation/MainForm.h"

namespace Stampe {

namespace {

// The overloads take a line edit's text, a combo box's current text and a label's text, each
// converted with toStdString.
std::string T(const QLineEdit* c) {
    return c->text().toStdString();
}
std::string T(const QComboBox* c) {
    return c->currentText().toStdString();
}
std::string T(const QLabel* c) {
    return c->text().toStdString();
}

}  // namespace

DatiStampaCalcolo LeggiMainForm(const MainForm& f) {
    DatiStampaCalcolo d;
    d.Combo1 = T(f.Combo1);
    d.Combo3 = T(f.Combo3);
    d.Combo2 = T(f.Combo2);
    d.Text2 = T(f.Text2);
    d.Text3 = T(f.Text3);
    d.Text4 = T(f.Text4);
    d.Text5 = T(f.Text5);
    d.Text6 = T(f.Text6);
    d.Text7 = T(f.Text7);
    d.Text8 = T(f.Text8);
    d.Text1 = T(f.Text1);
    d.Text10 = T(f.Text10);
    d.Text9 = T(f.Text9);
    d.txtFigli = T(f.txtFigli);
    d.Check1 = f.Check1->isChecked();
    d.chkTerreni = f.chkTerreni->isChecked();
    // -1 means no option is checked; if several are, the last checked index wins, so buttons 1 and
    // 3 checked give 3.
    d.Option1 = -1;
    for (std::size_t i = 0; i < f.Option1.size(); ++i) {
        if (f.Option1[i]->isChecked()) d.Option1 = static_cast<int>(i);
    }
    d.Label8 = T(f.Label8);
    d.Label10 = T(f.Label10);
    d.Label11 = T(f.Label11);
    d.Label18 = T(f.Label18);
    d.Label12 = T(f.Label12);
    d.Label13 = T(f.Label13);
    d.Label14 = T(f.Label14);
    d.Label15 = T(f.Label15);
    d.lblCodCat = T(f.lblCodCat);
    d.lblCodCom = T(f.lblCodCom);
    d.lblCodSta = T(f.lblCodSta);
    d.lblF24Com1 = T(f.lblF24Com1);
    d.lblF24Stato1 = T(f.lblF24Stato1);
    d.lblF24Com2 = T(f.lblF24Com2);
    d.lblF24Stato2 = T(f.lblF24Stato2);
    return d;
}

}  // namespace Stampe
