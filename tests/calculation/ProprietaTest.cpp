// Properties over many generated inputs (fixed seed): instalments add up as each variant defines
// them, municipality and State make up the instalment where the split says so, nothing divides by
// zero or fails for inputs that pass the checks, and every result archives and reads back.
#include <cmath>
#include <random>

#include "Esempi.h"
#include "QuoteF24.h"
#include "calculation/DialogoAcconto.h"
#include "calculation/Letture.h"
#include "calculation/SchedaImu.h"
#include "frame/Arrotonda.h"
#include "frame/TestoImporti.h"

using namespace esempi;
using Modulo1::ArrotondaCentesimo;
using Modulo1::ValoreImporto;

namespace {

// The number of generated inputs each property test draws. BuildingsVariants checks at its end
// that every one of them was computed.
constexpr int kGiri = 20000;
// The gap that rounding one amount to the cent can leave, with 1e-7 of slack for binary doubles.
constexpr double kMezzoCent = 0.005 + 1e-7;

// Wraps a 64-bit Mersenne Twister seeded by each test, so every run draws the same inputs. Each
// method consumes draws in call order, so reordering calls changes every later input.
class Generatore {
  public:
    explicit Generatore(std::uint64_t seme) : g_(seme) {}

    // Both bounds are included.
    int Intero(int da, int a) { return std::uniform_int_distribution<int>(da, a)(g_); }
    bool Moneta(double p = 0.5) { return std::bernoulli_distribution(p)(g_); }
    // Draws whole cents in [centMin, centMax] and turns them into amount text. For example, 123456
    // cents gives the text of 1234.56.
    std::string Importo(long long centMin, long long centMax) {
        return Modulo1::FormatoImporto(
            static_cast<double>(std::uniform_int_distribution<long long>(centMin, centMax)(g_)) /
            100);
    }

