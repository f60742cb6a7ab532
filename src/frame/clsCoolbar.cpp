/*
 * Implements the self-drawn tool bar. Buttons live in parallel lists indexed from 1, and
 * CalcButtonPositions recomputes their left edges whenever buttons, separators, the grip or the
 * caption mode change. Every drawing goes through DrawBar: a zero key at (0,0) repaints the whole
 * bar, while the mouse events repaint only when the button under the pointer or the key differs
 * from the last such call, and return the number of the enabled button under the pointer.
 * MapSystemColours rebuilds the working picture strip from the master in the current colours. Each
 * pointer move restarts the host's timer, and TimerEvent shows the tip that the last redraw
 * picked. Until Create binds the host and surface, drawing returns early and AddButton measures no
 * caption.
 */
#include "frame/clsCoolbar.h"

#include <algorithm>
#include <cmath>

namespace {

// A value taken whole: the nearest whole number, a half going to the even neighbour.
int Intero(double valore) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(valore));
}

// Only the space character is trimmed, not tabs: "  Salva " gives "Salva", and an empty or
// all-space text gives an empty string.
std::string SenzaSpaziEsterni(const std::string& testo) {
    const auto inizio = testo.find_first_not_of(' ');
    if (inizio == std::string::npos) return {};
    const auto fine = testo.find_last_not_of(' ');
    return testo.substr(inizio, fine - inizio + 1);
}

// These match the default face, shadow and highlight of ColoriCoolbar; MapSystemColours replaces
// them in the master strip.
constexpr ColoreRgb kGrigioChiaro = Rgb(192, 192, 192);
constexpr ColoreRgb kGrigioScuro = Rgb(128, 128, 128);
constexpr ColoreRgb kBianco = Rgb(255, 255, 255);

}  // namespace

// Numbers 1 to NumeroPulsanti index the lists directly because entry 0 is the "no button" slot;
// any other number gives false here, and 0 or an empty string in the next three readers.
bool clsCoolbar::PulsanteAbilitato(int i) const {
    return i >= 1 && i <= NumeroPulsanti() && abilitati_[static_cast<std::size_t>(i)];
}

int clsCoolbar::SinistraPulsante(int i) const {
    return i >= 1 && i <= NumeroPulsanti() ? sinistre_[static_cast<std::size_t>(i)] : 0;
}

std::string clsCoolbar::Didascalia(int i) const {
    return i >= 1 && i <= NumeroPulsanti() ? didascalie_[static_cast<std::size_t>(i)]
                                           : std::string();
}

std::string clsCoolbar::Suggerimento(int i) const {
    return i >= 1 && i <= NumeroPulsanti() ? suggerimenti_[static_cast<std::size_t>(i)]
                                           : std::string();
}

// The separator lines sit in the gap that CalcButtonPositions adds before button k: with a left
// edge of 100 and a gap of 6, this gives 100 - 3 - 1 = 96, and the lines are drawn at 96 and 97;
// an unknown k reads edge 0 and gives -4.
int clsCoolbar::XSeparatore(int k) const {
    return Intero(SinistraPulsante(k) - spazioSeparatore_ / 2.0 - 1);
}

// ---- properties ------------------------------------------------------------------------------

void clsCoolbar::UseSystemColours(bool bUseSystemColours) {
    usaColoriSistema_ = bUseSystemColours;
    // Before Create there is no host, so this does nothing and Create applies the flag instead.
    MapSystemColours();
    Refresh();
}

void clsCoolbar::ShowHandle(bool bShowHandle) {
    mostraManiglia_ = bShowHandle;
    // The grip's width moves every button, so the edges are recomputed before the redraw.
    CalcButtonPositions();
    Refresh();
}

void clsCoolbar::ShowText(bool fShow) {
    mostraTesto_ = fShow;
    // The caption mode chooses between the big and the small button size, which changes every left
    // edge.
    CalcButtonPositions();
    Refresh();
}

void clsCoolbar::SeparatorStyle(int iStyle) {
    // Any value other than 0 or 1 falls back to 0, the lines that span only the button height.
    stileSeparatori_ = iStyle < 0 || iStyle > 1 ? 0 : iStyle;
    Refresh();
}

