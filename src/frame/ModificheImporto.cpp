#include "frame/ModificheImporto.h"

#include "frame/FormaImporto.h"

#include <QLineEdit>

#include <utility>

namespace Modulo1 {

namespace {

bool BenFormato(const QString& testo) {
    return testo.isEmpty() || CifreImporto(testo.toStdString());
}

// Lives as a child of its box. A user's edit emits textEdited and then textChanged; the program's
// setText emits textChanged alone.
class SeguitoImporto : public QObject {
  public:
    static constexpr const char* Nome = "fiscoramaSeguitoImporto";

    explicit SeguitoImporto(QLineEdit* box) : QObject(box), box_(box) {
        setObjectName(Nome);
        Impostato(box->text());
        connect(box, &QLineEdit::textEdited, this, [this](const QString& testo) {
            inModifica_ = true;
            modificato_ = testo;
        });
        connect(box, &QLineEdit::textChanged, this, [this](const QString& testo) {
            // Stale: a text written from within this change's signals is the box's now, and has
            // been counted already.
            if (testo != box_->text()) return;
            if (std::exchange(inModifica_, false) && testo == modificato_) {
                cambiato_ = true;
                // The user made an amount of a malformed text: from now on it is edited and left
                // as any amount.
                if (!daBenFormato_ && BenFormato(testo)) daBenFormato_ = true;
            } else {
                Impostato(testo);
            }
        });
    }

    std::optional<double> Valore() const {
        if (!cambiato_ || !daBenFormato_) return std::nullopt;
        return ImportoModificato(box_->text().toStdString());
    }

    bool Cambiato() const { return cambiato_; }
    bool Grezzo() const { return !daBenFormato_; }

    bool sostituisci = false;

  private:
    void Impostato(const QString& testo) {
        cambiato_ = false;
        daBenFormato_ = BenFormato(testo);
    }

    QLineEdit* box_;
    bool cambiato_ = false;     // the user changed the text since the program set it
    bool daBenFormato_ = true;  // the program's last text, or the user's since, was an amount
    bool inModifica_ = false;   // textEdited seen, its textChanged not yet
    QString modificato_;        // the text of that textEdited
};

SeguitoImporto* Seguito(const QLineEdit* box) {
    if (!box) return nullptr;
    return dynamic_cast<SeguitoImporto*>(
        box->findChild<QObject*>(QLatin1String(SeguitoImporto::Nome), Qt::FindDirectChildrenOnly));
}

}  // namespace

void SeguiModificheImporto(QLineEdit* box) {
    if (!Seguito(box)) new SeguitoImporto(box);
}

std::optional<double> ImportoDaRiscrivere(const QLineEdit* box) {
    const SeguitoImporto* seguito = Seguito(box);
    return seguito ? seguito->Valore() : std::nullopt;
}

bool ImportoInModifica(const QLineEdit* box) {
    const SeguitoImporto* seguito = Seguito(box);
    return seguito && seguito->Cambiato();
}

bool ImportoGrezzo(const QLineEdit* box) {
    const SeguitoImporto* seguito = Seguito(box);
    return seguito && seguito->Grezzo();
}

void SostituisciAlProssimoTasto(QLineEdit* box, bool sostituisci) {
    if (SeguitoImporto* seguito = Seguito(box)) seguito->sostituisci = sostituisci;
}

bool SostituisceAlProssimoTasto(const QLineEdit* box) {
    const SeguitoImporto* seguito = Seguito(box);
    return seguito && seguito->sostituisci;
}

}  // namespace Modulo1
