#include "ProvaF24.h"
#include "frame/IntestazioneColonne.h"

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

// Each column of the two lists keeps its alignment whatever its cells hold, and a column's text
// keeps the formatter's gap from the one before: a sheet mark never reads as part of the year
// ("2026 s"), a heading never moves when the list is empty or holds only legal entities.
TEST_F(ElenchiF24, ColumnsKeepTheirAlignmentWhateverTheirCells) {
    // Where the text of column c of row r starts and ends, as the header places it.
    const auto estensione = [](const IntestazioneColonne& t, const QListWidget& lista, int r,
                               int c) {
        const QString testo =
            lista.item(r)->data(clsListBox::RuoloCelle).toStringList().value(c).trimmed();
        const int larghezza = lista.fontMetrics().horizontalAdvance(testo);
        const int bordo = t.BordoTesto(c);
        return t.Numerica(c) ? std::pair{bordo - larghezza, bordo}
                             : std::pair{bordo, bordo + larghezza};
    };

    const struct {
        const char* caso;
        std::vector<const char*> basi;
    } modelli[] = {
        {"fogli numerati", {"f24imu_ROSSI_H501_saldo_2026_1", "f24imu_ROSSI_H501_saldo_2026_2"}},
        {"semplificato", {"f24imu_ROSSI_H501_saldo_2026_s"}},
        {"un foglio", {"f24imu_ROSSI_H501_acconto_2026"}},
        {"misti",
         {"f24imu_BIANCHI_F205_acconto_2026_1", "f24imu_ROSSI_H501_saldo_2026_s",
          "f24imu_VERDI_L219_unico_2025"}},
    };
    for (const auto& m : modelli) {
        SCOPED_TRACE(m.caso);
        QDir(Dati()).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(Dati()));
        for (const char* base : m.basi) Scrivi(Dati() + "/" + base + ".fdf", "x");
        Modulo1::NascondiPrincipale();
        frmModelliF24* w = frmModelliF24::Carica();
        w->show();
        const IntestazioneColonne* t = IntestazioneColonne::Di(w->lstF24);
        ASSERT_NE(t, nullptr);
        for (int c = 0; c < t->count(); ++c) EXPECT_FALSE(t->Numerica(c)) << "colonna " << c;
        const int stacco = w->lstF24->fontMetrics().horizontalAdvance(QStringLiteral("     "));
        for (int r = 0; r < w->lstF24->count(); ++r) {
            const int fineAnno = estensione(*t, *w->lstF24, r, 4).second;
            const int inizioFoglio = estensione(*t, *w->lstF24, r, 5).first;
            EXPECT_GE(inizioFoglio - fineAnno, stacco) << "riga " << r;
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const struct {
        const char* caso;
        QByteArray archivio;
    } pagatori[] = {
        {"nessuno", QByteArray()},
        {"solo enti",
         "01234567890;ACME SPA;;  /  /    ;;;;MILANO;MI;VIA PO 1;BANCA;CENTRO;MI;\r\n"},
        {"persone", "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;;ROMA;RM;;;;;;;\r\n"},
    };
    for (const auto& p : pagatori) {
        SCOPED_TRACE(p.caso);
        QFile::remove(programma + "/imuf24.dat");
        if (!p.archivio.isEmpty()) Scrivi(programma + "/imuf24.dat", p.archivio);
        Modulo1::NascondiPrincipale();
        ArchivioF24* w = ArchivioF24::Carica();
        w->show();
        const IntestazioneColonne* t = IntestazioneColonne::Di(w->lstF24);
        ASSERT_NE(t, nullptr);
        for (int c = 0; c < t->count(); ++c) EXPECT_FALSE(t->Numerica(c)) << "colonna " << c;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
