#pragma once

#include "frame/ImmagineRgb.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The pictures supplied with the program, from the embedded resources under ":/immagini/".
// A missing strip is replaced by plain bevelled cells of the same layout; any other missing
// picture leaves an empty space of its size.
namespace ImmaginiProgramma {

// The tool bar's strip: 250 x 75, three rows of ten 25 x 25 cells on light grey RGB 192, 192, 192.
QImage StrisciaPulsanti();
ImmagineRgb InRgb(const QImage& immagine);

// The program's icon (main window, information window).
QIcon IconaProgramma();
// The status-bar icons: 1 a sheet with a pencil, 2 a window with an hourglass; 16 x 16.
QPixmap IconaStato(int numero);
// Background of the splash window, 363 x 170.
QPixmap ImmagineSplash();
// Pictures of the information window: the user guide (32 x 32) and the donation button.
QPixmap ImmagineGuida();
QPixmap ImmagineDonazione();

}  // namespace ImmaginiProgramma