void clsCoolbar::BarStyle(int iStyle) {
    // Any value outside 0..3 falls back to 1, the top and bottom pairs of dark and light lines.
    stileBarra_ = iStyle < 0 || iStyle > 3 ? 1 : iStyle;
    Refresh();
}

void clsCoolbar::EnableButton(int iButtonNo, bool bEnabled) {
    // An unknown number changes nothing, but the bar is still redrawn.
    if (iButtonNo >= 1 && iButtonNo <= NumeroPulsanti()) {
        abilitati_[static_cast<std::size_t>(iButtonNo)] = bEnabled;
    }
    Refresh();
}

void clsCoolbar::ShowToolTips(bool fShowTips) {
    mostraSuggerimenti_ = fShowTips;
    // A tip that is already on screen is removed at once.
    if (!fShowTips) HideToolTip();
}

void clsCoolbar::RaisedOffset(int iXOffset, int iYOffset) {
    // No redraw happens here: DisegnaPulsante uses these shifts at the next redraw, for the button
    // under the pointer when no key is pressed.
    rialzatoX_ = iXOffset;
    rialzatoY_ = iYOffset;
}

void clsCoolbar::LoweredOffset(int iXOffset, int iYOffset) {
    // These shifts apply to the button under the pointer while key 1 is down.
    abbassatoX_ = iXOffset;
    abbassatoY_ = iYOffset;
}

// Only the height follows a new cell size: the width the captions gave stays.
void clsCoolbar::SetBitmapSize(int iWidth, int iHeight) {
    // The big button grows by the change in cell height: a cell going from 20 to 32 on a height of
    // 40 gives 52.
    grandeA_ += iHeight - cellaA_;
    cellaL_ = iWidth;
    cellaA_ = iHeight;
}

void clsCoolbar::SetBigButtonSize(int iWidth, int iHeight) {
    grandeL_ = iWidth;
    grandeA_ = iHeight;
}

void clsCoolbar::SetSmallButtonSize(int iWidth, int iHeight) {
    piccoloL_ = iWidth;
    piccoloA_ = iHeight;
}

// ---- set-up ----------------------------------------------------------------------------------

void clsCoolbar::Create(AmbienteCoolbar& Frm, SuperficieCoolbar& pic,
                        const ImmagineRgb& picMaster) {
    // The background starts as the face colour of the colours chosen here, either the host's or
    // the defaults. Both the working strip and the scratch image take the master's size, because
    // MapSystemColours copies and swaps between them.
    ospite_ = &Frm;
    superficie_ = &pic;
    colori_ = usaColoriSistema_ ? ospite_->ColoriDiSistema() : ColoriCoolbar{};
    coloreSfondo_ = colori_.faccia;
    superficie_->Prepara(colori_.testo, colori_.faccia);
    strisciaMaestra_ = picMaster;
    strisciaLavoro_ = ImmagineRgb(picMaster.larghezza, picMaster.altezza);
    appunti_ = ImmagineRgb(picMaster.larghezza, picMaster.altezza);
    MapSystemColours();
    // No tip countdown from before the binding stays pending.
    ospite_->FermaTimer();
    // From here on, MouseMoveEvent ignores a move to the point it last recorded.
    creato_ = true;
    Refresh();
}

void clsCoolbar::AddButton(const std::string& sCaption, const std::string& sToolTipText) {
    // Each button adds one entry to every parallel list, so entry i of each list belongs to button
    // i.
    didascalie_.push_back(sCaption);
    suggerimenti_.push_back(sToolTipText);
    abilitati_.push_back(true);
    sinistre_.push_back(0);
    if (superficie_) {
        const MisuraTesto misura = superficie_->Misura(sCaption);
        // Sizes only grow. A caption 70 pixels wide widens a 60-pixel big button to 74; with the
        // default 20 + 4 + 2 and text 13 high, the height becomes 41.
        if (misura.larghezza + 4 > grandeL_) grandeL_ = Intero(misura.larghezza + 4);
        const double altezza = cellaA_ + offsetImmagine_ + spazioDidascalia_ + misura.altezza + 2;
        if (altezza > grandeA_) grandeA_ = Intero(altezza);
    }
    CalcButtonPositions();
}

