#include "../frame/AllineamentoColonne.h"
#include "FinestreAperte.h"
#include "LettoriPdf.h"
#include "ProvaF24.h"
#include "f24/LimitiCampi.h"
#include "f24/OggettiPdf.h"
#include "frame/Risorse.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace {

using ModelliFatti = ProvaF24;

frmModelliF24* Apri() {
    Modulo1::NascondiPrincipale();
    frmModelliF24* m = frmModelliF24::Carica();
    m->show();
    return m;
}

TEST_F(ModelliFatti, ListsOpensAndDeletesOneByOne) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    for (const char* base : {"f24imu_ROSSI_H501_saldo_2013_1", "f24imu_ROSSI_H501_saldo_2013_2",
                             "f24imu_BIANCHI_F205_acconto_2014"}) {
        Scrivi(Dati() + "/" + base + ".fdf", "x");
        Scrivi(Dati() + "/" + base + ".pdf", "x");
    }
    archivioModelli->setEnabled(true);
    frmModelliF24* m = Apri();
    ASSERT_EQ(m->lstF24->count(), 3);
    EXPECT_EQ(m->lstF24->item(0)->text().simplified(),
              QStringLiteral("BIANCHI F205 acconto 2014 -"));
    EXPECT_TRUE(m->lstF24->item(2)->text().endsWith(QStringLiteral("2")));
    EXPECT_FALSE(m->cmdLoad->isEnabled());

    // These are no forms of the program: the PDF is named and nothing opens.
    m->lstF24->setCurrentRow(1);
    m->cmdLoad->click();
    EXPECT_TRUE(finta.documentiAperti.isEmpty());
    EXPECT_EQ(finta.UltimoMessaggio().toStdString(),
              ("Il file " + Dati() +
               "/f24imu_ROSSI_H501_saldo_2013_1.pdf non è un modello "
               "F24 di Fiscorama: il modello F24 compilato non è "
               "stato creato.")
                  .toStdString());
    finta.messaggi.clear();

    finta.risposte = {Risposta::Si};
    m->cmdElimina->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Vuoi eliminare il modello F24 selezionato?"));
    EXPECT_FALSE(QFile::exists(Dati() + "/f24imu_ROSSI_H501_saldo_2013_1.pdf"));
    EXPECT_EQ(m->lstF24->count(), 2);
    EXPECT_FALSE(m->cmdElimina->isEnabled());

    for (int k = 0; k < 2; ++k) {
        m->lstF24->setCurrentRow(0);
        finta.risposte = {Risposta::Si};
        m->cmdElimina->click();
    }
    EXPECT_EQ(FinestraAperta<frmModelliF24>("frmModelliF24"), nullptr);
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_FALSE(archivioModelli->isEnabled());
    EXPECT_TRUE(PrincipaleVisibile());
}

// Each heading names the cells under it and starts where they start: the name, an empty column,
// then the municipality code, the payment, the year and the sheet.
TEST_F(ModelliFatti, HeadingsStandOverTheirColumns) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    for (const char* base :
         {"f24imu_ROSSI MARIO_H501_saldo_2013_1", "f24imu_ROSSI MARIO_H501_saldo_2013_2",
          "f24imu_BIANCHI_F205_acconto_2014", "f24imu_VERDI ANNA MARIA ROSA_L219_unico_2013_s"})
        Scrivi(Dati() + "/" + base + ".fdf", "x");
    frmModelliF24* m = Apri();
    QApplication::processEvents();
    auto* lista = m->findChild<QListWidget*>(QStringLiteral("lstF24"));
    ASSERT_NE(lista, nullptr);
    const IntestazioneColonne* intestazione = IntestazioneColonne::Di(lista);
    ASSERT_NE(intestazione, nullptr);
    const QStringList titoli = {"Nome", "", "Comune", "Pagamento", "Anno", "Foglio"};
    const QStringList celle = {"BIANCHI", "", "F205", "acconto", "2014", "-"};
    ASSERT_EQ(intestazione->count(), titoli.size());
    ASSERT_EQ(lista->item(0)->data(clsListBox::RuoloCelle).toStringList(), celle);
    for (int c = 0; c < intestazione->count(); ++c)
        EXPECT_EQ(intestazione->model()->headerData(c, Qt::Horizontal).toString(), titoli[c]);
    VerificaAllineamento(*m, *lista, "Archivio modelli F24 salvati");
    // Every column is in sight without scrolling.
    EXPECT_LE(intestazione->length(), lista->viewport()->width());
    EXPECT_FALSE(lista->horizontalScrollBar()->isVisible());
}

