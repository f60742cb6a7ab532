#include "app/Splash.h"

#include "app/InformazioniProgramma.h"
#include "frame/ElementiFinestra.h"
#include "frame/ImmaginiProgramma.h"
#include "frame/Versione.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {
constexpr int kLarghezza = 363;
constexpr int kAltezza = 170;
}  // namespace

Splash::Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    // Closing the window deletes it, so no pointer to it may be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kLarghezza, kAltezza);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    // The labels paint no background of their own, so the picture drawn by paintEvent shows behind
    // the text.
    Label4->setAttribute(Qt::WA_TranslucentBackground);
    QPalette nero = Label4->palette();
    nero.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(nero);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->setAttribute(Qt::WA_TranslucentBackground);
    Label5->setPalette(nero);

    // Load.
    Label4->setText(QStringLiteral("Versione ") + QLatin1String(Versione::Completa));
    Label5->setText(QString::fromUtf8(InformazioniProgramma::Copyright));
    const int altezza = Label4->sizeHint().height();
    // Label4 gets 8 pixels beyond its hint; Label5 starts 12 pixels past that width and ends 8
    // before the right edge (20 = 12 + 8). For example, a hint of 100 gives Label4 a width of 108,
    // and Label5 x 120 and width 235, ending at 355.
    const int larghezza4 = Label4->sizeHint().width() + 8;
    // Both labels share one height and sit 5 pixels above the bottom edge.
    Label4->setGeometry(6, kAltezza - altezza - 5, larghezza4, altezza);
    Label5->setGeometry(larghezza4 + 12, kAltezza - altezza - 5, kLarghezza - larghezza4 - 20,
                        altezza);

    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        // The fixed size is already set, so this rectangle has the final size to centre.
        QRect area = geometry();
        area.moveCenter(schermo->geometry().center());
        move(area.topLeft());
    }
}

void Splash::MostraDisegnato() {
    Modulo1::MostraDisegnata(*this);
}

void Splash::InPrimoPiano(bool sopra) {
    Qt::WindowFlags flag = windowFlags();
    flag.setFlag(Qt::WindowStaysOnTopHint, sopra);
    QWindow* finestra = windowHandle();
    // Before the first show there is no native window, so the flag is stored on the widget and
    // takes effect when the window is created.
    if (!finestra) {
        setWindowFlags(flag);
        return;
    }
    // Told to the window system directly: QWidget::setWindowFlags would hide the window and show
    // it again unpainted, just before a pause that paints nothing.
    overrideWindowFlags(flag);
    finestra->setFlags(flag);
    // Pushes the request to the window system at once, before the caller goes on.
    QGuiApplication::sync();
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, ImmaginiProgramma::ImmagineSplash());
    p.setPen(QColor(64, 64, 64));
    // The 1-pixel pen makes drawRect cover one pixel more than its size, so the minus one keeps
    // the frame inside the window.
    p.drawRect(0, 0, width() - 1, height() - 1);
}
