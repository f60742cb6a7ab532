/*
 * CambiaDidascalia keeps one tip window in g_corrente. It creates the window for the first caption
 * and reuses it afterwards, sizes it to its label, places it through PosizioneSuggerimento and
 * shows it. A blank caption closes it. The window deletes itself on close, and the QPointer then
 * reads null, so the next caption builds a new one.
 */
#include "frame/frmToolTip.h"

#include "frame/PosizioneSuggerimento.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<frmToolTip> g_corrente;
}

frmToolTip::frmToolTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("frmToolTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, QColor(255, 255, 224));
    setPalette(tavolozza);

    lblToolTip = new QLabel(this);
    lblToolTip->setObjectName(QStringLiteral("lblToolTip"));
    lblToolTip->setAttribute(Qt::WA_TranslucentBackground);
    lblToolTip->setTextFormat(Qt::PlainText);
    // The label sits one pixel in, and the window is four pixels larger than the label, which
    // leaves room for the border that paintEvent draws.
    lblToolTip->move(1, 1);
}

void frmToolTip::CambiaDidascalia(const QString& testo, QPoint posizione) {
    if (testo.trimmed().isEmpty()) {
        if (g_corrente) {
            g_corrente->hide();
            g_corrente->close();
            g_corrente = nullptr;
        }
        return;
    }
    if (!g_corrente) g_corrente = new frmToolTip();
    frmToolTip* finestra = g_corrente;
    finestra->lblToolTip->setText(testo);
    finestra->lblToolTip->adjustSize();
    const QSize dimensione = finestra->lblToolTip->size() + QSize(4, 4);
    finestra->resize(dimensione);

    QScreen* schermo = QGuiApplication::screenAt(posizione);
    if (!schermo) schermo = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024 by 768 area still gives the placement its bounds.
    const QRect area = schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
    const PosizioneFinestra dove =
        PosizioneSuggerimento(posizione.x(), posizione.y(), dimensione.width(), dimensione.height(),
                              {area.x(), area.y(), area.width(), area.height()});
    finestra->move(dove.x, dove.y);
    finestra->show();
    finestra->update();
}

void frmToolTip::paintEvent(QPaintEvent* evento) {
    QWidget::paintEvent(evento);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // The minus one keeps the outline on the last pixel row and column, where a one-pixel pen
    // would otherwise draw one pixel beyond the widget.
    p.drawRect(0, 0, width() - 1, height() - 1);
}
