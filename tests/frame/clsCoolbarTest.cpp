/*
 * Drives clsCoolbar, a toolbar that draws itself through a surface interface and asks an
 * environment for colours, pointer positions, a timer and tooltips. SuperficieFinta paints fills
 * and picture cells into an ImmagineRgb and records each text, copy, fill and update, so tests can
 * check pixels as well as the drawing calls. AmbienteFinto returns settable colours and pointer
 * positions and records timer starts, stops and tooltips. The BarraPrincipale fixture builds ten
 * captioned buttons with separators before buttons 3, 6 and 10 and 25-pixel pictures. It then
 * forgets all records, so each test sees only the drawing its own calls cause.
 */
#include "frame/clsCoolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The four colours differ from one another and from the strip's greys, so a pixel's colour tells
// which role painted it.
constexpr ColoreRgb kFaccia = Rgb(212, 208, 200);
constexpr ColoreRgb kOmbra = Rgb(100, 100, 100);
constexpr ColoreRgb kLuce = Rgb(250, 250, 250);
constexpr ColoreRgb kTesto = Rgb(10, 10, 10);

// The mark in the middle of the strip's cell of column col and row riga.
constexpr ColoreRgb Marca(int col, int riga) {
    // The red part ranges over 1 to 181 and the green part over 3 to 123, so each of the 30 cells
    // has a mark no other cell shares.
    return Rgb(col * 20 + 1, riga * 60 + 3, 77);
}

// Renders into a picture; captions are 7 pixels a character and 13 pixels high.
class SuperficieFinta : public SuperficieCoolbar {
  public:
    struct TestoDisegnato {
        std::string testo;
        int x, y;
        ColoreRgb colore;
    };
    struct CellaCopiata {
        int sx, sy, dx, dy;
    };

    // The image starts one pixel high; the bar sets the real height.
    explicit SuperficieFinta(int larghezza) : immagine(larghezza, 1) {}

    int Larghezza() const override { return immagine.larghezza; }
    int Altezza() const override { return immagine.altezza; }
    // Replaces the whole image, losing what was drawn, and counts the change.
    void ImpostaAltezza(int altezza) override {
        immagine = ImmagineRgb(immagine.larghezza, altezza);
        ++cambiAltezza;
    }
    void Prepara(ColoreRgb, ColoreRgb) override {}
    MisuraTesto Misura(const std::string& testo) const override {
        // Width is 7 per byte, so "Ravvedimento" (12 bytes) measures 84.
        return {7.0 * static_cast<double>(testo.size()), 13.0};
    }
    // Fills the rectangle with both corners included, in either order, clipped to the image.
    void Riempi(int x1, int y1, int x2, int y2, ColoreRgb colore) override {
        ++riempimenti;
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
                if (immagine.Contiene(x, y)) immagine.At(x, y) = colore;
    }
    // Copies an l by a block, skipping any pixel outside either image, and records the source and
    // destination corners.
    void CopiaCella(const ImmagineRgb& striscia, int sx, int sy, int l, int a, int dx,
                    int dy) override {
        copie.push_back({sx, sy, dx, dy});
        for (int y = 0; y < a; ++y)
            for (int x = 0; x < l; ++x)
                if (striscia.Contiene(sx + x, sy + y) && immagine.Contiene(dx + x, dy + y))
                    immagine.At(dx + x, dy + y) = striscia.At(sx + x, sy + y);
    }
    // Captions are only recorded, never painted, so pixel checks never see text.
    void Testo(const std::string& testo, int x, int y, ColoreRgb colore) override {
        testi.push_back({testo, x, y, colore});
    }
    void Aggiorna() override { ++aggiornamenti; }

    // Clears the call records but keeps the image and cambiAltezza.
    void Dimentica() {
        copie.clear();
        testi.clear();
        riempimenti = 0;
        aggiornamenti = 0;
    }

    ImmagineRgb immagine;
    std::vector<CellaCopiata> copie;
    std::vector<TestoDisegnato> testi;
    int riempimenti = 0;
    int aggiornamenti = 0;
    int cambiAltezza = 0;
};

