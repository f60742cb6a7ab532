#pragma once

#include <functional>

// The system calls under the single-instance lock, as a test wants them to answer or watches
// them: this executable's own flock and unlink stand in front of the C library's. With no hook
// set they do what the C library does.
namespace GuastiSistema {

// Runs before each flock, with its descriptor; the flock then goes on as asked.
inline std::function<void(int descrittore)> primaDelFlock;

// Asked after primaDelFlock: an error number other than 0 makes the flock fail with it, as a file
// system that grants no locks does, without trying it.
inline std::function<int(int descrittore)> erroreDelFlock;

// Asked before each unlink: true makes it answer done and leave the file where it is, as a file
// system that says it removed a file it kept.
inline std::function<bool(const char* percorso)> unlinkFinto;

// The C library's own calls, which no hook sees.
int Flock(int descrittore, int operazione);

}  // namespace GuastiSistema
