#pragma once

#include <QString>

class QListWidget;

// Rewrites the items of a list, whose cells are joined by a separator, into aligned columns in a
// fixed-pitch font. Each item keeps its data (the record's id in Qt::UserRole) and its selection:
// only the texts change, all computed before the first is replaced.
class clsListBox {
  public:
    QString ColumnSeparator() const { return separatore_; }
    void setColumnSeparator(const QString& valore) { separatore_ = valore; }

    // The text put after every cell; its first character pads the cells.
    QString ColumnPaddingString() const { return riempimento_; }
    void setColumnPaddingString(const QString& valore) { riempimento_ = valore; }

    // True when every item was rewritten.
    bool FormatListBoxListItemsAsColumns(QListWidget* ctlVvListBox) const;

  private:
    QString separatore_ = QStringLiteral(";");
    QString riempimento_ = QStringLiteral("     ");
};
