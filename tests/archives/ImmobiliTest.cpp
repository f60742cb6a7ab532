/*
 * Tests the register browser Immobili, its entry window Catasto and the category picker
 * frmCategorie, working on an imucat.dat file written in the test's program folder. The fixture
 * helpers drive the browser as a user would: choosing an owner emits activated, a row is made
 * current and selected, then a button is clicked. The global Modulo1::ModoCatasto decides how
 * Catasto opens: 1 for a new record ("Salva"), 0 to view one ("Stampa"), 2 to modify the selected
 * one. Message boxes go to the fake `finta`, which records them and answers questions from its
 * queue. Results are checked in the file's bytes, in the window's texts and in the MainForm
 * calculation.
 */
#include "CartelleDiProva.h"
#include "DigitaTesto.h"
#include "app/Avvio.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "archives/ModoCatasto.h"
#include "archives/SchedaCatastale.h"
#include "archives/frmCategorie.h"
#include "calculation/Etichetta.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/FormAttiva.h"
#include "frame/IntestazioneColonne.h"
#include "frame/IstanzaForm.h"
#include "frame/UscitaImporto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <utility>

namespace {

// One register line built through SchedaCatastale::Riga and ended with CRLF, so expectations can
// compare the file byte for byte.
QByteArray Riga(const char* nome, const char* tipo, const char* comune, const char* ubicazione,
                const char* rendita = "100,00", const char* note = "") {
    SchedaCatastale s;
    s.Nome = nome;
    s.Tipologia = tipo;
    s.Comune = comune;
    s.Ubicazione = ubicazione;
    s.RenditaCatastale = rendita;
    s.Annotazioni = note;
    return QByteArray::fromStdString(s.Riga()) + "\r\n";
}

}  // namespace

