#pragma once

#include <optional>

class QCoreApplication;

namespace Modulo1 {

// Every box of the program (line edits, combo boxes, text boxes, whatever window holds them)
// takes from a key held with Alt or Meta only what a shortcut or a mnemonic has not taken first:
// nothing. Such a key changes no box and beeps, as a refused key does; the keys a completer's list
// hands to its box are judged as the box's own. Where the platform reports AltGr as Ctrl and Alt
// together, a character so typed reaches the box as a plain typed character, and the box's own
// rules decide it as they decide any other; elsewhere Ctrl+Alt is a key with Alt like the others.
// Installed once on the application, at start-up.
void InstallaTastiAlt(QCoreApplication& app);

// How the keyboard reports a character typed with AltGr: as a key of its own (X11, Wayland,
// macOS), or as the key held with Ctrl and Alt (Windows).
enum class AltGrRiportato { DaSolo, ConCtrlAlt };

// Tests try either way on any machine; nullopt returns to the way of the platform in use.
void ImpostaAltGrRiportato(std::optional<AltGrRiportato> modo);

}  // namespace Modulo1
