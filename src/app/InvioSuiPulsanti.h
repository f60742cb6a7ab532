#pragma once

class QCoreApplication;

namespace Modulo1 {

// Enter (either key) on a push button that has the focus presses it, in every window: Qt does this
// by itself only for the auto-default buttons of a QDialog. Installed once on the application.
void InstallaInvioSuiPulsanti(QCoreApplication& app);

}  // namespace Modulo1
