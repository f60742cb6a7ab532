/*
 * Builds the comparison from two lambdas holding a reference to elenco: one asks
 * FormaNomeSeDiversa, the other Cerca.
 */
#include "frame/ConfrontoComuni.h"

#include <string>

namespace Modulo1 {

Confronto ConfrontoComuni(const modCodFis::TabellaComuni& elenco) {
    Confronto c;
    c.forma = [&elenco](std::string_view nome) { return elenco.FormaNomeSeDiversa(nome); };
    c.completo = [&elenco](std::string_view nome) {
        std::string cercato(nome);
        return elenco.Cerca(cercato).has_value();
    };
    return c;
}

}  // namespace Modulo1
