#include "../frame/CartelleDiProva.h"
#include "ProvaTotali.h"
#include "Schede.h"
#include "app/Avvio.h"
#include "f24/frmF24.h"
#include "frame/IstanzaForm.h"
#include "frame/RigheF24.h"
#include "totals/Verifica.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

using Righe = std::vector<std::string>;

QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

// A property of 2013 of one taxpayer: 100 to the municipality and 50 to the State in each
// instalment.
Scheda Immobile(std::string comune, std::string codice, std::string indirizzo) {
    Scheda s;
    s.comune = std::move(comune);
    s.codice = std::move(codice);
    s.indirizzo = std::move(indirizzo);
    s.tipo = "1";
    s.totale = "300,00";
    s.rata1 = "150,00";
    s.rata2 = "150,00";
    s.comune1 = "100";
    s.stato1 = "50";
    s.comune2 = "100";
    s.stato2 = "50";
    return s;
}

class ComuniConSpazi : public ProvaTotali {};

// The blanks around an archived municipality's name and a typographic apostrophe in it do not
// make another municipality in the totals: one entry, one total, one F24 with the town's code.
// The archive stays as it was written.
TEST_F(ComuniConSpazi, UnNomeArchiviatoConSpaziOApostrofoTipograficoEUnSoloComune) {
    const struct {
        std::vector<Scheda> schede;
        QString comune;
        std::string codice;
    } casi[] = {
        {{Immobile("FORLI' ", "D704", "VIA EMILIA 1"), Immobile("FORLI'", "D704", "VIA EMILIA 2")},
         "FORLI'",
         "D704"},
        {{Immobile(" Forl\xEC", "D704", "VIA EMILIA 1"),
          Immobile("FORLI'", "D704", "VIA EMILIA 2")},
         "FORLI'",
         "D704"},
        // Windows-1252 0x92 (octal 222), the right single quotation mark.
        {{Immobile("SANT\222ANGELO IN VADO", "I287", "VIA EMILIA 1"),
          Immobile("SANT'ANGELO IN VADO ", "I287", "VIA EMILIA 2")},
         "SANT'ANGELO IN VADO",
         "I287"},
        // Not a municipality of the list.
        {{Immobile("BORGO NUOVO ", "Z999", "VIA EMILIA 1"),
          Immobile(" BORGO NUOVO", "Z999", "VIA EMILIA 2")},
         "BORGO NUOVO",
         "Z999"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comune.toStdString());
        finta.messaggi.clear();
        QByteArray dati;
        for (const auto& s : c.schede) dati += QByteArray::fromStdString(s.Riga()) + "\r\n";
        const QString imu = programma + QStringLiteral("/imu.dat");
        Scrivi(imu, dati);

        Modulo1::Scarica<Verifica>();
        Verifica& v = Modulo1::Form<Verifica>();
        v.Show();
        const int i = v.Combo1->findText(QStringLiteral("ROSSI MARIO"));
        ASSERT_GE(i, 0);
        v.Combo1->setFocus();
        v.Combo1->setCurrentIndex(i);
        emit v.Combo1->activated(i);

        EXPECT_EQ(Voci(v.Combo2), QStringList{c.comune});
        EXPECT_EQ(v.Combo2->currentText(), c.comune);
        EXPECT_EQ(v.lblCodCat->text().toStdString(), c.codice);
        EXPECT_EQ(v.List1->count(), 2);
        EXPECT_EQ(v.Label4->text(), "600,00");
        EXPECT_TRUE(finta.messaggi.empty());

        Modulo1::RigheF24.clear();
        v.Option1[1]->click();
        v.cmdF24->click();
        // One form: each row holds both properties.
        EXPECT_EQ(Modulo1::RigheF24, (Righe{c.codice + ";;X;2;3918;2013;200",
                                            c.codice + ";;X;2;3919;2013;100", "1;;300;"}));
        EXPECT_FALSE(Modulo1::F24PiuComuni);
        EXPECT_EQ(Leggi(imu), dati);
        frmF24::Scarica();
        Modulo1::ScaricaFinestre();
    }
}

}  // namespace
