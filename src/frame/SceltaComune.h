#pragma once

#include "frame/TabellaComuni.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QWidget;

// The choice among the towns that bear one name: a list of them, "NAME (PR) CODE" a row, shown
// under a caption only while it lists them. Each row holds its town's entry of the table.
namespace Modulo1 {

// "CASTRO (LE) M261".
QString RigaComune(const modCodFis::TabellaComuni& tabella, std::size_t voce);

// The list's keys: with no town chosen yet, the first arrow or Space chooses the row the list
// shows as current (its first on entering) instead of moving past it; Enter or a double click on
// a town moves the focus to `dopo`.
void PreparaSceltaComune(QListWidget* lista, QWidget* dopo);

// Lists the towns with none chosen, as tall as its rows, shows it and its caption and gives it
// the focus. Filling it signals no change of selection.
void MostraSceltaComune(QLabel* didascalia, QListWidget* lista,
                        const modCodFis::TabellaComuni& tabella,
                        const std::vector<std::size_t>& comuni);

// Empties and hides the list and its caption, signalling no change of selection.
void NascondiSceltaComune(QLabel* didascalia, QListWidget* lista);

// The entry of the town chosen in the list; nothing while none is.
std::optional<std::size_t> ComuneScelto(const QListWidget* lista,
                                        const modCodFis::TabellaComuni& tabella);

}  // namespace Modulo1