    // Inputs as the window lets the user leave them.
    DatiCalcolo Finestra() {
        // The kind (0 to 8) goes to Immobile with an income of up to 200.000,00, a rate from 0,1
        // to 15,0 in tenths, and a year from 2012 to 2016.
        const int tipo = Intero(0, 8);
        DatiCalcolo d = Immobile(tipo, Importo(1, 20'000'000), TestoNumero(Intero(1, 150) / 10.0),
                                 Intero(2012, 2016));
        const int mesi = Intero(1, 12);
        // Neither part of the months exceeds 6. Twelve months split 6 and 6, five or fewer all go
        // in the first part, and for 9 months the first part is drawn from 3 to 6, leaving 6 to 3.
        const int primo = mesi == 12  ? 6
                          : mesi <= 5 ? mesi
                                      : Intero(std::max(0, mesi - 6), std::min(6, mesi));
        d = Mesi(d, std::to_string(mesi), std::to_string(primo), std::to_string(mesi - primo));
        // Text9 is "100" in a quarter of draws, a whole number from 1 to 100 in another quarter,
        // and otherwise a number with hundredths from 0,01 to 100.
        switch (Intero(0, 3)) {
            case 0:
                d.Text9 = "100";
                break;
            case 1:
                d.Text9 = std::to_string(Intero(1, 100));
                break;
            default:
                d.Text9 = TestoNumero(Intero(1, 10000) / 100.0);
                break;
        }
        // Check1 is set only for kind 0, with txtNum from 1 to 4 and txtFigli from 0 to 8. Text7
        // is usually 200 plus 50 per child (3 children give 350), otherwise any amount up to
        // 1.000,00.
        if (tipo == 0 && Moneta(0.4)) {
            d.Check1 = true;
            d.txtNum = std::to_string(Intero(1, 4));
            d.txtFigli = std::to_string(Intero(0, 8));
            d.Text7 = Moneta(0.8) ? std::to_string(200 + 50 * std::stoi(d.txtFigli))
                                  : Importo(0, 100'000);
        }
        // At most one of chkInagibile and chkConcordato is set, and neither for kinds 3 and 4.
        if (tipo != 3 && tipo != 4 && Moneta(0.3)) {
            if (Moneta())
                d.chkInagibile = true;
            else
                d.chkConcordato = true;
        }
        // chkTerreni is ticked only for kind 3, half the time.
        if (tipo == 3) d.chkTerreni = Moneta();
        // At most one variant box is ticked, and case 0 ticks none. chkFisso stays false for kinds
        // 7 and 8, and chkTre is set only where Check1 already is.
        switch (Intero(0, 4)) {
            case 1:
                d.chkUnica = true;
                break;
            case 2:
                d.chkFisso = tipo != 7 && tipo != 8;
                break;
            case 3:
                d.chkTre = d.Check1;
                break;
            case 4:
                d.chkManuale = true;
                break;
            default:
                break;
        }
        return d;
    }

    // Texts no window would leave, for the numeric boxes.
    std::string Qualsiasi() {
        // Sixteen characters, matching the index range 0 to 15 drawn below.
        static const std::string alfabeto = "0123456789,.- ;a";
        std::string t;
        // The length can be 0, so empty boxes are drawn too.
        const int n = Intero(0, 22);
        for (int i = 0; i < n; ++i) t += alfabeto[static_cast<std::size_t>(Intero(0, 15))];
        return t;
    }

    // Starts from window inputs so the untouched fields stay plausible. Each numeric box is then
    // replaced by arbitrary text with chance 0.3, and Option1 is rarely set outside 0 to 8.
    DatiCalcolo Sporchi() {
        DatiCalcolo d = Finestra();
        for (auto* campo : {&d.Text2, &d.Text3, &d.Text4, &d.Text5, &d.Text6, &d.Text7, &d.Text8,
                            &d.Text1, &d.Text10, &d.Text9, &d.txtNum})
            if (Moneta(0.3)) *campo = Qualsiasi();
        if (Moneta(0.05)) d.Option1 = Intero(-2, 12);
        // Check1 is redrawn for any kind, not only kind 0.
        d.Check1 = Moneta(0.3);
        return d;
    }

    // The municipality's part can be negative. AggiornaTotale has to run before ValoriAcconto
    // reads the total, and the result is dereferenced unchecked, so these ranges must be ones
    // ValoriAcconto accepts.
    AccontoVersato Acconto() {
        DialogoAcconto a;
        a.txtComune = Importo(-10'000, 5'000'000);
        a.txtStato = Importo(0, 1'000'000);
        a.txtPrima = Importo(0, 30'000);
        AggiornaTotale(a);
        return *ValoriAcconto(a);
    }

  private:
    std::mt19937_64 g_;
};

// "#,##0.00" in the Italian form: -?d{1,3}(.ddd)*,dd
bool FormaImporto(std::string_view t) {
    // At most one leading minus is allowed.
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    const auto virgola = t.find(',');
    // The first comma must be followed by exactly two characters, so "1,5" is rejected here.
    if (virgola == std::string_view::npos || t.size() - virgola != 3) return false;
    auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    if (!cifra(t[virgola + 1]) || !cifra(t[virgola + 2])) return false;
    const auto intera = t.substr(0, virgola);
    // Groups of three digits joined by dots give lengths 1 to 3, 5 to 7, 9 to 11 and so on, never
    // a multiple of 4. This rejects ".123,00" and "1234,00".
    if (intera.empty() || intera.size() % 4 == 0) return false;
    for (std::size_t i = 0; i < intera.size(); ++i) {
        // Positions whose distance from the end is a multiple of 4 must be dots. In "1.234.567"
        // these are positions 1 (distance 8) and 5 (distance 4).
        const bool punto = (intera.size() - i) % 4 == 0;
        if (punto ? intera[i] != '.' : !cifra(intera[i])) return false;
    }
    return true;
}

// Every label holds "0" or an amount in the Italian form; every value is finite.
void VerificaForma(const RisultatoCalcolo& r) {
    for (const auto& [nome, campo] : Etichette()) {
        const std::string& t = r.*campo;
        // These two labels hold tax codes, not amounts.
        if (nome == "lblCodCom" || nome == "lblCodSta") continue;
        EXPECT_TRUE(t == "0" || FormaImporto(t)) << nome << " = " << t;
    }
    for (const auto& [nome, campo] : Importi()) EXPECT_TRUE(std::isfinite(r.*campo)) << nome;
    const auto& w = r.lavoro;
    for (double v : {w.Base, w.ImpostaImmobile, w.ImpostaContribuente, w.Detrazione, w.Eccedenza,
                     w.ImportoGiugno, w.ImportoDicembre})
        EXPECT_TRUE(std::isfinite(v));
}

// Shorthand for reading the amount a label shows.
double Valore(const std::string& etichetta) {
    return ValoreImporto(etichetta);
}

// The split of the buildings variants: besides what every split gives, the State halves add up
// to the State share, and where an instalment holds its State half the municipality takes the
// rest of it after the State part shown (after the State part itself for D/10 from 2013), unless
// the State's share is the whole tax.
void VerificaRipartizione(const DatiCalcolo& d, const RisultatoCalcolo& r) {
    VerificaQuoteF24(d, r);
    const double anno = std::stod(d.Text2);
    const int tipo = d.Option1;
    // The State takes a share only in 2012 or for kinds 6 and above. All other cases go to the
    // branch where the municipality takes everything.
    if (anno <= 2012 || tipo >= 6) {
        // The State halves are summed only when June is not a credit.
        if (r.lavoro.ImportoGiugno >= 0) {
            EXPECT_NEAR(r.QuotaStatoAcconto + r.QuotaStatoSaldo,
                        ArrotondaCentesimo(r.QuotaStatoAnno), 1e-6);
        }
        const double meta = ArrotondaCentesimo(r.QuotaStatoAnno / 2);
        const bool d10 = anno > 2012 && tipo == 7;
        if (r.QuotaStatoAcconto == meta && r.lavoro.ImportoGiugno >= 0 && !d.chkUnica &&
            !StatoTuttaImposta(r)) {
            // The municipality's June part is June less the whole-euro State label, or less the
            // unrounded State half for D/10 after 2012. In the hand-worked ordinary split this is
            // 890,40 - 319,00 = 571,40.
            const double resto = r.lavoro.ImportoGiugno - (d10 ? meta : Valore(r.lblF24Stato1));
            EXPECT_NEAR(r.QuotaComuneAcconto, std::max(0.0, ArrotondaCentesimo(resto)), 1e-6);
        }
    } else {
        // With no State share, the municipality holds each instalment exactly, and its F24 labels
        // equal the instalment labels.
        EXPECT_EQ(r.QuotaStatoAnno, 0);
        EXPECT_EQ(r.QuotaStatoAcconto + r.QuotaStatoSaldo, 0);
        EXPECT_EQ(r.QuotaComuneAcconto, r.lavoro.ImportoGiugno);
        EXPECT_EQ(r.QuotaComuneSaldo, r.lavoro.ImportoDicembre);
        EXPECT_EQ(r.lblF24Com1, r.Label12);
        EXPECT_EQ(r.lblF24Com2, r.Label14);
    }
}

// The record of any result reads back to the same fields and the same stored amounts.
void VerificaScheda(const DatiCalcolo& d, const RisultatoCalcolo& r) {
    const auto s = ComponiScheda(d, r);
    const std::string riga = s.Riga();
    // Thirty-three separators, that is 34 fields in a record line.
    EXPECT_EQ(std::count(riga.begin(), riga.end(), ';'), 33);
    const auto letta = SchedaImu::DaRiga(riga);
    EXPECT_EQ(letta, s);
    // ControllaScheda yields nothing for a record read back from a valid result.
    EXPECT_FALSE(ControllaScheda(letta));
    EXPECT_EQ(ValoreImporto(letta.QuotaComuneAcconto), r.QuotaComuneAcconto);
    EXPECT_EQ(ValoreImporto(letta.QuotaStatoAcconto), r.QuotaStatoAcconto);
    EXPECT_EQ(ValoreImporto(letta.QuotaComuneSaldo), r.QuotaComuneSaldo);
    EXPECT_EQ(ValoreImporto(letta.QuotaStatoSaldo), r.QuotaStatoSaldo);
    // The State's yearly share keeps more than two decimals (160,97592 in the hand-worked cases),
    // so it is compared within a relative tolerance rather than exactly.
    EXPECT_NEAR(ValoreImporto(letta.QuotaStatoAnno), r.QuotaStatoAnno,
                1e-13 * std::max(1.0, std::fabs(r.QuotaStatoAnno)));
}

TEST(Proprieta, AmountShapeCheck) {
    // Checks the shape checker itself on a grouped amount, a negative one, a missing dot, a
    // leading dot and a single decimal.
    EXPECT_TRUE(FormaImporto("1.234.567,89") && FormaImporto("-0,50") && !FormaImporto("1234,00") &&
                !FormaImporto(".123,00") && !FormaImporto("1,5"));
}

TEST(Proprieta, BuildingsVariants) {
    Generatore gen(20130616);
    int eseguiti = 0;
    for (int i = 0; i < kGiri; ++i) {
        const DatiCalcolo d = gen.Finestra();
        SCOPED_TRACE(d.Text3 + " " + d.Text4 + " " + d.Text2 + " kind " +
                     std::to_string(d.Option1));
        // Finestra must produce only inputs the checks do not refuse. ControllaDati is called a
        // second time only to print its message.
        ASSERT_NE(ControllaDati(d).tipo, EsitoControllo::Tipo::Rifiuto)
            << ControllaDati(d).messaggio.testo;

        const auto std = CalcolaIMU(d);
        ASSERT_TRUE(std);
        ++eseguiti;
        const auto& r = *std;
        VerificaForma(r);
        VerificaScheda(d, r);
        // The amount owed is the tax less the deduction.
        const double dovuto = r.lavoro.ImpostaContribuente - r.lavoro.Detrazione;
        const double giugno = r.lavoro.ImportoGiugno;
        const double dicembre = r.lavoro.ImportoDicembre;
        // The deduction exceeds the tax: nothing is paid. The excess times txtNum is what appunti
        // shows, and Label13 plus Label15 give the tax within a cent.
        if (r.eccedenza) {
            EXPECT_EQ(giugno + dicembre, 0);
            EXPECT_EQ(r.Label12, "0");
            EXPECT_EQ(r.Label14, "0");
            EXPECT_EQ(r.RataAcconto, "0,00");
            EXPECT_NEAR(r.lavoro.Eccedenza * ValoreImporto(d.txtNum),
                        ValoreImporto(r.eccedenza->appunti), kMezzoCent);
            EXPECT_NEAR(Valore(r.Label13) + Valore(r.Label15), r.lavoro.ImpostaContribuente,
                        0.01 + 1e-7);
        } else if (d.chkUnica) {
            EXPECT_EQ(giugno, ArrotondaCentesimo(dovuto));
            EXPECT_EQ(dicembre, 0);
        } else if (std::stod(d.Text2) < 2013 && d.Option1 == 7 && d.Text8 == "12") {
            // This case tolerates two half-cents instead of one.
            EXPECT_NEAR(giugno + dicembre, dovuto, 2 * kMezzoCent);
        } else {
            EXPECT_NEAR(giugno + dicembre, dovuto, kMezzoCent);
        }
        EXPECT_EQ(r.RataAcconto, Modulo1::FormatoImporto(giugno));
        EXPECT_EQ(r.RataSaldo, Modulo1::FormatoImporto(dicembre));
        VerificaRipartizione(d, r);
        // A single payment with empty December labels carries both shares in June.
        if (d.chkUnica && !r.eccedenza && r.lblF24Stato2 == "0" && r.lblF24Com2 == "0") {
            // Single payment of a property with a State share: both shares in June.
            EXPECT_NEAR(r.QuotaStatoAcconto + r.QuotaComuneAcconto, r.lavoro.ImpostaContribuente,
                        2 * kMezzoCent);
        }

        // Runs on a copy with the single-payment box cleared. Kinds 7 and 8 are skipped, as
        // Finestra never ticks chkFisso for them.
        if (d.Option1 != 7 && d.Option1 != 8) {
            auto f = d;
            f.chkUnica = false;
            const auto fisso = CalcolaIMUaccontoFisso(f);
            ASSERT_TRUE(fisso);
            VerificaForma(*fisso);
            VerificaScheda(f, *fisso);
            if (!fisso->eccedenza) {
                EXPECT_GE(fisso->lavoro.ImportoGiugno, 0);
                EXPECT_NEAR(fisso->lavoro.ImportoGiugno + fisso->lavoro.ImportoDicembre, dovuto,
                            kMezzoCent);
            }
            VerificaRipartizione(f, *fisso);
        }

        const auto acconto = gen.Acconto();
        const auto manuale = Fiscoramamanuale(d, acconto);
        ASSERT_TRUE(manuale);
        VerificaForma(*manuale);
        VerificaScheda(d, *manuale);
        if (!manuale->eccedenza) {
            // June equals the total already paid, rounded to the cent, and December takes the rest
            // of what is owed.
            EXPECT_EQ(manuale->lavoro.ImportoGiugno,
                      ArrotondaCentesimo(acconto.TotaleAccontoVersato));
            EXPECT_NEAR(manuale->lavoro.ImportoGiugno + manuale->lavoro.ImportoDicembre, dovuto,
                        kMezzoCent);
        }
        VerificaRipartizione(d, *manuale);

        // Three instalments only apply with Check1. The deduction labels must sum within 1.5
        // cents, the instalment labels within 1.50, and Label4 is "0" on an excess.
        if (d.Check1) {
            const auto tre = CalcolaIMUtreRate(d);
            ASSERT_TRUE(tre);
            const double ded = tre->lavoro.Detrazione;
            EXPECT_NEAR(Valore(tre->Label6) + Valore(tre->Label8) + Valore(tre->Label10), ded,
                        0.015 + 1e-7);
            if (!tre->eccedenza) {
                const double dovutoTre = tre->lavoro.ImpostaContribuente - ded;
                EXPECT_NEAR(Valore(tre->Label5) + Valore(tre->Label7) + Valore(tre->Label9),
                            dovutoTre, 1.5 + 1e-7);
                EXPECT_EQ(tre->Label4, Modulo1::FormatoImporto(dovutoTre));
            } else {
                EXPECT_EQ(tre->Label4, "0");
            }
        }
    }
    // Confirms that no iteration was skipped.
    EXPECT_EQ(eseguiti, kGiri);
}

TEST(Proprieta, LandFarmedDirectly) {
    Generatore gen(6001);
    for (int i = 0; i < kGiri; ++i) {
        DatiCalcolo d = gen.Finestra();
        // Forces land farmed directly on every draw, with an income of up to 50.000,00.
        d.Option1 = 3;
        d.chkTerreni = true;
        d.Text3 = gen.Importo(0, 5'000'000);
        d.Text6 = gen.Moneta(0.8) ? "25" : "0";
        SCOPED_TRACE(d.Text3 + " " + d.Text4 + " " + d.Text2);
        const double anno = std::stod(d.Text2);

        const auto r = CalcolaIMUterreni(d);
        ASSERT_TRUE(r);
        VerificaForma(*r);
        VerificaScheda(d, *r);
        const double tt = r->lavoro.ImpostaContribuente;
        const double tolleranza = 1e-9 * std::max(1.0, std::fabs(tt));
        // Land splits the tax into two equal instalments.
        EXPECT_EQ(r->lavoro.ImportoGiugno, r->lavoro.ImportoDicembre);
        EXPECT_NEAR(r->lavoro.ImportoGiugno + r->lavoro.ImportoDicembre, tt, tolleranza);
        // In 2012 the State takes equal halves. From 2013 it takes nothing, and the municipality
        // takes June rounded.
        if (anno <= 2012) {
            EXPECT_EQ(r->QuotaStatoAcconto, r->QuotaStatoSaldo);
            EXPECT_NEAR(r->QuotaComuneAcconto + r->QuotaStatoAcconto, r->lavoro.ImportoGiugno,
                        2 * kMezzoCent);
        } else {
            EXPECT_EQ(r->QuotaStatoAnno, 0);
            EXPECT_EQ(r->QuotaComuneAcconto, ArrotondaCentesimo(r->lavoro.ImportoGiugno));
        }
        // The tier sum never exceeds the value at the full rate, and is 0 up to 6000.
        const double valore = r->lavoro.Base * 75;
        EXPECT_LE(r->lavoro.ImpostaImmobile,
                  std::max(0.0, valore - 6000) * r->lavoro.Aliquota / 1000 + 1e-9);
        if (valore < 6001) {
            EXPECT_EQ(r->lavoro.ImpostaImmobile, 0);
        }

        VerificaQuoteF24(d, *r);

        const auto fisso = CalcolaIMUterreniAccontoFisso(d);
        ASSERT_TRUE(fisso);
        VerificaForma(*fisso);
        VerificaQuoteF24(d, *fisso);
        EXPECT_NEAR(fisso->lavoro.ImportoGiugno + fisso->lavoro.ImportoDicembre, tt, tolleranza);

        const auto acconto = gen.Acconto();
        const auto manuale = CalcolaIMUterreniManuale(d, acconto);
        ASSERT_TRUE(manuale);
        VerificaForma(*manuale);
        VerificaQuoteF24(d, *manuale);
        // Unlike the buildings variant, land's June is the paid total exactly, not rounded.
        EXPECT_EQ(manuale->lavoro.ImportoGiugno, acconto.TotaleAccontoVersato);
        EXPECT_NEAR(manuale->lavoro.ImportoGiugno + manuale->lavoro.ImportoDicembre, tt,
                    1e-9 * std::max({1.0, std::fabs(tt), std::fabs(acconto.TotaleAccontoVersato)}));
        if (anno <= 2012) {
            // In 2012 the December shares must make up December.
            EXPECT_NEAR(manuale->QuotaComuneSaldo + manuale->QuotaStatoSaldo,
                        manuale->lavoro.ImportoDicembre, kMezzoCent);
        }
    }
}

// Inputs no window would produce: the checks and the calculations agree, nothing fails, and no
// value is infinite or not a number.
TEST(Proprieta, AnyTextsAreRefusedOrComputed) {
    Generatore gen(4041);
    int calcolati = 0;
    for (int i = 0; i < kGiri; ++i) {
        const DatiCalcolo d = gen.Sporchi();
        // Every building variant must succeed exactly when the checks do not refuse the inputs,
        // and a refusal must name a control.
        const bool passa = ControllaDati(d).tipo != EsitoControllo::Tipo::Rifiuto;
        const auto std = CalcolaIMU(d);
        ASSERT_EQ(std.riuscito(), passa) << d.Text3 << "|" << d.Text4 << "|" << d.txtNum;
        EXPECT_EQ(CalcolaIMUaccontoFisso(d).riuscito(), passa);
        EXPECT_EQ(Fiscoramamanuale(d, gen.Acconto()).riuscito(), passa);
        EXPECT_EQ(CalcolaIMUtreRate(d).riuscito(), passa);
        if (passa) {
            ++calcolati;
            VerificaForma(*std);
        } else {
            EXPECT_FALSE(std.rifiuto().controllo.empty());
        }
        // The land calculations may fail or succeed on these inputs, and are checked only when
        // they succeed.
        for (const auto& terreno : {CalcolaIMUterreni(d), CalcolaIMUterreniAccontoFisso(d),
                                    CalcolaIMUterreniManuale(d, gen.Acconto())}) {
            if (terreno) VerificaForma(*terreno);
        }
        const auto figure = CalcolaScaglioni(d.Text3, d.Text4);
        // The tiers are computed exactly when both Text3 and Text4 read as amounts.
        EXPECT_EQ(figure.riuscito(), ImportoLeggibile(d.Text3) && ImportoLeggibile(d.Text4));
    }
    // At least one input must have been computed, so the shape checks actually ran.
    EXPECT_GT(calcolati, 0);
}

}  // namespace
