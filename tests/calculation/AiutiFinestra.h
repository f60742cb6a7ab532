#pragma once

#include "frame/Cartelle.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// Small helpers of the window tests: controls found by objectName, typing and moving the focus
// as the user does.
namespace AiutiFinestra {

// A program folder and a temporary folder of the test's own, for as long as it lives.
class CartelleDiProva {
  public:
    CartelleDiProva() {
        QDir(m_radice.path()).mkpath(QStringLiteral("temp"));
        Modulo1::ImpostaCartelleDiProva(Programma(), m_radice.filePath(QStringLiteral("temp")));
    }
    ~CartelleDiProva() { Modulo1::ImpostaCartelleDiProva(QString(), QString()); }
    CartelleDiProva(const CartelleDiProva&) = delete;
    CartelleDiProva& operator=(const CartelleDiProva&) = delete;

    QString Programma() const { return m_radice.path(); }

  private:
    QTemporaryDir m_radice;
};

template <class T>
T* Trova(const QWidget& finestra, const QString& nome) {
    T* w = finestra.findChild<T*>(nome);
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
}

// Makes the window the active one, on a screen large enough to show all of it, so clicks and
// focus moves work as on a desktop. The window system is asked too: a window already on screen
// is active for it only once it says so (after a popup closed over it, say).
inline void Attiva(QWidget& finestra) {
    QWidget* w = finestra.window();
    w->resize(1280, 800);
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// Gives the focus to a field as a click would, lets its select-all run, and types.
inline void Entra(QWidget* campo) {
    campo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

inline void Digita(QWidget* campo, const QString& testo) {
    Entra(campo);
    QTest::keyClicks(campo, testo);
}

// Replaces the whole text by typing, as the select-all on entry lets the user do.
inline void Sostituisci(QLineEdit* campo, const QString& testo) {
    Entra(campo);
    campo->selectAll();
    QTest::keyClicks(campo, testo);
}

// Clicks a button, check box or option near its left edge, where its mark and caption are.
inline void Clicca(QWidget* pulsante) {
    QTest::mouseClick(pulsante, Qt::LeftButton, {}, QPoint(8, pulsante->height() / 2));
}

inline void Tasto(QWidget* campo, Qt::Key tasto) {
    QTest::keyClick(campo, tasto);
}

}  // namespace AiutiFinestra
