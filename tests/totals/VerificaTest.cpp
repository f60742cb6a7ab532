/*
 * Tests the totals window, Verifica. Each test writes an imu.dat archive into the program folder
 * and then opens a fresh window with Apri. The user's choices run down from the taxpayer (Combo1)
 * to the municipality (Combo2) and the year (Combo3). These fill the address list, the amount
 * labels and the municipality code in lblCodCat. F24 rows come out in Modulo1::RigheF24, either
 * for one municipality through cmdF24, or for the municipalities memorised with chkMulti and
 * cmdMemo through cmdF24Comuni. Message boxes are caught in finta.messaggi, so tests count them
 * and read them.
 */
#include "../frame/CartelleDiProva.h"
#include "FinestreAperte.h"
#include "ProvaTotali.h"
#include "Schede.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "f24/frmF24.h"
#include "frame/IstanzaForm.h"
#include "frame/RigheF24.h"
#include "totals/Verifica.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <array>
#include <vector>

namespace {

using Righe = std::vector<std::string>;

// Items are kept in their order, so comparisons check the sorting as well as the contents.
QStringList Voci(const QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
    return v;
}

QStringList Voci(const QListWidget* l) {
    QStringList v;
    for (int i = 0; i < l->count(); ++i) v << l->item(i)->text();
    return v;
}

// A property of the advance of 2013 in a municipality: municipality and State shares of June and
// December.
Scheda Immobile(std::string comune, std::string codice, std::string tipo, std::string principale,
                std::string c26, std::string s27, std::string anno = "2013") {
    Scheda s;
    s.comune = std::move(comune);
    s.codice = std::move(codice);
    s.tipo = std::move(tipo);
    s.principale = std::move(principale);
    s.anno = std::move(anno);
    s.indirizzo = "VIA " + s.comune + " " + s.tipo;
    // Each instalment is the municipality share plus the State share, truncated to whole euro. For
    // example, "100" and "50" give rata1 = rata2 = "150,00" and totale = "300,00"; "84366562.42"
    // gives a totale of "168733124,00".
    const double giugno = std::stod(c26) + std::stod(s27);
    s.rata1 = std::to_string(static_cast<int>(giugno)) + ",00";
    s.rata2 = s.rata1;
    s.comune1 = c26;
    s.stato1 = s27;
    s.comune2 = c26;
    s.stato2 = s27;
    s.totale = std::to_string(static_cast<int>(2 * giugno)) + ",00";
    return s;
}

class FinestraVerifica : public ProvaTotali {
  protected:
    // Records are joined with CRLF. The window reads the file when it is loaded, so call this
    // before Apri.
    void Archivio(const std::vector<Scheda>& schede) {
        QByteArray dati;
        for (const auto& s : schede) dati += QByteArray::fromStdString(s.Riga()) + "\r\n";
        Scrivi(programma + QStringLiteral("/imu.dat"), dati);
    }

    // The totals window loaded afresh, as the tool bar shows it.
    static Verifica& Apri() {
        // Scarica drops any instance already loaded, so Form builds a new one that reads the
        // archive again and starts with nothing memorised, as
        // RiaprireLaFinestraAzzeraLaMemorizzazione expects.
        Modulo1::Scarica<Verifica>();
        Verifica& v = Modulo1::Form<Verifica>();
        v.Show();
        return v;
    }

    // The user picks an entry of a list.
    static void Scegli(QComboBox* combo, const QString& testo) {
        // The ASSERT fails the test, but it returns only from this helper.
        const int i = combo->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        combo->setFocus();
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for user interaction. The
        // signal is emitted by hand so the window's handler runs as it would after a real pick.
        emit combo->activated(i);
    }

