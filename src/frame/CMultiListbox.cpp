#include "frame/CMultiListbox.h"

#include "frame/ColonneLista.h"

#include <QEvent>
#include <QLayout>
#include <QListWidget>
#include <QScrollBar>

CMultiListbox& CMultiListbox::Create(const std::vector<QListWidget*>& listboxArray,
                                     QScrollBar* vScrollBar) {
    liste_ = listboxArray;
    barra_ = vScrollBar;
    for (std::size_t k = 0; k < liste_.size(); ++k) {
        QListWidget* lista = liste_[k];
        const int indice = static_cast<int>(k);
        lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lista->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        lista->setUniformItemSizes(true);
        lista->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(lista, &QListWidget::currentRowChanged, this, [this, indice] { Update(indice); });
        // Wheel and keys scroll one list; the others follow.
        connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, indice] { Update(indice); });
    }
    if (barra_) connect(barra_, &QScrollBar::valueChanged, this, [this] { Update(); });
    if (!liste_.empty()) {
        liste_.front()->installEventFilter(this);
        liste_.back()->installEventFilter(this);
    }
    Resize();
    Update(0);
    return *this;
}

void CMultiListbox::Resize() {
    if (liste_.empty()) return;
    QListWidget* ultima = liste_.back();
    // Over the right edge of the last list, unless a layout places the bar.
    const QWidget* genitore = barra_ ? barra_->parentWidget() : nullptr;
    const bool inLayout =
        genitore && genitore->layout() && genitore->layout()->indexOf(barra_) >= 0;
    if (barra_ && !inLayout && genitore == ultima->parentWidget()) {
        const QRect r = ultima->geometry();
        barra_->setGeometry(r.right() + 1 - barra_->width(), r.top(), barra_->width(), r.height());
        barra_->raise();
    }
    visibili_ = GetVisibleRows();
    UpdateScrollBar();
}

int CMultiListbox::GetVisibleRows() const {
    if (liste_.empty()) return 0;
    const QListWidget* lista = liste_.front();
    int riga = lista->count() > 0 ? lista->sizeHintForRow(0) : 0;
    if (riga <= 0) riga = lista->fontMetrics().height();
    return Modulo1::RigheVisibili(lista->viewport()->height(), riga + 2 * lista->spacing());
}

void CMultiListbox::UpdateScrollBar() {
    if (!barra_ || liste_.empty()) return;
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
    if (barra_->value() != cima) barra_->setValue(cima);
}

int CMultiListbox::Cima(const QListWidget* lista) {
    return lista->verticalScrollBar()->value();
}

void CMultiListbox::ImpostaCima(QListWidget* lista, int riga) {
    // Rows just added are laid out lazily; the range must know them first.
    if (riga > lista->verticalScrollBar()->maximum()) lista->doItemsLayout();
    lista->verticalScrollBar()->setValue(riga);
}

bool CMultiListbox::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::Resize && !liste_.empty() &&
        (oggetto == liste_.front() || oggetto == liste_.back()))
        Resize();
    return false;
}

void CMultiListbox::Update(std::optional<int> lbIndex) {
    if (liste_.empty() || aggiornando_) return;
    aggiornando_ = true;
    int indice = lbIndex.value_or(0);
    if (!lbIndex && barra_) ImpostaCima(liste_.front(), barra_->value());
    if (indice < 0 || indice >= static_cast<int>(liste_.size())) indice = 0;
    const int riga = liste_[static_cast<std::size_t>(indice)]->currentRow();
    const int cima = Cima(liste_[static_cast<std::size_t>(indice)]);
    for (QListWidget* lista : liste_) {
        if (lista->currentRow() != riga) lista->setCurrentRow(riga);
        if (Cima(lista) != cima) ImpostaCima(lista, cima);
    }
    aggiornando_ = false;
    UpdateScrollBar();
}

void CMultiListbox::Clear() {
    for (QListWidget* lista : liste_) lista->clear();
    UpdateScrollBar();
}

int CMultiListbox::ListCount() const {
    return liste_.empty() ? 0 : liste_.front()->count();
}

void CMultiListbox::AddItem(const QString& Item, const QStringList& items) {
    if (liste_.empty()) return;
    liste_.front()->addItem(Item);
    for (int k = 0; k < items.size() && k + 1 < static_cast<int>(liste_.size()); ++k)
        liste_[static_cast<std::size_t>(k + 1)]->addItem(items.at(k));
    UpdateScrollBar();
}

void CMultiListbox::RemoveItem(int indice) {
    for (QListWidget* lista : liste_)
        if (indice >= 0 && indice < lista->count()) delete lista->takeItem(indice);
    UpdateScrollBar();
}

int CMultiListbox::ListIndex() const {
    return liste_.empty() ? -1 : liste_.front()->currentRow();
}

void CMultiListbox::setListIndex(int newValue) {
    aggiornando_ = true;
    for (QListWidget* lista : liste_) lista->setCurrentRow(newValue);
    aggiornando_ = false;
}

int CMultiListbox::TopIndex() const {
    return liste_.empty() ? 0 : Cima(liste_.front());
}

void CMultiListbox::setTopIndex(int newValue) {
    aggiornando_ = true;
    for (QListWidget* lista : liste_) ImpostaCima(lista, newValue);
    aggiornando_ = false;
    UpdateScrollBar();
}

QString CMultiListbox::List(int itemIndex, std::optional<int> colIndex) const {
    auto cella = [&](std::size_t k) {
        const QListWidgetItem* voce = k < liste_.size() ? liste_[k]->item(itemIndex) : nullptr;
        return voce ? voce->text() : QString();
    };
    if (colIndex) return *colIndex >= 0 ? cella(static_cast<std::size_t>(*colIndex)) : QString();
    QStringList celle;
    for (std::size_t k = 0; k < liste_.size(); ++k) celle << cella(k);
    return celle.join(QLatin1Char('\t'));
}

QString CMultiListbox::Text(std::optional<int> colIndex) const {
    return List(ListIndex(), colIndex);
}