class FinestraImmobili : public CartelleDiProva {
  protected:
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }
    QString Cat() const { return programma + QStringLiteral("/imucat.dat"); }
    // The browser is fetched through Modulo1::Form on every use rather than kept, since tests
    // unload and reload forms.
    static Immobili& I() { return Modulo1::Form<Immobili>(); }
    static void Proprietario(const QString& nome) {
        // The match is exact and case-sensitive because "ROSSI" and "Rossi" are listed as distinct
        // owners.
        const int i = I().cboUtente->findText(nome, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(i, 0);
        I().cboUtente->setCurrentIndex(i);
        emit I().cboUtente->activated(i);
    }
    // Sets both the current row and the selection; the record buttons react to the selection, and
    // a current row alone leaves them disabled.
    static void Seleziona(int r) {
        I().lstCatasto->setCurrentRow(r);
        I().lstCatasto->item(r)->setSelected(true);
    }
    // The register of `righe` shown, and ROSSI's first record loaded into the calculation.
    void CaricaNelCalcolo(const QByteArray& righe) {
        Scrivi(Cat(), righe);
        I().Show();
        Proprietario("ROSSI");
        Seleziona(0);
        // Command1[4] loads the selected record into the calculation.
        I().Command1[4]->click();
    }
    // A dwelling of income 1.000,00 held with `possesso`, loaded into the calculation.
    void CaricaQuota(const char* possesso) {
        SchedaCatastale s;
        s.Nome = "ROSSI";
        s.Comune = "ROMA";
        s.Ubicazione = "Lotto 3";
        s.Tipologia = "0";
        s.RenditaCatastale = "1.000,00";
        s.Possesso = possesso;
        CaricaNelCalcolo(QByteArray::fromStdString(s.Riga()) + "\r\n");
        // Runs pending deferred deletions, so windows closed by the load are actually destroyed
        // before the calculation form is used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(FinestraImmobili, OwnerListGroupsByTypeAndEnablesButtons) {
    // ROSSI and Rossi differ only in case, so the box lists two owners; ROSSI has three records.
    Scrivi(Cat(), Riga("ROSSI", "2", "ROMA", "Area") + Riga("Rossi", "0", "ROMA", "Casa") +
                      Riga("ROSSI", "1", "ROMA", "Campo", "") + Riga("ROSSI", "0", "ROMA", "Box"));
    I().Show();
    EXPECT_EQ(I().cboUtente->count(), 2);
    // No owner is chosen on opening, so the list starts empty, while export is already possible
    // because the file has records.
    EXPECT_EQ(I().lstCatasto->count(), 0);
    EXPECT_TRUE(I().cmdExcel->isEnabled());
    EXPECT_FALSE(I().Command1[1]->isEnabled());

    Proprietario("ROSSI");
    // Rows are grouped by kind (0 Box, 1 Campo, 2 Area), not kept in file order.
    ASSERT_EQ(I().lstCatasto->count(), 3);
    EXPECT_TRUE(I().lstCatasto->item(0)->text().startsWith("ROMA             Box"))
        << I().lstCatasto->item(0)->text().toStdString();
    EXPECT_TRUE(I().lstCatasto->item(1)->text().contains("Campo"));
    // The empty income of the Campo record is shown as "---".
    EXPECT_TRUE(I().lstCatasto->item(1)->text().contains("---"));
    EXPECT_TRUE(I().lstCatasto->item(2)->text().contains("Area"));
    const IntestazioneColonne* intestazione = IntestazioneColonne::Di(I().lstCatasto);
    ASSERT_NE(intestazione, nullptr);
    EXPECT_EQ(intestazione->count(), 4);
    // Column 2 sorts as numbers, column 1 as text.
    EXPECT_TRUE(intestazione->Numerica(2));
    EXPECT_FALSE(intestazione->Numerica(1));
    EXPECT_FALSE(I().Command1[4]->isEnabled());
    Seleziona(1);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(I().Command1[static_cast<std::size_t>(k)]->isEnabled());
    // Each row's UserRole is the index of its raw line in List1, and that line holds the record's
    // fields separated by semicolons.
    const int indice = I().lstCatasto->item(1)->data(Qt::UserRole).toInt();
    EXPECT_TRUE(I().List1->item(indice)->text().contains(";Campo;"));
}

TEST_F(FinestraImmobili, DeleteRewritesThenDeletesTheFile) {
    Scrivi(Cat(), Riga("b", "0", "ROMA", "Casa") + Riga("A", "0", "ROMA", "Casa"));
    I().Show();
    Proprietario("b");
    Seleziona(0);
    // With no queued answer, the question is answered yes, and the file is rewritten without the
    // selected line.
    I().Command1[2]->click();
    EXPECT_EQ(finta.messaggi.back().testo, "Vuoi eliminare l'immobile selezionato?");
    EXPECT_EQ(Leggi(Cat()), Riga("A", "0", "ROMA", "Casa"));
    // Owner b had only this record, so it leaves the owner box.
    EXPECT_EQ(I().cboUtente->count(), 1);
    EXPECT_EQ(I().lstCatasto->count(), 0);
    EXPECT_FALSE(I().Command1[2]->isEnabled());

    Proprietario("A");
    Seleziona(0);
    I().Command1[2]->click();
    // Deleting the last record removes the file itself rather than leaving it empty, and export is
    // disabled.
    EXPECT_FALSE(QFile::exists(Cat()));
    EXPECT_EQ(I().cboUtente->count(), 0);
    EXPECT_FALSE(I().cmdExcel->isEnabled());
}

TEST_F(FinestraImmobili, CsvExportInFileOrder) {
    I().Show();
    // Without a register file, the export only reports that there is nothing to export.
    I().EsportaCsv();
    EXPECT_EQ(finta.UltimoMessaggio(),
              "Non è stato archiviato nessun immobile.\r\nEsportazione impossibile.");

    Scrivi(Cat(), Riga("Zeta", "0", "Citt\xE0", "Via Po, 1", "1.234,56", "uno\\due") +
                      Riga("=1+1", "0", "ROMA", "Casa"));
    // Reloads the browser after the file was written directly.
    I().CaricaComboCatasto();
    I().cmdExcel->click();
    const QByteArray csv = Leggi(InTemp("catasto.csv"));
    const QList<QByteArray> righe = csv.split('\n');
    ASSERT_EQ(righe.size(), 4);  // three lines and the empty rest after the last end
    EXPECT_TRUE(righe[0].startsWith("Nome,Comune,Ubicazione,"));
    // A field holding a comma is quoted. The income 1.234,56 is written as 1234.56. The backslash
    // in the notes and the byte of the municipality are kept as they are.
    EXPECT_EQ(righe[1], "Zeta,Citt\xE0,\"Via Po, 1\",0,,,,,,,,,,,1234.56,,,uno\\due\r");
    // A cell beginning with "=" gets a leading apostrophe.
    EXPECT_TRUE(righe[2].startsWith("'=1+1,ROMA,Casa,"));
    EXPECT_TRUE(finta.UltimoMessaggio().startsWith("Esportazione completata.\r\nSalvate"));
    // The fake records that the exported file was handed to the system to open.
    EXPECT_EQ(finta.documentiAperti, QStringList{InTemp("catasto.csv")});

    // No program for CSV files: the user is told which file it was.
    finta.apreDocumenti = false;
    I().cmdExcel->click();
    EXPECT_EQ(finta.UltimoMessaggio(), "Impossibile aprire il file " + InTemp("catasto.csv") + ".");
    EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
}

// A cell that begins with a TAB is guarded as one that begins with "=": a spreadsheet may pass
// over the TAB and run the rest as a formula.
TEST_F(FinestraImmobili, CsvExportGuardsACellBeginningWithATab) {
    Scrivi(Cat(), Riga("\t=1+1", "0", "ROMA", "\t@SOMMA(A1)") + Riga("Zeta", "0", "\t", "Via Po"));
    I().Show();
    I().cmdExcel->click();
    const QList<QByteArray> righe = Leggi(InTemp("catasto.csv")).split('\n');
    ASSERT_EQ(righe.size(), 4);
    // Both cells beginning with a TAB are guarded, including the one followed by "@".
    EXPECT_TRUE(righe[1].startsWith("'\t=1+1,ROMA,'\t@SOMMA(A1),0,")) << righe[1].toStdString();
    // A cell that is only a TAB is guarded too.
    EXPECT_TRUE(righe[2].startsWith("Zeta,'\t,Via Po,0,")) << righe[2].toStdString();
}

// The entry window lists owners and municipalities in the browser's order: letters compared
// without regard to case, each exact text once.
TEST_F(FinestraImmobili, EntryListsSortLikeTheOwnerBox) {
    Scrivi(Cat(), Riga("bianchi", "0", "roma", "Casa") + Riga("Rossi", "0", "ASTI", "Box") +
                      Riga("ALBERTI", "0", "Bari", "Orto") + Riga("bianchi", "1", "Roma", "Campo") +
                      Riga("Zeta", "0", "\xC0NCONA", "Casa"));
    I().Show();
    const auto voci = [](const QComboBox* c) {
        QStringList v;
        for (int i = 0; i < c->count(); ++i) v << c->itemText(i);
        return v;
    };
    Modulo1::ModoCatasto = 1;
    Catasto scheda(&I());
    // Sorted without regard to case, with the two records of "bianchi" giving one entry.
    EXPECT_EQ(voci(scheda.txtNome), (QStringList{"ALBERTI", "bianchi", "Rossi", "Zeta"}));
    EXPECT_EQ(voci(scheda.txtNome), voci(I().cboUtente));
    EXPECT_EQ(voci(scheda.txtComune),
              (QStringList{QStringLiteral("\u00C0NCONA"), "ASTI", "Bari", "Roma", "roma"}));
}

TEST_F(FinestraImmobili, NewRecordAppendsOrOverwritesAfterAsking) {
    Scrivi(Cat(), Riga("ROSSI", "0", "ROMA", "Casa"));
    I().Show();
    Proprietario("ROSSI");
    Modulo1::ModoCatasto = 1;
    {
        Catasto scheda(&I());
        EXPECT_EQ(scheda.Command2->text(), "Salva");
        // The owner list of a new record offers the register's one owner.
        EXPECT_EQ(scheda.txtNome->count(), 1);
        scheda.txtNome->setEditText("ROSSI");
        scheda.txtComune->setEditText("ROMA");
        scheda.Salva();  // yes to the question, then the missing description
        EXPECT_EQ(finta.UltimoMessaggio(), "Devi immettere una descrizione per l'immobile.");
        scheda.txtUbicazione->setText("Terreno");
        // Check1[1] sets the kind to "1", as the expected record shows.
        scheda.Check1[1]->setChecked(true);
        scheda.txtRD->setText("12,30");
        // The line break of the notes is stored as a backslash, since a register record takes one
        // line.
        scheda.txtNote->setPlainText("riga uno\nriga due");
        scheda.Salva();
        EXPECT_EQ(finta.UltimoMessaggio(), "Dati catastali archiviati!");
    }
    SchedaCatastale nuova;
    nuova.Nome = "ROSSI";
    nuova.Comune = "ROMA";
    nuova.Ubicazione = "Terreno";
    nuova.Tipologia = "1";
    nuova.RedditoDominicale = "12,30";
    nuova.Annotazioni = "riga uno\\riga due";
    // The new record is appended after the existing line.
    EXPECT_EQ(Leggi(Cat()), Riga("ROSSI", "0", "ROMA", "Casa") +
                                QByteArray::fromStdString(nuova.Riga()) + "\r\n");
    // The browser shows its owner again, with nothing selected.
    EXPECT_EQ(I().cboUtente->currentText(), "ROSSI");
    EXPECT_EQ(I().lstCatasto->count(), 2);
    // The list is refilled with nothing selected, so the record buttons are disabled again.
    EXPECT_FALSE(I().Command1[1]->isEnabled());

    // The same key: No keeps everything, Yes leaves one line with the new data, sorted.
    Catasto doppia(&I());
    doppia.txtNome->setEditText("ROSSI");
    doppia.txtComune->setEditText("ROMA");
    doppia.txtUbicazione->setText("Casa");
    doppia.txtRendita->setText("200,00");
    const QByteArray prima = Leggi(Cat());
    // Queued answers go to the questions in order: yes to saving, no to overwriting. Once the
    // queue is empty, questions get yes, as in the first save above.
    finta.risposte = {Risposta::Si, Risposta::No};
    doppia.Salva();
    EXPECT_EQ(finta.UltimoMessaggio(),
              "Questo immobile è già presente nell'archivio catastale.\r\nVuoi sovrascriverlo?");
    EXPECT_EQ(Leggi(Cat()), prima);
    doppia.Salva();
    // After the overwrite, the Casa line carries the new income and still comes before Terreno.
    EXPECT_EQ(Leggi(Cat()), Riga("ROSSI", "0", "ROMA", "Casa", "200,00") +
                                QByteArray::fromStdString(nuova.Riga()) + "\r\n");
}

TEST_F(FinestraImmobili, ModifyAndViewShowTheRecord) {
    Scrivi(Cat(), Riga("ROSSI", "2", "ROMA", "Area", "", "a\\b"));
    I().Show();
    Proprietario("ROSSI");
    Seleziona(0);
    Modulo1::ModoCatasto = 0;
    {
        Catasto vista(&I());
        EXPECT_EQ(vista.Command2->text(), "Stampa");
        // Creating the window makes it the instance that Modulo1::Form returns.
        EXPECT_EQ(&Modulo1::Form<Catasto>(), &vista);
        // Kind "2" shows as Check1[2], and the stored backslash in the notes shows as a line
        // break.
        EXPECT_TRUE(vista.Check1[2]->isChecked());
        EXPECT_EQ(vista.txtNote->toPlainText(), "a\nb");
        finta.risposte = {Risposta::Si};
        vista.Salva();
        EXPECT_EQ(finta.messaggi.front().testo,
                  "Vuoi stampare i dati catastali di questo immobile?");
        // The report stands above this window: without the procedure the shell hands over, the
        // print says it cannot run.
        const auto stampa = std::exchange(Catasto::StampaImmobile(), {});
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si};
        vista.Salva();
        Catasto::StampaImmobile() = stampa;
        EXPECT_EQ(finta.UltimoMessaggio(), QString::fromUtf8("La stampa non è disponibile."));
    }
    Modulo1::ModoCatasto = 2;
    // Mode 2 fills the window from the selected record, with no owner list offered.
    Catasto modifica(&I());
    EXPECT_EQ(modifica.txtUbicazione->text(), "Area");
    EXPECT_EQ(modifica.txtNome->count(), 0);
    modifica.Text1[5]->setText("c/1");
    // A category is turned to capitals as it is set.
    EXPECT_EQ(modifica.Text1[5]->text(), "C/1");
    modifica.Check1[0]->setChecked(true);
    // The kind boxes exclude each other: ticking box 0 clears box 2.
    EXPECT_FALSE(modifica.Check1[2]->isChecked());
    modifica.txtRendita->setText("5,00");
    modifica.Salva();
    EXPECT_EQ(finta.UltimoMessaggio(), "Dati catastali archiviati!");
    // chopped(2) drops the final CRLF before the line is parsed.
    const SchedaCatastale salvata = SchedaCatastale::DaRiga(Leggi(Cat()).chopped(2).toStdString());
    EXPECT_EQ(salvata.Categoria, "C/1");
    EXPECT_EQ(salvata.Tipologia, "0");
    EXPECT_EQ(salvata.Annotazioni, "a\\b");
    // The modified record replaces its line rather than being appended.
    EXPECT_EQ(Leggi(Cat()).count("\r\n"), 1);
}

