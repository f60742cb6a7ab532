/*
 * Tests the record of one F24 taxpayer: it turns into a line of fourteen semicolon-separated
 * fields and back, and its key joins the first and last fields. The tests also pin down which tax
 * codes count as a legal entity. The data checks are checked for order: the first failing check
 * gives a message and the name of the box to focus. The character check rejects what would break a
 * line.
 */
#include "f24/SchedaF24.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every field is filled and valid, so each test can blank or spoil one field and see which check
// fires.
SchedaF24 Persona() {
    return {"RSSMRA80A01H501U",
            "ROSSI",
            "MARIO",
            "01/01/1980",
            "M",
            "ROMA",
            "RM",
            "MILANO",
            "MI",
            "VIA PO 1",
            "BANCA",
            "CENTRO",
            "MI",
            "IT60X0542811101000000123456"};
}

TEST(SchedaF24, LineOfFourteenFields) {
    const SchedaF24 s = Persona();
    EXPECT_EQ(s.Riga(),
              "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;ROMA;RM;MILANO;MI;VIA PO 1;BANCA;CENTRO;"
              "MI;IT60X0542811101000000123456");
    // Parsing the line gives back an equal record, so Riga and DaRiga invert each other for values
    // without a semicolon.
    EXPECT_EQ(SchedaF24::DaRiga(s.Riga()), s);
    EXPECT_EQ(s.Chiave(), "RSSMRA80A01H501U;IT60X0542811101000000123456");
    SchedaF24 corta;
    corta.CodiceFiscale = "X";
    corta.Cognome = "Y";
    // A line with fewer fields fills the leading ones and leaves the rest empty.
    EXPECT_EQ(SchedaF24::DaRiga("X;Y"), corta);
    // An empty record still yields thirteen separators, one fewer than the fields.
    EXPECT_EQ(SchedaF24{}.Riga(), ";;;;;;;;;;;;;");
}

TEST(SchedaF24, LegalEntity) {
    struct Caso {
        const char* codice;
        bool ente;
    };
    // The cases fix the rule by example: eleven digits count unless all are zero, and "  7X"
    // counts too, while an empty code, "0A1" and a personal code do not.
    for (const Caso c :
         {Caso{"01234567890", true}, Caso{"12345678901", true}, Caso{"00000000000", false},
          Caso{"RSSMRA80A01H501U", false}, Caso{"  7X", true}, Caso{"", false}, Caso{"0A1", false}})
        EXPECT_EQ(EnteGiuridico(c.codice), c.ente) << c.codice;
}

TEST(SchedaF24, ChecksInOrder) {
    SchedaF24 vuota;
    vuota.DataNascita = "  /  /    ";
    // A date made only of mask blanks is rejected before the missing tax code, so the date is
    // checked first.
    EXPECT_EQ(ControllaDati(vuota), (RifiutoDati{"Devi inserire una data valida.", "txtData"}));
    SchedaF24 s = vuota;
    s.DataNascita = "01/01/1980";
    EXPECT_EQ(ControllaDati(s)->campo, "txtCodFis");
    s.CodiceFiscale = "X";
    EXPECT_EQ(ControllaDati(s),
              (RifiutoDati{"Devi immettere il cognome del contribuente.", "txtCognome"}));
    s.Cognome = " ";  // blanks are not empty
    EXPECT_EQ(ControllaDati(s),
              (RifiutoDati{"Devi immettere il nome del contribuente.", "txtNome"}));
    s.Nome = "M";
    // Once date, code, surname and name are set, ControllaDati passes, whatever the other fields
    // hold.
    EXPECT_FALSE(ControllaDati(s));

    // ControllaDatiEnte starts from the tax code even with a blank date, and its second message
    // names the denomination in the surname box.
    EXPECT_EQ(ControllaDatiEnte(vuota),
              (RifiutoDati{"Devi immettere il codice fiscale del contribuente.", "txtCodFis"}));
    vuota.CodiceFiscale = "01234567890";
    EXPECT_EQ(ControllaDatiEnte(vuota),
              (RifiutoDati{"Devi immettere la denominazione del contribuente.", "txtCognome"}));
}

TEST(SchedaF24, CharactersThatWouldBreakTheRecord) {
    EXPECT_FALSE(ControllaCaratteri(Persona()));
    SchedaF24 s = Persona();
    s.Indirizzo = "VIA PO; 1";
    EXPECT_EQ(ControllaCaratteri(s)->campo, "txtIndirizzo");
    s = Persona();
    s.Nome = "MA\r\nRIO";
    EXPECT_EQ(ControllaCaratteri(s)->campo, "txtNome");
    s = Persona();
    // Ω is rejected while the Ì below passes, so accented Latin letters are allowed and other
    // scripts are not.
    s.Delega = "BANCA Ω";
    EXPECT_EQ(ControllaCaratteri(s)->campo, "txtDelega");
    s = Persona();
    s.ComuneNascita = "FORLÌ";
    EXPECT_FALSE(ControllaCaratteri(s));
}

}  // namespace
