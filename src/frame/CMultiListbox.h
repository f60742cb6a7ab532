#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QScrollBar;

// Several lists side by side, one a column, with one vertical scroll bar: their rows scroll and
// are selected together, whichever of them the user moves. The lists' own scroll bars are
// switched off; the shared one sits over the right edge of the last list. Each list shows the
// column `modelColumn()` of its model: lists of their own (list widgets) or columns of one table
// (list views or ColonnaGriglia).
class CMultiListbox : public QObject {
  public:
    explicit CMultiListbox(QObject* parent = nullptr) : QObject(parent) {}

    // Binds the lists (list 0 leads) and the scroll bar; call before any other member.
    CMultiListbox& Create(const std::vector<QAbstractItemView*>& listboxArray,
                          QScrollBar* vScrollBar);

    // Places the scroll bar and counts the rows that fit.
    void Resize();

    // Gives every list the selected row and the top row of list `lbIndex`; without it, list 0
    // first takes its top row from the scroll bar.
    void Update(std::optional<int> lbIndex = std::nullopt);

    void Clear();
    int ListCount() const;
    // `Item` goes to list 0, `items[k]` to list k + 1; lists showing one table add one row.
    void AddItem(const QString& Item, const QStringList& items = {});
    void RemoveItem(int indice);

    int ListIndex() const;
    void setListIndex(int newValue);
    int TopIndex() const;
    void setTopIndex(int newValue);

    // The cell of a row in one list, or without `colIndex` the row's cells joined by tabs.
    QString List(int itemIndex, std::optional<int> colIndex = std::nullopt) const;
    // `List` of the selected row.
    QString Text(std::optional<int> colIndex = std::nullopt) const;

    int RigheVisibili() const { return visibili_; }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    int GetVisibleRows() const;
    void UpdateScrollBar();
    static int Cima(const QAbstractItemView* lista);
    static void ImpostaCima(QAbstractItemView* lista, int riga);
    static int Riga(const QAbstractItemView* lista);
    static int Colonna(const QAbstractItemView* lista);
    static void ImpostaRiga(QAbstractItemView* lista, int riga);
    // Each model once, whatever number of lists show it.
    std::vector<QAbstractItemModel*> Modelli() const;

    std::vector<QAbstractItemView*> liste_;
    QScrollBar* barra_ = nullptr;
    int visibili_ = 0;
    bool aggiornando_ = false;
};