TEST_F(FinestraImmobili, TypingRulesOfTheRegisterFields) {
    Modulo1::ModoCatasto = 1;
    Catasto scheda;
    scheda.show();
    QTest::keyClicks(scheda.Text1[0], "12.a;5");
    // A point becomes a comma, while the letter and the semicolon are dropped.
    EXPECT_EQ(scheda.Text1[0]->text(), "12,5");
    QTest::keyClicks(scheda.Text1[6], "u.x;");
    // This field turns letters to capitals, turns the point into a comma and drops the semicolon.
    // Semicolons are refused in every field because they separate fields in the register line.
    EXPECT_EQ(scheda.Text1[6]->text(), "U,X");
    // Municipalities in capitals, as the calculation and the list of municipalities spell them.
    DigitaTesto(scheda.txtComune, QStringLiteral("forl\u00EC;"));
    EXPECT_EQ(scheda.txtComune->currentText(), QStringLiteral("FORL\u00CC"));
    QTest::keyClicks(scheda.txtUbicazione, "Via; Po");
    EXPECT_EQ(scheda.txtUbicazione->text(), "Via Po");
    QTest::keyClicks(scheda.txtNote, "a;b");
    EXPECT_EQ(scheda.txtNote->toPlainText(), "ab");
    scheda.txtNote->insertPlainText("c;d\n;e");  // as a paste does
    // Text pasted in is filtered like typed text, and line breaks stay.
    EXPECT_EQ(scheda.txtNote->toPlainText(), "abcd\ne");
    scheda.txtRA->setFocus();
    QTest::keyClicks(scheda.txtRA, "1234");
    Modulo1::LasciaImporto(scheda.txtRA, Qt::TabFocusReason);
    // Leaving the amount formats it with thousands points and two decimals.
    EXPECT_EQ(scheda.txtRA->text(), "1.234,00");
    // A text of an older record that is no amount stays as it is, never another number.
    for (const char* testo : {"1000.50", "1.2.3", "33.5"}) {
        scheda.txtRD->setText(QLatin1String(testo));
        Modulo1::LasciaImporto(scheda.txtRD, Qt::TabFocusReason);
        EXPECT_EQ(scheda.txtRD->text(), QLatin1String(testo));
    }
    scheda.txtRD->setText(QStringLiteral("1.000,5"));
    Modulo1::LasciaImporto(scheda.txtRD, Qt::TabFocusReason);
    // An amount already written with the comma is completed to two decimals.
    EXPECT_EQ(scheda.txtRD->text(), "1.000,50");
}

