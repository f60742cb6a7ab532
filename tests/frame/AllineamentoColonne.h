#pragma once

#include "frame/IntestazioneColonne.h"
#include "frame/clsListBox.h"

#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

// Checks, on the picture of a window, that the headings of a list stand over its cells.

// Where the ink of a text starts (or, from the right, ends) within columns [x0, x1) and rows
// [y0, y1) of a picture; -1 when there is none. Ink is any pixel clearly darker than the
// backgrounds.
inline int Inchiostro(const QImage& img, int x0, int x1, int y0, int y1, bool daDestra) {
    for (int i = 0; i < x1 - x0; ++i) {
        const int x = daDestra ? x1 - 1 - i : x0 + i;
        for (int y = y0; y < y1; ++y)
            if (qGray(img.pixel(x, y)) < 170) return x;
    }
    return -1;
}

// Each heading stands over its column: a text column's cells start where its heading starts, a
// number column's cells end where its heading ends, as the two are drawn.
inline void VerificaAllineamento(QWidget& finestra, QListWidget& lista, const char* caso) {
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
