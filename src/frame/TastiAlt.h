#pragma once

class QCoreApplication;

namespace Modulo1 {

// Every box of the program (line edits, combo boxes, text and spin boxes, whatever window holds
// them) takes from a key held with Alt or Meta only what a shortcut or a mnemonic has not taken
// first: nothing. Such a key changes no box and beeps, as a refused key does. A character typed
// with AltGr where the platform reports it as Ctrl+Alt reaches the box as a plain typed
// character, so the box's own rules decide it as they decide any other. Installed once on the
// application, at start-up.
void InstallaTastiAlt(QCoreApplication& app);

}  // namespace Modulo1
