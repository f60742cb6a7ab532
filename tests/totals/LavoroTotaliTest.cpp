#include "../f24/ContaMemoria.h"
#include "ProvaTotali.h"
#include "Schede.h"
#include "frame/IstanzaForm.h"
#include "frame/modCodFis.h"
#include "totals/Verifica.h"

#include <QComboBox>
#include <QLabel>

#include <string>

namespace {

class LavoroTotali : public ProvaTotali {
  protected:
    // An archive of `righe` records with a code, of long names, then a taxpayer's record without
    // one, of a name whose only code is in the last record: the search for it reads every line.
    void Archivio(int righe) {
        QByteArray dati;
        auto aggiungi = [&dati](const Scheda& s) {
            dati += QByteArray::fromStdString(s.Riga()) + "\r\n";
        };
        for (int i = 0; i < righe; ++i) {
            Scheda s;
            s.contribuente = "CONTRIBUENTE " + std::to_string(i % 50);
            s.comune = "COMUNE DI PROVA DAL NOME LUNGO " + std::to_string(i % 5);
            s.codice = "Z90" + std::to_string(i % 5);
            aggiungi(s);
        }
        Scheda senza;
        senza.contribuente = "ZUCCHI";
        senza.comune = "COMUNE DI PROVA DAL NOME ULTIMO";
        senza.codice.clear();
        aggiungi(senza);
        Scheda ultimo = senza;
        ultimo.contribuente = "CONTRIBUENTE 0";
        ultimo.codice = "Z999";
        aggiungi(ultimo);
        Scrivi(programma + QStringLiteral("/imu.dat"), dati);
    }

    // The bytes allocated by the first choice of ZUCCHI in the totals window opened afresh.
    std::size_t Scelta(int righe) {
        Archivio(righe);
        Modulo1::Scarica<Verifica>();
        Verifica& v = Modulo1::Form<Verifica>();
        v.Show();
        const int i = v.Combo1->findText(QStringLiteral("ZUCCHI"));
        const auto misura = ContaMemoria::Misurando([&] {
            v.Combo1->setCurrentIndex(i);
            emit v.Combo1->activated(i);
        });
        EXPECT_EQ(v.lblCodCat->text(), QStringLiteral("Z999")) << righe;
        return misura.allocati;
    }
};

// The archive is searched for the code of a record without one reading each line's fields in
// place: over 4,000 lines the choice allocates less than a byte more for each line than over 100.
// (The window's own allocations vary by a few hundred bytes from one choice to the next.)
TEST_F(LavoroTotali, IlCodiceDiUnRecordSenzaCodiceSiCercaSenzaCopie) {
    modCodFis::ElencoComuni();
    Scelta(100);  // whatever the first choice of the process sets up
    const std::size_t poche = Scelta(100);
    const std::size_t molte = Scelta(4000);
    EXPECT_LT(molte, poche + 3900) << poche;
}

}  // namespace