    // The order is cmdF24, the first Option1, cmdMemo, the first OpComuni, cmdAzzera,
    // cmdF24Comuni, chkMulti. Every expected vector in the tests follows it.
    static std::vector<bool> Abilitati(const Verifica& v) {
        return {v.cmdF24->isEnabled(),      v.Option1[0]->isEnabled(), v.cmdMemo->isEnabled(),
                v.OpComuni[0]->isEnabled(), v.cmdAzzera->isEnabled(),  v.cmdF24Comuni->isEnabled(),
                v.chkMulti->isEnabled()};
    }
};

TEST_F(FinestraVerifica, SenzaArchivioNonCeNullaDaScegliere) {
    Verifica& v = Apri();
    EXPECT_EQ(v.Combo1->count(), 0);
    EXPECT_EQ(v.Combo1->currentIndex(), -1);
    // With no taxpayer, all seven controls are off.
    EXPECT_EQ(Abilitati(v), std::vector<bool>(7, false));
    EXPECT_FALSE(v.cmdArchivioF24->isEnabled());
    EXPECT_EQ(v.List1->count(), 0);
    EXPECT_EQ(v.lblNumCom->text(), "0");
    EXPECT_EQ(v.lblNpr->text(), "0");
    EXPECT_FALSE(v.Frame3->isVisibleTo(&v));
    EXPECT_FALSE(v.Frame5->isVisibleTo(&v));
    EXPECT_TRUE(finta.messaggi.empty());

    // The button follows the folder's existence as it stands when the window is loaded, so it
    // turns on only after the window is opened again.
    ASSERT_TRUE(QDir(programma).mkdir(QStringLiteral("datiF24")));
    EXPECT_TRUE(Apri().cmdArchivioF24->isEnabled());
}

TEST_F(FinestraVerifica, LaSceltaDelContribuenteScendeFinoAiTotali) {
    Scheda altro = Immobile("ROMA", "H501", "1", "0", "10", "10");
    altro.contribuente = "BIANCHI";
    std::vector<Scheda> schede = {
        Immobile("ROMA", "", "1", "0", "100", "50", "2011"),
        Immobile("ROMA", "", "1", "0", "100", "50", "2013"),
        Immobile("ROMA", "", "1", "0", "100", "50", "2012"),
        Immobile("ROMA", "", "0", "1", "150", "0", "2013"),
        Immobile("MILANO", "F205", "1", "0", "100", "50"),
        altro,
    };
    Archivio(schede);
    Verifica& v = Apri();
    // Records not set to BIANCHI appear under ROSSI MARIO. Each name is listed once, whatever its
    // number of records.
    EXPECT_EQ(Voci(v.Combo1), (QStringList{"BIANCHI", "ROSSI MARIO"}));
    EXPECT_EQ(v.Combo1->currentIndex(), -1);

    // Down on the list picks its next name, as a click would.
    v.Combo1->setFocus();
    // The first Down moves from no selection to BIANCHI, and the second moves to ROSSI MARIO.
    QTest::keyClick(v.Combo1, Qt::Key_Down);
    QTest::keyClick(v.Combo1, Qt::Key_Down);
    EXPECT_EQ(v.Combo1->currentText(), "ROSSI MARIO");
    EXPECT_EQ(Voci(v.Combo2), (QStringList{"MILANO", "ROMA"}));
    // MILANO sorts first, so it is chosen at once and brings its own code.
    EXPECT_EQ(v.Combo2->currentText(), "MILANO");
    EXPECT_EQ(v.lblCodCat->text(), "F205");

    Scegli(v.Combo2, "ROMA");
    // Years are listed newest first, and the newest is chosen.
    EXPECT_EQ(Voci(v.Combo3), (QStringList{"2013", "2012", "2011"}));
    EXPECT_EQ(v.Combo3->currentText(), "2013");
    // Only the two 2013 ROMA records, of tipo 1 and 0, are listed.
    EXPECT_EQ(Voci(v.List1), (QStringList{"VIA ROMA 1", "VIA ROMA 0"}));
    // The code comes from another taxpayer's record of the same municipality.
    EXPECT_EQ(v.lblCodCat->text(), "H501");
    // Each 2013 record totals 300 (100 + 50 twice, and 150 + 0 twice), so the sum is 600. The
    // three labels after it hold the per-instalment figures 150, 100 and 50.
    EXPECT_EQ(v.Label4->text(), "600,00");
    EXPECT_EQ(v.Label15->text(), "150,00");
    EXPECT_EQ(v.Label16->text(), "100,00");
    EXPECT_EQ(v.Label38->text(), "50,00");
    EXPECT_EQ(v.lblNaltri->text(), "1");
    // cmdAzzera and cmdF24Comuni stay off while nothing is memorised.
    EXPECT_EQ(Abilitati(v), (std::vector<bool>{true, true, true, true, false, false, true}));

    Scegli(v.Combo3, "2011");
    // Only one ROMA record is of 2011, so the total is 150 twice, or 300.
    EXPECT_EQ(Voci(v.List1), QStringList{"VIA ROMA 1"});
    EXPECT_EQ(v.Label4->text(), "300,00");
    EXPECT_EQ(v.lblCodCat->text(), "H501");
    EXPECT_TRUE(finta.messaggi.empty());
}

// A municipality archived in two spellings (case, accent, blanks around it, a typographic
// apostrophe), or with its code in two (case, blanks), is one municipality: one entry, one total,
// one 12-euro rule and one F24, under the code in capitals. The archive stays as it was written.
TEST_F(FinestraVerifica, UnComuneScrittoInDueModiEUnSoloComune) {
    // Each record alone totals 10,68, which is under the 12-euro limit. Only when both records
    // count as one municipality does the total reach 21,36 and become payable.
    const auto Scritto = [](std::string comune, std::string codice, std::string indirizzo) {
        Scheda s;
        s.comune = std::move(comune);
        s.indirizzo = std::move(indirizzo);
        s.codice = std::move(codice);
        s.tipo = "1";
        s.totale = "10,68";
        s.rata1 = "5,34";
        s.rata2 = "5,34";
        s.comune1 = "5,34";
        s.comune2 = "5,34";
        return s;
    };
    const struct {
        std::vector<Scheda> schede;
        QString comune;
        QStringList indirizzi;
        QString totale;
        std::string codice;
    } casi[] = {
        {{Scritto("Forl\xEC", "D704", "VIA EMILIA 1"), Scritto("forli'", "D704", "VIA EMILIA 2")},
         "FORLI'",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "D704"},
        // Blanks around the name are no part of it.
        {{Scritto("FORLI' ", "D704", "VIA EMILIA 1"), Scritto(" Forl\xEC", "D704", "VIA EMILIA 2")},
         "FORLI'",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "D704"},
        // Windows-1252 0x92 (octal 222), the typographic apostrophe, reads as "'".
        {{Scritto("SANT\222ANGELO IN VADO", "I287", "VIA EMILIA 1"),
          Scritto("SANT'ANGELO IN VADO ", "I287", "VIA EMILIA 2")},
         "SANT'ANGELO IN VADO",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "I287"},
        {{Immobile("ROMA", "H501", "1", "0", "100", "50"),
          Immobile("Roma", "H501", "2", "0", "40", "10")},
         "ROMA",
         {"VIA ROMA 1", "VIA Roma 2"},
         "400,00",
         "H501"},
        // Not a municipality of the list: the name in capitals.
        {{Immobile("Borgo Nuovo", "Z999", "1", "0", "100", "50"),
          Immobile("BORGO NUOVO", "Z999", "2", "0", "40", "10")},
         "BORGO NUOVO",
         {"VIA Borgo Nuovo 1", "VIA BORGO NUOVO 2"},
         "400,00",
         "Z999"},
        {{Scritto("BORGO NUOVO ", "Z999", "VIA EMILIA 1"),
          Scritto(" BORGO NUOVO", "Z999", "VIA EMILIA 2")},
         "BORGO NUOVO",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "Z999"},
        {{Scritto("CASTRO", "C337", "VIA EMILIA 1"), Scritto("Castro", "c337", "VIA EMILIA 2")},
         "CASTRO",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "C337"},
        // No record holds the code as it is shown and paid. Windows-1252 0xA0 (octal 240) is the
        // no-break space.
        {{Scritto("CASTRO", " c337", "VIA EMILIA 1"),
          Scritto("CASTRO", "c 337\240", "VIA EMILIA 2")},
         "CASTRO",
         {"VIA EMILIA 1", "VIA EMILIA 2"},
         "21,36",
         "C337"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comune.toStdString());
        finta.messaggi.clear();
        Archivio(c.schede);
        // The bytes are kept here so the check further down can prove the window never rewrites
        // the spellings it merged.
        const QByteArray archivio = Leggi(programma + QStringLiteral("/imu.dat"));
        Verifica& v = Apri();
        Scegli(v.Combo1, "ROSSI MARIO");
        EXPECT_EQ(Voci(v.Combo2), QStringList{c.comune});
        EXPECT_EQ(v.Combo2->currentText(), c.comune);
        EXPECT_EQ(Voci(v.Combo3), QStringList{"2013"});
        EXPECT_EQ(Voci(v.List1), c.indirizzi);
        EXPECT_EQ(v.Label4->text(), c.totale);
        EXPECT_EQ(v.lblCodCat->text().toStdString(), c.codice);
        EXPECT_TRUE(finta.messaggi.empty());
        EXPECT_EQ(Abilitati(v), (std::vector<bool>{true, true, true, true, false, false, true}));
        v.Option1[0]->click();
        // The X in the second field marks the first payment option. The fourth field counts the
        // properties behind the row, so 2 proves both spellings were merged.
        const std::string inizio = c.codice + ";X;;2;";
        // Memorised, and on a form of its own: one municipality, each row counting both
        // properties.
        v.chkMulti->click();
        v.cmdMemo->click();
        ASSERT_FALSE(v.Memorizzazione().Righe().empty());
        for (const std::string& riga : v.Memorizzazione().Righe())
            EXPECT_EQ(riga.rfind(inizio, 0), 0u) << riga;
        v.chkMulti->click();
        v.cmdF24->click();
        ASSERT_GE(Modulo1::RigheF24.size(), 2u);
        EXPECT_FALSE(Modulo1::F24PiuComuni);
        // The last row is the closing row, not a tax row, so it is left out.
        for (std::size_t i = 0; i + 1 < Modulo1::RigheF24.size(); ++i)
            EXPECT_EQ(Modulo1::RigheF24[i].rfind(inizio, 0), 0u) << Modulo1::RigheF24[i];
        EXPECT_EQ(Leggi(programma + QStringLiteral("/imu.dat")), archivio);
        // The F24 window and the other windows are unloaded, so the next case starts with nothing
        // open.
        frmF24::Scarica();
        Modulo1::ScaricaFinestre();
    }
}

// Towns of one name in two provinces are two municipalities: each has its own entry, total,
// 12-euro rule, code and F24 rows, alone or memorised together. A name with one code stays as it
// reads.
TEST_F(FinestraVerifica, ComuniOmonimiSonoDueComuni) {
    Archivio({Immobile("Castro", "C337", "1", "0", "445", "0"),
              Immobile("CASTRO", "M261", "2", "0", "6", "0"),
              Immobile("ROMA", "H501", "1", "0", "100", "0")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    // Both Castro records take a province from their codes, while ROMA has one code and keeps its
    // bare name.
    EXPECT_EQ(Voci(v.Combo2), (QStringList{"CASTRO (BG)", "CASTRO (LE)", "ROMA"}));

    const struct {
        QString comune;
        QString codice;
        QStringList indirizzi;
        QString totale;
        bool dovuto;
        Righe acconto;
    } casi[] = {
        {"CASTRO (BG)",
         "C337",
         {"VIA Castro 1"},
         "890,00",
         true,
         {"C337;X;;1;3918;2013;445", "1;;445;"}},
        // Twelve euro in Lecce are not paid, whatever is due in Bergamo.
        {"CASTRO (LE)", "M261", {"VIA CASTRO 2"}, "12,00", false, {}},
        {"ROMA", "H501", {"VIA ROMA 1"}, "200,00", true, {"H501;X;;1;3918;2013;100", "1;;100;"}},
    };
    // Bergamo's 445 gives 890,00, above the limit. Lecce's 6 gives exactly 12,00, which triggers
    // the one message and turns cmdF24 off. The closing row of a single form starts with 1.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.comune.toStdString());
        finta.messaggi.clear();
        Scegli(v.Combo2, c.comune);
        EXPECT_EQ(v.lblCodCat->text(), c.codice);
        EXPECT_EQ(Voci(v.List1), c.indirizzi);
        EXPECT_EQ(v.Label4->text(), c.totale);
        EXPECT_EQ(finta.messaggi.size(), c.dovuto ? 0u : 1u);
        ASSERT_EQ(v.cmdF24->isEnabled(), c.dovuto);
        if (!c.dovuto) continue;
        v.Option1[0]->click();
        v.cmdF24->click();
        EXPECT_EQ(Modulo1::RigheF24, c.acconto);
        ASSERT_NE(FinestraAperta<frmF24>("frmF24"), nullptr);
        // Closing the F24 window empties RigheF24, as CompilaModelloDiPiuComuni checks, so each
        // case compiles from nothing.
        FinestraAperta<frmF24>("frmF24")->cmdExit->click();
    }

    // Memorised together, each pays its own code.
    Archivio({Immobile("Castro", "C337", "1", "0", "445", "0"),
              Immobile("CASTRO", "M261", "2", "0", "30", "0")});
    Verifica& w = Apri();
    Scegli(w.Combo1, "ROSSI MARIO");
    w.chkMulti->click();
    Scegli(w.Combo2, "CASTRO (BG)");
    w.cmdMemo->click();
    Scegli(w.Combo2, "CASTRO (LE)");
    w.cmdMemo->click();
    EXPECT_EQ(w.lblNumCom->text(), "2");
    // The rows keep C337 and M261 apart, so two homonyms memorised together are never summed under
    // one code.
    w.cmdF24Comuni->click();
    EXPECT_EQ(Modulo1::RigheF24,
              (Righe{"C337;X;;1;3918;2013;445", "M261;X;;1;3918;2013;30", "1;;30;"}));
}

// A municipality's code comes from the taxpayer's own records of it; records without a code, as
// older archives hold them, take the first code the archive has for the name. A code is read in
// capitals without blanks.
TEST_F(FinestraVerifica, IlCodiceVieneDaiRecordDelContribuente) {
    const auto Di = [](std::string contribuente, std::string codice, std::string c26) {
        Scheda s = Immobile("CASTRO", std::move(codice), "1", "0", std::move(c26), "0");
        s.contribuente = std::move(contribuente);
        return s;
    };
    // Worked case: in the last entry the blank record of 20 joins C337, the archive's first code,
    // beside ROSSI's own C337 of 30. CASTRO (BG) then has 50 per instalment, 100,00 in all. In "no
    // code beside one code" the blank record takes ROSSI's M261, giving (100 + 20) × 2 = 240,00.
    const struct {
        const char* nome;
        std::vector<Scheda> schede;
        QStringList comuni;
        QString codice;  // of the first municipality
        QString totale;
    } casi[] = {
        {"its own code, another taxpayer's first",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "M261", "100")},
         {"CASTRO"},
         "M261",
         "200,00"},
        {"no code: the archive's first",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "", "100")},
         {"CASTRO"},
         "C337",
         "200,00"},
        {"no code: the archive's first, not its last",
         {Di("ROSSI MARIO", "", "100"), Di("BIANCHI", "M261", "50"), Di("VERDI", "C337", "50")},
         {"CASTRO"},
         "M261",
         "200,00"},
        {"no code: the archive's first, in capitals",
         {Di("BIANCHI", " c337 ", "50"), Di("ROSSI MARIO", "", "100")},
         {"CASTRO"},
         "C337",
         "200,00"},
        {"no code beside one code: that one",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "", "100"),
          Di("ROSSI MARIO", "M261", "20")},
         {"CASTRO"},
         "M261",
         "240,00"},
        {"a code, then no code: that one",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "M261", "100"),
          Di("ROSSI MARIO", "", "20")},
         {"CASTRO"},
         "M261",
         "240,00"},
        {"no code beside one code in two cases: that one",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "m261", "100"),
          Di("ROSSI MARIO", "", "20"), Di("ROSSI MARIO", "M261 ", "30")},
         {"CASTRO"},
         "M261",
         "300,00"},
        // No name of the program's list has two codes in one province (TotaliTest gives the
        // totals a list that has); a code the list does not give the name is no more told apart
        // by a province, and the entries are named by their codes.
        {"two codes the provinces do not tell apart",
         {Di("ROSSI MARIO", "C337", "100"), Di("ROSSI MARIO", "h501", "20")},
         {"CASTRO (C337)", "CASTRO (H501)"},
         "C337",
         "200,00"},
        {"no code beside two codes: the archive's first",
         {Di("BIANCHI", "C337", "50"), Di("ROSSI MARIO", "M261", "100"),
          Di("ROSSI MARIO", "", "20"), Di("ROSSI MARIO", "C337", "30")},
         {"CASTRO (BG)", "CASTRO (LE)"},
         "C337",
         "100,00"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        finta.messaggi.clear();
        Archivio(c.schede);
        Verifica& v = Apri();
        Scegli(v.Combo1, "ROSSI MARIO");
        EXPECT_EQ(Voci(v.Combo2), c.comuni);
        EXPECT_EQ(v.Combo2->currentText(), c.comuni.front());
        EXPECT_EQ(v.lblCodCat->text(), c.codice);
        EXPECT_EQ(v.Label4->text(), c.totale);
        v.Option1[0]->click();
        v.cmdF24->click();
        ASSERT_FALSE(Modulo1::RigheF24.empty());
        // A code is four characters, so the first five characters of the first row are the code
        // and its separator. This proves the code paid is the one shown.
        EXPECT_EQ(Modulo1::RigheF24.front().substr(0, 5), c.codice.toStdString() + ";");
        frmF24::Scarica();
        Modulo1::ScaricaFinestre();
    }
}

