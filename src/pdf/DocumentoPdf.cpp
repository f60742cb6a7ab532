// The document as a whole: settings, objects, the file's head and its closing tables.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

#include "frame/Cp1252.h"
#include "frame/ProvaScrittura.h"
#include "frame/Versione.h"
#include "pdf/UscitaPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

std::string Intero(std::int64_t n) {
    char testo[24];
    // Twenty-four characters hold any 64-bit value with its sign, and the result is not
    // null-terminated, so r.ptr marks the end.
    const auto r = std::to_chars(testo, testo + sizeof testo, n);
    return {testo, r.ptr};
}

std::filesystem::path PercorsoDaUtf8(const std::string& utf8) {
    // Reads the bytes as UTF-8 through u8string, so file names with accented letters are not read
    // in the local code page.
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8DaPercorso(const std::filesystem::path& percorso) {
    const std::u8string u8 = percorso.u8string();
    return {reinterpret_cast<const char*>(u8.data()), u8.size()};
}

std::tm OraLocale() {
    const std::time_t adesso = std::time(nullptr);
    std::tm ora{};
    // localtime_r fills the caller's structure instead of a shared one.
    localtime_r(&adesso, &ora);
    return ora;
}

// The cause after the file's name, in the Italian words every other message of the program uses;
// nothing when the library left no error number.
int CifraCasualeDiSistema() {
    // Seeded once from std::random_device and shared by every writer made with the default random
    // digit.
    static std::mt19937 generatore{std::random_device{}()};
    // Gives a digit from 0 to 9.
    return static_cast<int>(generatore() % 10);
}

}  // namespace

// The clock and the random digit can be replaced through Orologio and CifraCasuale, which fixes
// the default file name and the creation date.
clsPDFWriter::clsPDFWriter() : Orologio_(OraLocale), CifraCasuale_(CifraCasualeDiSistema) {}

clsPDFWriter::~clsPDFWriter() = default;

void clsPDFWriter::Margin(float vData) {
    Margin_ = ToPoints(vData);
}

void clsPDFWriter::PaperWidth(float vData) {
    PaperWidth_ = ToPoints(vData);
    // Setting either dimension by hand leaves PaperSize_ outside the table's 0 to 3.
    PaperSize_ = 255;
}

void clsPDFWriter::PaperHeight(float vData) {
    PaperHeight_ = ToPoints(vData);
    PaperSize_ = 255;
}

void clsPDFWriter::ScaleMode(int New_ScaleMode) {
    ScaleMode_ = New_ScaleMode;
}

void clsPDFWriter::PaperSize(int New_PaperSize) {
    struct Formato {
        float larghezza, altezza;
    };
    static constexpr Formato kFormati[] = {{595.2F, 842}, {842, 1190.5F}, {612, 792}, {612, 864}};
    PaperSize_ = New_PaperSize;
    // Only indexes 0 to 3 change the dimensions; any other value is stored and keeps the current
    // width and height.
    if (New_PaperSize >= 0 && New_PaperSize <= 3) {
        PaperWidth_ = kFormati[New_PaperSize].larghezza;
        PaperHeight_ = kFormati[New_PaperSize].altezza;
    }
}

void clsPDFWriter::Orientation(int NewOrientation) {
    Orientation_ = NewOrientation;
}

void clsPDFWriter::Title(std::string_view New_Title) {
    Title_ = New_Title;
}

void clsPDFWriter::CartellaProgramma(std::filesystem::path cartella) {
    CartellaProgramma_ = std::move(cartella);
}

void clsPDFWriter::Orologio(std::function<std::tm()> orologio) {
    Orologio_ = std::move(orologio);
}

void clsPDFWriter::CifraCasuale(std::function<int()> cifra) {
    CifraCasuale_ = std::move(cifra);
}

bool clsPDFWriter::Scrivibile() const {
    // False before the file is opened and after the first recorded error, so writing stops at the
    // first failure.
    return OutputFile_ && Errore_.empty();
}

bool clsPDFWriter::RegistraFallimento(std::string messaggio, int codice) {
    // Only the first error is kept; later failures just return false.
    if (Errore_.empty()) {
        Errore_ = std::move(messaggio);
        CodiceErrore_ = codice;
    }
    return false;
}

bool clsPDFWriter::WriteLine(std::string_view text) {
    return WriteLine({text});
}

