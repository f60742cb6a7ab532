#pragma once

#include "frame/clsCoolbar.h"

#include <QImage>
#include <QWidget>

// The tool bar's drawing surface ("picCoolBar"): keeps what is drawn in an image of its own, so
// the window system repaints it without the bar, and hands its pointer, key and resize events
// to the host with the values the bar expects (buttons 1 left, 2 right, 4 middle; shift 1,
// control 2, alt 4; positions in pixels of the surface).
class SuperficieBarra : public QWidget, public SuperficieCoolbar {
    Q_OBJECT
  public:
    explicit SuperficieBarra(QWidget* genitore = nullptr);

    int Larghezza() const override { return width(); }
    int Altezza() const override { return height(); }
    void ImpostaAltezza(int altezza) override;
    void Prepara(ColoreRgb primoPiano, ColoreRgb sfondo) override;
    MisuraTesto Misura(const std::string& testo) const override;
    void Riempi(int x1, int y1, int x2, int y2, ColoreRgb colore) override;
    void CopiaCella(const ImmagineRgb& striscia, int sx, int sy, int larghezza, int altezza, int dx,
                    int dy) override;
    void Testo(const std::string& testo, int x, int y, ColoreRgb colore) override;
    void Aggiorna() override { update(); }

    const QImage& Immagine() const { return immagine_; }

  signals:
    void MouseDown(int Button, int Shift, double x, double y);
    void MouseMove(int Button, int Shift, double x, double y);
    void MouseUp(int Button, int Shift, double x, double y);
    void KeyDown();
    void KeyUp();
    void Ridimensionata();

  protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

  private:
    void AdattaImmagine();

    QImage immagine_;
    QColor sfondo_{192, 192, 192};
};
