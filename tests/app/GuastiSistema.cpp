#include "GuastiSistema.h"

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

namespace GuastiSistema {

int Flock(int descrittore, int operazione) {
    return static_cast<int>(::syscall(SYS_flock, descrittore, operazione));
}

}  // namespace GuastiSistema

extern "C" int flock(int descrittore, int operazione) noexcept {
    if (GuastiSistema::primaDelFlock) GuastiSistema::primaDelFlock(descrittore);
    return GuastiSistema::Flock(descrittore, operazione);
}

extern "C" int unlink(const char* percorso) noexcept {
    if (GuastiSistema::unlinkFinto && GuastiSistema::unlinkFinto(percorso)) return 0;
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, percorso, 0));
}
