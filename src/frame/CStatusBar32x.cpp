/*
 * Draws a two-pane status strip as a child widget of a given parent. The wrapper class writes text
 * and icons into ControlloStato's pane records and asks for the pane's rectangle to be repainted.
 * paintEvent then draws each pane from its record. After SetStatBarText a pane shows its text in
 * the palette's button text colour. After DrawTextPic it shows the text in a fixed 12-pixel font,
 * shortened in the middle, with its icon. Icons set before Create are copied in when the control
 * is made.
 */
#include "frame/CStatusBar32x.h"

#include "frame/ImmaginiProgramma.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {
// Strip height; pane 0 ends at x 199, and pane 1 runs from x 202 to the right edge.
constexpr int kAltezza = 25;
constexpr int kFinePannello0 = 200;
}  // namespace

// The control itself: it keeps what each pane last showed and paints it again on demand.
class ControlloStato : public QWidget {
  public:
    struct Pannello {
        bool disegnato = true;  // painted by the program
        QString testo;
        QPixmap icona;
        bool dipinto = false;  // the program has painted it at least once
    };

    explicit ControlloStato(QWidget* genitore) : QWidget(genitore) {
        setObjectName(QStringLiteral("StatBarControllo"));
        setGeometry(0, 0, genitore->width(), kAltezza);
        // Watching the parent lets the strip follow the parent's width on a resize.
        genitore->installEventFilter(this);
    }

    QRect Rettangolo(int pannello) const {
        if (pannello == 0) return QRect(QPoint(0, 2), QPoint(kFinePannello0 - 1, kAltezza - 1));
        if (pannello == 1)
            return QRect(QPoint(kFinePannello0 + 2, 2), QPoint(width() - 1, kAltezza - 1));
        // Any other pane number gives an empty rectangle, which the callers treat as no such pane.
        return {};
    }

    std::array<Pannello, 2> pannelli;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto == parent() && evento->type() == QEvent::Resize) {
            resize(parentWidget()->width(), kAltezza);
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette tavolozza = QApplication::palette();
        const QColor faccia = tavolozza.color(QPalette::Button);
        p.fillRect(rect(), faccia);
        for (int i = 0; i < 2; ++i) {
            const QRect r = Rettangolo(i);
            if (r.width() <= 0) continue;
            // Sunken frame, as the system draws it.
            p.setPen(tavolozza.color(QPalette::Dark));
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(tavolozza.color(QPalette::Light));
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
            const Pannello& pannello = pannelli[static_cast<std::size_t>(i)];
            // disegnato false means plain text set through SetStatBarText; a program-painted pane
            // shows nothing until DrawTextPic has run once.
            if (!pannello.disegnato) {
                p.setPen(tavolozza.color(QPalette::ButtonText));
                p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           pannello.testo);
            } else if (pannello.dipinto) {
                DisegnaContenuto(p, r, pannello, faccia);
            }
        }
    }

  private:
    void DisegnaContenuto(QPainter& p, const QRect& r, const Pannello& pannello,
                          const QColor& faccia) {
        p.fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.right() - 2, r.bottom() - 2)),
                   faccia);
        QFont carattere = QApplication::font();
        carattere.setPixelSize(12);
        carattere.setWeight(QFont::Medium);
        carattere.setItalic(false);
        carattere.setUnderline(false);
        carattere.setStrikeOut(false);
        p.setFont(carattere);
        p.setPen(Qt::black);
        const QRect area = r.adjusted(0, 0, -2, 0);
        const QString testo =
            QFontMetrics(carattere).elidedText(pannello.testo, Qt::ElideMiddle, area.width());
        p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, testo);
        // The icon is drawn 3 pixels in from the left after the text, so it sits on top of the
        // text.
        if (!pannello.icona.isNull()) p.drawPixmap(r.left() + 3, 4, pannello.icona);
    }
};

CStatusBar32x::~CStatusBar32x() = default;

QWidget* CStatusBar32x::GetStatBarHwnd() const {
    return controllo_;
}

void CStatusBar32x::Create() {
    if (!genitore_) return;
    // The parent must be set; without it Create leaves the bar unmade, and every later call
    // returns early.
    controllo_ = new ControlloStato(genitore_);
    for (int i = 0; i < 2; ++i)
        controllo_->pannelli[static_cast<std::size_t>(i)].icona =
            icone_[static_cast<std::size_t>(i)];
    controllo_->show();
}

void CStatusBar32x::SetIcon(int Pane, int IconNum) {
    if (Pane < 0 || Pane > 2) return;
    icone_[static_cast<std::size_t>(Pane)] = ImmaginiProgramma::IconaStato(IconNum);
    // Once the control exists, its pane record gets the icon too, and it shows at the next
    // repaint.
    if (controllo_ && Pane < 2)
        controllo_->pannelli[static_cast<std::size_t>(Pane)].icona =
            icone_[static_cast<std::size_t>(Pane)];
}

void CStatusBar32x::UpdateStatBar(int Pane) {
    if (!controllo_) return;
    const QRect r = controllo_->Rettangolo(Pane);
    if (r.width() > 0) controllo_->update(r);
}

void CStatusBar32x::DrawTextPic(int Pane, const QString& strText, int) {
    // Only panes 0 and 1 have a non-empty rectangle, so any other number is ignored.
    if (!controllo_ || controllo_->Rettangolo(Pane).width() <= 0) return;
    ControlloStato::Pannello& pannello = controllo_->pannelli[static_cast<std::size_t>(Pane)];
    pannello.disegnato = true;
    pannello.dipinto = true;
    pannello.testo = strText;
    pannello.icona = icone_[static_cast<std::size_t>(Pane)];
    // Only the pane's own area is scheduled for repaint.
    controllo_->update(controllo_->Rettangolo(Pane));
}

void CStatusBar32x::DestroyStatBar() {
    // Deleting the widget also removes its event filter from the parent.
    delete controllo_.data();
}

void CStatusBar32x::Resize() {
    if (!controllo_ || !genitore_) return;
    // Places the strip a fixed distance above the parent's bottom edge, 10 pixels narrower than
    // the parent.
    controllo_->setGeometry(1, genitore_->height() - 72, genitore_->width() - 10, kAltezza);
    controllo_->update();
}

void CStatusBar32x::SetStatBarText(int PaneNumber, const QString& StringToAdd) {
    if (!controllo_ || controllo_->Rettangolo(PaneNumber).width() <= 0) return;
    ControlloStato::Pannello& pannello = controllo_->pannelli[static_cast<std::size_t>(PaneNumber)];
    pannello.disegnato = false;
    pannello.testo = StringToAdd;
    // repaint draws at once, unlike update in DrawTextPic, so the new text is visible before the
    // call returns.
    controllo_->repaint();
}

QString CStatusBar32x::TestoPannello(int Pane) const {
    if (!controllo_ || Pane < 0 || Pane > 1) return {};
    return controllo_->pannelli[static_cast<std::size_t>(Pane)].testo;
}

bool CStatusBar32x::IconaPannello(int Pane) const {
    if (!controllo_ || Pane < 0 || Pane > 1) return false;
    // True when the pane holds an icon, whether or not it has been drawn yet.
    return !controllo_->pannelli[static_cast<std::size_t>(Pane)].icona.isNull();
}