// Taxpayers without codes chosen one after the other, in either order: each gets the first code
// the archive holds for the name, wherever the search for the other one stopped: a search
// resumed past further codes of a name already noted keeps that name's first, and a code of
// blanks alone is no code.
TEST_F(FinestraVerifica, OgniRecordSenzaCodicePrendeIlPrimoCodiceDelNome) {
    // Every record has 100 per instalment. Only the taxpayer, the name and the code vary.
    const auto Di = [](std::string contribuente, std::string comune, std::string codice) {
        Scheda s = Immobile(std::move(comune), std::move(codice), "1", "0", "100", "0");
        s.contribuente = std::move(contribuente);
        return s;
    };
    const struct {
        const char* nome;
        std::vector<Scheda> schede;
    } archivi[] = {
        {"the names' codes in turn",
         {Di("BIANCHI", "CASTRO", ""), Di("ROSSI MARIO", "ROMA", ""), Di("VERDI", "CASTRO", "M261"),
          Di("VERDI", "ROMA", "h501 "), Di("VERDI", "CASTRO", "C337")}},
        {"two codes of CASTRO before ROMA's",
         {Di("BIANCHI", "CASTRO", ""), Di("ROSSI MARIO", "ROMA", ""), Di("VERDI", "CASTRO", "M261"),
          Di("VERDI", "CASTRO", "C337"), Di("VERDI", "ROMA", "h501 ")}},
        // The archive is of Windows-1252: 0xA0 is its no-break space.
        {"blanks alone before the first codes",
         {Di("BIANCHI", "CASTRO", ""), Di("ROSSI MARIO", "ROMA", ""),
          Di("NERI", "CASTRO", " \t\xA0 "), Di("NERI", "ROMA", "   "),
          Di("VERDI", "CASTRO", "M261"), Di("VERDI", "CASTRO", "C337"),
          Di("VERDI", "ROMA", "h501 ")}},
    };
    const struct {
        QString contribuente;
        QString codice;
    } bianchi{"BIANCHI", "M261"}, rossi{"ROSSI MARIO", "H501"};
    for (const auto& a : archivi) {
        Archivio(a.schede);
        // Both taxpayers are chosen in one window, in each order, so whatever the first lookup
        // leaves behind must not change the code the second one gets.
        for (const auto& ordine : {std::array{bianchi, rossi}, std::array{rossi, bianchi}}) {
            Verifica& v = Apri();
            for (const auto& c : ordine) {
                SCOPED_TRACE(std::string(a.nome) + ": " +
                             ordine.front().contribuente.toStdString() + ", " +
                             c.contribuente.toStdString());
                Scegli(v.Combo1, c.contribuente);
                EXPECT_EQ(v.lblCodCat->text(), c.codice);
            }
        }
    }
}

