#pragma once

#include "frame/ImmagineRgb.h"

#include <string>
#include <vector>

// The four colours the bar is drawn with.
struct ColoriCoolbar {
    ColoreRgb luce = Rgb(255, 255, 255);    // highlight
    ColoreRgb ombra = Rgb(128, 128, 128);   // shadow
    ColoreRgb faccia = Rgb(192, 192, 192);  // face
    ColoreRgb testo = Rgb(0, 0, 0);         // text
    bool operator==(const ColoriCoolbar&) const = default;
};

struct PuntoCoolbar {
    double x = 0;
    double y = 0;
};

struct MisuraTesto {
    double larghezza = 0;
    double altezza = 0;
};

// The surface the bar draws on. Coordinates are pixels from its top-left corner; every box is
// inclusive of both corners and may reach past the surface, which clips it.
class SuperficieCoolbar {
  public:
    virtual ~SuperficieCoolbar() = default;
    virtual int Larghezza() const = 0;
    virtual int Altezza() const = 0;
    virtual void ImpostaAltezza(int altezza) = 0;
    // No border, keeps its drawing, caption font not bold.
    virtual void Prepara(ColoreRgb primoPiano, ColoreRgb sfondo) = 0;
    virtual MisuraTesto Misura(const std::string& testo) const = 0;
    virtual void Riempi(int x1, int y1, int x2, int y2, ColoreRgb colore) = 0;
    virtual void CopiaCella(const ImmagineRgb& striscia, int sx, int sy, int larghezza, int altezza,
                            int dx, int dy) = 0;
    // Text with a transparent background, top-left corner at (x, y).
    virtual void Testo(const std::string& testo, int x, int y, ColoreRgb colore) = 0;
    // A drawing pass is over: show it.
    virtual void Aggiorna() = 0;
};

// What the bar needs of its host window: system colours, the pointer, the tip timer and the
// tip window.
class AmbienteCoolbar {
  public:
    virtual ~AmbienteCoolbar() = default;
    virtual ColoriCoolbar ColoriDiSistema() = 0;
    // The pointer on the screen, in pixels.
    virtual PuntoCoolbar PuntatoreSchermo() = 0;
    // The pointer in pixels of the bar surface.
    virtual PuntoCoolbar PuntatoreSullaBarra() = 0;
    // Starts the tip timer, or restarts its countdown when it runs.
    virtual void AvviaTimer(int millisecondi) = 0;
    virtual void FermaTimer() = 0;
    // New caption of the tip window, placed with its top-left corner at (x, y) on the screen
    // before it is kept inside the screen; an empty or blank caption removes the window.
    virtual void TestoSuggerimento(const std::string& testo, int x, int y) = 0;
};

// The self-drawn tool bar: big buttons with a picture and a caption, a grip, separators, four
// button states and delayed tips. It never runs a command: the host forwards the surface's
// events and acts on the number MouseUpEvent returns.
class clsCoolbar {
  public:
    clsCoolbar() = default;
    clsCoolbar(const clsCoolbar&) = delete;
    clsCoolbar& operator=(const clsCoolbar&) = delete;

    std::string Version() const { return "1.0"; }

    void UseSystemColours(bool bUseSystemColours);
    bool UseSystemColours() const { return usaColoriSistema_; }
    void ShowHandle(bool bShowHandle);
    bool ShowHandle() const { return mostraManiglia_; }

    void TimerEvent();
    void ResizeEvent();
    int MouseUpEvent(int Button, int Shift, double x, double y);
    int ClickEvent();
    void KeyDownEvent();
    void KeyUpEvent();
    int MouseMoveEvent(int Button, int Shift, double x, double y);
    int MouseDownEvent(int Button, int Shift, double x, double y);

    // Binds the bar to its host, its surface and the master strip of pictures (three rows of
    // one cell per button: normal, under the pointer, disabled). Comes before any other call.
    void Create(AmbienteCoolbar& Frm, SuperficieCoolbar& pic, const ImmagineRgb& picMaster);
    void Refresh();
    void AddButton(const std::string& sCaption, const std::string& sToolTipText);
    void AddBar(int iButtonToPrecede);
    void ShowText(bool fShow);
    bool ShowText() const { return mostraTesto_; }
    void SeparatorStyle(int iStyle);
    int SeparatorStyle() const { return stileSeparatori_; }
    void EnableButton(int iButtonNo, bool bEnabled);
    void BarStyle(int iStyle);
    int BarStyle() const { return stileBarra_; }
    void ShowToolTips(bool fShowTips);
    bool ShowToolTips() const { return mostraSuggerimenti_; }
    void RaisedOffset(int iXOffset, int iYOffset);
    void LoweredOffset(int iXOffset, int iYOffset);
    void SetBitmapSize(int iWidth, int iHeight);
    void SetBigButtonSize(int iWidth, int iHeight);
    void SetSmallButtonSize(int iWidth, int iHeight);

