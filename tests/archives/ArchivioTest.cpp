/*
 * Drives the Archivio window over an imu.dat file written in the test program folder. It covers
 * the filter combos, the four-column grid with its shared scroll bar, selection, clipboard copy,
 * deletion and loading a record back into MainForm. Lines are built through SchedaImu and end in
 * CR LF. The fixture's finta object collects messages and clipboard text and replays queued
 * answers. Each test reaches the window through Modulo1::Form, and teardown unloads every window
 * before the folders are cleared.
 */
#include "CartelleDiProva.h"
#include "FinestreAperte.h"
#include "app/Avvio.h"
#include "archives/Archivio.h"
#include "calculation/MainForm.h"
#include "calculation/SchedaImu.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/FineRiga.h"
#include "frame/FormAttiva.h"
#include "frame/IstanzaForm.h"
#include "frame/ListaRighe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {

// giugno fills both instalments; imposta becomes the contributor's total, which the window shows
// as the tax of a chosen row, and the 200,00 deduction is subtracted from it in the copied text.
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
    // Windows are unloaded first, before the base class clears the folders.
    void TearDown() override {
        Modulo1::ScaricaFinestre();
        CartelleDiProva::TearDown();
    }
    QString Imu() const { return programma + QStringLiteral("/imu.dat"); }
    static Archivio& A() { return Modulo1::Form<Archivio>(); }
    // A click on a row of the grid, in the municipality column.
    static void Scegli(int riga) { ClicSullaCella(A().List1[2], A().List1[2]->Indice(riga)); }
};

// With no file the combos stay empty, without even the TUTTI entry, and both counters show a plain
// 0.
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
    // Names sort ignoring case, Verdi before verdi by bytes; years run newest first.
    EXPECT_EQ(Voci(A().Combo1), (QStringList{"*** TUTTI ***", "BIANCHI", "Verdi", "verdi"}));
    EXPECT_EQ(Voci(A().Combo2), (QStringList{"*** TUTTI ***", "MILANO", "ROMA"}));
    EXPECT_EQ(Voci(A().Combo3), (QStringList{"*** TUTTI ***", "2014", "2013", "2012"}));
    EXPECT_EQ(A().List2->count(), 4);
    EXPECT_TRUE(A().List2->Testo(0).startsWith("BIANCHI;VIA PO 1;MILANO"));
    EXPECT_EQ(A().List1[3]->count(), 4);
    EXPECT_EQ(A().lblNum->text(), "4");
    // Two instalments of 1.000,40 and two of 10,00, while 0.00 and x add nothing: 2.020,80.
    EXPECT_EQ(A().lblTot->text(), "2.020,80");

    A().Combo3->setCurrentIndex(2);  // 2013
    // 2013 keeps BIANCHI and verdi, BIANCHI first.
    EXPECT_EQ(A().lblNum->text(), "2");
    EXPECT_EQ(A().List1[0]->Testo(1), "verdi");
    A().Combo1->setCurrentText("Verdi");
    EXPECT_EQ(A().lblNum->text(), "0");
    // No line matches, so the total is formatted 0,00, unlike the plain 0 of an empty archive.
    EXPECT_EQ(A().lblTot->text(), "0,00");
    // Nothing is chosen, so delete stays disabled.
    EXPECT_FALSE(A().Command2->isEnabled());
}

// Each grid column is a view over the whole table: after every refill it must still show its own
// field, and only that, across its width, and the keys must move the row in every column.
TEST_F(FinestraArchivio, EachColumnShowsItsFieldAfterEveryFilter) {
    Scrivi(Imu(), Riga("A", "ROMA", "2013", "1,00") + Riga("B", "MILANO", "2014", "1,00") +
                      Riga("C", "ROMA", "2014", "1,00"));
    A().Show();
    QCoreApplication::processEvents();
    auto controlla = [](const QStringList& prima) {
        for (int k = 0; k < 4; ++k) {
            ColonnaGriglia* colonna = A().List1[static_cast<std::size_t>(k)];
            // The cell near the top left must belong to column k, and the same cell must be found
            // at the right edge, so no other column shows through.
            const QModelIndex cella = colonna->indexAt(QPoint(2, 2));
            EXPECT_EQ(cella.column(), k);
            EXPECT_EQ(cella.row(), 0);
            EXPECT_EQ(cella.data().toString(), prima[k]);
            const QPoint destra(colonna->viewport()->width() - 2, 2);
            EXPECT_EQ(colonna->indexAt(destra), cella);
        }
    };
    controlla({"A", "VIA PO 1", "ROMA", "2013"});
    // 2014 keeps B in MILANO and C in ROMA, in that order.
    A().Combo3->setCurrentIndex(1);  // 2014
    QCoreApplication::processEvents();
    controlla({"B", "VIA PO 1", "MILANO", "2014"});

    ClicSullaCella(A().List1[1], A().List1[1]->Indice(0));
    for (ColonnaGriglia* colonna : A().List1) EXPECT_EQ(colonna->currentIndex().row(), 0);
    // Down in one column moves every column to row 1, which is C, year 2014.
    QTest::keyClick(A().List1[1], Qt::Key_Down);
    for (ColonnaGriglia* colonna : A().List1) EXPECT_EQ(colonna->currentIndex().row(), 1);
    EXPECT_EQ(A().lblAnno->text(), "2014");
    EXPECT_TRUE(A().Command1->isEnabled());
    QTest::keyClick(A().List1[1], Qt::Key_Right);  // no other column to move to
    for (ColonnaGriglia* colonna : A().List1) EXPECT_EQ(colonna->currentIndex().row(), 1);
    EXPECT_EQ(A().List1[1]->currentIndex().column(), 1);
}

