#pragma once

namespace Modulo1 {

// Hands the floors below what they call of the floors above: the main window that hosts every
// task window, and the reports that the cadastral entry window and the three-instalment window
// print. The program runs it once before start-up; the window tests' main() does the same.
void CollegaPiani();

}  // namespace Modulo1
