/*
 * EnableMaxButton rebuilds a window's flags: it keeps the title, system menu, minimise and close
 * hints, sets the maximise hint from bEnable, and shows the window again if it was visible.
 */
#include "frame/modCloseBtn.h"

#include "frame/ErroreApplicazione.h"

#include <QWidget>

namespace modCloseBtn {

void EnableMaxButton(QWidget* hWnd, bool bEnable) {
    if (!hWnd) {
        // The first code of the user-defined range, as a signed 32-bit number.
        throw ErroreApplicazione("modCloseBtn::EnableMaxButton() - Invalid Window Handle",
                                 static_cast<long>(static_cast<int>(0x80040000u)));
    }
    const bool visibile = hWnd->isVisible();
    Qt::WindowFlags flag = hWnd->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint;
    flag.setFlag(Qt::WindowMaximizeButtonHint, bEnable);
    hWnd->setWindowFlags(flag);
    // Setting window flags hides a widget in Qt, so visibility is read beforehand and restored
    // here.
    if (visibile) hWnd->show();
}

}  // namespace modCloseBtn
