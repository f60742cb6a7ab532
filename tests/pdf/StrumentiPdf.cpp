/*
 * Helpers the PDF tests share: a fixed clock for writers, whole-file reads, cutting bytes into CR
 * LF records, pulling out the stream of a numbered object or the content stream of a page, running
 * shell tools with their output captured, and moving the process to a comma-decimal locale and
 * back. ContenutoPagina finds a page dictionary, hands the object number after /Contents to
 * DatiStream and splits the result with Record. ProvaPdf makes a new temporary folder in SetUp;
 * paths given out by Documento are kept, and TearDown requires each to exist and pass qpdf before
 * the folder is removed.
 */
#include "StrumentiPdf.h"

#include <sys/wait.h>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

std::tm OraFissa() {
    std::tm ora{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; weekday, day of year and DST
    // flag stay zero from value-initialisation.
    ora.tm_year = 2024 - 1900;
    ora.tm_mon = 2;
    ora.tm_mday = 13;
    ora.tm_hour = 9;
    ora.tm_min = 5;
    ora.tm_sec = 7;
    return ora;
}

void PreparaScrittore(clsPDFWriter& w) {
    w.Orologio(OraFissa);
}

std::string LeggiFile(const std::filesystem::path& percorso) {
    // Binary mode keeps every CR LF as written, which Record and DatiStream rely on; a file that
    // cannot be opened reads as an empty string.
    std::ifstream file(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Record(const std::string& byte) {
    std::vector<std::string> record;
    std::size_t inizio = 0;
    for (std::size_t fine; (fine = byte.find("\r\n", inizio)) != std::string::npos;
         inizio = fine + 2)
        record.push_back(byte.substr(inizio, fine - inizio));
    // Bytes after the last CR LF make a final piece; when the input ends in CR LF, inizio equals
    // the size and no empty piece is added, while "a\r\n\r\nb" still gives a, an empty piece and
    // b.
    if (inizio < byte.size()) record.push_back(byte.substr(inizio));
    return record;
}

std::string DatiStream(const std::string& byte, long n) {
    const std::string testa = std::to_string(n) + " 0 obj\r\n";
    // rfind takes the last definition of the object, and the leading CR LF keeps "5 0 obj" from
    // matching inside "15 0 obj".
    std::size_t inizio = byte.rfind("\r\n" + testa);
    if (inizio == std::string::npos) return {};
    inizio += 2 + testa.size();
    const std::size_t fineDizionario = byte.find("stream\r\n", inizio);
    if (fineDizionario == std::string::npos) return {};
    const std::string dizionario = byte.substr(inizio, fineDizionario - inizio);
    const std::size_t chiave = dizionario.find("/Length ");
    if (chiave == std::string::npos) return {};
    long lunghezza = std::stol(dizionario.substr(chiave + 8));
    // Example: "/Length 12 0 R" first reads 12, then sees " 0 R" right after the digits and
    // replaces 12 with the number that opens object 12's body.
    if (dizionario.compare(dizionario.find_first_not_of("0123456789", chiave + 8), 4, " 0 R") ==
        0) {
        // An indirect length: the number in the object it names.
        const std::string oggetto = "\r\n" + std::to_string(lunghezza) + " 0 obj\r\n";
        const std::size_t dove = byte.rfind(oggetto);
        if (dove == std::string::npos) return {};
        lunghezza = std::stol(byte.substr(dove + oggetto.size()));
    }
    return byte.substr(fineDizionario + 8, static_cast<std::size_t>(lunghezza));
}

std::vector<std::string> ContenutoPagina(const std::string& byte, int k) {
    const std::string chiave = "/Type /Page\r/Parent 3 0 R\r/Contents ";
    std::size_t dove = 0;
    for (int p = 0; p < k; ++p) {
        dove = byte.find(chiave, p == 0 ? 0 : dove + 1);
        if (dove == std::string::npos) return {};
    }
    // In "/Contents 8 0 R" stol reads 8 and stops at the blank.
    return Record(DatiStream(byte, std::stol(byte.substr(dove + chiave.size()))));
}

EsitoComando Esegui(const std::string& comando) {
    EsitoComando esito;
    // 2>&1 puts the tool's diagnostics into uscita as well; when popen fails the result keeps
    // stato -1 and an empty output.
    FILE* tubo = popen((comando + " 2>&1").c_str(), "r");
    if (tubo == nullptr) return esito;
    std::array<char, 4096> blocco;
    std::size_t letti;
    while ((letti = std::fread(blocco.data(), 1, blocco.size(), tubo)) > 0)
        esito.uscita.append(blocco.data(), letti);
    const int stato = pclose(tubo);
    esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    return esito;
}

namespace {

// Single quotes stop the shell from reading any character of the path; an embedded quote becomes
// close, escaped quote, reopen, so it's turns into 'it'\''s'.
std::string TraApici(const std::filesystem::path& percorso) {
    std::string testo = "'";
    for (const char c : percorso.string())
        testo += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return testo + "'";
}

// The comma as decimal mark for the C++ streams, whatever the C locale does.
struct VirgolaDecimale : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

std::string TestoDiPdf(const std::filesystem::path& percorso) {
    return Esegui("pdftotext -enc UTF-8 " + TraApici(percorso) + " -").uscita;
}

bool ImpostaLocaleVirgola(const std::filesystem::path& cartellaLavoro) {
    bool fatto = false;
    for (const char* nome : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, nome) != nullptr) {
            fatto = true;
            break;
        }
    }
    if (!fatto) {
        // No such locale installed: build one for this process.
        const auto cartella = cartellaLavoro / "locale";
        std::filesystem::create_directories(cartella);
        Esegui("localedef -i it_IT -f UTF-8 " + TraApici(cartella / "it_IT.UTF-8"));
        setenv("LOCPATH", cartella.c_str(), 1);
        fatto = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
    }
    if (!fatto || std::localeconv()->decimal_point != std::string(",")) return false;
    // An unnamed C++ locale leaves the C locale as setlocale set it, so C formatting keeps the
    // comma from above while C++ streams get it from the facet, which the locale object owns.
    std::locale::global(std::locale(std::locale::classic(), new VirgolaDecimale));
    return true;
}

void RipristinaLocale() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

void ProvaPdf::SetUp() {
    std::string modello = (std::filesystem::temp_directory_path() / "provapdf-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder; on failure the assertion ends
    // SetUp with cartella_ still empty.
    ASSERT_NE(mkdtemp(modello.data()), nullptr);
    cartella_ = modello;
}

void ProvaPdf::TearDown() {
    for (const auto& documento : documenti_) {
        if (!std::filesystem::exists(documento)) {
            ADD_FAILURE() << "document not written: " << documento;
            continue;
        }
        const EsitoComando esito = Esegui("qpdf --check " + TraApici(documento));
        EXPECT_EQ(esito.stato, 0) << documento << "\n" << esito.uscita;
        EXPECT_EQ(esito.uscita.find("WARNING"), std::string::npos) << esito.uscita;
        EXPECT_NE(esito.uscita.find("No syntax or stream encoding errors found"), std::string::npos)
            << esito.uscita;
    }
    std::error_code ignorato;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(cartella_, ignorato);
}

std::string ProvaPdf::Documento(const std::string& nome) {
    documenti_.push_back(Percorso(nome));
    return documenti_.back();
}

std::string ProvaPdf::Percorso(const std::string& nome) const {
    return (cartella_ / nome).string();
}