void clsCoolbar::AddBar(int iButtonToPrecede) {
    // Each call adds its gap again, even for a button that already has one. CalcButtonPositions
    // treats a number below 1 as 1, which shifts every button.
    separatori_.push_back(iButtonToPrecede);
    CalcButtonPositions();
}

void clsCoolbar::CalcButtonPositions() {
    // With the grip shown, the first edge is 6 + 6 = 12; with 60-pixel buttons, button 3 starts at
    // 132.
    const int inizio = mostraManiglia_ ? larghezzaManiglia_ + margineSin_ : margineSin_;
    const int larghezza = LarghezzaPulsante();
    for (int i = 1; i <= NumeroPulsanti(); ++i) {
        sinistre_[static_cast<std::size_t>(i)] = inizio + (i - 1) * larghezza;
    }
    // Each separator pushes its button and all later ones right: one before button 2 moves button
    // 3 from 132 to 138.
    for (const int k : separatori_) {
        for (int i = std::max(k, 1); i <= NumeroPulsanti(); ++i) {
            sinistre_[static_cast<std::size_t>(i)] += spazioSeparatore_;
        }
    }
}

// ---- colours ---------------------------------------------------------------------------------

void clsCoolbar::TransparentBlit(ImmagineRgb& destinazione, const ImmagineRgb& sorgente, int x,
                                 int y, ColoreRgb chiave) {
    // Pixels equal to the key are skipped, and so are pixels that land outside the destination, so
    // the destination keeps what it had there.
    for (int sy = 0; sy < sorgente.altezza; ++sy) {
        for (int sx = 0; sx < sorgente.larghezza; ++sx) {
            const ColoreRgb c = sorgente.At(sx, sy);
            if (c != chiave && destinazione.Contiene(x + sx, y + sy))
                destinazione.At(x + sx, y + sy) = c;
        }
    }
}

// Rebuilds the working strip: the master with its greys and white turned into the bar's colours,
// one key colour at a time, so a pixel an earlier pass changed can change again.
void clsCoolbar::MapSystemColours() {
    // Before Create there is neither a host nor a sized scratch image.
    if (!ospite_) return;
    if (!usaColoriSistema_) {
        colori_ = ColoriCoolbar{};
        strisciaLavoro_ = strisciaMaestra_;
        return;
    }
    colori_ = ospite_->ColoriDiSistema();
    strisciaLavoro_ = strisciaMaestra_;
    const std::pair<ColoreRgb, ColoreRgb> passi[] = {
        {kGrigioChiaro, colori_.faccia}, {kGrigioScuro, colori_.ombra}, {kBianco, colori_.luce}};
    // Each pass paints the scratch image in the new colour and then copies the strip over it,
    // skipping the key, so only key pixels take the new colour. If the host's face is
    // (128,128,128), light-grey pixels turn to 128 in the first pass and then to the shadow colour
    // in the second.
    for (const auto& [chiave, nuovo] : passi) {
        std::fill(appunti_.pixel.begin(), appunti_.pixel.end(), nuovo);
        TransparentBlit(appunti_, strisciaLavoro_, 0, 0, chiave);
        std::swap(appunti_, strisciaLavoro_);
    }
}

// ---- drawing ---------------------------------------------------------------------------------

void clsCoolbar::Refresh() {
    // A zero key at (0,0) is the signal DrawBar takes as a full repaint.
    DrawBar(0, 0, 0);
}

// Each side is a one-pixel run of the inclusive box, so the four corners are painted twice.
void clsCoolbar::Contorno(int x1, int y1, int x2, int y2, ColoreRgb colore) {
    superficie_->Riempi(x1, y1, x2, y1, colore);
    superficie_->Riempi(x1, y2, x2, y2, colore);
    superficie_->Riempi(x1, y1, x1, y2, colore);
    superficie_->Riempi(x2, y1, x2, y2, colore);
}

