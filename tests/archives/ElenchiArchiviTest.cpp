// The lists of the register and of the categories, as the user finds them on opening.
#include "CartelleDiProva.h"
#include "app/Avvio.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "archives/ModoCatasto.h"
#include "archives/SchedaCatastale.h"
#include "archives/frmCategorie.h"
#include "frame/IstanzaForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Unloads the forms and puts the global ModoCatasto back to 0 after each test, because tests set
// it and later tests would otherwise inherit it. The forms are unloaded before the base fixture's
// teardown runs.
class ElenchiArchivi : public CartelleDiProva {
  protected:
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        Modulo1::ModoCatasto = 0;
        CartelleDiProva::TearDown();
    }
};

// Takes the focus as a window opening gives it, then as Tab does.
void Entra(QAbstractItemView* lista, QWidget* altrove, Qt::FocusReason motivo) {
    // For Tab, the focus first goes to another widget, so that moving it to the list is a real
    // focus change carrying the Tab reason.
    if (motivo == Qt::TabFocusReason) altrove->setFocus(Qt::TabFocusReason);
    lista->setFocus(motivo);
    // Delivers the focus events, so the list's reaction to gaining focus has run before the
    // checks.
    QApplication::processEvents();
}

// The categories table opens with no row chosen and none shown so; the first arrow key chooses
// A/1 and lets it be inserted.
TEST_F(ElenchiArchivi, CategoriesOpenWithNoRowAndTheFirstArrowChoosesTheFirst) {
    Modulo1::ModoCatasto = 1;
    Catasto scheda;
    // Parented to the entry window, so Command1 inserts the chosen category into scheda.Text1[5].
    frmCategorie categorie(&scheda);
    categorie.show();
    QApplication::setActiveWindow(&categorie);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&categorie));
    for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason}) {
        SCOPED_TRACE(motivo == Qt::TabFocusReason ? "Tab" : "apertura");
        Entra(categorie.List1, categorie.Command2, motivo);
        EXPECT_EQ(categorie.List1->currentItem(), nullptr);
        EXPECT_TRUE(categorie.List1->selectedItems().isEmpty());
        // With no row selected, the insert button stays disabled.
        EXPECT_FALSE(categorie.Command1->isEnabled());
    }
    // Down with no current item chooses row 0.
    QTest::keyClick(categorie.List1, Qt::Key_Down);
    ASSERT_EQ(categorie.List1->selectedItems().size(), 1);
    EXPECT_EQ(categorie.List1->selectedItems().front(), categorie.List1->topLevelItem(0));
    EXPECT_TRUE(categorie.Command1->isEnabled());
    categorie.Command1->click();
    EXPECT_EQ(scheda.Text1[5]->text(), QStringLiteral("A/1"));
}

// The register's list of an owner: the same, with its four record buttons.
TEST_F(ElenchiArchivi, RegisterListOpensWithNoRowAndTheFirstArrowChoosesTheFirst) {
    // Two records of the same owner, so the owner's list has more than one row.
    QByteArray righe;
    for (const char* ubicazione : {"Casa", "Box"}) {
        SchedaCatastale s;
        s.Nome = "ROSSI";
        s.Tipologia = "0";
        s.Comune = "ROMA";
        s.Ubicazione = ubicazione;
        s.RenditaCatastale = "100,00";
        righe += QByteArray::fromStdString(s.Riga()) + "\r\n";
    }
    // imucat.dat in the program folder is the register file that the browser reads on Show.
    Scrivi(programma + QStringLiteral("/imucat.dat"), righe);
    Immobili& registro = Modulo1::Form<Immobili>();
    registro.Show();
    QWidget* finestra = registro.window();
    QApplication::setActiveWindow(finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra));
    registro.cboUtente->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated; the signal is emitted so the list fills as it
    // would after a user's choice.
    emit registro.cboUtente->activated(0);
    ASSERT_EQ(registro.lstCatasto->count(), 2);
    for (const Qt::FocusReason motivo : {Qt::MouseFocusReason, Qt::TabFocusReason}) {
        SCOPED_TRACE(motivo == Qt::TabFocusReason ? "Tab" : "clic");
        Entra(registro.lstCatasto, registro.cboUtente, motivo);
        EXPECT_EQ(registro.lstCatasto->currentItem(), nullptr);
        EXPECT_TRUE(registro.lstCatasto->selectedItems().isEmpty());
        // Buttons 1 to 4 act on a selected record, so they stay disabled while no row is selected.
        // Button 0 is not checked here.
        for (int k = 1; k < 5; ++k)
            EXPECT_FALSE(registro.Command1[static_cast<std::size_t>(k)]->isEnabled()) << k;
    }
    QTest::keyClick(registro.lstCatasto, Qt::Key_Down);
    EXPECT_EQ(registro.lstCatasto->currentRow(), 0);
    ASSERT_EQ(registro.lstCatasto->selectedItems().size(), 1);
    EXPECT_TRUE(registro.lstCatasto->item(0)->isSelected());
    for (int k = 1; k < 5; ++k)
        EXPECT_TRUE(registro.Command1[static_cast<std::size_t>(k)]->isEnabled()) << k;
}

}  // namespace
