// Pages, and the streams of pages and form objects.
#include <string>

#include "pdf/UscitaPdf.h"
#include "pdf/clsPDFWriter.h"

void clsPDFWriter::IniziaStream(std::int64_t lunghezza) {
    // The number is taken now, so nothing begun before the stream ends can take it.
    StreamLength_ = lunghezza;
    if (lunghezza > MaxObj_) MaxObj_ = lunghezza;
    if (XRef_.size() <= static_cast<std::size_t>(MaxObj_))
        XRef_.resize(static_cast<std::size_t>(MaxObj_) + 1, -1);
    // The stream's bytes are counted from here. With no output file both ends read 0, so the
    // length is 0.
    StreamStart_ = OutputFile_ ? OutputFile_->Posizione() : 0;
}

bool clsPDFWriter::ChiudiStream() {
    // Measured before "endstream" is written, so the length covers only the stream's own bytes.
    const std::uint64_t fine = OutputFile_ ? OutputFile_->Posizione() : 0;
    const std::string lunghezza = std::to_string(fine - StreamStart_);
    WriteLine("endstream");
    EndObj();
    BeginObj(StreamLength_);
    WriteLine(lunghezza);
    return EndObj();
}

// Writes page object n, its content stream n + 1, and that stream's length as n + 2. Returns the
// new page number, or 0 when refused or when the writer has failed.
int clsPDFWriter::BeginPage() {
    if (!Scrivibile() || Stato_ != Stato::Aperto) return 0;
    ++Pages_;
    const std::int64_t n = BeginObj(0);
    const std::string contenuto = std::to_string(n + 1);
    WriteLine({"<<\r/Type /Page\r/Parent 3 0 R\r/Contents ", contenuto, " 0 R\r>>"});
    EndObj();
    KidsList_ += std::to_string(n);
    KidsList_ += " 0 R ";

    BeginObj(n + 1);
    WriteLine({"<< /Length ", std::to_string(n + 2), " 0 R >>\rstream"});
    IniziaStream(n + 2);
    Stato_ = Stato::InPagina;

    // Forms meant for this page are drawn first, under everything drawn later. Character spacing,
    // word spacing and scaling then start fresh on every page.
    DrawPageObjects();
    CharSpacing_ = 0;
    WordSpacing_ = 0;
    TextScaling_ = 100;
    return Fallito() ? 0 : Pages_;
}

bool clsPDFWriter::EndPage() {
    if (!Scrivibile() || Stato_ != Stato::InPagina) return false;
    // The state goes back to Aperto before closing, so it does so even when writing the length
    // fails.
    Stato_ = Stato::Aperto;
    return ChiudiStream();
}
