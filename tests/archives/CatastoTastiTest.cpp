// Escape never ends the cadastral entry window: only "Chiudi" or a completed save do.
#include "CartelleDiProva.h"
#include "app/Avvio.h"
#include "archives/Catasto.h"
#include "archives/ModoCatasto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using FinestraCatasto = CartelleDiProva;

TEST_F(FinestraCatasto, EscapeNeverClosesTheWindowNorLosesWhatWasTyped) {
    // Mode 1 opens the window for a new record, the mode that shows "Salva" in the register tests.
    Modulo1::ModoCatasto = 1;
    Catasto scheda;
    scheda.show();
    scheda.txtNome->setEditText("ROSSI");
    QTest::keyClicks(scheda.txtUbicazione, "Casa al mare");
    QTest::keyClicks(scheda.txtNote, "prima riga");

    // Escape goes to a multi-line edit, to buttons, to a checkbox, to line edits and to the dialog
    // itself, because each kind of widget may handle or pass on the key in its own way.
    QWidget* dove[] = {scheda.txtNote,       scheda.Command2, scheda.Check1[1], scheda.cmdCat,
                       scheda.txtUbicazione, scheda.Text1[3], &scheda};
    for (QWidget* w : dove) {
        QTest::keyClick(w, Qt::Key_Escape);
        ASSERT_TRUE(scheda.isVisible()) << w->objectName().toStdString();
    }
    EXPECT_EQ(scheda.txtNome->currentText(), "ROSSI");
    EXPECT_EQ(scheda.txtUbicazione->text(), "Casa al mare");
    EXPECT_EQ(scheda.txtNote->toPlainText(), "prima riga");
    // No message box appeared, so Escape did not even ask a question.
    EXPECT_TRUE(finta.messaggi.empty());

    // Command1 hides the dialog with the Rejected result, unlike Escape.
    scheda.Command1->click();
    EXPECT_FALSE(scheda.isVisible());
    EXPECT_EQ(scheda.result(), QDialog::Rejected);
    Modulo1::ScaricaFinestre();
}

}  // namespace