bool clsPDFWriter::WriteLine(std::initializer_list<std::string_view> pezzi) {
    if (!Scrivibile()) return false;
    for (const std::string_view pezzo : pezzi) OutputFile_->Scrivi(pezzo);
    // Every line ends in CR LF; the pieces may hold bare CR inside dictionaries.
    OutputFile_->Scrivi("\r\n");
    return ControllaScrittura();
}

bool clsPDFWriter::ControllaScrittura() {
    if (!OutputFile_->Fallita()) return true;
    // errno is read immediately after the failed write, before anything else can change it.
    const int codice = errno;
    return RegistraFallimento("Impossibile scrivere il file " + OutputFileName_ +
                                  Modulo1::DopoIlNomeLaCausa(codice) + ".",
                              codice);
}

std::int64_t clsPDFWriter::BeginObj(std::int64_t n) {
    // Zero asks for the next free number; a number given explicitly also raises MaxObj_ when it is
    // higher.
    if (n == 0) n = MaxObj_ + 1;
    if (n > MaxObj_) MaxObj_ = n;
    // New slots are filled with -1, which the cross-reference table at close treats as an object
    // with no position.
    if (XRef_.size() <= static_cast<std::size_t>(MaxObj_))
        XRef_.resize(static_cast<std::size_t>(MaxObj_) + 1, -1);
    // The offset is taken before "n 0 obj" is written, which is where the cross-reference entry
    // has to point.
    XRef_[static_cast<std::size_t>(n)] =
        OutputFile_ ? static_cast<std::int64_t>(OutputFile_->Posizione()) : -1;
    WriteLine({Intero(n), " 0 obj"});
    return n;
}

bool clsPDFWriter::EndObj() {
    return WriteLine("endobj");
}

std::string clsPDFWriter::NomePredefinito() const {
    const std::tm ora = Orologio_();
    char cifre[24];
    std::snprintf(cifre, sizeof cifre, "%d%02d%02d%02d%d", ora.tm_mday, ora.tm_hour, ora.tm_min,
                  ora.tm_sec, CifraCasuale_() % 10);
    std::uint64_t valore = 0;
    std::from_chars(cifre, cifre + std::strlen(cifre), valore);
    char esadecimale[24];
    // Written in base 16: 51403072 becomes "3105940", which after upper-casing of any letters
    // gives "~3105940.pdf".
    const auto r = std::to_chars(esadecimale, esadecimale + sizeof esadecimale, valore, 16);
    std::string nome = "~";
    for (const char* p = esadecimale; p < r.ptr; ++p)
        nome += (*p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 'a' + 'A') : *p;
    nome += ".pdf";
    // Without a program folder, the file goes into the current directory.
    const std::filesystem::path cartella = CartellaProgramma_.empty() ? "." : CartellaProgramma_;
    return Utf8DaPercorso(cartella / PercorsoDaUtf8(nome));
}

bool clsPDFWriter::InitPDFFile(std::string& strFileName) {
    // Only a new writer can be opened, so a second call fails without touching the file.
    if (Stato_ != Stato::Nuovo) return false;
    Errore_.clear();
    CodiceErrore_ = 0;
    // An empty name is replaced, and the caller's string receives the name actually used.
    if (strFileName.empty()) strFileName = NomePredefinito();

    auto file = std::make_unique<UscitaPdf>();
    if (!file->Apri(PercorsoDaUtf8(strFileName))) {
        const int codice = errno;
        return RegistraFallimento(
            "Impossibile creare il file " + strFileName + Modulo1::DopoIlNomeLaCausa(codice) + ".",
            codice);
    }
    // The writer keeps the file only after Apri succeeds; on failure OutputFile_ stays empty and
    // later writes do nothing.
    OutputFile_ = std::move(file);
    OutputFileName_ = strFileName;
    Stato_ = Stato::Aperto;

    WriteLine("%PDF-1.3");

    const std::tm ora = Orologio_();
    char data[32];
    std::snprintf(data, sizeof data, "%04d%02d%02d%02d%02d%02d", ora.tm_year + 1900, ora.tm_mon + 1,
                  ora.tm_mday, ora.tm_hour, ora.tm_min, ora.tm_sec);
    const std::string produttore = std::string("Fiscorama ") + Versione::Completa;
    MaxObj_ = 0;
    // Object 1 is the Info dictionary and object 2 the Catalog, which the trailer names as /Info
    // and /Root.
    BeginObj(1);
    // The title is turned from UTF-8 into Windows-1252 before escaping; the other strings are
    // escaped as they are.
    WriteLine({"<<\r/Title (", EscapeText(Cp1252::DaUtf8(Title_)), ")\r/Author (",
               EscapeText("Zentrovi"), ")\r/Creator  (", EscapeText("clsPDFWriter"),
               ")\r/Producer (", EscapeText(produttore), ")\r/CreationDate (D:", data,
               "+01'00')\r>>"});
    EndObj();

    BeginObj(2);
    WriteLine(
        "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r"
        "/Lang (it) \r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true "
        "/HideWindowUI false >>\r>>");
    EndObj();

    // The page tree and the shared resources are written last, under these numbers.
    MaxObj_ = 4;
    // Slots 3 and 4 stay -1 until ClosePDFFile writes those objects.
    XRef_.resize(5, -1);
    return !Fallito();
}