// Leaving the municipality, a name of one municipality of the program's list takes the list's
// spelling, so the register holds one town under one name; any other name stays as typed, in
// capitals, without the blanks around it. A long name is then read from its start.
TEST_F(FinestraImmobili, TheMunicipalityTakesTheSpellingOfTheListOnLeaving) {
    I().Show();
    Modulo1::ModoCatasto = 1;
    Catasto scheda(&I());
    scheda.show();
    QApplication::setActiveWindow(&scheda);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scheda));
    const struct {
        QString digitato;
        QString lasciato;
    } casi[] = {
        {QStringLiteral("Forl\u00EC"), "FORLI'"},
        {"forli'", "FORLI'"},
        {QStringLiteral("FORL\u00CC"), "FORLI'"},
        {"san remo", "SANREMO"},
        {"castro", "CASTRO"},  // two towns of that name
        {QStringLiteral("Atlantid\u00E8"), QStringLiteral("ATLANTID\u00C8")},
        {"san valentino in abruzzo citeriore", "SAN VALENTINO IN ABRUZZO CITERIORE"},
        {QStringLiteral(" forl\u00EC "), "FORLI'"},
        {" Atlantide  ", "ATLANTIDE"},
        {QStringLiteral("Sant\u2019Angelo in Vado"), "SANT'ANGELO IN VADO"},
        {"chatillon", "CHATILLON"},
    };
    for (const auto& c : casi) {
        // Each case gains focus by mouse and selects everything, so the typing replaces the
        // previous case's text.
        scheda.txtComune->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        scheda.txtComune->lineEdit()->selectAll();
        DigitaTesto(scheda.txtComune, c.digitato);
        // The spelling is fixed when Tab leaves the box, which moves the focus to the description.
        QTest::keyClick(scheda.txtComune, Qt::Key_Tab);
        EXPECT_TRUE(scheda.txtUbicazione->hasFocus());
        EXPECT_EQ(scheda.txtComune->currentText(), c.lasciato) << c.digitato.toStdString();
        EXPECT_EQ(scheda.txtComune->lineEdit()->cursorPosition(), 0) << c.digitato.toStdString();
    }

    scheda.txtComune->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    scheda.txtComune->lineEdit()->selectAll();
    DigitaTesto(scheda.txtComune, QStringLiteral("forl\u00EC"));
    QTest::keyClick(scheda.txtComune, Qt::Key_Tab);
    QTest::keyClicks(scheda.txtUbicazione, "Casa");
    scheda.txtNome->setEditText("ROSSI");
    scheda.txtRendita->setText("100,00");
    // The saved record holds the list's spelling FORLI', not the text typed.
    scheda.Salva();
    EXPECT_EQ(finta.UltimoMessaggio(), "Dati catastali archiviati!");
    EXPECT_EQ(Leggi(Cat()), Riga("ROSSI", "0", "FORLI'", "Casa"));
}