TEST_F(FinestraVerifica, DodiciEuroNonSiVersano) {
    Scheda poco = Immobile("ROMA", "H501", "1", "0", "6", "0");
    Scheda abbastanza = Immobile("MILANO", "F205", "1", "0", "6", "0");
    // totale stays "12,00" and the shares still add to 12, yet the label reads 12,01. This shows
    // the total is built from rata1 plus rata2.
    abbastanza.rata2 = "6,01";
    Archivio({poco, abbastanza});
    Verifica& v = Apri();
    // MILANO sorts before ROMA, so it is chosen first.
    Scegli(v.Combo1, "ROSSI MARIO");  // MILANO first: 12,01
    EXPECT_EQ(v.Label4->text(), "12,01");
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Abilitati(v), (std::vector<bool>{true, true, true, true, false, false, true}));

    Scegli(v.Combo2, "ROMA");
    // A total equal to 12,00 is not paid: the message appears and everything but chkMulti is
    // turned off.
    EXPECT_EQ(v.Label4->text(), "12,00");
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo,
              "I versamenti NON debbono essere eseguiti\r\nper importi annui pari o inferiori a "
              "12.00 euro.");
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Nessuna);
    EXPECT_EQ(finta.messaggi[0].titolo, "Fiscorama");
    EXPECT_EQ(Abilitati(v), (std::vector<bool>{false, false, false, false, false, false, true}));
}