// A line that stops one pixel before its end point (vertical or horizontal only).
void clsCoolbar::LineaAperta(int x1, int y1, int x2, int y2, ColoreRgb colore) {
    if (x1 == x2) {
        if (y1 == y2) return;
        // From (5,1) to (5,10) this fills y 1 to 9; from (5,10) to (5,1) it fills 10 down to 2.
        superficie_->Riempi(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1, colore);
    } else {
        superficie_->Riempi(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2, colore);
    }
}

int clsCoolbar::DrawBar(int tasto, double x, double y) {
    if (!superficie_ || !ospite_) return 0;
    // A real pointer at exactly (0,0) with no key is also taken as a full repaint.
    const bool completo = tasto == 0 && x == 0 && y == 0;
    const int larghezza = LarghezzaPulsante();
    const int altezza = AltezzaPulsante();

    // When the host's colours changed, the strip is remapped and Refresh repaints in full through
    // a nested call; this call then continues its own drawing.
    if (usaColoriSistema_ && !(ospite_->ColoriDiSistema() == colori_)) {
        MapSystemColours();
        Refresh();
    }
    if (NumeroPulsanti() == 0) return 0;

    // The bar height adds the top margin above and below the button: 4 + 40 + 4 = 48, on a surface
    // 49 pixels high.
    altezzaBarra_ = 2 * margineSup_ + altezza;
    if (superficie_->Altezza() != altezzaBarra_ + 1) superficie_->ImpostaAltezza(altezzaBarra_ + 1);

    int hot = 0;
    // Both edges count. Neighbouring buttons share a pixel column (12 + 60 = 72 is button 2's left
    // edge), and since the loop keeps going, the later button wins there.
    for (int i = 1; i <= NumeroPulsanti(); ++i) {
        const int sinistra = sinistre_[static_cast<std::size_t>(i)];
        if (sinistra <= x && x <= sinistra + larghezza && margineSup_ <= y &&
            y <= margineSup_ + altezza) {
            hot = i;
        }
    }
    // Off the buttons, hot is 0 and entry 0 gives an empty tip.
    if (x > superficie_->Larghezza()) hot = 0;
    testoSuggerimento_ = suggerimenti_[static_cast<std::size_t>(hot)];

    if (completo) {
        coloreSfondo_ = colori_.faccia;
        DisegnaSfondo();
    } else {
        // A call with the same button and key as the last non-full call draws nothing and returns
        // 0. A full repaint leaves that memory unchanged.
        if (hot == hotRicordato_ && tasto == tastoRicordato_) return 0;
        hotRicordato_ = hot;
        tastoRicordato_ = tasto;
    }

    // The relief is drawn last so that it lies over the outline each button clears.
    for (int i = 1; i <= NumeroPulsanti(); ++i) DisegnaPulsante(i, hot, tasto);
    DisegnaSeparatori();
    // A disabled button under the pointer gets no relief and reports 0.
    const bool attivo = hot > 0 && abilitati_[static_cast<std::size_t>(hot)];
    if (attivo) DisegnaRilievo(hot, tasto);
    superficie_->Aggiorna();
    return attivo ? hot : 0;
}

void clsCoolbar::DisegnaSfondo() {
    const int l = superficie_->Larghezza();
    const int h = altezzaBarra_;
    // The whole surface is filled, so a wider surface after a resize is covered too.
    superficie_->Riempi(0, 0, l, superficie_->Altezza(), coloreSfondo_);
    const auto linea = [&](int y, ColoreRgb colore) { superficie_->Riempi(0, y, l, y, colore); };
    // Style 1 draws dark-over-light pairs at the top and bottom, style 2 light on top and dark at
    // the bottom, style 3 the reverse, and style 0 no lines.
    switch (stileBarra_) {
        case 1:
            linea(0, colori_.ombra);
            linea(1, colori_.luce);
            linea(h - 2, colori_.ombra);
            linea(h - 1, colori_.luce);
            break;
        case 2:
            linea(0, colori_.luce);
            linea(h - 1, colori_.ombra);
            break;
        case 3:
            linea(0, colori_.ombra);
            linea(h - 1, colori_.luce);
            break;
        default:
            break;
    }
    // The grip has light verticals at x 3 and 6 and dark ones at 5 and 8, with a light top across
    // 3..8 and a dark bottom, spanning the button height.
    if (mostraManiglia_) {
        const int t = margineSup_;
        const int b = t + AltezzaPulsante();
        superficie_->Riempi(3, t, 3, b, colori_.luce);
        superficie_->Riempi(6, t, 6, b, colori_.luce);
        superficie_->Riempi(3, t, 8, t, colori_.luce);
        superficie_->Riempi(5, t, 5, b, colori_.ombra);
        superficie_->Riempi(8, t, 8, b, colori_.ombra);
        superficie_->Riempi(3, b, 8, b, colori_.ombra);
    }
}

