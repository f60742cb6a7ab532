#include "frame/IntestazioneColonne.h"
#include "frame/clsListBox.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Where the ink of a text starts (or, from the right, ends) within columns [x0, x1) and rows
// [y0, y1) of a picture; -1 when there is none. Ink is any pixel clearly darker than the
// backgrounds.
int Inchiostro(const QImage& img, int x0, int x1, int y0, int y1, bool daDestra) {
    for (int i = 0; i < x1 - x0; ++i) {
        const int x = daDestra ? x1 - 1 - i : x0 + i;
        for (int y = y0; y < y1; ++y)
            if (qGray(img.pixel(x, y)) < 170) return x;
    }
    return -1;
}

// Each heading stands over its column: a text column's cells start where its heading starts, a
// number column's cells end where its heading ends, as the two are drawn.
void VerificaAllineamento(QWidget& finestra, QListWidget& lista, const char* caso) {
    IntestazioneColonne* intestazione = IntestazioneColonne::Di(&lista);
    ASSERT_NE(intestazione, nullptr) << caso;
    const QImage img = finestra.grab().toImage();
    const QRect testata(intestazione->viewport()->mapTo(&finestra, QPoint()),
                        intestazione->viewport()->size());
    int controllate = 0;
    for (int c = 0; c < intestazione->count(); ++c) {
        if (intestazione->model()->headerData(c, Qt::Horizontal).toString().isEmpty()) continue;
        const int x0 = testata.left() + intestazione->sectionViewportPosition(c) + 2;
        const int x1 = x0 + intestazione->sectionSize(c) - 4;
        const bool destra = intestazione->Numerica(c);
        const int titolo = Inchiostro(img, x0, x1, testata.top() + 2, testata.bottom() - 2, destra);
        for (int r = 0; r < lista.count(); ++r) {
            const QRect riga(
                lista.viewport()->mapTo(&finestra, lista.visualItemRect(lista.item(r)).topLeft()),
                lista.visualItemRect(lista.item(r)).size());
            const int cella = Inchiostro(img, x0, x1, riga.top(), riga.bottom(), destra);
            if (cella < 0) continue;  // an empty cell
            // Blanks the text starts (or ends) with are part of it, though they leave no ink.
            const QString testo =
                lista.item(r)->data(clsListBox::RuoloCelle).toStringList().value(c);
            qsizetype bianchi = 0;
            while (bianchi < testo.size() &&
                   testo.at(destra ? testo.size() - 1 - bianchi : bianchi) == QLatin1Char(' '))
                ++bianchi;
            const int vuoto = lista.fontMetrics().horizontalAdvance(QString(bianchi, u' '));
            EXPECT_NEAR(cella, destra ? titolo - vuoto : titolo + vuoto, 3)
                << caso << ": column " << c << ", row " << r;
            ++controllate;
        }
    }
    EXPECT_GT(controllate, 4) << caso;
}

struct Elenco {
    QStringList titoli;
    QStringList voci;
};

}  // namespace

// The cadastral register and the F24 payer list, at a small and a large font: their headings
// stay over their columns.
TEST(IntestazioneColonne, HeadingsStandOverTheirColumnsAtAnyFontSize) {
    const Elenco registro{
        {"Comune", "Ubicazione/Descrizione", "Rendita catastale", "Reddito dominicale"},
        {"ROMA        ;Via Roma 1               ;1.234,56;    ---",
         "SAN GIOVANNI;Campo grande al fiume    ;    ---;12,30",
         "ASTI        ;Box                      ;99.999,99;    ---"}};
    const Elenco pagatori{
        {"Nominativo", "", "Nato il", "Codice fiscale"},
        {"ROSSI MARIO;;01/02/1980;RSSMRA80B01H501U", "ACME SPA ;;  /  /    ;01234567890",
         "WWW WWW;;31/12/1999;WWWWWW99W99W999W"}};
    for (const int corpo : {7, 16}) {
        for (const Elenco* elenco : {&registro, &pagatori}) {
            QWidget finestra;
            QFont carattere = finestra.font();
            carattere.setPointSize(corpo);
            finestra.setFont(carattere);
            auto* lista = new QListWidget(&finestra);
            auto* intestazione = new IntestazioneColonne(elenco->titoli, lista, &finestra);
            auto* colonna = new QVBoxLayout(&finestra);
            colonna->setSpacing(0);
            colonna->addWidget(intestazione);
            colonna->addWidget(lista);
            int id = 0;
            for (const QString& testo : elenco->voci) {
                auto* voce = new QListWidgetItem(testo, lista);
                voce->setData(Qt::UserRole, id++);
            }
            ASSERT_TRUE(clsListBox().FormatListBoxListItemsAsColumns(lista));
            // The items keep the formatter's texts and their ids.
            EXPECT_FALSE(lista->item(0)->text().contains(QLatin1Char(';')));
            EXPECT_EQ(lista->item(2)->data(Qt::UserRole).toInt(), 2);
            finestra.resize(1400, 300);
            finestra.show();
            QApplication::processEvents();
            const std::string caso =
                elenco->titoli.front().toStdString() + " " + std::to_string(corpo) + " pt";
            VerificaAllineamento(finestra, *lista, caso.c_str());
        }
    }
}