// The PDF beside the FDF is found by base name, whatever the FDF's own path of it says (the
// FDF holds Windows-1252, the folder UTF-8), and a name holding "_" stays whole.
TEST_F(ModelliFatti, OpensTheFormFilledFromTheFdfBesideIt) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    const QString base = QStringLiteral("f24imu_NICOLÒ_DE_SANCTIS_H501_saldo_2013_s");
    ModelloProva modello = ModelloDiProva();
    modello.tipo = "f24imusemplificato";
    Scrivi(Dati() + "/" + base + ".pdf", QByteArray::fromStdString(modello.Byte()));
    Scrivi(Dati() + "/" + base + ".fdf",
           "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n"
           "<</T(cognome)/V(NICOL\xD2 \\(DE\\) SANCTIS)>>\r\n<</T(imu1)/V(2500)>>\r\n"
           "]/F(C:/Fiscorama/datiF24/f24imu_NICOL\xD2_DE_SANCTIS_H501_saldo_2013_s.pdf)>>>>\r\n"
           "endobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    frmModelliF24* m = Apri();
    ASSERT_EQ(m->lstF24->count(), 1);
    EXPECT_EQ(m->lstF24->item(0)->text().simplified(),
              QStringLiteral("NICOLÒ_DE_SANCTIS H501 saldo 2013 s"));
    m->lstF24->setCurrentRow(0);
    m->cmdLoad->click();
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    ASSERT_EQ(finta.documentiAperti, QStringList{Compilato(base)});
    const auto letto = LeggiConMupdf(QFile::encodeName(Compilato(base)).toStdString());
    EXPECT_EQ(TestoNelRettangolo(letto, 0, 50, 700, 300, 716), "NICOLÒ(DE)SANCTIS");
    EXPECT_EQ(TestoNelRettangolo(letto, 1, 300, 570, 400, 586), "2.500");
    EXPECT_EQ(TestoNelRettangolo(letto, 1, 300, 480, 400, 496), "2.500");
    // The window stays, and so does the pair.
    EXPECT_EQ(FinestraAperta<frmModelliF24>("frmModelliF24"), m);
    EXPECT_EQ(Contenuto(Dati()), (QStringList{base + ".fdf", base + ".pdf"}));

    // A desktop that cannot open the filled form says which file it was.
    finta.apreDocumenti = false;
    m->cmdLoad->click();
    EXPECT_EQ(finta.UltimoMessaggio(), "Impossibile aprire il file " + Compilato(base) + ".");
}

// UTF-16 big-endian with its mark, as other programs write text strings.
std::string Utf16(std::u16string_view testo) {
    std::string byte = "\xFE\xFF";
    for (const char16_t c : testo) {
        byte += static_cast<char>(c >> 8);
        byte += static_cast<char>(c & 0xFF);
    }
    return byte;
}

