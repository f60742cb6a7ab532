// The real message boxes, as a window manager frames them.
#include "frame/InterazioneQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

// A window manager draws the title bold between the window's icon and its three buttons; a box
// narrower than that shows its title cut ("Fis... ma").
TEST(InterazioneQt, LaLarghezzaDelMessaggioContieneIlTitolo) {
    struct Caso {
        QString titolo;
        QString testo;
    };
    const Caso casi[] = {
        {QStringLiteral("Fiscorama"), QStringLiteral("Dati archiviati!")},
        {QStringLiteral("Fiscorama 6.5.0"), QStringLiteral("Fatto.")},
        {QStringLiteral("Errore durante il caricamento dell'applicazione"),
         QStringLiteral("Risorsa non trovata - 326")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.titolo.toStdString());
        int larghezza = 0;
        int serve = 0;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
            carattere.setBold(true);
            const int pulsante = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            serve = QFontMetrics(carattere).horizontalAdvance(caso.titolo) + 4 * pulsante;
            larghezza = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        InterazioneQt().Messaggio(caso.testo, caso.titolo, Icona::Informazione, Pulsanti::Ok);
        EXPECT_GE(larghezza, serve);
        EXPECT_GT(serve, 0);
    }
}