class AmbienteFinto : public AmbienteCoolbar {
  public:
    ColoriCoolbar colori{kLuce, kOmbra, kFaccia, kTesto};
    PuntoCoolbar schermo{500, 300};
    PuntoCoolbar suBarra{0, 0};
    bool timerAttivo = true;
    int intervallo = 0;
    int avvii = 0;
    struct Suggerimento {
        std::string testo;
        int x, y;
    };
    std::vector<Suggerimento> suggerimenti;

    ColoriCoolbar ColoriDiSistema() override { return colori; }
    PuntoCoolbar PuntatoreSchermo() override { return schermo; }
    PuntoCoolbar PuntatoreSullaBarra() override { return suBarra; }
    void AvviaTimer(int ms) override {
        timerAttivo = true;
        intervallo = ms;
        ++avvii;
    }
    void FermaTimer() override { timerAttivo = false; }
    void TestoSuggerimento(const std::string& testo, int x, int y) override {
        suggerimenti.push_back({testo, x, y});
    }
    // The last tooltip shown decides visibility; an empty text counts as hiding the window.
    bool FinestraVisibile() const {
        return !suggerimenti.empty() && !suggerimenti.back().testo.empty();
    }
};

// A 250 x 75 strip: light grey cells, each with a mark of its own in the middle and a
// white and a dark grey pixel to be recoloured.
ImmagineRgb Striscia() {
    // Ten columns and three rows of 25-pixel cells on a 192 grey ground. Pixel (1,1) of each cell
    // is white and (2,1) is 128 grey, so the tests can see which colour each one is recoloured to.
    ImmagineRgb s(250, 75, Rgb(192, 192, 192));
    for (int riga = 0; riga < 3; ++riga)
        for (int col = 0; col < 10; ++col) {
            s.At(col * 25 + 12, riga * 25 + 12) = Marca(col, riga);
            s.At(col * 25 + 1, riga * 25 + 1) = Rgb(255, 255, 255);
            s.At(col * 25 + 2, riga * 25 + 1) = Rgb(128, 128, 128);
        }
    return s;
}

// Both arrays are indexed by button number minus one.
const std::array<const char*, 10> kDidascalie = {
    "Fiscorama",    "Totali",    "Archivio", "Catasto", "Stampa",
    "Ravvedimento", "Strumenti", "Guida",    "Info",    "Esci"};
const std::array<const char*, 10> kSuggerimenti = {"Calcola valore IMU",
                                                   "Totali per utente",
                                                   "Archivio dati",
                                                   "Dati catastali",
                                                   "Stampa Fiscorama",
                                                   "Ravvedimento operoso",
                                                   "Strumenti di utilità e backup",
                                                   "Guida in linea del programma",
                                                   "Informazioni sul programma",
                                                   "Uscita dal programma"};

// The main window's set-up of the bar.
struct BarraPrincipale : ::testing::Test {
    // 1000 pixels is wide enough for all ten buttons, which end near 12 + 10 * 88 + 18 = 910.
    SuperficieFinta superficie{1000};
    AmbienteFinto ambiente;
    clsCoolbar barra;
    // Filled after the set-up; every position in the tests is derived from it.
    int W = 0;  // big button width

    // Buttons must exist before AddBar places separators before them. Refresh draws once, then
    // Dimentica clears what that drawing recorded.
    void SetUp() override {
        barra.Create(ambiente, superficie, Striscia());
        for (std::size_t i = 0; i < kDidascalie.size(); ++i)
            barra.AddButton(kDidascalie[i], kSuggerimenti[i]);
        barra.AddBar(3);
        barra.AddBar(6);
        barra.AddBar(10);
        barra.ShowText(true);
        barra.SetBitmapSize(25, 25);
        barra.Refresh();
        W = barra.LarghezzaPulsante();
        superficie.Dimentica();
    }

