/*
 * Formats a date in the Italian long form, then capitalises the first letter of each word and
 * lowercases the rest; a word starts after any whitespace.
 */
#include "frame/DataLunga.h"

#include <QLocale>

namespace Modulo1 {

QString DataLungaMaiuscola(const QDate& data) {
    const QString lunga =
        QLocale(QLocale::Italian, QLocale::Italy).toString(data, QLocale::LongFormat);
    QString risultato;
    risultato.reserve(lunga.size());
    bool inizioParola = true;
    for (const QChar c : lunga) {
        if (c.isSpace()) {
            inizioParola = true;
            risultato += c;
        } else {
            risultato += inizioParola ? c.toUpper() : c.toLower();
            inizioParola = false;
        }
    }
    return risultato;
}

}  // namespace Modulo1