    // Read-only views of the state, for the host and the tests.
    int NumeroPulsanti() const { return static_cast<int>(didascalie_.size()) - 1; }
    bool PulsanteAbilitato(int i) const;
    int SinistraPulsante(int i) const;
    std::string Didascalia(int i) const;
    std::string Suggerimento(int i) const;
    int LarghezzaPulsante() const { return mostraTesto_ ? grandeL_ : piccoloL_; }
    int AltezzaPulsante() const { return mostraTesto_ ? grandeA_ : piccoloA_; }
    int AltezzaBarra() const { return altezzaBarra_; }
    int MargineSuperiore() const { return margineSup_; }
    // Tip of the button under the pointer at the last redraw; empty when none.
    const std::string& TestoSuggerimentoCorrente() const { return testoSuggerimento_; }
    bool SuggerimentoMostrato() const { return suggerimentoMostrato_; }
    const ColoriCoolbar& Colori() const { return colori_; }
    const ImmagineRgb& StrisciaDiLavoro() const { return strisciaLavoro_; }
    // Left edge of the separator lines drawn before button k.
    int XSeparatore(int k) const;

  private:
    void CalcButtonPositions();
    int DrawBar(int tasto, double x, double y);
    static void TransparentBlit(ImmagineRgb& destinazione, const ImmagineRgb& sorgente, int x,
                                int y, ColoreRgb chiave);
    void MapSystemColours();
    void DisplayToolTip();
    void HideToolTip();

    void Contorno(int x1, int y1, int x2, int y2, ColoreRgb colore);
    void LineaAperta(int x1, int y1, int x2, int y2, ColoreRgb colore);
    void DisegnaSfondo();
    void DisegnaPulsante(int i, int hot, int tasto);
    void DisegnaSeparatori();
    void DisegnaRilievo(int hot, int tasto);

    // Entry 0 of the lists stands for "no button": empty, disabled, left edge 0.
    std::vector<std::string> didascalie_{""};
    std::vector<std::string> suggerimenti_{""};
    std::vector<bool> abilitati_{false};
    std::vector<int> sinistre_{0};
    std::vector<int> separatori_;

    bool mostraTesto_ = false;
    bool mostraManiglia_ = true;
    int stileBarra_ = 1;
    int stileSeparatori_ = 0;
    bool usaColoriSistema_ = true;
    bool mostraSuggerimenti_ = true;
    int grandeL_ = 60, grandeA_ = 40;
    int piccoloL_ = 28, piccoloA_ = 28;
    int cellaL_ = 20, cellaA_ = 20;
    int margineSin_ = 6;
    int margineSup_ = 4;
    int larghezzaManiglia_ = 6;
    int spazioSeparatore_ = 6;
    int offsetImmagine_ = 4;
    int spazioDidascalia_ = 2;
    int rialzatoX_ = 0, rialzatoY_ = 0;
    int abbassatoX_ = 1, abbassatoY_ = 1;
    int fattoreRitardo_ = 1;
    int suggerimentoDx_ = 0, suggerimentoDy_ = 20;
    ColoriCoolbar colori_;
    ColoreRgb coloreSfondo_ = Rgb(192, 192, 192);
    int altezzaBarra_ = 0;
    int hotRicordato_ = 0;
    int tastoRicordato_ = 0;
    double ultimoX_ = 0, ultimoY_ = 0;
    bool creato_ = false;
    std::string testoSuggerimento_;
    bool suggerimentoMostrato_ = false;

    AmbienteCoolbar* ospite_ = nullptr;
    SuperficieCoolbar* superficie_ = nullptr;
    ImmagineRgb strisciaMaestra_;
    ImmagineRgb strisciaLavoro_;
    ImmagineRgb appunti_;
};
