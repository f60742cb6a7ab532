#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

// Runs `lavoro` in a forked child, which may change what only it should see (namespaces, mounts,
// limits), and returns the text it produced; nothing when the child could not run or report.
template <typename Lavoro>
std::optional<std::string> UscitaFiglio(Lavoro&& lavoro) {
    int tubo[2];
    if (::pipe(tubo) != 0) return std::nullopt;
    const pid_t figlio = ::fork();
    if (figlio < 0) {
        ::close(tubo[0]);
        ::close(tubo[1]);
        return std::nullopt;
    }
    if (figlio == 0) {
        ::close(tubo[0]);
        const std::string uscita = lavoro();
        const bool scritto =
            ::write(tubo[1], uscita.data(), uscita.size()) == static_cast<ssize_t>(uscita.size());
        ::_exit(scritto ? 0 : 1);
    }
    ::close(tubo[1]);
    std::string letto;
    char blocco[4096];
    for (ssize_t n; (n = ::read(tubo[0], blocco, sizeof blocco)) > 0;) letto.append(blocco, n);
    ::close(tubo[0]);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return std::nullopt;
    return letto;
}