TEST_F(FinestraVerifica, ImportiIlleggibiliSonoSegnalatiUnaVolta) {
    Scheda rotta = Immobile("ROMA", "H501", "1", "0", "100", "50");
    rotta.rata2 = "cento";
    // The unreadable rata2 adds nothing, so the total is 150 from that record plus 300 from the
    // other, or 450. It is reported in a single message, not one for each use.
    Archivio({rotta, Immobile("ROMA", "H501", "2", "0", "100", "50")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_TRUE(finta.messaggi[0].testo.startsWith("Un immobile selezionato ha"));
    EXPECT_EQ(v.Label4->text(), "450,00");
}

TEST_F(FinestraVerifica, SoluzioneUnicaCambiaPannello) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "100", "50", "2012"),
              Immobile("ROMA", "H501", "1", "0", "100", "50", "2013")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    Scegli(v.Combo3, "2012");
    // The click lands near the left edge, on the box, not in the middle of the widget.
    QTest::mouseClick(v.chkUnico, Qt::LeftButton, {}, QPoint(4, v.chkUnico->height() / 2));
    ASSERT_TRUE(v.chkUnico->isChecked());
    ASSERT_EQ(finta.messaggi.size(), 1u);
    // The warning about uncertain rates comes with checking the single payment for 2012.
    EXPECT_TRUE(
        finta.messaggi[0].testo.startsWith("Vista l'incertezza sulle aliquote per il 2012"));
    EXPECT_FALSE(v.Frame2->isVisible());
    EXPECT_TRUE(v.Frame3->isVisible());
    EXPECT_TRUE(v.Option1[2]->isVisibleTo(&v));
    EXPECT_FALSE(v.Option1[0]->isVisibleTo(&v));
    EXPECT_TRUE(v.Option1[2]->isChecked());
    EXPECT_TRUE(v.OpComuni[2]->isChecked());
    // A single payment covers both instalments: 150 + 150 = 300.
    EXPECT_EQ(v.Label30->text(), "300,00");

    // Unchecking brings back Frame2 with the first option chosen and no new message.
    v.chkUnico->click();
    EXPECT_EQ(finta.messaggi.size(), 1u);
    EXPECT_TRUE(v.Frame2->isVisible());
    EXPECT_TRUE(v.Option1[0]->isChecked());
    EXPECT_FALSE(v.Option1[2]->isVisibleTo(&v));

    Scegli(v.Combo3, "2013");
    // For 2013, checking the box shows no warning, so the count stays at one.
    v.chkUnico->click();
    EXPECT_EQ(finta.messaggi.size(), 1u);
}

