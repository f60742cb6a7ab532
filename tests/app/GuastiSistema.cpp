/*
 * Stands in front of the C library's flock and unlink so tests can watch or fail them; each runs
 * the GuastiSistema hooks that are set, then issues the raw system call.
 */
#include "GuastiSistema.h"

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>

namespace GuastiSistema {

int Flock(int descrittore, int operazione) {
    // A raw syscall, so the flock defined below is not re-entered.
    return static_cast<int>(::syscall(SYS_flock, descrittore, operazione));
}

}  // namespace GuastiSistema

extern "C" int flock(int descrittore, int operazione) noexcept {
    if (GuastiSistema::primaDelFlock) GuastiSistema::primaDelFlock(descrittore);
    if (GuastiSistema::erroreDelFlock) {
        if (const int errore = GuastiSistema::erroreDelFlock(descrittore)) {
            errno = errore;
            return -1;
        }
    }
    return GuastiSistema::Flock(descrittore, operazione);
}

extern "C" int unlink(const char* percorso) noexcept {
    if (GuastiSistema::unlinkFinto && GuastiSistema::unlinkFinto(percorso)) return 0;
    // unlinkat from AT_FDCWD with flags 0 acts as plain unlink.
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, percorso, 0));
}
