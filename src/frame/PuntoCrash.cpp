/*
 * Holds at most one armed crash point, replaced by each arming; the last time it is reached, the
 * process dies by SIGKILL.
 */
#include "frame/PuntoCrash.h"

#include <csignal>
#include <memory>

namespace Modulo1 {

namespace {

struct Armato {
    std::string nome;
    int restanti = 0;
};

std::unique_ptr<Armato> g_armato;

}  // namespace

void PuntoCrash(const char* nome) {
    // Compares contents, so any pointer spelling the armed name matches.
    if (!g_armato || g_armato->nome != nome) return;
    if (--g_armato->restanti == 0) std::raise(SIGKILL);
}

void ArmaPuntoCrash(std::string nome, int volta) {
    if (nome.empty()) {
        g_armato.reset();
        return;
    }
    g_armato = std::make_unique<Armato>(Armato{std::move(nome), volta});
}

}  // namespace Modulo1