TEST_F(FinestraImmobili, CategoriesInsertOnlyWhenEditing) {
    Modulo1::ModoCatasto = 2;
    Catasto scheda;
    scheda.Text1[5]->setText("A/2");
    {
        frmCategorie categorie(&scheda);
        // The category list has 51 rows.
        EXPECT_EQ(categorie.List1->topLevelItemCount(), 51);
        EXPECT_FALSE(categorie.Command1->isEnabled());
        categorie.List1->setCurrentItem(categorie.List1->topLevelItem(11));
        // Row 11 cannot be inserted: the button stays disabled and a double-click leaves the
        // category unchanged.
        EXPECT_FALSE(categorie.Command1->isEnabled());
        emit categorie.List1->itemDoubleClicked(categorie.List1->topLevelItem(11), 0);
        EXPECT_EQ(scheda.Text1[5]->text(), "A/2");
        categorie.List1->setCurrentItem(categorie.List1->topLevelItem(38));
        // Row 38 can be inserted and gives D/10.
        EXPECT_TRUE(categorie.Command1->isEnabled());
        categorie.Command1->click();
        EXPECT_EQ(scheda.Text1[5]->text(), "D/10");
    }
    Modulo1::ModoCatasto = 0;
    frmCategorie vista(&scheda);
    vista.List1->setCurrentItem(vista.List1->topLevelItem(0));
    EXPECT_FALSE(vista.Command1->isEnabled());
    // In view mode nothing can be inserted, not even by double-click.
    emit vista.List1->itemDoubleClicked(vista.List1->topLevelItem(0), 0);
    EXPECT_EQ(scheda.Text1[5]->text(), "D/10");
}