// FDF files another program may leave beside a form: values in UTF-16 are shown as text (a
// character the form's font lacks as "?"), values that change no field open the template as it
// is, and the form opened is sound for qpdf; a UTF-16 value longer than any box takes is refused
// as any other.
TEST_F(ModelliFatti, OpensFormsFromFdfFilesOfOtherPrograms) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    const QString base = QStringLiteral("f24imu_ROSSI_H501_saldo_2013_s");
    ModelloProva modello = ModelloDiProva();
    modello.tipo = "f24imusemplificato";
    Scrivi(Dati() + "/" + base + ".pdf", QByteArray::fromStdString(modello.Byte()));
    std::string lungo = "<FEFF";
    for (std::size_t i = 0; i <= LimitiCampi::kValoreMassimo; ++i) lungo += "00C8";
    lungo += ">";
    struct Caso {
        const char* nome;
        std::string campi;
        bool aperto;
        // What the boxes of cognome and imu1 show (UTF-8, blanks left out).
        std::string cognome;
        std::string importo;
    };
    const Caso casi[] = {
        {"UTF-16, hexadecimal",
         "<</T(cognome)/V<FEFF00440045004C004C2019004100430051005500410020004E00490043004F004C00D2"
         "002020AC>>><</T(imu1)/V<FEFF0032003500300030>>>",
         true, "DELL’ACQUANICOLÒ€", "2.500"},
        {"UTF-16, literal, a surrogate pair",
         "<</T(cognome)/V" + OggettiPdf::StringaPdf(Utf16(u"ROSSI (È) \U0001F600")) + ">>", true,
         "ROSSI(È)?", ""},
        {"empty values", "<</T(cognome)/V()>><</T(imu1)/V()>>", true, "", ""},
        {"names the form lacks", "<</T(ignoto)/V(ROSSI)>>", true, "", ""},
        {"UTF-16 beyond the bound", "<</T(cognome)/V" + lungo + ">>", false, "", ""},
    };
    Scrivi(Dati() + "/" + base + ".fdf", "x");
    frmModelliF24* m = Apri();
    ASSERT_EQ(m->lstF24->count(), 1);
    for (const auto& c : casi) {
        Scrivi(
            Dati() + "/" + base + ".fdf",
            QByteArray::fromStdString("%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[" +
                                      c.campi + "]/F(C:/Fiscorama/datiF24/" + base.toStdString() +
                                      ".pdf)>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n"
                                      "%%EOF\r\n"));
        QFile::remove(Compilato(base));
        finta.messaggi.clear();
        finta.documentiAperti.clear();
        m->lstF24->setCurrentRow(0);
        m->cmdLoad->click();
        if (!c.aperto) {
            EXPECT_TRUE(finta.documentiAperti.isEmpty()) << c.nome;
            EXPECT_EQ(finta.UltimoMessaggio(),
                      "Il file " + Dati() + "/" + base +
                          ".fdf non è un file FDF leggibile: il modello F24 compilato non è "
                          "stato creato.")
                << c.nome;
            continue;
        }
        EXPECT_TRUE(finta.messaggi.empty())
            << c.nome << ": " << finta.UltimoMessaggio().toStdString();
        ASSERT_EQ(finta.documentiAperti, QStringList{Compilato(base)}) << c.nome;
        const std::string pdf = QFile::encodeName(Compilato(base)).toStdString();
        std::string controllo;
        EXPECT_EQ(Comando("qpdf --check " + Virgolettato(pdf) + " 2>&1", &controllo), 0) << c.nome;
        EXPECT_EQ(controllo.find("WARNING"), std::string::npos) << c.nome << ": " << controllo;
        const auto letto = LeggiConMupdf(pdf);
        EXPECT_EQ(TestoNelRettangolo(letto, 0, 50, 700, 300, 716), c.cognome) << c.nome;
        EXPECT_EQ(TestoNelRettangolo(letto, 1, 300, 570, 400, 586), c.importo) << c.nome;
        // The total the form's script would show.
        EXPECT_EQ(TestoNelRettangolo(letto, 1, 300, 480, 400, 496), c.importo) << c.nome;
    }
}

