/*
 * Keeps several item views in step. Each view reports its current-row and scroll changes to Update
 * with its own index, and Update copies that view's current row and top row to all the others. The
 * aggiornando_ guard stops the changes Update makes from calling it back. A shared scroll bar
 * replaces the views' own; its range comes from list 0's row count and the visible rows counted in
 * Resize. Adding and removing rows goes to each distinct model once, so views that share a table
 * change it only once.
 */
#include "frame/CMultiListbox.h"

#include "frame/ColonnaGriglia.h"
#include "frame/ColonneLista.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QListView>
#include <QScrollBar>

CMultiListbox& CMultiListbox::Create(const std::vector<QAbstractItemView*>& listboxArray,
                                     QScrollBar* vScrollBar) {
    liste_ = listboxArray;
    barra_ = vScrollBar;
    for (std::size_t k = 0; k < liste_.size(); ++k) {
        QAbstractItemView* lista = liste_[k];
        const int indice = static_cast<int>(k);
        // With their own bars off and one item per scroll step, a scroll value equals a top-row
        // index that all the lists share.
        lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lista->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        // Uniform item sizes let every row share the height GetVisibleRows measures from row 0.
        if (auto* vista = qobject_cast<QListView*>(lista)) vista->setUniformItemSizes(true);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        // A new model brings a new selection model: follow the one in use at each change.
        connect(lista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, indice] { Update(indice); });
        // Wheel and keys scroll one list; the others follow.
        connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, indice] { Update(indice); });
    }
    // Moving the shared bar calls Update with no index: list 0 takes its top row from the bar, and
    // the other lists follow.
    if (barra_) connect(barra_, &QScrollBar::valueChanged, this, [this] { Update(); });
    if (!liste_.empty()) {
        // Only the outer lists are watched for resizing: the first sets the visible rows, and the
        // last places the bar.
        liste_.front()->installEventFilter(this);
        liste_.back()->installEventFilter(this);
    }
    Resize();
    Update(0);
    return *this;
}

void CMultiListbox::Resize() {
    if (liste_.empty()) return;
    QAbstractItemView* ultima = liste_.back();
    // Over the right edge of the last list, unless a layout places the bar.
    const QWidget* genitore = barra_ ? barra_->parentWidget() : nullptr;
    // A bar managed by a layout is left where the layout puts it.
    const bool inLayout =
        genitore && genitore->layout() && genitore->layout()->indexOf(barra_) >= 0;
    if (barra_ && !inLayout && genitore == ultima->parentWidget()) {
        const QRect r = ultima->geometry();
        // For example, a last list at x 10..209 with a 16-pixel bar puts the bar at x 194, just
        // inside the list's right edge.
        barra_->setGeometry(r.right() + 1 - barra_->width(), r.top(), barra_->width(), r.height());
        barra_->raise();
    }
    visibili_ = GetVisibleRows();
    UpdateScrollBar();
}

int CMultiListbox::GetVisibleRows() const {
    if (liste_.empty()) return 0;
    const QAbstractItemView* lista = liste_.front();
    // A ColonnaGriglia row is its header's default section size tall; a list measures row 0, or
    // the font height when it is empty, plus spacing above and below.
    if (const auto* colonna = dynamic_cast<const ColonnaGriglia*>(lista))
        return Modulo1::RigheVisibili(lista->viewport()->height(),
                                      colonna->verticalHeader()->defaultSectionSize());
    int riga = ListCount() > 0 ? lista->sizeHintForRow(0) : 0;
    if (riga <= 0) riga = lista->fontMetrics().height();
    const auto* vista = qobject_cast<const QListView*>(lista);
    return Modulo1::RigheVisibili(lista->viewport()->height(),
                                  riga + 2 * (vista ? vista->spacing() : 0));
}

void CMultiListbox::UpdateScrollBar() {
    if (!barra_ || liste_.empty()) return;
    // CalcolaBarra decides from the row count and the visible rows whether the bar shows, and sets
    // its maximum and page step.
    const auto stato = Modulo1::CalcolaBarra(ListCount(), visibili_);
    if (!stato.visibile) {
        barra_->hide();
        return;
    }
    barra_->setRange(0, stato.massimo);
    barra_->setSingleStep(1);
    barra_->setPageStep(stato.passoGrande);
    barra_->show();
    const int cima = Cima(liste_.front());
    // Setting the value only when it differs avoids a valueChanged that would run Update again.
    if (barra_->value() != cima) barra_->setValue(cima);
}

int CMultiListbox::Cima(const QAbstractItemView* lista) {
    return lista->verticalScrollBar()->value();
}

int CMultiListbox::Colonna(const QAbstractItemView* lista) {
    if (const auto* vista = qobject_cast<const QListView*>(lista)) return vista->modelColumn();
    if (const auto* colonna = dynamic_cast<const ColonnaGriglia*>(lista))
        return colonna->modelColumn();
    return 0;
}