TEST_F(FinestraImmobili, RecordIntoTheCalculation) {
    SchedaCatastale s;
    s.Nome = "ROSSI";
    s.Comune = "ROMA";
    s.Ubicazione = "Lotto 3";
    s.Tipologia = "2";
    s.Categoria = "A/2";
    s.RenditaCatastale = "1.234,56";
    s.RedditoDominicale = "9,99";
    s.Possesso = "50%";
    CaricaNelCalcolo(QByteArray::fromStdString(s.Riga()) + "\r\n");
    // Loading into the calculation unloads the browser.
    EXPECT_FALSE(Modulo1::Caricata<Immobili>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainForm& m = Modulo1::Form<MainForm>();
    EXPECT_EQ(Modulo1::FormAttiva, 1);
    EXPECT_EQ(m.Combo1->currentText(), "ROSSI");
    EXPECT_EQ(m.Combo3->currentText(), "Lotto 3");
    EXPECT_EQ(m.Combo2->currentText(), "ROMA");
    EXPECT_EQ(m.Text3->text(), "1.234,56");
    // The percent sign of "50%" is dropped.
    EXPECT_EQ(m.Text9->text(), "50");
    // Kind "2" of the record checks Option1[4].
    EXPECT_TRUE(m.Option1[4]->isChecked());
    EXPECT_EQ(m.Text5->text(), "0");
    // Automatic completion is on again after the load, as in the last NoAutoCompleta write of the
    // plan.
    EXPECT_FALSE(Modulo1::NoAutoCompleta);
}

// A share saved with a point by an older program comes into the calculation as it is and is
// refused there, never read as 335 %.
TEST_F(FinestraImmobili, AShareWithAPointIsRefusedByTheCalculation) {
    CaricaQuota("33.5");
    MainForm& m = Modulo1::Form<MainForm>();
    ASSERT_EQ(m.Text9->text(), "33.5");
    // The year and the rate are filled in, so the share is the only input that can be refused.
    m.Text2->setText(QStringLiteral("2013"));
    m.Text4->setText(QStringLiteral("10"));
    finta.messaggi.clear();
    m.Command1->click();
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.UltimoMessaggio(), "Devi immettere il valore della quota di possesso!");
    // Nothing is calculated after a refusal.
    EXPECT_EQ(m.Label8->text(), "");
    EXPECT_EQ(m.Label10->text(), "");

    finta.messaggi.clear();
    m.Text9->setText(QStringLiteral("33,5"));
    m.Command1->click();
    EXPECT_TRUE(finta.messaggi.empty());
    // The same share written with a comma is accepted: 33,5 % of 1.680,00 is 562,80.
    EXPECT_EQ(m.Label10->text(), "562,80");
}