    // A point in the middle of button i.
    PuntoCoolbar Centro(int i) const {
        // Buttons are numbered from 1; the point is halfway across and halfway down the button
        // row.
        return {barra.SinistraPulsante(i) + W / 2.0,
                barra.MargineSuperiore() + barra.AltezzaPulsante() / 2.0};
    }
    // tasto 0 means no mouse button is held. The return value is whatever MouseMoveEvent reports.
    int Muovi(int i, int tasto = 0) {
        const PuntoCoolbar p = Centro(i);
        return barra.MouseMoveEvent(tasto, 0, p.x, p.y);
    }
    // tasto 1 is the left mouse button, the default for presses and releases.
    int Premi(int i, int tasto = 1) {
        const PuntoCoolbar p = Centro(i);
        return barra.MouseDownEvent(tasto, 0, p.x, p.y);
    }
    int Rilascia(int i, int tasto = 1) {
        const PuntoCoolbar p = Centro(i);
        return barra.MouseUpEvent(tasto, 0, p.x, p.y);
    }
    ColoreRgb Pixel(int x, int y) const { return superficie.immagine.At(x, y); }
};

}  // namespace

TEST_F(BarraPrincipale, MisureDellaBarraPrincipale) {
    // The widest caption, "Ravvedimento", gives the width; 13-pixel captions give 41 in height,
    // the 25-pixel cells 46; the bar is 54 high and its surface 55.
    EXPECT_EQ(W, 7 * 12 + 4);
    EXPECT_EQ(barra.AltezzaPulsante(), 46);
    EXPECT_EQ(barra.AltezzaBarra(), 54);
    EXPECT_EQ(superficie.Altezza(), 55);

    // The first button starts at 12, and each separator before a button adds 6 pixels. Button 6,
    // for example, starts at 12 + 5 * 88 + 12 = 464.
    const struct {
        int pulsante;
        int sinistra;
    } attese[] = {{1, 12},
                  {2, 12 + W},
                  {3, 12 + 2 * W + 6},
                  {5, 12 + 4 * W + 6},
                  {6, 12 + 5 * W + 12},
                  {9, 12 + 8 * W + 12},
                  {10, 12 + 9 * W + 18}};
    for (const auto& a : attese)
        EXPECT_EQ(barra.SinistraPulsante(a.pulsante), a.sinistra) << a.pulsante;
}

// Without captions a button is 28 wide. With captions it is at least 60, or the widest caption
// plus 4: "Didascalia lunga" has 16 characters, giving 116. SetBitmapSize keeps that width and
// only raises the height from 41 to 46.
TEST(Coolbar, AltezzaDaDidascalieSenzaCelleNuove) {
    SuperficieFinta superficie(800);
    AmbienteFinto ambiente;
    clsCoolbar barra;
    barra.Create(ambiente, superficie, Striscia());
    barra.AddButton("Uno", "");
    EXPECT_EQ(barra.LarghezzaPulsante(), 28);  // small buttons until ShowText
    barra.ShowText(true);
    EXPECT_EQ(barra.AltezzaPulsante(), 41);
    EXPECT_EQ(barra.LarghezzaPulsante(), 60);  // "Uno" + 4 is narrower than 60
    barra.AddButton("Didascalia lunga", "");
    EXPECT_EQ(barra.LarghezzaPulsante(), 7 * 16 + 4);
    barra.SetBitmapSize(25, 25);
    EXPECT_EQ(barra.LarghezzaPulsante(), 7 * 16 + 4);
    EXPECT_EQ(barra.AltezzaPulsante(), 46);
}

// Each separator sits 4 pixels left of its button: shadow at x and highlight at x + 1, from the
// top to the bottom of the buttons.
TEST_F(BarraPrincipale, SeparatoriDisegnatiPrimaDelPulsante) {
    barra.Refresh();
    const int alto = barra.MargineSuperiore();
    const int basso = alto + barra.AltezzaPulsante();
    for (const int k : {3, 6, 10}) {
        const int x = barra.SinistraPulsante(k) - 4;
        EXPECT_EQ(barra.XSeparatore(k), x);
        for (const int y : {alto, (alto + basso) / 2, basso}) {
            EXPECT_EQ(Pixel(x, y), kOmbra) << k;
            EXPECT_EQ(Pixel(x + 1, y), kLuce) << k;
        }
    }
    // Button 3 starts at 12 + 2W + 6, so its separator line is at 12 + 2W + 2.
    EXPECT_EQ(Pixel(12 + 2 * W + 2, 20), kOmbra);
    EXPECT_EQ(Pixel(12 + 2 * W + 3, 20), kLuce);
}