// "Apri modello selezionato" on a form whose template's trailer /Size does not cover its objects:
// filled, it would have lost its fields. The PDF is named and nothing opens; the same form with
// the template as shipped opens filled.
TEST_F(ModelliFatti, ATemplateWhoseSizeIsTooSmallOpensNothing) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    const QString base = QStringLiteral("f24imu_ROSSI_H501_saldo_2013");
    const QString pdf = Dati() + "/" + base + ".pdf";
    ASSERT_TRUE(Modulo1::CreaF24Pdf(base));
    const QByteArray spedito = Leggi(pdf);
    QByteArray guasto = spedito;
    const auto inizio = guasto.lastIndexOf("/Size ") + 6;
    auto fine = inizio;
    while (fine < guasto.size() && guasto[fine] >= '0' && guasto[fine] <= '9') ++fine;
    guasto.replace(inizio, fine - inizio, "4");
    Scrivi(Dati() + "/" + base + ".fdf",
           "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n"
           "<</T(cognome)/V(ROSSI)>>\r\n<</T(imu1)/V(2500)>>\r\n]/F(" +
               pdf.toUtf8() + ")>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n");
    frmModelliF24* m = Apri();
    ASSERT_EQ(m->lstF24->count(), 1);
    for (const QByteArray& modello : {guasto, spedito}) {
        const bool rotto = modello == guasto;
        Scrivi(pdf, modello);
        QFile::remove(Compilato(base));
        finta.messaggi.clear();
        finta.documentiAperti.clear();
        m->lstF24->setCurrentRow(0);
        QTest::mouseClick(m->cmdLoad, Qt::LeftButton);
        if (rotto) {
            EXPECT_TRUE(finta.documentiAperti.isEmpty());
            EXPECT_EQ(finta.UltimoMessaggio(),
                      "Il file " + pdf +
                          " non è un modello F24 di Fiscorama: il modello F24 compilato non è "
                          "stato creato.");
            EXPECT_FALSE(QFile::exists(Compilato(base)));
            continue;
        }
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        ASSERT_EQ(finta.documentiAperti, QStringList{Compilato(base)});
        const QByteArray compilato = Leggi(Compilato(base));
        EXPECT_TRUE(compilato.startsWith(spedito));
        EXPECT_TRUE(compilato.contains("/V(ROSSI)"));
        EXPECT_TRUE(compilato.contains("/V(2500)"));
    }
}

TEST_F(ModelliFatti, DeleteAllSaysDoneOnlyWhenEverythingWent) {
    ASSERT_TRUE(QDir().mkdir(Dati()));
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.fdf", "x");
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.pdf", "x");
    frmModelliF24* m = Apri();
    EXPECT_EQ(m->lstF24->item(0)->text().simplified(), QStringLiteral("A B unico 2013 s"));
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[1].testo, QStringLiteral("L'archivio è stato eliminato."));
    EXPECT_EQ(finta.messaggi[1].titolo, QStringLiteral("fiscorama"));
    EXPECT_FALSE(QDir(Dati()).exists());
    EXPECT_TRUE(PrincipaleVisibile());

    // Something that is not a file of a form stays, and so does the folder.
    ASSERT_TRUE(QDir().mkpath(Dati() + "/sotto"));
    Scrivi(Dati() + "/f24imu_A_B_unico_2013_s.fdf", "x");
    archivioModelli->setEnabled(false);
    finta.messaggi.clear();
    m = Apri();
    finta.risposte = {Risposta::No};
    m->cmdDeleteAll->click();
    EXPECT_TRUE(QFile::exists(Dati() + "/f24imu_A_B_unico_2013_s.fdf"));
    finta.risposte = {Risposta::Si};
    m->cmdDeleteAll->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Non è stato possibile eliminare:\r\nsotto\r\ndatiF24"));
    EXPECT_TRUE(QDir(Dati() + "/sotto").exists());
    EXPECT_TRUE(archivioModelli->isEnabled());
}

}  // namespace
