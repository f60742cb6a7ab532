#pragma once

#include <QDate>
#include <QString>

namespace Modulo1 {

// The Italian long date with every word capitalised: "Giovedì 9 Giugno 2016".
QString DataLungaMaiuscola(const QDate& data);

}  // namespace Modulo1