// Style 1 runs the separator over the whole bar height, including the etched border lines.
TEST_F(BarraPrincipale, SeparatoriSuTuttaLaBarra) {
    barra.SeparatorStyle(1);
    const int x = barra.XSeparatore(3);
    EXPECT_EQ(Pixel(x, 0), kOmbra);          // the etched top line
    EXPECT_EQ(Pixel(x, 1), kOmbra);          // the open line starts at 1
    EXPECT_EQ(Pixel(x, 54 - 2), kOmbra);     // and covers h - 2
    EXPECT_EQ(Pixel(x + 1, 54 - 1), kLuce);  // the bottom etched line
    // The test expects an out-of-range separator style to read back as 0 and a negative bar style
    // to read back as 1.
    barra.SeparatorStyle(7);
    EXPECT_EQ(barra.SeparatorStyle(), 0);
    barra.BarStyle(-1);
    EXPECT_EQ(barra.BarStyle(), 1);
}

// In the 54-high bar, rows 0 and 1 and rows 52 and 53 are shadow-over-highlight etched lines, and
// row 54 of the 55-high surface is plain face. Columns 3 to 5 and 6 to 8 hold the two grip lines
// of the handle.
TEST_F(BarraPrincipale, BordiEManiglia) {
    barra.Refresh();
    EXPECT_EQ(Pixel(500, 0), kOmbra);
    EXPECT_EQ(Pixel(500, 1), kLuce);
    EXPECT_EQ(Pixel(500, 52), kOmbra);
    EXPECT_EQ(Pixel(500, 53), kLuce);
    EXPECT_EQ(Pixel(500, 54), kFaccia);
    EXPECT_EQ(Pixel(3, 20), kLuce);
    EXPECT_EQ(Pixel(5, 20), kOmbra);
    EXPECT_EQ(Pixel(6, 20), kLuce);
    EXPECT_EQ(Pixel(8, 20), kOmbra);
    EXPECT_EQ(Pixel(4, 20), kFaccia);

    // Without the handle the first button moves from 12 to 6, and the grip columns become face.
    barra.ShowHandle(false);
    EXPECT_EQ(barra.SinistraPulsante(1), 6);
    EXPECT_EQ(barra.SinistraPulsante(3), 6 + 2 * W + 6);
    EXPECT_EQ(Pixel(3, 20), kFaccia);
    EXPECT_EQ(Pixel(5, 20), kFaccia);
}

// Without captions the bar is 4 + 28 + 4 = 36 high, and no text is drawn.
TEST_F(BarraPrincipale, PulsantiPiccoliSenzaDidascalie) {
    barra.ShowText(false);
    EXPECT_EQ(barra.LarghezzaPulsante(), 28);
    EXPECT_EQ(barra.SinistraPulsante(2), 12 + 28);
    EXPECT_EQ(barra.SinistraPulsante(10), 12 + 9 * 28 + 18);
    EXPECT_EQ(barra.AltezzaBarra(), 2 * 4 + 28);
    EXPECT_TRUE(superficie.testi.empty());
}

TEST_F(BarraPrincipale, DidascalieCentrate) {
    barra.Refresh();
    ASSERT_EQ(superficie.testi.size(), 10u);
    // "Fiscorama" is 63 wide: (88 - 63) / 2 = 12.5 is taken whole as 12.
    EXPECT_EQ(superficie.testi[0].testo, "Fiscorama");
    EXPECT_EQ(superficie.testi[0].x, 12 + 12);
    // The caption sits under the picture: 4 margin, 4 padding, 25 picture, 2 gap.
    EXPECT_EQ(superficie.testi[0].y, 4 + 4 + 25 + 2);
    EXPECT_EQ(superficie.testi[0].colore, kTesto);
    // Pictures centred the same way: (88 - 25) / 2 = 31.5 goes to 32.
    EXPECT_EQ(superficie.copie[0].dx, 12 + 32);
    EXPECT_EQ(superficie.copie[0].dy, 8);
}