// The register takes any digits as the share; the calculation reads it as a percentage: a share
// above 100 is refused there with the share's message and no results, up to 100 it calculates.
TEST_F(FinestraImmobili, AShareAbove100IsRefusedByTheCalculation) {
    const struct {
        const char* possesso;
        const char* contribuente;  // empty: refused
    } casi[] = {
        {"250", ""},
        {"100,01", ""},
        {"100", "1.680,00"},
        {"33,33", "559,94"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.possesso);
        CaricaQuota(c.possesso);
        MainForm& m = Modulo1::Form<MainForm>();
        // The calculation window is made active so the focus check below sees where the refusal
        // put the focus.
        QApplication::setActiveWindow(m.window());
        ASSERT_EQ(m.Text9->text(), QLatin1String(c.possesso));
        m.Text2->setText(QStringLiteral("2013"));
        m.Text4->setText(QStringLiteral("10"));
        // The focus starts elsewhere, so finding it on Text9 shows that the refusal moved it
        // there.
        m.Combo1->setFocus(Qt::OtherFocusReason);
        finta.messaggi.clear();
        m.Command1->click();
        if (*c.contribuente) {
            EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
            EXPECT_EQ(m.Label8->text(), "1.680,00");
            // The result scales with the share: 1.680,00 × 33,33 % is 559,944, shown as 559,94.
            EXPECT_EQ(m.Label10->text(), QLatin1String(c.contribuente));
        } else {
            ASSERT_EQ(finta.messaggi.size(), 1u);
            EXPECT_EQ(finta.UltimoMessaggio(), "Devi immettere il valore della quota di possesso!");
            EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
            EXPECT_EQ(QApplication::focusWidget(), m.Text9);
            for (const Etichetta* l : {m.Label8, m.Label10, m.Label12, m.Label14, m.lblF24Com1})
                EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
            // After a refusal no result is left and Command3 is disabled.
            EXPECT_FALSE(m.Command3->isEnabled());
        }
        // Unloads the forms so the next case loads into a fresh calculation.
        Modulo1::ScaricaFinestre();
    }
}