void clsCoolbar::DisegnaPulsante(int i, int hot, int tasto) {
    const std::size_t n = static_cast<std::size_t>(i);
    const int larghezza = LarghezzaPulsante();
    const int sinistra = sinistre_[n];
    const int alto = margineSup_;
    const int destra = sinistra + larghezza;
    const int basso = alto + AltezzaPulsante();
    const bool abilitato = abilitati_[n];
    const bool attivo = i == hot && abilitato;

    // Clearing the outline erases the relief of a button that was hot in an earlier pass.
    Contorno(sinistra, alto, destra, basso, coloreSfondo_);
    int dx = 0, dy = 0;
    if (attivo) {
        dx = tasto == 1 ? abbassatoX_ : rialzatoX_;
        dy = tasto == 1 ? abbassatoY_ : rialzatoY_;
    }
    // A 20-pixel cell on a 60-pixel button starts 20 pixels in, plus the hot or pressed shift.
    const int px = sinistra + Intero((larghezza - cellaL_) / 2.0) + dx;
    const int py = alto + offsetImmagine_ + dy;
    superficie_->Riempi(sinistra + 1, alto + 1, destra - 1, basso - 1, coloreSfondo_);
    // Cells are laid out by column i - 1 and row 0, 1 or 2. Button 3 when active, with 20×20
    // cells, reads from (40,20).
    const int riga = !abilitato ? 2 : (attivo ? 1 : 0);
    superficie_->CopiaCella(strisciaLavoro_, (i - 1) * cellaL_, riga * cellaA_, cellaL_, cellaA_,
                            px, py);
    if (!mostraTesto_) return;
    const std::string& didascalia = didascalie_[n];
    const int cx =
        sinistra + Intero((larghezza - superficie_->Misura(didascalia).larghezza) / 2.0) + dx;
    const int cy = py + cellaA_ + spazioDidascalia_;
    if (abilitato) {
        superficie_->Testo(didascalia, cx, cy, colori_.testo);
    } else {
        superficie_->Testo(didascalia, cx, cy, colori_.luce);
        superficie_->Testo(didascalia, cx - 1, cy - 1, colori_.ombra);
    }
}

void clsCoolbar::DisegnaSeparatori() {
    const int h = altezzaBarra_;
    for (const int k : separatori_) {
        const int x = XSeparatore(k);
        const int x2 = x + 1;
        // Style 0 spans only the button height. The other style runs from just inside the bar's
        // top line and stops before its bottom line; with bar style 0 there are no such lines, so
        // it runs from row 0 to h - 1.
        if (stileSeparatori_ == 0) {
            const int alto = margineSup_;
            const int basso = alto + AltezzaPulsante();
            superficie_->Riempi(x, alto, x, basso, colori_.ombra);
            superficie_->Riempi(x2, alto, x2, basso, colori_.luce);
        } else {
            const int alto = stileBarra_ == 0 ? 0 : 1;
            const int fine =
                stileBarra_ == 0 ? h : h - 1;  // open lines: the last pixel is fine - 1
            LineaAperta(x, alto, x, fine, colori_.ombra);
            LineaAperta(x2, alto, x2, fine, colori_.luce);
        }
    }
}

