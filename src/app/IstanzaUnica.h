#pragma once

// The single-instance lock in the data folder, beside the archives it protects.
namespace Modulo1 {

enum class EsitoIstanza {
    Presa,          // this process holds the lock
    AltraIstanza,   // another instance holds it: no word
    Rinuncia,       // the user left the archives to the holder on another machine
    NonScrivibile,  // the data folder or the lock cannot be used, or another user's instance holds
                    // it; the message has said why
};

// Takes the lock: the flock of one file that no start removes, held for the instance's whole life
// and freed by the kernel however the instance ends. The flock comes first: a held one is a
// running instance, and one held where this user may not write is another user's, which is named.
// Only then is the content judged: one naming another machine, whose instance may have ended
// without its flock reaching here, is taken over only when the user says so; anything else is
// overwritten with this instance's own name. A file of more names is held and left as it is.
EsitoIstanza PrendiIstanzaUnica();

// Makes sure the lock's path still names the file this instance holds; when it was removed or
// replaced meanwhile, takes the lock afresh there. Start-up runs it after each of its questions,
// before anything is written to the archives.
EsitoIstanza ConfermaIstanzaUnica();

// Gives the lock up, its content emptied: a clean end, or start-up ending the program before its
// windows are up.
void RilasciaIstanzaUnica();

}  // namespace Modulo1
