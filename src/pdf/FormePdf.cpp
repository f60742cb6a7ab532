// Form objects: named content written once, drawn on the pages that ask for it.
#include <algorithm>
#include <string>

#include "pdf/NomiPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Bits 1, 2 and 4 together: every page; else bit 2 the even pages and bit 4 the odd ones, page 1
// left out by bit 8.
bool SuPagina(int Options, int pagina) {
    // Example: Options 6 is drawn on page 1 and Options 14 is not; Options 14 is drawn on page 3.
    if ((Options & 7) == 7) return true;
    if (pagina % 2 == 0) return (Options & 2) != 0;
    return (Options & 4) != 0 && !(pagina == 1 && (Options & 8) != 0);
}

}  // namespace

// Forms and images share NomiXObject_, so neither may take a name the other already holds.
bool clsPDFWriter::NomeXObjectLibero(std::string_view Name) const {
    return std::find(NomiXObject_.begin(), NomiXObject_.end(), Name) == NomiXObject_.end();
}

// Walks depth first from nome along the forms each form draws, and returns true when forma is
// reached, nome itself included. visti keeps a loop among recorded forms from being walked again.
// Example: A draws B; while B is open, PortaA("A", "B") is true, so B cannot draw A.
bool clsPDFWriter::PortaA(std::string_view nome, std::string_view forma) const {
    std::vector<std::string_view> daVedere = {nome};
    std::vector<std::string_view> visti;
    while (!daVedere.empty()) {
        const std::string_view corrente = daVedere.back();
        daVedere.pop_back();
        if (corrente == forma) return true;
        if (std::find(visti.begin(), visti.end(), corrente) != visti.end()) continue;
        visti.push_back(corrente);
        for (const FormObject& f : FormObjects_)
            if (f.Name == corrente)
                daVedere.insert(daVedere.end(), f.Disegnate.begin(), f.Disegnate.end());
    }
    return false;
}

bool clsPDFWriter::StartObject(std::string_view Name, int Options) {
    if (!Scrivibile() || Stato_ != Stato::Aperto || !NomePdfValido(Name) ||
        !NomeXObjectLibero(Name))
        return false;
    // Object n is the form and n + 1 its length. IniziaStream reserves n + 1, and ChiudiStream
    // fills it in when EndObject is called.
    const std::int64_t n = BeginObj(0);
    const float m = Margin_;
    WriteLine({"<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /", Name, "\r/BBox [",
               FormatNum(m, 3), " ", FormatNum(m, 3), " ", FormatNum(PaperWidth_ - m, 3), " ",
               FormatNum(PaperHeight_ - m, 3), "]\r/Matrix [1 0 0 1 0 0]\r/Length ",
               std::to_string(n + 1), " 0 R >>\rstream"});
    IniziaStream(n + 1);
    Stato_ = Stato::InForma;
    FormsList_ += "/" + std::string(Name) + " " + std::to_string(n) + " 0 R \r";
    NomiXObject_.emplace_back(Name);
    // This entry stays last while the form is open, and DrawObject takes FormObjects_.back() as
    // the open form.
    FormObjects_.push_back({std::string(Name), Options, {}});
    return !Fallito();
}

bool clsPDFWriter::EndObject() {
    if (!Scrivibile() || Stato_ != Stato::InForma) return false;
    Stato_ = Stato::Aperto;
    return ChiudiStream();
}

// Inside a page the name is written without a cycle check. Only while a form is open are cycles
// refused, and the drawn name recorded once per name.
bool clsPDFWriter::DrawObject(std::string_view Name) {
    if (!Scrivibile() || !InStream() || !NomePdfValido(Name)) return false;
    if (Stato_ == Stato::InForma) {
        // A form that reaches itself would send the viewer round for ever.
        FormObject& aperta = FormObjects_.back();
        if (PortaA(Name, aperta.Name)) return false;
        if (std::find(aperta.Disegnate.begin(), aperta.Disegnate.end(), Name) ==
            aperta.Disegnate.end())
            aperta.Disegnate.emplace_back(Name);
    }
    return WriteLine({"/", Name, " Do"});
}

// Called at the start of each page, after Pages_ already counts that page. Forms are drawn in the
// order they were registered, and a failed draw is ignored.
void clsPDFWriter::DrawPageObjects() {
    for (const FormObject& forma : FormObjects_)
        if (SuPagina(forma.Options, Pages_)) DrawObject(forma.Name);
}
