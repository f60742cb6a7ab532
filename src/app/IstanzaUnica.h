#pragma once

// The single-instance lock in the data folder, beside the archives it protects.
namespace Modulo1 {

enum class EsitoIstanza {
    Presa,          // this process holds the lock
    AltraIstanza,   // a live instance holds it, or took it while the user was asked: no word
    Rinuncia,       // the user left the archives to the holder on another machine
    NonScrivibile,  // the lock cannot be made, read or replaced; the message has said why
};

// Takes the lock. A running instance holds the lock's flock for its whole life, so a held lock
// is a live instance. A lock no process holds is its holder's leftover: written on this machine,
// it is replaced silently, or named in a message when the user may not remove it; one that names
// no holder (empty, damaged) is replaced with a notice; one left on another machine, whose holder
// cannot be looked for from here, is taken over only when the user says so, and only while it is
// still the lock the user was asked about.
EsitoIstanza PrendiIstanzaUnica();

// Lets another start-up run in this process (tests).
void LasciaIstanzaUnica();

}  // namespace Modulo1
