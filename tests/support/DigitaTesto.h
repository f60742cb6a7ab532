#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types any text one key a character, letters outside ASCII included, which QTest::keyClicks
// cannot map to a key.
inline void DigitaTesto(QWidget* campo, const QString& testo) {
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, campo, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}
