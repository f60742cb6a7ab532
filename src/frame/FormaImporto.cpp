/*
 * Checks the text of Italian amounts two ways: CifreImporto strictly, as the amount format writes
 * them, and ImportoModificato leniently after an edit, handing the value to ValoreImporto.
 */
#include "frame/FormaImporto.h"

#include "frame/TestoImporti.h"

#include <algorithm>

namespace Modulo1 {

namespace {

bool SoloCifre(std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Trace of "1.234.567": the first "." is at 1, "1" is digits, then ".234" and ".567" each pass;
// "12345.6" fails (first "." past 3) and "1.23" fails (a group shorter than 4). Empty text passes
// here; the caller's digit test rejects it.
bool ParteIntera(std::string_view t) {
    const auto punto = t.find('.');
    if (punto == std::string_view::npos) return SoloCifre(t);
    if (punto == 0 || punto > 3 || !SoloCifre(t.substr(0, punto))) return false;
    for (t.remove_prefix(punto); !t.empty(); t.remove_prefix(4)) {
        if (t.size() < 4 || t[0] != '.' || !SoloCifre(t.substr(1, 3))) return false;
    }
    return true;
}

}  // namespace

bool CifreImporto(std::string_view testo) {
    const auto virgola = testo.find(',');
    const std::string_view intera = testo.substr(0, virgola);
    const std::string_view decimali =
        virgola == std::string_view::npos ? std::string_view() : testo.substr(virgola + 1);
    // Empty decimals pass, so "12," and ",5" are accepted; "," alone fails only because no digit
    // is present.
    return ParteIntera(intera) && SoloCifre(decimali) &&
           std::any_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<double> ImportoModificato(std::string_view testo) {
    const auto ammesso = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; };
    // Any blank or sign, a second "," ("1,2,3") or text without digits gives nothing.
    if (!std::all_of(testo.begin(), testo.end(), ammesso) ||
        std::count(testo.begin(), testo.end(), ',') > 1 ||
        std::none_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The amount reading passes over every ".".
    return ValoreImporto(testo);
}

}  // namespace Modulo1