// The municipality arrives in capitals, with the code the calculation archive holds for it, else
// the code of the one municipality of the program's list so named.
TEST_F(FinestraImmobili, ARecordIntoTheCalculationBringsTheCodeOfItsMunicipality) {
    std::string calcolo = "BIANCHI;VIA PO 1;ROMA;2012";
    // Fields 5 to 33 are filled with zeros, so the code H999 becomes field 34 of the archive line
    // for ROMA.
    for (int campo = 5; campo <= 33; ++campo) calcolo += ";0";
    Scrivi(programma + QStringLiteral("/imu.dat"),
           QByteArray::fromStdString(calcolo) + ";H999\r\n");
    const struct {
        const char* registrato;
        QString comune;
        const char* codice;
    } casi[] = {
        {"ROMA", "ROMA", "H999"},  // the archive's code first
        {"Roma", "ROMA", "H999"},
        {"Modena", "MODENA", "F257"},
        {"Forl\xEC", QStringLiteral("FORL\u00CC"), "D704"},
        {"Castro", "CASTRO", ""},  // two municipalities of this name
        {"Atlantide", "ATLANTIDE", ""},
        // Blanks around the name, a typographic apostrophe (Windows-1252 octal 222), a town
        // listed twice.
        {"Ferrara ", "FERRARA ", "D548"},
        {" Ferrara", " FERRARA", "D548"},
        {"Sant\222Angelo in Vado", QStringLiteral("SANT\u2019ANGELO IN VADO"), "I287"},
        {"Chatillon", "CHATILLON", "C294"},
    };
    for (const auto& c : casi) {
        // Each case writes a register holding only its own record and loads it.
        CaricaNelCalcolo(Riga("ROSSI", "0", c.registrato, "Via Po 1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainForm& m = Modulo1::Form<MainForm>();
        // The municipality arrives in capitals, and any blanks typed around the name are kept.
        EXPECT_EQ(m.Combo2->currentText(), c.comune) << c.registrato;
        EXPECT_EQ(m.lblCodCat->text(), c.codice) << c.registrato;
        // Unloads the forms so the next case loads into a fresh calculation.
        Modulo1::ScaricaFinestre();
    }
}
