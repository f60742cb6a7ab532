#include "ProvaF24.h"

#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

using ElenchiF24 = ProvaF24;

// The payer archive and the list of forms made open as the user finds them: a row that shows as
// the chosen one is a selected one, and the buttons that act on it are enabled exactly then.
TEST_F(ElenchiF24, ARowShownAsChosenIsASelectedRow) {
    Scrivi(programma + "/imuf24.dat",
           "01234567890;ACME SPA;;  /  /    ;;;;MILANO;MI;VIA PO 1;BANCA;CENTRO;MI;\r\n"
           "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;;ROMA;RM;;;;;;;\r\n");
    ASSERT_TRUE(QDir().mkdir(Dati()));
    for (const char* base : {"f24imu_ROSSI_H501_saldo_2013", "f24imu_BIANCHI_F205_acconto_2014"})
        Scrivi(Dati() + "/" + base + ".fdf", "x");

    const struct {
        const char* finestra;
        std::function<QWidget*()> apri;
    } elenchi[] = {
        {"ArchivioF24", [] { return static_cast<QWidget*>(ArchivioF24::Carica()); }},
        {"frmModelliF24", [] { return static_cast<QWidget*>(frmModelliF24::Carica()); }},
    };
    for (const auto& e : elenchi) {
        Modulo1::NascondiPrincipale();
        QWidget* w = e.apri();
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << e.finestra;
        auto* lista = w->findChild<QListWidget*>(QStringLiteral("lstF24"));
        auto* apri = w->findChild<QPushButton*>(QStringLiteral("cmdLoad"));
        auto* elimina = w->findChild<QPushButton*>(QStringLiteral("cmdElimina"));
        auto* chiudi = w->findChild<QPushButton*>(QStringLiteral("cmdExit"));
        ASSERT_TRUE(lista && apri && elimina && chiudi) << e.finestra;
        ASSERT_EQ(lista->count(), 2) << e.finestra;

        // Opening, then coming back into the list with Tab: nothing chosen, nothing shown so.
        for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason}) {
            const char* come = motivo == Qt::TabFocusReason ? "Tab" : "apertura";
            if (motivo == Qt::TabFocusReason) {
                chiudi->setFocus(Qt::TabFocusReason);
                lista->setFocus(motivo);
            }
            QApplication::processEvents();
            EXPECT_TRUE(lista->selectedItems().isEmpty()) << e.finestra << " " << come;
            EXPECT_EQ(lista->currentItem(), nullptr) << e.finestra << " " << come;
            EXPECT_FALSE(apri->isEnabled()) << e.finestra << " " << come;
            EXPECT_FALSE(elimina->isEnabled()) << e.finestra << " " << come;
        }

        // The first arrow key chooses the first row.
        lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(lista->currentRow(), 0) << e.finestra;
        ASSERT_EQ(lista->selectedItems().size(), 1) << e.finestra;
        EXPECT_TRUE(lista->item(0)->isSelected()) << e.finestra;
        EXPECT_TRUE(apri->isEnabled()) << e.finestra;
        EXPECT_TRUE(elimina->isEnabled()) << e.finestra;
        w->close();
    }
}

}  // namespace