// The shared edge at 12 + W belongs to the button on the right. Gaps, margins and points off the
// surface hit nothing (0), while the bottom edge at y = 50 still counts.
TEST_F(BarraPrincipale, PuntatoreSuiBordiESugliSpazi) {
    const double y = 20;
    const struct {
        double x;
        double y;
        int atteso;
        const char* caso;
    } casi[] = {
        {12.0 + W, y, 2, "shared edge of buttons 1 and 2: the second one"},
        {12.0 + W - 0.5, y, 1, "just inside button 1"},
        {12.0 + 2 * W + 3, y, 0, "separator gap before button 3"},
        {12.0 + 2 * W + 6, y, 3, "left edge of button 3"},
        {50, 2, 0, "top margin"},
        {50, 4 + 46 + 1, 0, "bottom margin"},
        {50, 4 + 46, 1, "bottom edge"},
        {1001, y, 0, "right of the surface"},
    };
    for (const auto& c : casi) {
        // Moving off the bar first makes each case a fresh entry; a move onto the already hovered
        // button returns 0.
        barra.MouseMoveEvent(0, 0, -1, -1);
        EXPECT_EQ(barra.MouseMoveEvent(0, 0, c.x, c.y), c.atteso) << c.caso;
        const std::string tip =
            c.atteso ? kSuggerimenti[static_cast<std::size_t>(c.atteso - 1)] : "";
        EXPECT_EQ(barra.TestoSuggerimentoCorrente(), tip) << c.caso;
    }
}

// Hovered means raised: highlight on the left and top, shadow on the right and bottom. copies[3]
// is button 4's picture.
TEST_F(BarraPrincipale, RilievoRialzatoEPremuto) {
    const int l = barra.SinistraPulsante(4);
    const int r = l + W;
    const int t = 4;
    const int b = t + 46;
    Muovi(4);
    EXPECT_EQ(Pixel(l, t + 10), kLuce);
    EXPECT_EQ(Pixel(l + 10, t), kLuce);
    EXPECT_EQ(Pixel(r, t + 10), kOmbra);
    EXPECT_EQ(Pixel(l + 10, b), kOmbra);
    EXPECT_EQ(Pixel(r, t), kOmbra);  // later lines overwrite the corners
    // Raised: the picture of row 2 at its place, no offset.
    ASSERT_FALSE(superficie.copie.empty());
    EXPECT_EQ(superficie.copie[3].sy, 25);
    EXPECT_EQ(superficie.copie[3].dx, l + 32);
    EXPECT_EQ(superficie.copie[3].dy, t + 4);

    superficie.Dimentica();
    // Moving with the left button held draws button 4 pressed: the bevel inverts and the picture
    // and caption shift by 1, 1.
    barra.MouseMoveEvent(1, 0, Centro(4).x + 1, Centro(4).y);
    EXPECT_EQ(Pixel(l, t + 10), kOmbra);
    EXPECT_EQ(Pixel(r, t + 10), kLuce);
    EXPECT_EQ(Pixel(l + 10, b), kLuce);
    EXPECT_EQ(superficie.copie[3].dx, l + 33);  // lowered offset 1, 1
    EXPECT_EQ(superficie.copie[3].dy, t + 5);
    // "Catasto" is 49 wide: (88 - 49) / 2 = 19.5 goes to 20, plus the lowered offset.
    EXPECT_EQ(superficie.testi[3].x, barra.SinistraPulsante(4) + 20 + 1);
}

