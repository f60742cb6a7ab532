#pragma once

#include <QString>
#include <Qt>

#include <vector>

class QListWidget;

// Rewrites the items of a list, whose cells are joined by a separator, into aligned columns in a
// fixed-pitch font. Each item keeps its data (the record's id in Qt::UserRole) and its selection:
// only the texts change, all computed before the first is replaced.
class clsListBox {
  public:
    // Besides its text, each item keeps its cells (a QStringList) in this role, and the list
    // keeps which columns are number columns (a list of booleans) and the padding in these
    // properties, for a header that draws the cells under their headings (IntestazioneColonne).
    static constexpr int RuoloCelle = Qt::UserRole + 1;
    static constexpr const char* ProprietaNumeriche = "ColonneNumeriche";
    static constexpr const char* ProprietaRiempimento = "RiempimentoColonne";

    QString ColumnSeparator() const { return separatore_; }
    void setColumnSeparator(const QString& valore) { separatore_ = valore; }

    // The text put after every cell; its first character pads the cells.
    QString ColumnPaddingString() const { return riempimento_; }
    void setColumnPaddingString(const QString& valore) { riempimento_ = valore; }

    // Whether each column, from the first, is a number column (right-aligned) or a text column,
    // whatever its cells hold; columns past these are judged by their cells.
    void setColonneNumeriche(std::vector<bool> numeriche) { numeriche_ = std::move(numeriche); }

    // True when every item was rewritten.
    bool FormatListBoxListItemsAsColumns(QListWidget* ctlVvListBox) const;

  private:
    QString separatore_ = QStringLiteral(";");
    QString riempimento_ = QStringLiteral("     ");
    std::vector<bool> numeriche_;
};
