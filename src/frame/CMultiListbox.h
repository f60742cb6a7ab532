#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QListWidget;
class QScrollBar;

// Several lists side by side, one a column, with one vertical scroll bar: their rows scroll and
// are selected together, whichever of them the user moves. The lists' own scroll bars are
// switched off; the shared one sits over the right edge of the last list.
class CMultiListbox : public QObject {
  public:
    explicit CMultiListbox(QObject* parent = nullptr) : QObject(parent) {}

    // Binds the lists (list 0 leads) and the scroll bar; call before any other member.
    CMultiListbox& Create(const std::vector<QListWidget*>& listboxArray, QScrollBar* vScrollBar);

    // Places the scroll bar and counts the rows that fit.
    void Resize();

    // Gives every list the selected row and the top row of list `lbIndex`; without it, list 0
    // first takes its top row from the scroll bar.
    void Update(std::optional<int> lbIndex = std::nullopt);

    void Clear();
    int ListCount() const;
    // `Item` goes to list 0, `items[k]` to list k + 1.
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
    static int Cima(const QListWidget* lista);
    static void ImpostaCima(QListWidget* lista, int riga);

    std::vector<QListWidget*> liste_;
    QScrollBar* barra_ = nullptr;
    int visibili_ = 0;
    bool aggiornando_ = false;
};
