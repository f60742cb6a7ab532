#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class IntestazioneColonne;
class QGroupBox;
class QLabel;
class QListWidget;
class QWidget;

// What the two F24 archive windows, the payers' and the forms made, build alike: a fixed-size
// window with a title and no frame buttons, its heading, and the list of rows in a frame under
// the column headings.
namespace FinestreF24 {

inline constexpr Qt::WindowFlags kFinestraArchivio =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

struct ElencoArchivio {
    QLabel* Label1;
    QGroupBox* Frame1;
    QListWidget* lstF24;
    IntestazioneColonne* intestazione;
};

// Names `finestra` (which unloads when closed) and gives it `titolo`; makes the heading `testata`,
// bold and dark grey, and the frame `cornice` holding the list `lstF24` under the headings
// `colonne`, whose objectName is `nomeIntestazione`. The caller lays out the two.
ElencoArchivio CreaElencoArchivio(QWidget& finestra, const char* nome, const QString& titolo,
                                  const QString& testata, const QString& cornice,
                                  const QStringList& colonne, const char* nomeIntestazione);

}  // namespace FinestreF24
