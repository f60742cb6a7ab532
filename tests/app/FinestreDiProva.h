#pragma once

// The program's windows opened for a test from a fresh state, one after another, and the boxes
// found in them: the shared ground of the tests that type and paste into every window.
#include "AiutiFinestra.h"
#include "CartelleDiProva.h"
#include "app/Avvio.h"
#include "archives/Catasto.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <ostream>

// A text a check finds wrong is printed as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

class FinestreDiProva : public CartelleDiProva {
  protected:
    explicit FinestreDiProva(QDate oggi) : oggi_(oggi) {}

    void SetUp() override {
        CartelleDiProva::SetUp();
        finta.oggi = oggi_;
    }
    void TearDown() override {
        Chiudi();
        CartelleDiProva::TearDown();
    }

    // Every window closed, so the next opening starts afresh.
    void Chiudi() {
        catasto.reset();
        Modulo1::ScaricaFinestre();
    }

    // The visible top-level window of that name.
    static QWidget* Dialogo(const char* nome) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
        ADD_FAILURE() << nome;
        return nullptr;
    }

    static QLineEdit* Casella(const QWidget* finestra, const QString& nome) {
        auto* box = finestra ? finestra->findChild<QLineEdit*>(nome) : nullptr;
        EXPECT_NE(box, nullptr) << nome.toStdString();
        return box;
    }

    std::unique_ptr<Catasto> catasto;

  private:
    QDate oggi_;
};
