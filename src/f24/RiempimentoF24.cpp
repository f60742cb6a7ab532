/*
 * Fills a template already read by ModelloPdf::Leggi by appending one incremental update after its
 * bytes. RiempiModello gathers the FDF values whose names the template has and lets
 * ValoriF24::Completa add the shown amounts and totals. It then keeps only the fields whose value
 * or shown text differs from the template's. Each kept field goes to an Aggiornamento, which
 * appends its objects to the shared output string and records their offsets. Chiudi must run last,
 * once, to write the cross-reference section, the trailer chained by /Prev to the template's, and
 * startxref. CompilaModello adds file reading, size limits, an all-or-nothing write and the user's
 * messages.
 */
#include "f24/RiempimentoF24.h"

#include "f24/AspettoCampo.h"
#include "f24/LimitiCampi.h"
#include "f24/ModelloPdf.h"
#include "f24/ValoriF24.h"
#include "frame/Cp1252.h"
#include "frame/FileRighe.h"
#include "frame/ProvaScrittura.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <variant>

namespace RiempimentoF24 {

using OggettiPdf::Oggetto;
using Tipo = OggettiPdf::Oggetto::Tipo;

namespace {

// A field value as a PDF text string. Windows-1252 bytes read the same in PDFDocEncoding except
// 0x7F-0x9F (the euro sign, typographic quotes...): a value holding one of those goes as UTF-16.
Oggetto TestoPdf(const std::string& byte) {
    // Only the bytes 0x7F-0x9F force the UTF-16 form; any other value is written as its own bytes
    // in a literal string.
    const bool diverso = std::any_of(byte.begin(), byte.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x7F && b <= 0x9F;
    });
    if (!diverso) return Oggetto::StringaLetterale(byte);
    // FE FF is the UTF-16BE byte-order mark that PDF text strings need. Each byte is then mapped
    // to its code point and written high byte first, so the Windows-1252 euro byte 0x80 becomes 20
    // AC.
    std::string utf16 = "\xFE\xFF";
    for (const char c : byte) {
        const char32_t u = Cp1252::CodicePunto(static_cast<unsigned char>(c));
        utf16 += static_cast<char>((u >> 8) & 0xFF);
        utf16 += static_cast<char>(u & 0xFF);
    }
    return Oggetto::StringaLetterale(std::move(utf16));
}

// The eight bytes of a number, most significant first.
std::string Byte(std::uint64_t v) {
    // Starts at the last index and shifts v right by 8 at each step, so 0x0102 gives six zero
    // bytes, then 01, then 02.
    std::string s(8, '\0');
    for (int i = 7; i >= 0; --i, v >>= 8)
        s[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
    return s;
}

// 64-bit FNV-1a: each byte is xored in, then multiplied by the FNV prime. Only the seed makes the
// two hashes used for the identifier differ.
std::uint64_t Fnv(std::string_view byte, std::uint64_t seme) {
    std::uint64_t h = seme;
    for (const char c : byte) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Writes the update's objects into the output string, appending them after the template. It keeps
// each object's number, generation and offset for the cross-reference section.
class Aggiornamento {
  public:
    // New appearance streams are numbered upward from the template's dimensione. Chiudi writes the
    // final counter as /Size.
    Aggiornamento(const ModelloPdf::Modello& m, std::string& uscita)
        : m_(m), out_(uscita), prossimo_(m.dimensione) {}

    void Campo(const ModelloPdf::Campo& campo, const ValoriF24::Valore& valore) {
        // A copy of the template's field dictionary, so the template object itself is untouched
        // and is overridden by this later definition.
        Oggetto diz = campo.dizionario;
        diz.Imposta("V", TestoPdf(valore.valore));
        const AspettoCampo::Carattere carattere = AspettoCampo::LeggiDa(campo.aspettoPredefinito);
        // Bit 25 (1 << 24) of the field flags is the comb flag of text fields. It splits the box
        // into lunghezzaMassima cells only when a maximum length exists; otherwise 0 cells are
        // passed.
        const bool pettine = (campo.opzioni & (1L << 24)) != 0 && campo.lunghezzaMassima > 0;
        for (const ModelloPdf::Casella& c : campo.caselle) {
            const AspettoCampo::Casella casella{c.x2 - c.x1, c.y2 - c.y1, campo.allineamento,
                                                pettine ? campo.lunghezzaMassima : 0};
            // Each box gets its own stream object, numbered before it is written so the /AP
            // dictionary can refer to it.
            const long flusso = prossimo_++;
            ScriviFlusso(flusso, casella,
                         AspettoCampo::Contenuto(valore.mostrato, carattere, casella,
                                                 c.dizionario.Voce("MK")));
            Oggetto aspetto = Oggetto::NuovoDizionario();
            aspetto.Imposta("N", Oggetto::Rif(flusso));
            // A field merged with its widget carries /AP in its own dictionary, written once after
            // the loop. A separate widget is rewritten under its own number with the new /AP.
            if (campo.unitoAllaCasella) {
                diz.Imposta("AP", std::move(aspetto));
            } else {
                Oggetto widget = c.dizionario;
                widget.Imposta("AP", std::move(aspetto));
                ScriviOggetto(c.numero, c.generazione, widget);
            }
        }
        // Written last, so it carries the /V and, for a merged widget, the /AP set above.
        ScriviOggetto(campo.numero, campo.generazione, diz);
    }

    // Sorting by number lets runs of consecutive numbers share one subsection. For objects 5, 6, 7
    // and 12 it writes "5 3" with three entries, then "12 1". Each entry is exactly 20 bytes: a
    // 10-digit offset, a 5-digit generation, "n" and CRLF.
    void Chiudi(std::size_t inizioAggiornamento) {
        std::sort(voci_.begin(), voci_.end());
        const std::size_t xref = out_.size();
        out_ += "xref\r\n";
        char riga[32];
        for (std::size_t i = 0; i < voci_.size();) {
            std::size_t j = i;
            while (j + 1 < voci_.size() && voci_[j + 1].numero == voci_[j].numero + 1) ++j;
            out_ += std::to_string(voci_[i].numero) + ' ' + std::to_string(j - i + 1) + "\r\n";
            for (; i <= j; ++i) {
                std::snprintf(riga, sizeof riga, "%010zu %05d n\r\n", voci_[i].posizione,
                              voci_[i].generazione);
                out_ += riga;
            }
        }
        // The hash covers everything appended since the update began, that is the objects and the
        // xref, but not the trailer that will hold the hash.
        const std::string_view nuovo = std::string_view(out_).substr(inizioAggiornamento);
        // The identifier keeps the template's first half; the second marks this version.
        Oggetto secondo = Oggetto::StringaEsadecimale(Byte(Fnv(nuovo, 14695981039346656037ULL)) +
                                                      Byte(Fnv(nuovo, 0x9E3779B97F4A7C15ULL)));
        Oggetto id = Oggetto::NuovoArray();
        const Oggetto* vecchio = m_.trailer.Voce("ID");
        // The first element is reused only when the template has an /ID array whose first element
        // is a string; otherwise both elements are the new hash.
        id.elementi.push_back(vecchio && vecchio->E(Tipo::Array) && !vecchio->elementi.empty() &&
                                      vecchio->elementi[0].E(Tipo::Stringa)
                                  ? vecchio->elementi[0]
                                  : secondo);
        id.elementi.push_back(std::move(secondo));
        Oggetto trailer = Oggetto::NuovoDizionario();
        trailer.Imposta("Size", Oggetto::Intero(prossimo_));
        trailer.Imposta("Root", *m_.trailer.Voce("Root"));
        trailer.Imposta("Info", *m_.trailer.Voce("Info"));
        trailer.Imposta("ID", std::move(id));
        // /Prev points readers to the template's own cross-reference section, so the objects the
        // update leaves unchanged are still found.
        trailer.Imposta("Prev", Oggetto::Intero(static_cast<long>(m_.inizioXref)));
        out_ += "trailer\r\n";
        OggettiPdf::Scrivi(trailer, out_);
        // startxref gives the offset of the "xref" keyword, taken before it was written.
        out_ += "\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";
    }

  private:
    // Ordered by number alone; each number is written at most once per update.
    struct Voce {
        long numero;
        int generazione;
        std::size_t posizione;
        bool operator<(const Voce& altra) const { return numero < altra.numero; }
    };

    // The offset is taken before the "obj" header, which is where the cross-reference entry must
    // point.
    void Inizio(long numero, int generazione) {
        voci_.push_back({numero, generazione, out_.size()});
        out_ += std::to_string(numero) + ' ' + std::to_string(generazione) + " obj\r\n";
    }

    void ScriviOggetto(long numero, int generazione, const Oggetto& o) {
        Inizio(numero, generazione);
        OggettiPdf::Scrivi(o, out_);
        out_ += "\r\nendobj\r\n";
    }

    // BBox is the box's width and height. The font resource /Helv refers to the template's text
    // font. /Length counts the data bytes exactly; the CRLF before endstream is not part of them.
    void ScriviFlusso(long numero, const AspettoCampo::Casella& c, const std::string& dati) {
        Inizio(numero, 0);
        out_ += "<</Type/XObject/Subtype/Form/BBox[0 0 " + OggettiPdf::Numero(c.larghezza) + ' ' +
                OggettiPdf::Numero(c.altezza) + "]/Resources<</Font<</Helv " +
                OggettiPdf::Scrivi(m_.fontTesto) + ">>>>/Length " + std::to_string(dati.size()) +
                ">>\r\nstream\r\n";
        out_ += dati;
        out_ += "\r\nendstream\r\nendobj\r\n";
    }

    const ModelloPdf::Modello& m_;
    std::string& out_;
    long prossimo_;
    std::vector<Voce> voci_;
};

std::string Utf8(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// An unreadable size counts as not too large, so a missing file is reported by the reading step
// that follows.
bool PiuGrandeDi(const std::filesystem::path& p, std::size_t massimo) {
    std::error_code ec;
    const auto dimensione = std::filesystem::file_size(p, ec);
    return !ec && dimensione > massimo;
}

}  // namespace

std::string RiempiModello(const ModelloPdf::Modello& m, std::string_view modello,
                          const std::vector<LetturaFdf::ValoreFdf>& valori) {
    std::map<std::string, ValoriF24::Valore> perNome;
    for (const auto& v : valori)
        if (m.Trova(v.nome)) perNome[v.nome] = {v.valore, v.valore};
    ValoriF24::Completa(m.tipo == "f24imusemplificato", perNome);

    // A value the template already shows needs no new version.
    std::vector<std::pair<const ModelloPdf::Campo*, const ValoriF24::Valore*>> cambiati;
    for (const ModelloPdf::Campo& campo : m.campi) {
        const auto it = perNome.find(campo.nome);
        if (it == perNome.end()) continue;
        // A field is left out only when both the value and the shown text equal the template's
        // value. For example, "1000" shown as "1.000" still differs and gets written.
        if (it->second.valore == campo.valore && it->second.mostrato == campo.valore) continue;
        cambiati.emplace_back(&campo, &it->second);
    }
    // Nothing to change: the template is the filled form, and an update without objects would
    // leave a cross-reference section that readers take for damage.
    if (cambiati.empty()) return std::string(modello);

    std::string out;
    // A rough estimate, so the appends usually need no reallocation.
    out.reserve(modello.size() + 1200 * cambiati.size() + 4096);
    out.append(modello);
    // Makes the update start on a line of its own after the template's last byte.
    if (out.back() != '\n' && out.back() != '\r') out += "\r\n";
    // The offset where the update begins; Chiudi hashes from here.
    const std::size_t inizio = out.size();
    Aggiornamento aggiornamento(m, out);
    for (const auto& [campo, valore] : cambiati) aggiornamento.Campo(*campo, *valore);
    aggiornamento.Chiudi(inizio);
    return out;
}

std::string CompilaModello(const std::filesystem::path& modello, const std::filesystem::path& fdf,
                           const std::filesystem::path& uscita) {
    const std::string nonModello =
        "Il file " + Utf8(modello) +
        " non è un modello F24 di Fiscorama: il modello F24 compilato non è stato creato.";
    const std::string nonFdf =
        "Il file " + Utf8(fdf) +
        " non è un file FDF leggibile: il modello F24 compilato non è stato creato.";
    // A file larger than any the readers accept is refused before it is read.
    if (PiuGrandeDi(modello, LimitiCampi::kModelloMassimo)) return nonModello;
    const auto byteModello = Modulo1::LeggiByte(modello);
    if (!byteModello) return "Impossibile leggere il file:\r\n" + Utf8(modello);
    // Leggi returns a string when the bytes are not a usable template.
    const auto letto = ModelloPdf::Leggi(*byteModello);
    if (std::holds_alternative<std::string>(letto)) return nonModello;
    // The FDF is checked only after the template is accepted, so a bad template is the one
    // reported.
    if (PiuGrandeDi(fdf, LimitiCampi::kFdfMassimo)) return nonFdf;
    const auto byteFdf = Modulo1::LeggiByte(fdf);
    if (!byteFdf) return "Impossibile leggere il file:\r\n" + Utf8(fdf);
    const auto valori = LetturaFdf::Leggi(*byteFdf);
    if (!valori) return nonFdf;
    const std::string pdf =
        RiempiModello(std::get<ModelloPdf::Modello>(letto), *byteModello, *valori);
    // The failed write leaves its error number; the cleared number keeps an older failure from
    // being taken for the cause.
    errno = 0;
    if (!Modulo1::RiscriviAtomico(uscita, pdf)) {
        const int codice = errno;
        std::string testo = "Impossibile creare il file:\r\n" + Utf8(uscita);
        if (codice != 0) testo += Modulo1::DopoIlNomeLaCausa(codice) + ".";
        return testo;
    }
    // Empty means success, as the header promises.
    return {};
}

}  // namespace RiempimentoF24
