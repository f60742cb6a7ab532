/*
 * Answers the tool bar's requests through Qt. Colours come from the bar widget's active palette,
 * and pointer positions from the global cursor, either in screen coordinates or mapped into the
 * bar. The tip delay runs on the timer handed in, and the tip text goes to the shared tip window.
 */
#include "frame/AmbienteCoolbarQt.h"

#include "frame/frmToolTip.h"

#include <QCursor>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {
ColoreRgb Rgb(const QColor& c) {
    return ::Rgb(c.red(), c.green(), c.blue());
}
}  // namespace

ColoriCoolbar AmbienteCoolbarQt::ColoriDiSistema() {
    const QPalette tavolozza = barra_->palette();
    ColoriCoolbar colori;
    colori.luce = Rgb(tavolozza.color(QPalette::Active, QPalette::Light));
    colori.ombra = Rgb(tavolozza.color(QPalette::Active, QPalette::Dark));
    colori.faccia = Rgb(tavolozza.color(QPalette::Active, QPalette::Button));
    colori.testo = Rgb(tavolozza.color(QPalette::Active, QPalette::ButtonText));
    return colori;
}

PuntoCoolbar AmbienteCoolbarQt::PuntatoreSchermo() {
    const QPoint p = QCursor::pos();
    return {static_cast<double>(p.x()), static_cast<double>(p.y())};
}

PuntoCoolbar AmbienteCoolbarQt::PuntatoreSullaBarra() {
    // Converts the global cursor position into the bar's own coordinates, where (0,0) is the bar's
    // top-left corner.
    const QPoint p = barra_->mapFromGlobal(QCursor::pos());
    return {static_cast<double>(p.x()), static_cast<double>(p.y())};
}

void AmbienteCoolbarQt::AvviaTimer(int millisecondi) {
    timer_->start(millisecondi);
}

void AmbienteCoolbarQt::FermaTimer() {
    timer_->stop();
}

void AmbienteCoolbarQt::TestoSuggerimento(const std::string& testo, int x, int y) {
    frmToolTip::CambiaDidascalia(QString::fromStdString(testo), QPoint(x, y));
}
