/*
 * Fills, shows, hides and reads a list widget from which the user picks one town among those
 * sharing a name. PreparaSceltaComune is called once per list to install the key filter and the
 * activation handler. MostraSceltaComune then fills the list from table indices, storing each
 * index in its row's user data, and ComuneScelto reads that index back from the selection. Filling
 * and clearing run under a signal blocker, so the owner sees no selection changes from them.
 */
#include "frame/SceltaComune.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Entering the list makes its first row current, which is no choice: the first key that would
// move from it takes it instead.
class TastiScelta : public QObject {
  public:
    explicit TastiScelta(QListWidget* lista) : QObject(lista), lista_(lista) {}

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        // This applies only while nothing is selected; once a row is chosen, the keys move as
        // usual.
        if (oggetto == lista_ && evento->type() == QEvent::KeyPress &&
            lista_->selectedItems().isEmpty() && lista_->count() > 0) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Down || tasto == Qt::Key_Up || tasto == Qt::Key_Space) {
                // currentRow may be -1, so max turns it into the first row. In single selection,
                // setting the row also selects it, and returning true eats the key so the list
                // does not move as well.
                lista_->setCurrentRow(std::max(0, lista_->currentRow()));
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    QListWidget* lista_;
};

}  // namespace

namespace Modulo1 {

QString RigaComune(const modCodFis::TabellaComuni& tabella, std::size_t voce) {
    return QString::fromStdString(tabella.ComuniNome[voce] + " (" + tabella.ComuniProv[voce] +
                                  ") " + tabella.ComuniCodice[voce]);
}

void PreparaSceltaComune(QListWidget* lista, QWidget* dopo) {
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->installEventFilter(new TastiScelta(lista));
    QObject::connect(lista, &QListWidget::itemActivated, dopo, [lista, dopo] {
        // Activation with no current row leaves the focus where it is.
        if (lista->currentRow() >= 0) dopo->setFocus(Qt::OtherFocusReason);
    });
}

void MostraSceltaComune(QLabel* didascalia, QListWidget* lista,
                        const modCodFis::TabellaComuni& tabella,
                        const std::vector<std::size_t>& comuni) {
    {
        const QSignalBlocker blocco(lista);
        lista->clear();
        for (const std::size_t k : comuni) {
            auto* riga = new QListWidgetItem(RigaComune(tabella, k), lista);
            riga->setData(Qt::UserRole, static_cast<qulonglong>(k));
        }
        // With -1 there is no current row, so nothing reads as chosen until a key or click picks
        // one.
        lista->setCurrentRow(-1);
    }
    // The height fits every row plus the frame. For example, 16-pixel rows, 3 towns and a 1-pixel
    // frame give 48 + 2 + 4 = 54.
    lista->setFixedHeight(lista->sizeHintForRow(0) * lista->count() + 2 * lista->frameWidth() + 4);
    didascalia->show();
    lista->show();
    lista->setFocus(Qt::OtherFocusReason);
}

void NascondiSceltaComune(QLabel* didascalia, QListWidget* lista) {
    const QSignalBlocker blocco(lista);
    lista->clear();
    lista->hide();
    didascalia->hide();
}

std::optional<std::size_t> ComuneScelto(const QListWidget* lista,
                                        const modCodFis::TabellaComuni& tabella) {
    const QList<QListWidgetItem*> scelti = lista->selectedItems();
    if (scelti.isEmpty()) return std::nullopt;
    const auto k = static_cast<std::size_t>(scelti.front()->data(Qt::UserRole).toULongLong());
    // An index stored in a row that is past the table's size counts as no choice.
    if (k >= tabella.Numero()) return std::nullopt;
    return k;
}

}  // namespace Modulo1