// The grid's one scroll bar lies over the right edge of the year column, which still shows its
// years beside it.
TEST_F(FinestraArchivio, TheScrollBarLeavesTheYearsInSight) {
    QByteArray righe;
    // 200 lines are enough to need the scroll bar.
    for (int i = 0; i < 200; ++i) righe += Riga("ROSSI", "ROMA", "2013", "1,00");
    Scrivi(Imu(), righe);
    A().Show();
    QCoreApplication::processEvents();
    const QRect barra = A().VScroll1->geometry();
    const QRect anni = A().List1[3]->geometry();
    ASSERT_TRUE(A().VScroll1->isVisible());
    EXPECT_EQ(barra.right(), anni.right());
    EXPECT_EQ(barra.top(), anni.top());
    // The bar starts at least the width of one year's text in from the column's left edge, so 2013
    // stays readable.
    EXPECT_GE(barra.left() - anni.left(),
              A().List1[3]->fontMetrics().horizontalAdvance(QStringLiteral("2013")));
}

// The text columns share the room the window has: long names and municipalities are shown whole
// in a window wide enough for them, the grid reaches the window's right edge, and the scroll bar
// still lies over the years.
TEST_F(FinestraArchivio, TextColumnsTakeTheRoomThereIs) {
    QByteArray righe;
    for (int i = 0; i < 60; ++i)
        righe +=
            Riga("Bianchi Giuseppe Alessandro Maria", "SAN GIOVANNI IN PERSICETO", "2026", "1,00");
    Scrivi(Imu(), righe);
    A().Show();
    QWidget* principale = A().window();
    // Wide enough for the long names and municipalities of these lines.
    principale->resize(1155, 660);
    QCoreApplication::processEvents();
    for (const int k : {0, 2}) {
        const ColonnaGriglia* colonna = A().List1[static_cast<std::size_t>(k)];
        const QString testo = colonna->Testo(0);
        // The name and municipality columns hold their text with 8 pixels to spare.
        EXPECT_GE(colonna->viewport()->width(), colonna->fontMetrics().horizontalAdvance(testo) + 8)
            << testo.toStdString();
    }
    const QWidget* griglia = A().List1[3]->parentWidget();
    EXPECT_EQ(A().List1[3]->geometry().right(), griglia->rect().right());
    EXPECT_GT(A().List1[1]->width(), A().List1[0]->width());
    ASSERT_TRUE(A().VScroll1->isVisible());
    EXPECT_EQ(A().VScroll1->geometry().right(), A().List1[3]->geometry().right());
}

