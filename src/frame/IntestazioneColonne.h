#pragma once

#include <QHeaderView>
#include <QPointer>
#include <QStringList>

#include <vector>

class QListWidget;
class QStandardItemModel;

// The headings of a list whose items clsListBox has laid out in columns. The header takes over
// the drawing of the list's rows: each cell is drawn in its own column, which is as wide as its
// widest cell or heading, measured in the fonts they are drawn in; a text column starts where its
// heading starts, a number column ends where its heading ends. So headings and columns line up
// at any font size, while the items keep their texts as the formatter wrote them.
class IntestazioneColonne : public QHeaderView {
    Q_OBJECT
  public:
    // One heading per column of the items, "" for a column without one; the header follows the
    // list's horizontal scrolling.
    IntestazioneColonne(const QStringList& titoli, QListWidget* lista, QWidget* genitore);
    ~IntestazioneColonne() override;

    // The header of the list, if it has one.
    static IntestazioneColonne* Di(const QListWidget* lista);

    // Measures the cells and the headings again; the formatter calls it after every rewrite.
    void Adatta();

    // Where the text of column `colonna` starts (text column) or ends (number column), in the
    // coordinates of the header's viewport: the same place for the heading and for the cells.
    int BordoTesto(int colonna) const;
    bool Numerica(int colonna) const;

    // One line of headings.
    QSize sizeHint() const override;

  protected:
    void paintSection(QPainter* pittore, const QRect& rettangolo, int sezione) const override;

  private:
    int Margine() const;

    QPointer<QListWidget> lista_;
    QStandardItemModel* titoli_;
    // Which columns hold numbers, as the formatter last said: read at every Adatta.
    std::vector<bool> numeriche_;
};
