#include "frame/ElementiFinestra.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWindow>

namespace Modulo1 {

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo) {
    auto* b = new QPushButton(testo, genitore);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

CursoreAttesa::CursoreAttesa() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursoreAttesa::~CursoreAttesa() {
    QApplication::restoreOverrideCursor();
}

void NessunaRigaCorrente(QAbstractItemView& lista) {
    lista.setCurrentIndex(QModelIndex());
    lista.clearSelection();
}

int LarghezzaPerIlTitolo(const QWidget& finestra) {
    // Qt measures a title in the plain font with little room to spare; a window manager draws it
    // bold between the icon and three buttons, and cuts it ("Fis... ma") when the text is short.
    // One more button's width leaves room for the frame and the gaps.
    QFont carattere = QApplication::font("QMdiSubWindowTitleBar");
    carattere.setBold(true);
    const int pulsante =
        finestra.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &finestra);
    const int larghezza =
        QFontMetrics(carattere).horizontalAdvance(finestra.windowTitle()) + 5 * pulsante;
    if (const QScreen* schermo = finestra.screen())
        return qMin(larghezza, schermo->availableGeometry().width());
    return larghezza;
}

void MostraDisegnata(QWidget& finestra) {
    // The events handled here may close the window and delete it.
    const QPointer<QWidget> vista(&finestra);
    finestra.show();
    // A window manager maps a new window only after a round trip: wait for it, within reason.
    QElapsedTimer attesa;
    attesa.start();
    while (vista && vista->isVisible() &&
           !(vista->windowHandle() && vista->windowHandle()->isExposed()) &&
           attesa.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
    if (!vista || !vista->isVisible()) return;
    vista->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();
}

}  // namespace Modulo1
