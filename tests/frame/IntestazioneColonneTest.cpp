/*
 * Builds a window with a heading row over a list and fills the list with ';'-separated rows. It
 * then lets clsListBox rewrite those rows into columns and checks that each heading stays over its
 * column, for two point sizes and two tables.
 */
#include "AllineamentoColonne.h"
#include "frame/IntestazioneColonne.h"
#include "frame/clsListBox.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One table: the headings given to IntestazioneColonne and the raw rows whose cells are separated
// by ';'.
struct Elenco {
    QStringList titoli;
    QStringList voci;
};

}  // namespace

// The cadastral register and the F24 payer list, at a small and a large font: their headings
// stay over their columns.
TEST(IntestazioneColonne, HeadingsStandOverTheirColumnsAtAnyFontSize) {
    const Elenco registro{
        {"Comune", "Ubicazione/Descrizione", "Rendita catastale", "Reddito dominicale"},
        {"ROMA        ;Via Roma 1               ;1.234,56;    ---",
         "SAN GIOVANNI;Campo grande al fiume    ;    ---;12,30",
         "ASTI        ;Box                      ;99.999,99;    ---"}};
    // The empty second heading stands over an empty column, since every row has an empty cell
    // between its first two separators.
    const Elenco pagatori{
        {"Nominativo", "", "Nato il", "Codice fiscale"},
        {"ROSSI MARIO;;01/02/1980;RSSMRA80B01H501U", "ACME SPA ;;  /  /    ;01234567890",
         "WWW WWW;;31/12/1999;WWWWWW99W99W999W"}};
    for (const int corpo : {7, 16}) {
        for (const Elenco* elenco : {&registro, &pagatori}) {
            QWidget finestra;
            QFont carattere = finestra.font();
            carattere.setPointSize(corpo);
            finestra.setFont(carattere);
            auto* lista = new QListWidget(&finestra);
            auto* intestazione = new IntestazioneColonne(elenco->titoli, lista, &finestra);
            auto* colonna = new QVBoxLayout(&finestra);
            colonna->setSpacing(0);
            colonna->addWidget(intestazione);
            colonna->addWidget(lista);
            // Each item carries its row number under Qt::UserRole, so the check on item 2 proves
            // that the formatter keeps the ids.
            int id = 0;
            for (const QString& testo : elenco->voci) {
                auto* voce = new QListWidgetItem(testo, lista);
                voce->setData(Qt::UserRole, id++);
            }
            ASSERT_TRUE(clsListBox().FormatListBoxListItemsAsColumns(lista));
            // The items keep the formatter's texts and their ids.
            EXPECT_FALSE(lista->item(0)->text().contains(QLatin1Char(';')));
            EXPECT_EQ(lista->item(2)->data(Qt::UserRole).toInt(), 2);
            // The window is made wide so that no column is cut, and processEvents lets the layout
            // settle before the alignment check runs.
            finestra.resize(1400, 300);
            finestra.show();
            QApplication::processEvents();
            const std::string caso =
                elenco->titoli.front().toStdString() + " " + std::to_string(corpo) + " pt";
            VerificaAllineamento(finestra, *lista, caso.c_str());
        }
    }
}
