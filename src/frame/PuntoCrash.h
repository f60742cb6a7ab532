#pragma once

#include <string>

// A hook for the crash-safety tests: the write helpers name the moments between their steps, and
// a test may arm one so the process kills itself there (SIGKILL, no clean-up of any kind). Unarmed
// it only compares a pointer with null.
namespace Modulo1 {

void PuntoCrash(const char* nome);

// Arms the point `nome`: the `volta`-th time it is reached the process dies. Empty disarms.
void ArmaPuntoCrash(std::string nome, int volta = 1);

}  // namespace Modulo1