TEST_F(FinestraArchivio, SelectionCopyAndDelete) {
    Scrivi(Imu(), Riga("ROSSI", "ROMA", "2013", "10,00", "321,00") +
                      Riga("ADAMI", "ROMA", "2012", "5,00"));
    A().Show();
    // Sorted, ADAMI is row 0 and ROSSI row 1, whose 321,00 total shows as the tax.
    Scegli(1);
    EXPECT_EQ(A().List1[0]->currentIndex().row(), 1);
    EXPECT_EQ(A().lblAnno->text(), "2013");
    EXPECT_EQ(A().lblImposta->text(), "321,00");
    EXPECT_TRUE(A().Command1->isEnabled());
    EXPECT_TRUE(A().Command2->isEnabled());

    // Lines end with the platform's line end, never a lone CR: pasted elsewhere, they stay lines.
    A().mnCopia->trigger();
    const QString a_capo = QString::fromLatin1(
        Modulo1::FineRigaSistema.data(), static_cast<qsizetype>(Modulo1::FineRigaSistema.size()));
    const QStringList righe = finta.appunti.split(a_capo);
    ASSERT_EQ(righe.size(), 24);  // 23 lines and the empty rest after the last end
    EXPECT_EQ(righe.front(), "Contribuente: ROSSI");
    // 321,00 less the 200,00 deduction.
    EXPECT_TRUE(righe.contains("IMU dovuta: 121,00"));
    EXPECT_TRUE(righe.back().isEmpty());
    for (const QString& riga : righe) {
        EXPECT_FALSE(riga.contains(QLatin1Char('\r'))) << riga.toStdString();
        EXPECT_FALSE(riga.contains(QLatin1Char('\n'))) << riga.toStdString();
    }
    EXPECT_EQ(finta.UltimoMessaggio(), "Fiscorama copiato negli appunti!");

    // With No queued, the question has yes and no buttons and both rows stay.
    finta.risposte.push_back(Risposta::No);
    A().Command2->click();
    EXPECT_EQ(finta.messaggi.back().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(A().List2->count(), 2);

    A().Command2->click();  // yes
    // Only the ADAMI line is left; the selection is cleared, so the year label empties and loading
    // is disabled.
    EXPECT_EQ(Leggi(Imu()), Riga("ADAMI", "ROMA", "2012", "5,00"));
    EXPECT_EQ(Voci(A().Combo1), (QStringList{"*** TUTTI ***", "ADAMI"}));
    EXPECT_EQ(A().lblAnno->text(), "");
    EXPECT_FALSE(A().Command1->isEnabled());

    Scegli(0);
    A().Command2->click();
    // Deleting the last line removes the file and leaves combos and counters as with no archive.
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
    // After sorting, row 0 is a; the file is rewritten in the grid's order, B before c, not in its
    // old order.
    EXPECT_EQ(Leggi(Imu()), Riga("B", "R", "2013", "1,00") + Riga("c", "R", "2013", "1,00"));
}

namespace {

// A complete record with the type and main-home flag given; the tests below load it back field by
// field.
SchedaImu Archiviato(const char* tipo, const char* principale) {
    SchedaImu s;
    s.Contribuente = "ROSSI";
    s.IndirizzoImmobile = "VIA PO 1";
    s.ComuneUbicazione = "ROMA";
    s.AnnoContributivo = "2013";
    s.RenditaCatastale = "1.000,00";
    s.AliquotaImu = "7.6";
    s.RivalutazioneCatastale = "5";
    s.RivalutazioneDominicale = "0";
    s.DetrazioneAbitazione = "200,00";
    s.MesiPossesso = "12";
    s.MesiPrimoSemestre = "6";
    s.MesiSecondoSemestre = "6";
    s.QuotaPossesso = "100";
    s.TipologiaImmobile = tipo;
    s.AbitazionePrincipale = principale;
    s.ImpostaTotale = "500,00";
    s.TotaleContribuente = "500,00";
    s.DetrazioneTotale = "200,00";
    s.RataAcconto = "100,40";
    s.DetrazioneAcconto = "100,00";
    s.RataSaldo = "100,40";
    s.DetrazioneSaldo = "100,00";
    s.NumeroProprietari = "2";
    s.NumeroFigli = "1";
    s.QuotaStatoAnno = "150,5";
    s.QuotaComuneAcconto = "50,6";
    s.QuotaStatoAcconto = "75,25";
    s.QuotaComuneSaldo = "50,6";
    s.QuotaStatoSaldo = "75,25";
    s.CodTributoComune = "3918";
    s.CodTributoStato = "3919";
    s.CodiceOpzioni = "0";
    s.AccontoFisso = "0";
    s.CodiceCatastale = "H501";
    return s;
}

}  // namespace

TEST_F(FinestraArchivio, LoadBackFillsTheCalculationAndCloses) {
    Scrivi(Imu(), QByteArray::fromStdString(Archiviato("0", "1").Riga()) + "\r\n");
    A().Show();
    Scegli(0);
    A().Command1->click();
    // Loading unloads the archive at once; the still-posted deferred deletions run before the main
    // form is checked.
    EXPECT_FALSE(Modulo1::Caricata<Archivio>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Modulo1::Caricata<MainForm>());
    MainForm& m = Modulo1::Form<MainForm>();
    EXPECT_EQ(Modulo1::FormAttiva, 1);
    EXPECT_EQ(m.Combo1->currentText(), "ROSSI");
    EXPECT_EQ(m.Combo2->currentText(), "ROMA");
    // The stored 7.6 shows with a decimal comma.
    EXPECT_EQ(m.Text4->text(), "7,6");
    // Flag 1 ticks the main-home box.
    EXPECT_TRUE(m.Check1->isChecked());
    EXPECT_EQ(m.Text7->text(), "200,00");  // the archived deduction, not the default
    EXPECT_EQ(m.txtNum->text(), "2");
    EXPECT_EQ(m.txtFigli->text(), "1");
    EXPECT_EQ(m.Text1->text(), "6");
    EXPECT_FALSE(m.Text1->isEnabled());
    EXPECT_EQ(m.Label12->text(), "100,00");
    EXPECT_EQ(m.Label14->text(), "101,00");
    EXPECT_EQ(m.Label18->text(), "300,00");
    EXPECT_EQ(m.lblF24Com2->text(), "50,00");
    EXPECT_EQ(m.lblCodCat->text(), "H501");
    EXPECT_TRUE(m.Command3->isEnabled());
    EXPECT_EQ(Modulo1::RataAcconto, "100,40");
    EXPECT_FALSE(Modulo1::CaricaDaArchivio);
    EXPECT_FALSE(Modulo1::NoAutoCompleta);
    EXPECT_DOUBLE_EQ(m.Modello().QuotaStatoAnno, 150.5);
    EXPECT_DOUBLE_EQ(m.Modello().QuotaStatoSaldo, 75.25);
    // The loaded results stand for the loaded inputs, until one of these changes.
    EXPECT_FALSE(m.Modello().RisultatiSuperati());
    m.Text4->setText(QStringLiteral("8"));
    EXPECT_TRUE(m.Modello().RisultatiSuperati());
}

TEST_F(FinestraArchivio, LoadBackOfFarmLandInTwentyTwelve) {
    // Type 3 with year 2012 and its own months, revaluations and option code; Text5 and Text6 are
    // expected to show 0 and 25, not the stored 7 and 9.
    SchedaImu s = Archiviato("3", "0");
    s.AnnoContributivo = "2012";
    s.RivalutazioneCatastale = "7";
    s.RivalutazioneDominicale = "9";
    s.MesiPossesso = "8";
    s.MesiSecondoSemestre = "2";
    s.CodiceOpzioni = "3";
    Scrivi(Imu(), QByteArray::fromStdString(s.Riga()) + "\r\n");
    A().Show();
    Scegli(0);
    // One yes is queued for the question asked during the load.
    finta.risposte = {Risposta::Si};
    A().Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainForm& m = Modulo1::Form<MainForm>();
    // Type 3 picks the fourth type button and disables the main-home box.
    EXPECT_TRUE(m.Option1[3]->isChecked());
    EXPECT_EQ(m.Text5->text(), "0");
    EXPECT_EQ(m.Text6->text(), "25");
    EXPECT_FALSE(m.Check1->isEnabled());
    EXPECT_EQ(m.Text1->text(), "6");
    EXPECT_EQ(m.Text10->text(), "2");
    EXPECT_TRUE(m.Text1->isEnabled());
    EXPECT_TRUE(m.chkUnica->isChecked());
    EXPECT_TRUE(m.chkInagibile->isChecked());
    ASSERT_FALSE(finta.messaggi.empty());
    EXPECT_TRUE(finta.messaggi.back().testo.startsWith("Vista l'incertezza"));
    // Not a main home: the flag is cleared anyway, so a later tick gives the defaults.
    EXPECT_FALSE(Modulo1::CaricaDaArchivio);
}

TEST_F(FinestraArchivio, RightClickKeepsTheSelectionAndOffersTheCopy) {
    Scrivi(Imu(), Riga("A", "ROMA", "2013", "1,00") + Riga("B", "ROMA", "2013", "1,00"));
    A().Show();
    QWidget* area = A().List1[1]->viewport();
    const QPoint primaRiga = A().List1[1]->visualRect(A().List1[1]->Indice(0)).center();
    // No row is chosen yet, so a right click opens no menu.
    QTest::mouseClick(area, Qt::RightButton, {}, primaRiga);
    EXPECT_FALSE(A().Copia->isVisible());  // no row chosen yet

    Scegli(1);
    // After row 1 is chosen, a right click on row 0 leaves the selection on row 1 and opens the
    // copy menu.
    QTest::mouseClick(area, Qt::RightButton, {}, primaRiga);
    EXPECT_EQ(A().List1[0]->currentIndex().row(), 1);
    EXPECT_TRUE(A().Copia->isVisible());
    // Hidden so no popup stays open after the test.
    A().Copia->hide();
}