// The two panels of each pair stand in one place: swapping them back and forth never makes
// the main window taller, so it stays on the screen it was shown on.
TEST_F(FinestraVerifica, ScambiarePannelliNonIngrandisceLaFinestra) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "100", "50")});
    Verifica& v = Apri();
    QWidget* principale = v.window();
    // The totals sit inside a larger main window, and it is that window whose size must not
    // change.
    ASSERT_NE(principale, &v);
    Scegli(v.Combo1, "ROSSI MARIO");
    // The layout settles on the totals shown.
    principale->layout()->activate();
    QCoreApplication::processEvents();
    const QSize prima = principale->size();
    const QRect schermo = principale->screen()->availableGeometry();
    ASSERT_LE(principale->frameGeometry().height(), schermo.height());

    // Each box is clicked twice, so every swap is undone before the next one. chkUnico is swapped
    // again after chkMulti to catch a growth that appears only after both pairs have changed.
    for (QCheckBox* casella : {v.chkUnico, v.chkMulti, v.chkUnico}) {
        for (int volta = 0; volta < 2; ++volta) {
            casella->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(principale->size(), prima) << casella->objectName().toStdString();
        }
    }
    EXPECT_LE(principale->frameGeometry().height(), schermo.height());
    EXPECT_TRUE(v.Frame2->isVisible());
    EXPECT_TRUE(v.Frame4->isVisible());
}

// Ten of the largest calculations one taxpayer may archive in one municipality and year: every
// total and every cell shows its whole amount, with and without the single payment.
TEST_F(FinestraVerifica, IlTotaleDiDieciImmobiliMassimiSiLeggeIntero) {
    std::vector<Scheda> schede;
    for (int i = 0; i < 10; ++i) {
        Scheda s = Immobile("ROMA", "H501", i % 2 ? "3" : "6", "0", "84366562.42", "0");
        s.indirizzo += std::to_string(i);
        schede.push_back(s);
    }
    Archivio(schede);
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    ASSERT_EQ(v.Label4->text(), "1.687.331.240,00");
    for (const bool unica : {false, true}) {
        if (v.chkUnico->isChecked() != unica) v.chkUnico->click();
        v.window()->layout()->activate();
        QCoreApplication::processEvents();
        int importi = 0;
        // Any visible label whose text holds a comma is taken as an amount. Its text must fit its
        // content width without the margins on both sides.
        for (const QLabel* l : v.findChildren<QLabel*>()) {
            if (!l->isVisibleTo(&v) || !l->text().contains(u',')) continue;
            ++importi;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()),
                      l->contentsRect().width() - 2 * l->margin())
                << unica << " " << l->objectName().toStdString() << " " << l->text().toStdString();
        }
        // At least six amounts must be found, so the loop cannot pass by finding no labels.
        EXPECT_GE(importi, 6) << unica;
    }
}

