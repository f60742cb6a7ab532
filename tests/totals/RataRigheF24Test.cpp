// The F24 rows built from the totals of an archived calculation ask for the instalment that the
// totals window shows as "Rata", within the whole-euro rounding of each row, for every kind, rate,
// income, months and year and for the variants that leave no credit. Where the State's share is
// the whole tax they ask for exactly the instalment, with no municipality row.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calculation/Calcoli.h"
#include "calculation/Controlli.h"
#include "calculation/SchedaImu.h"
#include "frame/TestoImporti.h"
#include "totals/ArchivioTotali.h"
#include "totals/RigheF24Totali.h"
#include "totals/Totali.h"

using namespace Calcolo;

namespace {

DatiCalcolo Immobile(int tipo, const std::string& rendita, const std::string& aliquota, int anno,
                     const std::string& mesi) {
    DatiCalcolo d;
    d.Combo1 = "ROSSI MARIO";
    d.Combo3 = "VIA ROMA 1";
    d.Combo2 = "ROMA";
    d.lblCodCat = "H501";
    d.Option1 = tipo;
    d.Text3 = rendita;
    d.Text8 = mesi;
    d.Text1 = mesi == "12" ? "6" : "4";
    d.Text10 = mesi == "12" ? "6" : "4";
    d.Text4 = aliquota;
    d.Text2 = std::to_string(anno);
    d.Text5 = (tipo == 3 || tipo == 4) ? "0" : "5";
    d.Text6 = tipo == 3 ? "25" : "0";
    d.aliquote = ImpostaAliquoteStato(d.Text2, AliquoteStato{7.6, 0.0});
    return d;
}

// The sum of the amounts (field 7) of the rows.
double SommaRighe(const std::vector<std::string>& righe) {
    double somma = 0;
    for (const std::string& riga : righe) somma += std::stod(Modulo1::Campo(riga, ";", 7));
    return somma;
}

// The State's share is the whole tax owed, and neither instalment is a credit.
bool StatoTuttaImposta(const RisultatoCalcolo& r) {
    const auto& w = r.lavoro;
    return !r.eccedenza && r.QuotaStatoAnno > 0 &&
           r.QuotaStatoAnno >= w.ImpostaContribuente - w.Detrazione - 1e-6 &&
           w.ImportoGiugno >= 0 && w.ImportoDicembre >= 0;
}

bool CodiceComune(const std::string& riga) {
    const std::string codice = Modulo1::Campo(riga, ";", 5);
    return codice == "3912" || codice == "3930" || codice == "3918" || codice == "3914" ||
           codice == "3916";
}

void VerificaTotali(const DatiCalcolo& d, const RisultatoCalcolo& r) {
    const std::string riga = ComponiScheda(d, r).Riga();
    const std::vector<std::string> archivio{riga};
    const auto totali = Totali::ArchivioTotali(archivio, {}).Totali(d.Combo1, d.Combo2, d.Text2);
    const char* nomi[] = {"Acconto", "Saldo", "Soluzione unica"};
    // Up to 2012 the advance and balance of D/10 and D/5 stand whole in one column, under 3930.
    const bool gruppoDUnaColonna = std::stoi(d.Text2) <= 2012 && d.Option1 >= 7;
    for (int tipo = 0; tipo <= 2; ++tipo) {
        SCOPED_TRACE(nomi[tipo]);
        const auto righe = Totali::CreaRigheComune(totali.etichette, "H501", d.Text2, tipo);
        EXPECT_NEAR(SommaRighe(righe.righe), std::stod(righe.rata), 1.0) << riga;
        if (StatoTuttaImposta(r) && !(gruppoDUnaColonna && tipo != 2)) {
            SCOPED_TRACE("the State's share is the whole tax");
            EXPECT_EQ(SommaRighe(righe.righe), std::stod(righe.rata)) << riga;
            for (const std::string& f24 : righe.righe) EXPECT_FALSE(CodiceComune(f24)) << f24;
        }
    }
}

// Each rate with incomes whose instalments end in 49 and in 50 cents, for a whole and a part year.
std::vector<std::tuple<std::string, std::string, std::string>> Combinazioni(
    const std::vector<std::string>& aliquote) {
    std::vector<std::tuple<std::string, std::string, std::string>> c;
    for (const std::string& aliquota : aliquote)
        for (const char* rendita : {"958,19", "2.000,00", "3.000,00"})
            for (const char* mesi : {"12", "8"}) c.emplace_back(aliquota, rendita, mesi);
    return c;
}

TEST(RataRigheF24, TheRowsAskForTheInstalment) {
    for (int anno = 2012; anno <= 2026; ++anno) {
        for (int tipo = 0; tipo <= 8; ++tipo) {
            const std::vector<std::string> aliquote =
                tipo == 7 ? std::vector<std::string>{"1", "2", "4", "10,6"}
                          : std::vector<std::string>{"1", "3,8", "4,6", "7,6", "10,6"};
            for (const auto& [aliquota, rendita, mesi] : Combinazioni(aliquote)) {
                const DatiCalcolo d = Immobile(tipo, rendita, aliquota, anno, mesi);
                SCOPED_TRACE("kind " + std::to_string(tipo) + ", rate " + aliquota + ", income " +
                             rendita + ", " + mesi + " months, " + d.Text2);
                auto unica = d;
                unica.chkUnica = true;
                // Paid as the standard June instalment, and a little less than the State half.
                const auto normale = CalcolaIMU(d);
                ASSERT_TRUE(normale);
                const double giugno = normale->lavoro.ImportoGiugno;
                const double poco = std::floor(normale->QuotaStatoAcconto / 2);
                const std::pair<const DatiCalcolo*, Esito<RisultatoCalcolo>> esiti[] = {
                    {&d, normale},
                    {&unica, CalcolaIMU(unica)},
                    {&d, Fiscoramamanuale(d, {0, 0, 0, giugno})},
                    {&d, Fiscoramamanuale(d, {0, 0, 0, poco})},
                };
                for (const auto& [dati, esito] : esiti) {
                    ASSERT_TRUE(esito);
                    VerificaTotali(*dati, *esito);
                }
                // The fixed advance leaves no December credit at or above its rate.
                if (tipo != 7 && tipo != 8 && (aliquota == "7,6" || aliquota == "10,6")) {
                    auto fisso = d;
                    fisso.chkFisso = true;
                    const auto r = CalcolaIMUaccontoFisso(fisso);
                    ASSERT_TRUE(r);
                    VerificaTotali(fisso, *r);
                }
            }
        }
    }
}

}  // namespace