// A disabled button draws its caption twice, so there are 11 texts, and takes its picture from row
// 3 (sy 50).
TEST_F(BarraPrincipale, PulsanteDisabilitato) {
    barra.EnableButton(5, false);
    EXPECT_FALSE(barra.PulsanteAbilitato(5));
    // Engraved caption: highlight, then shadow one pixel up and left.
    ASSERT_EQ(superficie.testi.size(), 11u);
    EXPECT_EQ(superficie.testi[4].colore, kLuce);
    EXPECT_EQ(superficie.testi[5].colore, kOmbra);
    EXPECT_EQ(superficie.testi[5].x, superficie.testi[4].x - 1);
    EXPECT_EQ(superficie.copie[4].sy, 50);  // row 3

    const int l = barra.SinistraPulsante(5);
    superficie.Dimentica();
    // Hovering a disabled button returns 0 and draws no bevel, yet still sets its tooltip, which
    // the timer then shows.
    EXPECT_EQ(Muovi(5), 0);
    EXPECT_EQ(Pixel(l, 20), kFaccia);  // no bevel
    EXPECT_EQ(superficie.copie[4].dx, l + 32);
    EXPECT_EQ(barra.TestoSuggerimentoCorrente(), "Stampa Fiscorama");
    barra.TimerEvent();
    EXPECT_TRUE(ambiente.FinestraVisibile());

    Premi(5);
    EXPECT_EQ(Rilascia(5), 0);
    // Button numbers 0 and 11 are outside 1..10 and change nothing.
    barra.EnableButton(0, true);
    barra.EnableButton(11, true);
    EXPECT_FALSE(barra.PulsanteAbilitato(0));
    barra.EnableButton(5, true);
    EXPECT_TRUE(barra.PulsanteAbilitato(5));
}

