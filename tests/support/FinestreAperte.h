#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

// The open top-level window of class T, found as the user sees it: among the application's
// windows, by its objectName. A window closed is deleted first, so a window the program has
// discarded is not found. Two windows of one kind fail the test: the program keeps one.
template <class T>
T* FinestraAperta(const QString& nome) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    T* trovata = nullptr;
    for (QWidget* finestra : QApplication::topLevelWidgets()) {
        if (finestra->objectName() != nome) continue;
        T* questa = dynamic_cast<T*>(finestra);
        if (!questa) continue;
        EXPECT_EQ(trovata, nullptr) << "two windows " << nome.toStdString();
        trovata = questa;
    }
    return trovata;
}

// A left click on a cell of a list, brought into sight first as the user scrolls to it.
inline void ClicSullaCella(QAbstractItemView* lista, const QModelIndex& cella) {
    ASSERT_TRUE(cella.isValid()) << "no such cell";
    lista->scrollTo(cella);
    const QRect rettangolo = lista->visualRect(cella);
    ASSERT_FALSE(rettangolo.isEmpty()) << "row " << cella.row() << " not in sight";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rettangolo.center());
}
