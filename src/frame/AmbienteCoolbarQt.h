#pragma once

#include "frame/clsCoolbar.h"

class QTimer;
class QWidget;

// The tool bar's host services on Qt: the palette's button colours, the pointer, the tip timer
// and the tip window.
class AmbienteCoolbarQt : public AmbienteCoolbar {
  public:
    AmbienteCoolbarQt(QWidget* barra, QTimer* timer) : barra_(barra), timer_(timer) {}

    ColoriCoolbar ColoriDiSistema() override;
    PuntoCoolbar PuntatoreSchermo() override;
    PuntoCoolbar PuntatoreSullaBarra() override;
    void AvviaTimer(int millisecondi) override;
    void FermaTimer() override;
    void TestoSuggerimento(const std::string& testo, int x, int y) override;

  private:
    QWidget* barra_;
    QTimer* timer_;
};
