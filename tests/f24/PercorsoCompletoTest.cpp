#include "../totals/Schede.h"
#include "ProvaF24.h"
#include "frame/IstanzaForm.h"
#include "frame/Principale.h"
#include "totals/Verifica.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// From the totals window to a compiled form, back, and into the list of forms made.
class PercorsoCompleto : public ProvaF24 {
  protected:
    void SetUp() override {
        ProvaF24::SetUp();
        Scheda s;
        s.tipo = "1";
        s.rata1 = "150,00";
        s.rata2 = "150,00";
        s.comune1 = "150";
        s.comune2 = "150";
        s.totale = "300,00";
        Scrivi(programma + QStringLiteral("/imu.dat"),
               QByteArray::fromStdString(s.Riga()) + "\r\n");
        Modulo1::ImpostaFinestraPrincipale(nullptr);
        totali.setObjectName(QString());  // the real totals window takes its place
    }
    void TearDown() override {
        frmF24::Scarica();
        Modulo1::Scarica<Verifica>();
        Modulo1::Scarica<Principale>();
        ProvaF24::TearDown();
    }
};

TEST_F(PercorsoCompleto, FromTheTotalsToTheFormsMade) {
    ModelliFinti();
    Verifica& v = Modulo1::Form<Verifica>();
    v.Show();
    v.Combo1->setCurrentIndex(v.Combo1->findText(QStringLiteral("ROSSI MARIO")));
    emit v.Combo1->activated(v.Combo1->currentIndex());
    ASSERT_TRUE(v.cmdF24->isEnabled());
    EXPECT_FALSE(v.cmdArchivioF24->isEnabled());
    v.cmdF24->click();
    frmF24* f = frmF24::Istanza();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(Modulo1::FinestraPrincipale()->isVisible());

    f->cmdF24->click();
    const QString fdf = Dati() + QStringLiteral("/f24imu_ROSSI MARIO_H501_acconto_2013.fdf");
    EXPECT_EQ(finta.documentiAperti,
              QStringList{Compilato(QStringLiteral("f24imu_ROSSI MARIO_H501_acconto_2013"))});
    EXPECT_TRUE(Leggi(fdf).contains("<</T(cotri1)/V(3918)>>"));

    f->cmdExit->click();
    EXPECT_TRUE(Modulo1::FinestraPrincipale()->isVisible());
    EXPECT_TRUE(v.cmdArchivioF24->isEnabled());

    v.cmdArchivioF24->click();
    frmModelliF24* m = frmModelliF24::Istanza();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(Modulo1::FinestraPrincipale()->isVisible());
    ASSERT_EQ(m->lstF24->count(), 1);
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_FALSE(v.cmdArchivioF24->isEnabled());
    EXPECT_TRUE(Modulo1::FinestraPrincipale()->isVisible());
}

}  // namespace
