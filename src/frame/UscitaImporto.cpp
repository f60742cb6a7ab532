#include "frame/UscitaImporto.h"

#include "frame/ModificheImporto.h"
#include "frame/TestoImporti.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace Modulo1 {

namespace {

// Lives as a child of its box: how the box is left.
class Uscita : public QObject {
  public:
    static constexpr const char* Nome = "fiscoramaUscitaImporto";

    Uscita(QLineEdit* box, bool decimali) : QObject(box), decimali(decimali) {
        setObjectName(Nome);
    }

    bool decimali;
    FormaUscita forma;
    DopoUscita dopo;
};

Uscita* UscitaDi(const QObject* box) {
    if (!box) return nullptr;
    return dynamic_cast<Uscita*>(
        box->findChild<QObject*>(QLatin1String(Uscita::Nome), Qt::FindDirectChildrenOnly));
}

// The amount box the user is in and has changed since the program wrote it.
QLineEdit* ImportoInCorso() {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return box && UscitaDi(box) && ImportoInModifica(box) ? box : nullptr;
}

// Watches the whole application for what starts a command without moving the focus: a shortcut
// or mnemonic, and a press of the mouse on a control that does not take the focus (the tool bar).
// A press on one that takes it has moved the focus, and so left the box, before this sees it.
class Comandi : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        switch (evento->type()) {
            case QEvent::Shortcut:
                LasciaImportoInCorso();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                QLineEdit* box = ImportoInCorso();
                auto* premuto = qobject_cast<QWidget*>(oggetto);
                // A disabled control takes no press: the box is not left for it, and a rule run
                // on leaving could enable it under the mouse and have the press click it.
                if (box && premuto && premuto->isEnabled() && premuto != box &&
                    !box->isAncestorOf(premuto) && premuto->window() == box->window())
                    LasciaImporto(box, Qt::OtherFocusReason);
                break;
            }
            default:
                break;
        }
        return false;
    }
};

void SeguiComandi() {
    static QPointer<Comandi> comandi;
    QCoreApplication* app = QCoreApplication::instance();
    if (comandi || !app) return;
    comandi = new Comandi(app);
    app->installEventFilter(comandi);
}

}  // namespace

void LegaUscitaImporto(QLineEdit* box, bool decimali) {
    if (Uscita* u = UscitaDi(box))
        u->decimali = decimali;
    else
        new Uscita(box, decimali);
    SeguiComandi();
}

void UscitaImporto(QLineEdit* box, FormaUscita forma, DopoUscita dopo) {
    Uscita* u = UscitaDi(box);
    if (!u) return;
    u->forma = std::move(forma);
    u->dopo = std::move(dopo);
}

void LasciaImporto(QLineEdit* box, Qt::FocusReason motivo) {
    const QPointer<Uscita> u = UscitaDi(box);
    if (!u) return;
    QString testo = box->text();
    if (const auto valore = ImportoDaRiscrivere(box))
        testo = QString::fromStdString(u->decimali ? FormatoImporto(*valore)
                                                   : FormatoNumero(*valore, 0));
    else if (u->forma)
        testo = QString::fromStdString(u->forma(box->text().toStdString()));
    if (testo != box->text()) box->setText(testo);
    // The window's rule may take the box away with its window.
    if (u && u->dopo) {
        const DopoUscita dopo = u->dopo;
        dopo(motivo);
    }
}

void LasciaImportoInCorso() {
    if (QLineEdit* box = ImportoInCorso()) LasciaImporto(box, Qt::OtherFocusReason);
}

}  // namespace Modulo1