// A press, perhaps a move with the button held, and a release: what each returns, and how the
// button under the pointer is drawn before the release (pressed: shadow on its left edge).
TEST_F(BarraPrincipale, PremiERilascia) {
    // -1 stands for a release at the gap point, which no button number can be.
    constexpr int kSpazio = -1;  // the gap before button 3
    const struct {
        const char* caso;
        int premuto;
        int tasto;
        int spostato;  // 0: no move
        int rilasciato;
        int esitoPressione;
        ColoreRgb bordo;
        int esitoRilascio;
    } casi[] = {
        {"click on a button", 1, 1, 0, 1, 1, kOmbra, 1},
        {"pressed on one, released on another", 2, 1, 4, 4, 2, kOmbra, 4},
        {"the right button raises only", 3, 2, 0, 3, 3, kLuce, 3},
        {"released in a gap", 2, 1, 0, kSpazio, 2, kOmbra, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        barra.MouseMoveEvent(0, 0, -1, -1);
        // A press returns the button under the pointer whichever mouse button it is. Only the left
        // one draws it pressed, with shadow on the left edge; the right one leaves it raised.
        EXPECT_EQ(Premi(c.premuto, c.tasto), c.esitoPressione);
        if (c.spostato) Muovi(c.spostato, c.tasto);
        const int sotto = c.spostato ? c.spostato : c.premuto;
        EXPECT_EQ(Pixel(barra.SinistraPulsante(sotto), 20), c.bordo);
        // The release reports the button under the pointer at release time (4 after moving there),
        // or 0 in a gap.
        const int esito = c.rilasciato == kSpazio
                              ? barra.MouseUpEvent(c.tasto, 0, 12.0 + 2 * W + 3, 20)
                              : Rilascia(c.rilasciato, c.tasto);
        EXPECT_EQ(esito, c.esitoRilascio);
        // A second release with nothing in between finds nothing to change.
        if (c.rilasciato != kSpazio) {
            EXPECT_EQ(Rilascia(c.rilasciato, c.tasto), 0);
        }
    }
}

// A move to the same point on the same button returns 0 before redrawing or starting the timer.
TEST_F(BarraPrincipale, MovimentiRipetutiNonFannoNulla) {
    Muovi(2);
    superficie.Dimentica();
    ambiente.avvii = 0;
    EXPECT_EQ(Muovi(2), 0);
    EXPECT_EQ(superficie.aggiornamenti, 0);
    EXPECT_EQ(ambiente.avvii, 0);  // returned before the timer too

    barra.MouseMoveEvent(0, 0, -1, -1);
    superficie.Dimentica();
    ambiente.avvii = 0;
    barra.MouseMoveEvent(0, 0, -1, -1);
    EXPECT_EQ(superficie.aggiornamenti, 0);
    // A different position on the same button redraws nothing either.
    Muovi(2);
    superficie.Dimentica();
    barra.MouseMoveEvent(0, 0, Centro(2).x + 3, Centro(2).y);
    EXPECT_EQ(superficie.aggiornamenti, 0);
}

// A full Refresh draws every button flat, even the one under the pointer. A move within that
// button does not bring the bevel back, but leaving for button 3 and returning does.
TEST_F(BarraPrincipale, RidisegnoCompletoAppiattisceIlPulsante) {
    Muovi(2);
    barra.Refresh();
    EXPECT_EQ(Pixel(barra.SinistraPulsante(2), 20), kFaccia);
    // The bevel comes back only when something changes.
    superficie.Dimentica();
    barra.MouseMoveEvent(0, 0, Centro(2).x + 2, Centro(2).y);
    EXPECT_EQ(superficie.aggiornamenti, 0);
    Muovi(3);
    Muovi(2);
    EXPECT_EQ(Pixel(barra.SinistraPulsante(2), 20), kLuce);
}

// A move starts a 500 ms timer. The tick stops it and shows the tooltip padded with one space on
// each side, at the screen pointer x and 20 pixels below its y (410 + 20 = 430).
TEST_F(BarraPrincipale, SuggerimentoDopoIlTimer) {
    ambiente.schermo = {640, 410};
    Muovi(6);
    EXPECT_TRUE(ambiente.timerAttivo);
    EXPECT_EQ(ambiente.intervallo, 500);
    EXPECT_FALSE(ambiente.FinestraVisibile());
    barra.TimerEvent();
    EXPECT_FALSE(ambiente.timerAttivo);
    ASSERT_TRUE(ambiente.FinestraVisibile());
    EXPECT_EQ(ambiente.suggerimenti.back().testo, " Ravvedimento operoso ");
    EXPECT_EQ(ambiente.suggerimenti.back().x, 640);
    EXPECT_EQ(ambiente.suggerimenti.back().y, 430);
    EXPECT_TRUE(barra.SuggerimentoMostrato());
    // A second tick while the tip shows does nothing.
    barra.TimerEvent();
    EXPECT_EQ(ambiente.suggerimenti.size(), 1u);

    // The next move hides it and waits again.
    Muovi(7);
    EXPECT_FALSE(ambiente.FinestraVisibile());
    EXPECT_TRUE(ambiente.timerAttivo);
    // Leaving the bar stops the timer.
    barra.MouseMoveEvent(0, 0, 50, 200);
    EXPECT_FALSE(ambiente.timerAttivo);
}

// Each move to a new point on the same button restarts the timer, giving three starts, even though
// nothing is redrawn.
TEST_F(BarraPrincipale, OgniMovimentoRiavviaIlConteggio) {
    Muovi(1);
    barra.MouseMoveEvent(0, 0, Centro(1).x + 1, Centro(1).y);
    barra.MouseMoveEvent(0, 0, Centro(1).x + 2, Centro(1).y);
    EXPECT_EQ(ambiente.avvii, 3);
}

// Turning tooltips off hides the one showing, and later moves start no timer.
TEST_F(BarraPrincipale, SuggerimentiSpenti) {
    Muovi(1);
    barra.TimerEvent();
    ASSERT_TRUE(ambiente.FinestraVisibile());
    barra.ShowToolTips(false);
    EXPECT_FALSE(ambiente.FinestraVisibile());
    EXPECT_FALSE(barra.SuggerimentoMostrato());
    Muovi(2);
    EXPECT_FALSE(ambiente.timerAttivo);
}

// A tooltip of only spaces shows nothing. "  due  " is trimmed and then padded to " due ". Both
// captions are short, so buttons are 60 wide and x = 77 lies in button 2.
TEST(Coolbar, SuggerimentoDiSoliSpazi) {
    SuperficieFinta superficie(400);
    AmbienteFinto ambiente;
    clsCoolbar barra;
    barra.Create(ambiente, superficie, Striscia());
    barra.AddButton("A", "   ");
    barra.AddButton("B", "  due  ");
    barra.ShowText(true);
    barra.MouseMoveEvent(0, 0, 20, 20);
    barra.TimerEvent();
    EXPECT_TRUE(ambiente.suggerimenti.empty());
    EXPECT_FALSE(barra.SuggerimentoMostrato());
    barra.MouseMoveEvent(0, 0, 12 + 60 + 5, 20);
    barra.TimerEvent();
    ASSERT_EQ(ambiente.suggerimenti.size(), 1u);
    EXPECT_EQ(ambiente.suggerimenti[0].testo, " due ");
}

// With no buttons, Create draws nothing, a press returns 0 and the surface height is never set.
TEST(Coolbar, NessunPulsanteNessunDisegno) {
    SuperficieFinta superficie(400);
    AmbienteFinto ambiente;
    clsCoolbar barra;
    barra.Create(ambiente, superficie, Striscia());
    EXPECT_EQ(superficie.aggiornamenti, 0);
    EXPECT_EQ(barra.MouseDownEvent(1, 0, 20, 20), 0);
    EXPECT_EQ(superficie.cambiAltezza, 0);
    EXPECT_EQ(barra.Version(), "1.0");
}

// The working strip is a recoloured copy: the grey ground becomes face, white becomes highlight
// and dark grey becomes shadow, while the marks are left alone. New system colours are picked up
// on the next redraw, which repaints the whole bar.
TEST_F(BarraPrincipale, ColoriDiSistemaCambiati) {
    const auto& lavoro = barra.StrisciaDiLavoro();
    EXPECT_EQ(lavoro.At(0, 0), kFaccia);
    EXPECT_EQ(lavoro.At(1, 1), kLuce);
    EXPECT_EQ(lavoro.At(2, 1), kOmbra);
    EXPECT_EQ(lavoro.At(12, 12), Marca(0, 0));

    const ColoreRgb nuovaFaccia = Rgb(230, 230, 230);
    ambiente.colori.faccia = nuovaFaccia;
    Muovi(3);  // any redraw notices the change
    EXPECT_EQ(barra.Colori().faccia, nuovaFaccia);
    EXPECT_EQ(barra.StrisciaDiLavoro().At(0, 0), nuovaFaccia);
    EXPECT_EQ(Pixel(500, 30), nuovaFaccia);  // whole bar drawn again
}

TEST(Coolbar, RicoloraturaInSequenza) {
    // A face colour equal to the dark grey key is turned into the shadow by the second pass.
    SuperficieFinta superficie(400);
    AmbienteFinto ambiente;
    ambiente.colori = {Rgb(128, 128, 128), Rgb(60, 60, 60), Rgb(128, 128, 128), Rgb(0, 0, 0)};
    clsCoolbar barra;
    barra.Create(ambiente, superficie, Striscia());
    const auto& lavoro = barra.StrisciaDiLavoro();
    // The grey pass also catches the ground, which the first pass has just turned into 128.
    EXPECT_EQ(lavoro.At(0, 0), Rgb(60, 60, 60));  // 192 -> 128 -> 60
    EXPECT_EQ(lavoro.At(2, 1), Rgb(60, 60, 60));
    EXPECT_EQ(lavoro.At(1, 1), Rgb(128, 128, 128));  // white -> highlight, after the grey pass

    // Without system colours the defaults apply, and the strip keeps its original grey.
    barra.UseSystemColours(false);
    EXPECT_EQ(barra.Colori(), ColoriCoolbar{});
    EXPECT_EQ(barra.StrisciaDiLavoro().At(0, 0), Rgb(192, 192, 192));
}

// A key press hides the tooltip and draws the hovered button flat again.
TEST_F(BarraPrincipale, TastiAzzeranoIlPuntatore) {
    Muovi(2);
    barra.TimerEvent();
    barra.KeyDownEvent();
    EXPECT_FALSE(ambiente.FinestraVisibile());
    EXPECT_EQ(Pixel(barra.SinistraPulsante(2), 20), kFaccia);
    barra.KeyUpEvent();  // already reset: nothing
}

// ClickEvent takes the pointer position from the environment, presses the button found there,
// draws it pressed and returns its number.
TEST_F(BarraPrincipale, ClickEventPremeIlPulsante) {
    ambiente.suBarra = Centro(9);
    EXPECT_EQ(barra.ClickEvent(), 9);
    EXPECT_EQ(Pixel(barra.SinistraPulsante(9), 20), kOmbra);
}
