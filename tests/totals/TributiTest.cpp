/*
 * Checks the modal list of IMU tax codes, opening it twice so a second opening shows the same
 * twelve codes in the same order. MostraModale blocks until the dialog closes, so a zero-delay
 * timer queued just before it does the work: it reads the dialog, then clicks Command2 to end the
 * modal loop and let the checks after the call run.
 */
#include "../frame/CartelleDiProva.h"
#include "totals/frmTributi.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

class TabellaTributi : public CartelleDiProva {};

TEST_F(TabellaTributi, DodiciCodiciNellOrdineAOgniApertura) {
    const QStringList codici = {"3912", "3913", "3914", "3915", "3916", "3917",
                                "3918", "3919", "3925", "3930", "3923", "3924"};
    // If the second opening kept the first opening's items, it would yield 24 codes and the
    // equality with the twelve would fail.
    for (int volta = 0; volta < 2; ++volta) {
        QStringList visti;
        QString prima;
        QString titolo;
        bool modale = false;
        QTimer::singleShot(0, [&] {
            auto* f = dynamic_cast<frmTributi*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            titolo = f->windowTitle();
            modale = f->isModal();
            for (int i = 0; i < f->List1->count(); ++i) {
                const QListWidgetItem* voce = f->List1->item(i);
                // The code is the text before the first tab. The item's UserRole data must hold
                // the same code as an integer.
                visti << voce->text().section(QLatin1Char('\t'), 0, 0);
                EXPECT_EQ(voce->data(Qt::UserRole).toInt(), visti.back().toInt());
            }
            prima = f->List1->item(0)->text();
            f->Command2->click();
        });
        frmTributi::MostraModale();
        EXPECT_EQ(titolo, "Codici tributi IMU per il modello F24");
        EXPECT_TRUE(modale);
        EXPECT_EQ(visti, codici);
        EXPECT_EQ(prima, "3912\tIMU abitazione principale e pertinenze - COMUNE");
    }
}

}  // namespace
