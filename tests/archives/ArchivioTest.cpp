#include "CartelleDiProva.h"
#include "archives/Archivio.h"
#include "calculation/SchedaImu.h"
#include "frame/Avvio.h"
#include "frame/IstanzaForm.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

QByteArray Riga(const char* nome, const char* comune, const char* anno, const char* giugno,
                const char* imposta = "500,00") {
    SchedaImu s;
    s.Contribuente = nome;
    s.IndirizzoImmobile = "VIA PO 1";
    s.ComuneUbicazione = comune;
    s.AnnoContributivo = anno;
    s.TotaleContribuente = imposta;
    s.DetrazioneTotale = "200,00";
    s.RataAcconto = giugno;
    s.RataSaldo = giugno;
    s.TipologiaImmobile = "0";
    s.AbitazionePrincipale = "0";
    return QByteArray::fromStdString(s.Riga()) + "\r\n";
}

QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

}  // namespace

class FinestraArchivio : public CartelleDiProva {
  protected:
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }
    QString Imu() const { return programma + QStringLiteral("/imu.dat"); }
    static Archivio& A() { return Modulo1::Form<Archivio>(); }
    static void Scegli(int riga) { A().List1[2]->setCurrentRow(riga); }
};

TEST_F(FinestraArchivio, NoArchiveOpensEmpty) {
    A().Show();
    EXPECT_EQ(A().Combo1->count(), 0);
    EXPECT_EQ(A().List1[0]->count(), 0);
    EXPECT_EQ(A().lblNum->text(), "0");
    EXPECT_EQ(A().lblTot->text(), "0");
    EXPECT_FALSE(A().Command1->isEnabled());
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(FinestraArchivio, FiltersGridAndTotals) {
    Scrivi(Imu(), Riga("verdi", "ROMA", "2013", "1.000,40") +
                      Riga("BIANCHI", "MILANO", "2014", "10,00") +
                      Riga("Verdi", "ROMA", "2012", "0.00") + Riga("BIANCHI", "ROMA", "2013", "x"));
    A().Show();
    EXPECT_EQ(Voci(A().Combo1), (QStringList{"*** TUTTI ***", "BIANCHI", "Verdi", "verdi"}));
    EXPECT_EQ(Voci(A().Combo2), (QStringList{"*** TUTTI ***", "MILANO", "ROMA"}));
    EXPECT_EQ(Voci(A().Combo3), (QStringList{"*** TUTTI ***", "2014", "2013", "2012"}));
    EXPECT_EQ(A().List2->count(), 4);
    EXPECT_TRUE(A().List2->item(0)->text().startsWith("BIANCHI;VIA PO 1;MILANO"));
    EXPECT_EQ(A().List1[3]->count(), 4);
    EXPECT_EQ(A().lblNum->text(), "4");
    EXPECT_EQ(A().lblTot->text(), "2.020,80");

    A().Combo3->setCurrentIndex(2);  // 2013
    EXPECT_EQ(A().lblNum->text(), "2");
    EXPECT_EQ(A().List1[0]->item(1)->text(), "verdi");
    A().Combo1->setCurrentText("Verdi");
    EXPECT_EQ(A().lblNum->text(), "0");
    EXPECT_EQ(A().lblTot->text(), "0,00");
    EXPECT_FALSE(A().Command2->isEnabled());
}

TEST_F(FinestraArchivio, SelectionCopyAndDelete) {
    Scrivi(Imu(), Riga("ROSSI", "ROMA", "2013", "10,00", "321,00") +
                      Riga("ADAMI", "ROMA", "2012", "5,00"));
    A().Show();
    Scegli(1);
    EXPECT_EQ(A().List1[0]->currentRow(), 1);
    EXPECT_EQ(A().lblAnno->text(), "2013");
    EXPECT_EQ(A().lblImposta->text(), "321,00");
    EXPECT_TRUE(A().Command1->isEnabled());
    EXPECT_TRUE(A().Command2->isEnabled());

    A().mnCopia->trigger();
    EXPECT_TRUE(finta.appunti.startsWith("Contribuente: ROSSI\r"));
    EXPECT_TRUE(finta.appunti.contains("IMU dovuta: 121,00\r"));
    EXPECT_EQ(finta.UltimoMessaggio(), "Fiscorama copiato negli appunti!");

    finta.risposte.push_back(Risposta::No);
    A().Command2->click();
    EXPECT_EQ(finta.messaggi.back().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(A().List2->count(), 2);

    A().Command2->click();  // yes
    EXPECT_EQ(Leggi(Imu()), Riga("ADAMI", "ROMA", "2012", "5,00"));
    EXPECT_EQ(Voci(A().Combo1), (QStringList{"*** TUTTI ***", "ADAMI"}));
    EXPECT_EQ(A().lblAnno->text(), "");
    EXPECT_FALSE(A().Command1->isEnabled());

    Scegli(0);
    A().Command2->click();
    EXPECT_FALSE(QFile::exists(Imu()));
    EXPECT_EQ(A().List2->count(), 0);
    EXPECT_EQ(A().Combo1->count(), 0);
    EXPECT_EQ(A().lblNum->text(), "0");
    EXPECT_EQ(A().lblTot->text(), "0");
    EXPECT_FALSE(A().Command2->isEnabled());
}

TEST_F(FinestraArchivio, DeleteRewritesInSortedOrder) {
    Scrivi(Imu(), Riga("c", "R", "2013", "1,00") + Riga("a", "R", "2013", "1,00") +
                      Riga("B", "R", "2013", "1,00"));
    A().Show();
    Scegli(0);
    A().Command2->click();
    EXPECT_EQ(Leggi(Imu()), Riga("B", "R", "2013", "1,00") + Riga("c", "R", "2013", "1,00"));
}
