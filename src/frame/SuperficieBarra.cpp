/*
 * Implements the toolbar's drawing surface. Every drawing call paints into the kept RGB image, and
 * paintEvent only copies that image over the background color. AdattaImmagine resizes the image on
 * construction, on ImpostaAltezza and on every resize, keeping the old pixels at the top left.
 * Qt's mouse and key events become the bar's signals, with buttons and modifiers packed into small
 * bit masks. Prepara sets the colors; anything drawn before it uses the default gray background.
 */
#include "frame/SuperficieBarra.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QColor Colore(ColoreRgb c) {
    // Setting the alpha byte makes the color opaque whatever the value's high byte held.
    return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000u);
}

// Each Qt button maps to one bit; with left and middle held, 1 | 4 gives 5.
int Tasti(Qt::MouseButtons tasti) {
    int valore = 0;
    if (tasti & Qt::LeftButton) valore |= 1;
    if (tasti & Qt::RightButton) valore |= 2;
    if (tasti & Qt::MiddleButton) valore |= 4;
    return valore;
}

int Maiuscole(Qt::KeyboardModifiers modificatori) {
    int valore = 0;
    if (modificatori & Qt::ShiftModifier) valore |= 1;
    if (modificatori & Qt::ControlModifier) valore |= 2;
    if (modificatori & Qt::AltModifier) valore |= 4;
    return valore;
}

}  // namespace

SuperficieBarra::SuperficieBarra(QWidget* genitore) : QWidget(genitore) {
    setObjectName(QStringLiteral("picCoolBar"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent fills the whole rectangle, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    AdattaImmagine();
}

void SuperficieBarra::ImpostaAltezza(int altezza) {
    setFixedHeight(altezza);
    // The explicit resize makes the new height current before AdattaImmagine reads it.
    resize(width(), altezza);
    AdattaImmagine();
}

void SuperficieBarra::Prepara(ColoreRgb primoPiano, ColoreRgb sfondo) {
    QFont carattere = font();
    carattere.setBold(false);
    setFont(carattere);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, Colore(primoPiano));
    tavolozza.setColor(QPalette::Window, Colore(sfondo));
    setPalette(tavolozza);
    // The background is kept apart from the palette because new image areas and the paint
    // background use sfondo_. Pixels already drawn keep their old color.
    sfondo_ = Colore(sfondo);
}

MisuraTesto SuperficieBarra::Misura(const std::string& testo) const {
    const QFontMetrics metriche(font());
    return {static_cast<double>(metriche.horizontalAdvance(QString::fromStdString(testo))),
            static_cast<double>(metriche.height())};
}

// Grows the kept drawing with the surface; what was drawn stays where it was.
void SuperficieBarra::AdattaImmagine() {
    // The size is at least 1x1, so the image is never null, even for a widget of zero size.
    const QSize necessaria(std::max(width(), 1), std::max(height(), 1));
    if (immagine_.size() == necessaria) return;
    QImage nuova(necessaria, QImage::Format_RGB32);
    nuova.fill(sfondo_);
    if (!immagine_.isNull()) {
        QPainter p(&nuova);
        p.drawImage(0, 0, immagine_);
    }
    immagine_ = std::move(nuova);
}

void SuperficieBarra::Riempi(int x1, int y1, int x2, int y2, ColoreRgb colore) {
    const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2), std::max(y1, y2)))
                           .intersected(immagine_.rect());
    if (area.isEmpty()) return;
    QPainter p(&immagine_);
    p.fillRect(area, Colore(colore));
}

void SuperficieBarra::CopiaCella(const ImmagineRgb& striscia, int sx, int sy, int larghezza,
                                 int altezza, int dx, int dy) {
    // Cell pixels that fall outside the strip keep the background color instead of showing what
    // was under them.
    QImage cella(std::max(larghezza, 1), std::max(altezza, 1), QImage::Format_RGB32);
    cella.fill(sfondo_);
    for (int y = 0; y < altezza; ++y) {
        auto* riga = reinterpret_cast<QRgb*>(cella.scanLine(y));
        for (int x = 0; x < larghezza; ++x) {
            if (striscia.Contiene(sx + x, sy + y))
                riga[x] = striscia.At(sx + x, sy + y) | 0xFF000000u;
        }
    }
    QPainter p(&immagine_);
    p.drawImage(dx, dy, cella);
}

void SuperficieBarra::Testo(const std::string& testo, int x, int y, ColoreRgb colore) {
    QPainter p(&immagine_);
    p.setFont(font());
    p.setPen(Colore(colore));
    const QFontMetrics metriche(font());
    // y is the top of the text; adding the ascent moves it to the baseline that drawText expects.
    p.drawText(x, y + metriche.ascent(), QString::fromStdString(testo));
}

void SuperficieBarra::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Any area beyond the image, before AdattaImmagine catches up, shows the background.
    p.fillRect(rect(), sfondo_);
    p.drawImage(0, 0, immagine_);
}

void SuperficieBarra::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AdattaImmagine();
    // The signal is emitted after the image has its new size, so the host can redraw into it at
    // once.
    emit Ridimensionata();
}

void SuperficieBarra::mousePressEvent(QMouseEvent* evento) {
    // Press and release report only the button that changed, while moves report every button held.
    emit MouseDown(Tasti(evento->button()), Maiuscole(evento->modifiers()), evento->position().x(),
                   evento->position().y());
}

void SuperficieBarra::mouseMoveEvent(QMouseEvent* evento) {
    emit MouseMove(Tasti(evento->buttons()), Maiuscole(evento->modifiers()), evento->position().x(),
                   evento->position().y());
}

void SuperficieBarra::mouseReleaseEvent(QMouseEvent* evento) {
    emit MouseUp(Tasti(evento->button()), Maiuscole(evento->modifiers()), evento->position().x(),
                 evento->position().y());
}

// The pointer left the bar: the bar sees one move outside it, as it would holding the pointer.
void SuperficieBarra::leaveEvent(QEvent* evento) {
    QWidget::leaveEvent(evento);
    QPointF dove = mapFromGlobal(QCursor::pos());
    // A cursor still inside the rectangle is reported as (-1,-1), so the host always sees a
    // position outside the bar.
    if (rect().contains(dove.toPoint())) dove = QPointF(-1, -1);
    emit MouseMove(0, 0, dove.x(), dove.y());
}

void SuperficieBarra::keyPressEvent(QKeyEvent* evento) {
    // The signal carries no key; the event still goes on to QWidget.
    emit KeyDown();
    QWidget::keyPressEvent(evento);
}

void SuperficieBarra::keyReleaseEvent(QKeyEvent* evento) {
    emit KeyUp();
    QWidget::keyReleaseEvent(evento);
}