TEST_F(FinestraVerifica, CompilaModelloDiUnComune) {
    Archivio({Immobile("ROMA", "H501", "0", "1", "150", "0"),
              Immobile("ROMA", "H501", "1", "0", "150", "100"),
              Immobile("ROMA", "H501", "2", "0", "150", "100")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    // A leftover row is put in first to show that compiling replaces the rows instead of adding to
    // them.
    Modulo1::RigheF24 = {"resti;di;prima"};
    // The second option puts the X in the third field. TipoPagamentoF24 reads 1 for it.
    v.Option1[1]->click();
    v.cmdF24->click();
    // The main home's 150 goes on 3912 for one property. The two others add 150 + 150 = 300 on
    // 3918 and 100 + 100 = 200 on 3919. The closing row carries 650 = 150 + 300 + 200.
    EXPECT_EQ(Modulo1::RigheF24, (Righe{"H501;;X;1;3912;2013;150", "H501;;X;2;3918;2013;300",
                                        "H501;;X;2;3919;2013;200", "1;;650;"}));
    // The count leaves out the closing row.
    EXPECT_EQ(Modulo1::NumeroRigheF24, 3);
    EXPECT_EQ(Modulo1::TipoPagamentoF24, 1);
    EXPECT_FALSE(Modulo1::F24PiuComuni);
}

TEST_F(FinestraVerifica, NoveRigheSoloSulModelloSemplificato) {
    Archivio({Immobile("ROMA", "H501", "0", "1", "150", "0"),
              Immobile("ROMA", "H501", "7", "0", "50", "50"),
              Immobile("ROMA", "H501", "1", "0", "30", "20"),
              Immobile("ROMA", "H501", "3", "0", "30", "20"),
              Immobile("ROMA", "H501", "4", "0", "30", "20")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    // Five records give nine rows, more than the eight of the normal form. The rows stay at nine
    // plus a closing row that starts with 2.
    v.cmdF24->click();
    ASSERT_FALSE(finta.messaggi.empty());
    EXPECT_EQ(finta.messaggi[0].testo,
              "Il programma può compilare al massimo due modelli F24.\r\nEssendo previste più di 8 "
              "righe non è possibile compilare l'F24 normale ma solo quello semplificato.");
    EXPECT_EQ(Modulo1::NumeroRigheF24, 9);
    ASSERT_EQ(Modulo1::RigheF24.size(), 10u);
    EXPECT_EQ(Modulo1::RigheF24.back(), "2;");
}

TEST_F(FinestraVerifica, CompilaModelloDiPiuComuni) {
    // NAPOLI is of 2014, so it is there only to be refused beside 2013 municipalities.
    Scheda altroAnno = Immobile("NAPOLI", "F839", "1", "0", "30", "20", "2014");
    Archivio({Immobile("ROMA", "H501", "0", "1", "150", "0"),
              Immobile("ROMA", "H501", "1", "0", "150", "100"),
              Immobile("MILANO", "F205", "1", "0", "30", "20"), altroAnno});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    Scegli(v.Combo2, "ROMA");
    v.chkMulti->click();
    // chkMulti swaps Frame4 for Frame5.
    EXPECT_FALSE(v.Frame4->isVisible());
    EXPECT_TRUE(v.Frame5->isVisible());
    v.cmdMemo->click();
    EXPECT_EQ(v.lblNumCom->text(), "1");
    EXPECT_TRUE(v.cmdAzzera->isEnabled());
    EXPECT_FALSE(v.cmdF24Comuni->isEnabled());

    v.cmdMemo->click();
    // Memorising ROMA twice is refused.
    EXPECT_EQ(finta.UltimoMessaggio(), "Il comune in oggetto è già stato aggiunto.");
    Scegli(v.Combo2, "NAPOLI");
    v.cmdMemo->click();
    EXPECT_EQ(finta.UltimoMessaggio(), "Non puoi cambiare anno di contribuzione.");
    Scegli(v.Combo2, "MILANO");
    // Both payment groups mirror each other, and MILANO would be paid differently from the ROMA
    // already memorised, so it is refused.
    v.OpComuni[1]->click();
    EXPECT_TRUE(v.Option1[1]->isChecked());
    v.cmdMemo->click();
    EXPECT_EQ(finta.UltimoMessaggio(), "Non puoi cambiare tipo di pagamento.");
    // Going back to the first option makes MILANO acceptable, with no message.
    v.OpComuni[0]->click();
    const auto messaggi = finta.messaggi.size();
    v.cmdMemo->click();
    EXPECT_EQ(finta.messaggi.size(), messaggi);
    EXPECT_EQ(v.lblNumCom->text(), "2");
    EXPECT_TRUE(v.cmdF24Comuni->isEnabled());

    v.cmdF24Comuni->click();
    // The rows follow the order of memorising: ROMA's three, then MILANO's two. Five tax rows
    // match NumeroRigheF24.
    EXPECT_EQ(Modulo1::RigheF24, (Righe{"H501;X;;1;3912;2013;150", "H501;X;;1;3918;2013;150",
                                        "H501;X;;1;3919;2013;100", "F205;X;;1;3918;2013;30",
                                        "F205;X;;1;3919;2013;20", "1;;50;"}));
    EXPECT_EQ(Modulo1::NumeroRigheF24, 5);
    EXPECT_TRUE(Modulo1::F24PiuComuni);

    // Compiling again after the F24 window's "Chiudi" emptied the rows hands over the same rows.
    ASSERT_NE(FinestraAperta<frmF24>("frmF24"), nullptr);
    FinestraAperta<frmF24>("frmF24")->cmdExit->click();
    EXPECT_TRUE(Modulo1::RigheF24.empty());
    EXPECT_FALSE(Modulo1::F24PiuComuni);
    v.cmdF24Comuni->click();
    EXPECT_EQ(Modulo1::RigheF24.size(), 6u);
    FinestraAperta<frmF24>("frmF24")->cmdExit->click();

    // Leaving multiple mode keeps what was memorised.
    v.chkMulti->click();
    EXPECT_TRUE(v.Frame4->isVisible());
    EXPECT_EQ(v.lblNumCom->text(), "2");
    v.chkMulti->click();
    // cmdAzzera empties the memorisation and the rows, and turns itself and cmdF24Comuni off.
    v.cmdAzzera->click();
    EXPECT_EQ(v.lblNumCom->text(), "0");
    EXPECT_TRUE(Modulo1::RigheF24.empty());
    EXPECT_FALSE(v.cmdAzzera->isEnabled());
    EXPECT_FALSE(v.cmdF24Comuni->isEnabled());
    EXPECT_EQ(v.Memorizzazione().NumeroComuni(), 0);
}

// Whichever panel the payment was chosen in, the other one shows it when it comes up, and the
// rows memorised are those of the payment shown.
TEST_F(FinestraVerifica, IlTipoDiPagamentoSiVedeInEntrambiIPannelli) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "150", "100")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    const auto clic = [&v](const QString& nome) {
        auto* b = v.findChild<QAbstractButton*>(nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        ASSERT_TRUE(b->isVisible()) << nome.toStdString();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    };
    // Returns the index of the checked button among the three named "<group>(i)", or -1 when none
    // is checked.
    const auto scelto = [&v](const char* gruppo) {
        for (int i = 0; i < 3; ++i)
            if (v.findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(gruppo).arg(i))
                    ->isChecked())
                return i;
        return -1;
    };
    // Each step clicks a payment in the panel shown (or none), then "Crea F24 per più comuni".
    const struct {
        const char* opzione;
        const char* altro;  // the group of the panel that comes up
        int tipo;
    } passi[] = {
        {"Option1(1)", "OpComuni", 1}, {"OpComuni(0)", "Option1", 0}, {nullptr, "OpComuni", 0},
        {"OpComuni(1)", "Option1", 1}, {nullptr, "OpComuni", 1},
    };
    for (const auto& p : passi) {
        if (p.opzione) clic(QLatin1String(p.opzione));
        clic(QStringLiteral("chkMulti"));
        EXPECT_EQ(scelto(p.altro), p.tipo) << (p.opzione ? p.opzione : "-") << " " << p.altro;
    }
    ASSERT_TRUE(v.chkMulti->isChecked());
    clic(QStringLiteral("cmdMemo"));
    ASSERT_EQ(v.lblNumCom->text(), "1");
    for (const std::string& riga : v.Memorizzazione().Righe())
        EXPECT_EQ(riga.substr(0, 8), "H501;;X;") << riga;  // marked as balance
}

TEST_F(FinestraVerifica, DueComuniMemorizzatiEPoiUnTotaleSottoIDodiciEuro) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "150", "100"),
              Immobile("ROMA", "H501", "1", "0", "150", "100"),
              Immobile("MILANO", "F205", "1", "0", "30", "20"),
              Immobile("NAPOLI", "F839", "1", "0", "3", "2")});
    Verifica& v = Apri();
    Scegli(v.Combo1, "ROSSI MARIO");
    v.chkMulti->click();
    // MILANO sorts first, so it is what gets memorised here.
    v.cmdMemo->click();  // MILANO
    Scegli(v.Combo2, "ROMA");
    // Two records of one property and year show its address twice.
    EXPECT_EQ(Voci(v.List1), (QStringList{"VIA ROMA 1", "VIA ROMA 1"}));
    v.cmdMemo->click();
    ASSERT_EQ(v.lblNumCom->text(), "2");
    ASSERT_TRUE(v.cmdF24Comuni->isEnabled());

    // NAPOLI totals (3 + 2) × 2 = 10, under the limit. Memorising and compiling turn off even with
    // two municipalities memorised, while chkMulti stays usable.
    Scegli(v.Combo2, "NAPOLI");
    EXPECT_EQ(v.Label4->text(), "10,00");
    EXPECT_FALSE(v.cmdF24Comuni->isEnabled());
    EXPECT_FALSE(v.cmdMemo->isEnabled());
    EXPECT_TRUE(v.chkMulti->isEnabled());
    // Leaving and re-entering multiple mode turns cmdF24Comuni back on for the two municipalities
    // already memorised.
    v.chkMulti->click();
    v.chkMulti->click();
    EXPECT_TRUE(v.cmdF24Comuni->isEnabled());
    EXPECT_EQ(v.lblNumCom->text(), "2");
}