bool clsPDFWriter::ClosePDFFile() {
    if (Stato_ != Stato::Aperto) return false;
    // Marked closed before writing, so a second call returns false even when this one fails.
    Stato_ = Stato::Chiuso;

    BeginObj(4);
    std::string risorse = "<<\r";
    // Each section is written only when something was added to it; the image procedure sets appear
    // only with images.
    if (!FontsList_.empty()) risorse += "/Font <<\r" + FontsList_ + ">>\r";
    risorse += "/ProcSet [/PDF /Text";
    if (!ImagesList_.empty()) risorse += " /ImageB /ImageC /ImageI";
    risorse += " ]\r";
    if (!ImagesList_.empty() || !FormsList_.empty())
        risorse += "/XObject <<\r" + ImagesList_ + "\r" + FormsList_ + ">>\r";
    risorse += ">>";
    WriteLine(risorse);
    EndObj();

    BeginObj(3);
    const float margine = Margin_;
    // The crop box is the page less the margin on each side; Orientation_ 1 adds a 90-degree
    // rotation.
    WriteLine({"<<\r/Type /Pages\r/Count ", Intero(Pages_), "\r/MediaBox [0 0 ",
               FormatNum(PaperWidth_, 3), " ", FormatNum(PaperHeight_, 3), "]\r/CropBox [",
               FormatNum(margine, 3), " ", FormatNum(margine, 3), " ",
               FormatNum(PaperWidth_ - margine, 3), " ", FormatNum(PaperHeight_ - margine, 3),
               "]\r", Orientation_ == 1 ? "/Rotate 90" : "", "\r/Kids [", KidsList_,
               " ]\r/Resources 4 0 R\r>>"});
    EndObj();

    // The xref offset is taken before "xref" is written, since startxref must point at that word.
    const std::uint64_t inizioXref = OutputFile_ ? OutputFile_->Posizione() : 0;
    WriteLine("xref");
    // The count includes object 0, the free head of the list written next.
    WriteLine({"0 ", Intero(MaxObj_ + 1)});
    WriteLine("0000000000 65535 f");
    // Stops as soon as a write fails or an error is recorded.
    for (std::int64_t n = 1; n <= MaxObj_ && Scrivibile(); ++n) {
        const std::int64_t posizione = XRef_[static_cast<std::size_t>(n)];
        // A position outside the ten digits records a failure first, so that entry is not written
        // and the loop ends.
        if (posizione < 0 || posizione > 9'999'999'999)
            RegistraFallimento("Oggetto " + Intero(n) + " senza posizione valida nel file " +
                               OutputFileName_ + ".");
        char voce[10];
        std::memset(voce, '0', sizeof voce);
        char cifre[24];
        const auto r = std::to_chars(cifre, cifre + sizeof cifre, posizione);
        const auto quante = static_cast<std::size_t>(r.ptr - cifre);
        // Right-aligns the digits in ten zeros: position 1234 becomes "0000001234".
        if (quante <= sizeof voce) std::memcpy(voce + sizeof voce - quante, cifre, quante);
        WriteLine({std::string_view(voce, sizeof voce), " 00000 n"});
    }
    WriteLine({"trailer\r<<\r/Size ", Intero(MaxObj_ + 1), "\r/Info 1 0 R\r/Root 2 0 R\r>>"});
    WriteLine({"startxref\r", Intero(static_cast<std::int64_t>(inizioXref))});
    WriteLine("%%EOF\r");

    if (OutputFile_) {
        // Closing is checked like a write, so a failure to flush the file is also recorded.
        OutputFile_->Chiudi();
        ControllaScrittura();
    }
    return !Fallito();
}