void clsCoolbar::DisegnaRilievo(int hot, int tasto) {
    const int sinistra = sinistre_[static_cast<std::size_t>(hot)];
    const int alto = margineSup_;
    const int destra = sinistra + LarghezzaPulsante();
    const int basso = alto + AltezzaPulsante();
    const bool premuto = tasto == 1;
    // The outline goes on all four sides first, and then the bottom and right sides are redrawn in
    // the opposite colour: light with dark bottom-right when hovered, and reversed while key 1 is
    // down.
    const ColoreRgb contorno = premuto ? colori_.ombra : colori_.luce;
    const ColoreRgb bordi = premuto ? colori_.luce : colori_.ombra;
    Contorno(sinistra, alto, destra, basso, contorno);
    superficie_->Riempi(sinistra, basso, destra, basso, bordi);
    superficie_->Riempi(destra, alto, destra, basso, bordi);
}

// ---- events ----------------------------------------------------------------------------------

void clsCoolbar::ResizeEvent() {
    // A resize can change the surface width, so the whole background is repainted.
    Refresh();
}

int clsCoolbar::MouseMoveEvent(int Button, int, double x, double y) {
    // Once created, a repeat at the last recorded point returns 0 with no redraw.
    if (creato_ && x == ultimoX_ && y == ultimoY_) return 0;
    ultimoX_ = x;
    ultimoY_ = y;
    if (superficie_ && ospite_) {
        const bool dentro =
            x >= 0 && x <= superficie_->Larghezza() && y >= 0 && y <= superficie_->Altezza();
        // Each move stops the countdown. It starts again, 500 ms per delay unit, only inside the
        // surface and with tips on.
        ospite_->FermaTimer();
        if (dentro && mostraSuggerimenti_) ospite_->AvviaTimer(fattoreRitardo_ * 500);
    }
    const int risultato = DrawBar(Button, x, y);
    // Any move removes a shown tip; the next timer shows the tip that DrawBar just picked.
    if (suggerimentoMostrato_) HideToolTip();
    return risultato;
}

int clsCoolbar::MouseDownEvent(int Button, int, double x, double y) {
    // A move to (-1,-1), where no button lies, records button 0 and no key, so the DrawBar that
    // follows sees a change and repaints. When the last recorded point was already (-1,-1), the
    // move is skipped.
    MouseMoveEvent(0, 0, -1, -1);
    return DrawBar(Button, x, y);
}

// Drawn with no key, so this returns the enabled button the key was released over, which is the
// number the host acts on.
int clsCoolbar::MouseUpEvent(int, int, double x, double y) {
    MouseMoveEvent(0, 0, -1, -1);
    return DrawBar(0, x, y);
}

void clsCoolbar::KeyDownEvent() {
    // A key only clears the hot button and the tip.
    MouseMoveEvent(0, 0, -1, -1);
}

void clsCoolbar::KeyUpEvent() {
    MouseMoveEvent(0, 0, -1, -1);
}

int clsCoolbar::ClickEvent() {
    if (!ospite_) return 0;
    const PuntoCoolbar p = ospite_->PuntatoreSullaBarra();
    // This draws the button under the current pointer as pressed and returns it when it is
    // enabled.
    return DrawBar(1, p.x, p.y);
}

// ---- tips ------------------------------------------------------------------------------------

void clsCoolbar::TimerEvent() {
    // While a tip is shown, the timer is left as it is.
    if (suggerimentoMostrato_) return;
    DisplayToolTip();
    if (ospite_) ospite_->FermaTimer();
}

void clsCoolbar::DisplayToolTip() {
    if (!ospite_) return;
    // A blank tip shows nothing. Otherwise it is padded with a space on each side and placed by
    // the screen pointer, 20 pixels below it by default.
    const std::string testo = SenzaSpaziEsterni(testoSuggerimento_);
    if (testo.empty()) return;
    const PuntoCoolbar p = ospite_->PuntatoreSchermo();
    ospite_->TestoSuggerimento(" " + testo + " ", Intero(p.x) + suggerimentoDx_,
                               Intero(p.y) + suggerimentoDy_);
    suggerimentoMostrato_ = true;
}

void clsCoolbar::HideToolTip() {
    if (!suggerimentoMostrato_) return;
    // The host removes the tip window when it receives an empty caption.
    if (ospite_) ospite_->TestoSuggerimento("", 0, 0);
    suggerimentoMostrato_ = false;
}
