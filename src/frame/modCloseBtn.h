#pragma once

class QWidget;

// The maximise command of a window: greyed and its box removed, or given back.
namespace modCloseBtn {

// Raises ErroreApplicazione (number 0x80040000) when there is no window.
void EnableMaxButton(QWidget* hWnd, bool bEnable);

}  // namespace modCloseBtn
