#include "../totals/Schede.h"
#include "FinestreAperte.h"
#include "LettoriPdf.h"
#include "ProvaF24.h"
#include "app/Principale.h"
#include "f24/ModelloPdf.h"
#include "frame/IstanzaForm.h"
#include "totals/Verifica.h"

#include <QLineEdit>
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
        // A single record line, ended by CR LF.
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

// On the program's own templates, as a user goes.
TEST_F(PercorsoCompleto, FromTheTotalsToTheFormsMade) {
    Verifica& v = Modulo1::Form<Verifica>();
    v.Show();
    v.Combo1->setCurrentIndex(v.Combo1->findText(QStringLiteral("ROSSI MARIO")));
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so it is
    // emitted by hand.
    emit v.Combo1->activated(v.Combo1->currentIndex());
    ASSERT_TRUE(v.cmdF24->isEnabled());
    // No form has been stored yet, so the archive button starts disabled.
    EXPECT_FALSE(v.cmdArchivioF24->isEnabled());
    v.cmdF24->click();
    frmF24* f = FinestraAperta<frmF24>("frmF24");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(Modulo1::FinestraPrincipale()->isVisible());

    // Blanks are dropped when read back, so the boxes must show "ROSSI(DETTO)NICOLÒ".
    f->txtCognome->setText(QStringLiteral("ROSSI (DETTO) NICOLÒ"));
    f->cmdF24->click();
    // The base name comes from the taxpayer chosen in Combo1, not from the edited surname.
    const QString base = QStringLiteral("f24imu_ROSSI MARIO_H501_acconto_2013");
    const QString fdf = Dati() + "/" + base + ".fdf";
    // No name is missing from the template, and the filled form is what opens.
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(base)});
    EXPECT_EQ(Contenuto(Dati()), (QStringList{base + ".fdf", base + ".pdf"}));
    EXPECT_TRUE(Leggi(fdf).contains("<</T(cotri1)/V(3918)>>"));
    const QByteArray compilato = Leggi(Compilato(base));
    // The filled form starts with the template's bytes: the values are appended as an update.
    EXPECT_TRUE(compilato.startsWith(Leggi(Dati() + "/" + base + ".pdf")));
    const auto letto = LeggiConMupdf(QFile::encodeName(Compilato(base)).toStdString());
    const auto modello = ModelloPdf::Leggi(Leggi(Dati() + "/" + base + ".pdf").toStdString());
    ASSERT_TRUE(std::holds_alternative<ModelloPdf::Modello>(modello));
    const auto& forma = std::get<ModelloPdf::Modello>(modello);
    for (const auto& [nome, testo] : {std::pair{"cognome", "ROSSI(DETTO)NICOLÒ"},
                                      std::pair{"imu1", "150"}, std::pair{"saldo", "150"}})
        for (const auto& c : forma.Trova(nome)->caselle)
            EXPECT_EQ(TestoNelRettangolo(letto, c.pagina, c.x1, c.y1, c.x2, c.y2), testo) << nome;

    f->cmdExit->click();
    EXPECT_TRUE(Modulo1::FinestraPrincipale()->isVisible());
    // With one form stored, the archive button is now enabled.
    EXPECT_TRUE(v.cmdArchivioF24->isEnabled());

    v.cmdArchivioF24->click();
    frmModelliF24* m = FinestraAperta<frmModelliF24>("frmModelliF24");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(Modulo1::FinestraPrincipale()->isVisible());
    ASSERT_EQ(m->lstF24->count(), 1);
    // "Apri modello selezionato" fills it again from the pair.
    QFile::remove(Compilato(base));
    finta.documentiAperti.clear();
    m->lstF24->setCurrentRow(0);
    m->cmdLoad->click();
    EXPECT_EQ(finta.documentiAperti, QStringList{Compilato(base)});
    EXPECT_EQ(Leggi(Compilato(base)), compilato);
    // This answers yes to the confirmation that cmdDeleteAll asks for.
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_FALSE(v.cmdArchivioF24->isEnabled());
    EXPECT_TRUE(Modulo1::FinestraPrincipale()->isVisible());
}

}  // namespace