int CMultiListbox::Riga(const QAbstractItemView* lista) {
    const QModelIndex i = lista->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void CMultiListbox::ImpostaRiga(QAbstractItemView* lista, int riga) {
    QAbstractItemModel* m = lista->model();
    if (!m || riga < 0 || riga >= m->rowCount()) {
        // An out-of-range row, -1 included, leaves the list with no selection.
        lista->selectionModel()->clear();
        return;
    }
    // Selects in the view's own model column, so a column view of a shared table marks its own
    // cell.
    lista->setCurrentIndex(m->index(riga, Colonna(lista)));
}

std::vector<QAbstractItemModel*> CMultiListbox::Modelli() const {
    std::vector<QAbstractItemModel*> modelli;
    for (QAbstractItemView* lista : liste_)
        if (lista->model() &&
            std::find(modelli.begin(), modelli.end(), lista->model()) == modelli.end())
            modelli.push_back(lista->model());
    return modelli;
}

void CMultiListbox::ImpostaCima(QAbstractItemView* lista, int riga) {
    // Rows just added are laid out lazily; the range must know them first.
    if (riga > lista->verticalScrollBar()->maximum()) lista->doItemsLayout();
    lista->verticalScrollBar()->setValue(riga);
}

bool CMultiListbox::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::Resize && !liste_.empty() &&
        (oggetto == liste_.front() || oggetto == liste_.back()))
        Resize();
    // Returns false, so the lists still receive their resize.
    return false;
}

void CMultiListbox::Update(std::optional<int> lbIndex) {
    if (liste_.empty() || aggiornando_) return;
    aggiornando_ = true;
    int indice = lbIndex.value_or(0);
    // Without an index the bar leads: its value becomes list 0's top row before that row is copied
    // to the others.
    if (!lbIndex && barra_) ImpostaCima(liste_.front(), barra_->value());
    if (indice < 0 || indice >= static_cast<int>(liste_.size())) indice = 0;
    const int riga = Riga(liste_[static_cast<std::size_t>(indice)]);
    const int cima = Cima(liste_[static_cast<std::size_t>(indice)]);
    for (QAbstractItemView* lista : liste_) {
        // Each list is compared first, so lists already in step are not touched and raise no
        // further signals.
        if (Riga(lista) != riga) ImpostaRiga(lista, riga);
        if (Cima(lista) != cima) ImpostaCima(lista, cima);
    }
    aggiornando_ = false;
    // The bar is refreshed after the guard drops, so it follows list 0's new top row.
    UpdateScrollBar();
}

void CMultiListbox::Clear() {
    for (QAbstractItemModel* m : Modelli()) m->removeRows(0, m->rowCount());
    UpdateScrollBar();
}

int CMultiListbox::ListCount() const {
    return liste_.empty() || !liste_.front()->model() ? 0 : liste_.front()->model()->rowCount();
}

void CMultiListbox::AddItem(const QString& Item, const QStringList& items) {
    if (liste_.empty()) return;
    // Adds one new row to each distinct model; each list then fills its own column of that last
    // row.
    for (QAbstractItemModel* m : Modelli()) m->insertRow(m->rowCount());
    for (std::size_t k = 0; k < liste_.size(); ++k) {
        // List 0 always gets Item, and list k gets items[k-1] only while items reaches it; for
        // example, three lists and one extra string fill lists 0 and 1.
        if (k > 0 && static_cast<qsizetype>(k) > items.size()) break;
        QAbstractItemModel* m = liste_[k]->model();
        if (m)
            m->setData(m->index(m->rowCount() - 1, Colonna(liste_[k])),
                       k == 0 ? Item : items.at(static_cast<qsizetype>(k - 1)));
    }
    UpdateScrollBar();
}

void CMultiListbox::RemoveItem(int indice) {
    for (QAbstractItemModel* m : Modelli())
        if (indice >= 0 && indice < m->rowCount()) m->removeRow(indice);
    UpdateScrollBar();
}

int CMultiListbox::ListIndex() const {
    return liste_.empty() ? -1 : Riga(liste_.front());
}

void CMultiListbox::setListIndex(int newValue) {
    // The guard stops the rows set here from echoing back through Update.
    aggiornando_ = true;
    for (QAbstractItemView* lista : liste_) ImpostaRiga(lista, newValue);
    aggiornando_ = false;
}

int CMultiListbox::TopIndex() const {
    return liste_.empty() ? 0 : Cima(liste_.front());
}

void CMultiListbox::setTopIndex(int newValue) {
    aggiornando_ = true;
    for (QAbstractItemView* lista : liste_) ImpostaCima(lista, newValue);
    aggiornando_ = false;
    UpdateScrollBar();
}

QString CMultiListbox::List(int itemIndex, std::optional<int> colIndex) const {
    auto cella = [&](std::size_t k) {
        const QAbstractItemModel* m = k < liste_.size() ? liste_[k]->model() : nullptr;
        return m ? m->index(itemIndex, Colonna(liste_[k])).data().toString() : QString();
    };
    // A negative column gives an empty string, and so does a column past the last list, through
    // the null model check.
    if (colIndex) return *colIndex >= 0 ? cella(static_cast<std::size_t>(*colIndex)) : QString();
    QStringList celle;
    for (std::size_t k = 0; k < liste_.size(); ++k) celle << cella(k);
    return celle.join(QLatin1Char('\t'));
}

QString CMultiListbox::Text(std::optional<int> colIndex) const {
    return List(ListIndex(), colIndex);
}
