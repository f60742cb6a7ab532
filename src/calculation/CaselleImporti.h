#pragma once

class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QString;
class QWidget;

// The column of amounts that a deduction dialog adds up (the advance paid, the incomes of a home
// and its appurtenances): a box a row with its caption on the left, and the total below.

// The box named `nome` in row `riga` of `griglia`, its caption `didascalia` in the column before
// it: the figures bold and on the right, 140 pixels wide, typed by the amount rules with decimals
// and left as Calcolo::ImportoLasciato says.
QLineEdit* CasellaImporto(QGridLayout& griglia, QWidget* genitore, const char* nome,
                          const QString& didascalia, int riga, const QFont& grassetto);

// The label "lblTotale" for their total, as wide as the boxes and bold, sunk in a panel.
QLabel* EtichettaTotaleImporti(QWidget* genitore, const QFont& grassetto);