TEST_F(FinestraVerifica, RiaprireLaFinestraAzzeraLaMemorizzazione) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "150", "100"),
              Immobile("MILANO", "F205", "1", "0", "30", "20")});
    Verifica* v = &Apri();
    Scegli(v->Combo1, "ROSSI MARIO");
    v->chkMulti->click();
    v->cmdMemo->click();
    ASSERT_EQ(v->lblNumCom->text(), "1");
    // A fresh Apri must drop what the earlier window memorised.
    v = &Apri();
    EXPECT_EQ(v->lblNumCom->text(), "0");
    EXPECT_EQ(v->Memorizzazione().NumeroComuni(), 0);
    Scegli(v->Combo1, "ROSSI MARIO");
    v->chkMulti->click();
    v->cmdMemo->click();
    EXPECT_EQ(v->lblNumCom->text(), "1");
    // MILANO sorts first, so the only memorised municipality is the new one, F205.
    EXPECT_EQ(v->Memorizzazione().Righe().front().substr(0, 4), "F205");
}

TEST_F(FinestraVerifica, InvioEdEscNelNomeDelContribuente) {
    Archivio({Immobile("ROMA", "H501", "1", "0", "150", "100")});
    Verifica& v = Apri();
    v.activateWindow();
    v.Combo1->setFocus();
    // Return in the empty taxpayer box moves focus away.
    QTest::keyClick(v.Combo1, Qt::Key_Return);
    EXPECT_FALSE(v.Combo1->hasFocus());
    v.Combo1->setFocus();
    // Escape also moves focus away, and it picks no taxpayer.
    QTest::keyClick(v.Combo1, Qt::Key_Escape);
    EXPECT_FALSE(v.Combo1->hasFocus());
    EXPECT_EQ(v.Combo1->currentIndex(), -1);
}

}  // namespace
