// Raster images: registration from a bitmap file or from pixel data, and drawing.
#include <fstream>
#include <string>

#include "pdf/NomiPdf.h"
#include "pdf/NumeriPdf.h"
#include "pdf/UscitaPdf.h"
#include "pdf/clsPDFWriter.h"

namespace {

// Views the bytes as characters without copying; the view is valid only as long as the bytes it
// points to.
std::string_view ComeTesto(std::span<const std::uint8_t> byte) {
    return {reinterpret_cast<const char*>(byte.data()), byte.size()};
}

// The bytes of a regular file; nothing when it cannot be read whole.
std::optional<std::vector<std::uint8_t>> LeggiTutto(const std::string& nome) {
    // The name's bytes are taken as UTF-8 to build the path.
    const std::filesystem::path percorso(
        std::u8string(reinterpret_cast<const char8_t*>(nome.data()), nome.size()));
    std::error_code errore;
    if (!std::filesystem::is_regular_file(percorso, errore)) return std::nullopt;
    const std::uintmax_t dimensione = std::filesystem::file_size(percorso, errore);
    if (errore) return std::nullopt;
    std::ifstream file(percorso, std::ios::binary);
    if (!file) return std::nullopt;
    try {
        std::vector<std::uint8_t> byte(dimensione);
        file.read(reinterpret_cast<char*>(byte.data()), static_cast<std::streamsize>(dimensione));
        // A short read, such as a file that shrank after its size was taken, fails instead of
        // leaving zeros at the end.
        if (static_cast<std::uintmax_t>(file.gcount()) != dimensione) return std::nullopt;
        return byte;
    } catch (const std::exception&) {
        // No memory for it, or the stream gave up.
        return std::nullopt;
    }
}

}  // namespace

// LoadImgFromArray reads this flag on each call, so it applies only to images registered after it
// is set.
void clsPDFWriter::EncodeASCII85(bool vData) {
    EncodeASCII85_ = vData;
}

bool clsPDFWriter::LoadImgFromBMPFile(std::string_view Name, const std::string& FileName,
                                      int ColorSpace) {
    if (!Scrivibile() || Stato_ != Stato::Aperto) return false;
    const auto file = LeggiTutto(FileName);
    if (!file) return false;
    ImmagineBmp immagine;
    // ReadBMP gives rows bottom first and unpadded, gray or RGB as the same ColorSpace chooses.
    // That is the layout the size checks of LoadImgFromArray expect.
    if (!ReadBMP(*file, ColorSpace, immagine)) return false;
    return LoadImgFromArray(Name, immagine.ImgBuf, immagine.ImgColor, immagine.ImgWidth,
                            immagine.ImgHeight, immagine.ImgBPP, ColorSpace);
}

bool clsPDFWriter::LoadImgFromArray(std::string_view Name, std::span<const std::uint8_t> ImgBuf,
                                    std::span<const std::uint8_t> ImgColor, std::int32_t ImgWidth,
                                    std::int32_t ImgHeight, std::uint8_t ImgBPP, int ColorSpace) {
    if (!Scrivibile() || Stato_ != Stato::Aperto || !NomePdfValido(Name) ||
        !NomeXObjectLibero(Name))
        return false;
    if (ImgWidth <= 0 || ImgHeight <= 0) return false;
    if (ImgBPP != 1 && ImgBPP != 4 && ImgBPP != 8 && ImgBPP != 24) return false;
    // The data must be exactly what the size and depth announce, or the viewer reads past it.
    const bool grigio = ColorSpace != 0;
    const auto colonne = static_cast<std::uint64_t>(ImgWidth);
    const auto righe = static_cast<std::uint64_t>(ImgHeight);
    const bool tavolozza = ImgBPP <= 8;
    // Example: width 10 at depth 4 packs 5 bytes a row, so height 3 needs 15 bytes. At depth 24
    // the same width needs 30 bytes a row for RGB, or 10 for gray at one byte a pixel.
    const std::uint64_t byteRiga =
        tavolozza ? (colonne * ImgBPP + 7) / 8 : colonne * (grigio ? 1 : 3);
    if (ImgBuf.size() != byteRiga * righe) return false;
    // Only palette depths use voci. Depth 8 gives 256 entries, which is 768 palette bytes in RGB
    // or 256 in gray; /Indexed below is given the highest index, voci - 1.
    const std::uint64_t voci = std::uint64_t{1} << (tavolozza ? ImgBPP : 0);
    if (tavolozza && ImgColor.size() != voci * (grigio ? 1 : 3)) return false;

    const std::string spazio = grigio ? "DeviceGray" : "DeviceRGB";
    // Object n is the image and n + 1 its length. For palette depths, n + 2 is the palette stream.
    const std::int64_t n = BeginObj(0);
    WriteLine({"<<\r/Type /XObject\r/Subtype /Image\r/Name /", Name, "\r/Width ",
               std::to_string(ImgWidth), "\r/Height ", std::to_string(ImgHeight),
               EncodeASCII85_ ? "\r/Filter /ASCII85Decode" : ""});
    const std::string lunghezza = std::to_string(n + 1);
    if (tavolozza) {
        WriteLine({"/BitsPerComponent ", std::to_string(ImgBPP), "\r/ColorSpace [/Indexed /",
                   spazio, " ", std::to_string(voci - 1), " ", std::to_string(n + 2),
                   " 0 R]\r/Length ", lunghezza, " 0 R"});
    } else {
        WriteLine({"/BitsPerComponent 8\r/ColorSpace /", spazio, "\r/Length ", lunghezza, " 0 R"});
    }
    WriteLine(">>\rstream");
    std::string codificati;
    if (EncodeASCII85_) codificati = ASCII85Encode(ImgBuf);
    // dati is either the encoded text or the raw bytes. The length written into object n + 1 is
    // the size of dati, so it counts exactly what went into the stream.
    const std::string_view dati = EncodeASCII85_ ? codificati : ComeTesto(ImgBuf);
    WriteLine({dati, "\rendstream"});
    EndObj();
    ImagesList_ += "/" + std::string(Name) + " " + std::to_string(n) + " 0 R \r";
    NomiXObject_.emplace_back(Name);

    BeginObj(n + 1);
    WriteLine(std::to_string(dati.size()));
    EndObj();

    if (tavolozza) {
        // codificati is reused for the palette; dati, which may view it, is not read again after
        // the image length is written.
        if (EncodeASCII85_) codificati = ASCII85Encode(ImgColor);
        const std::string_view colori = EncodeASCII85_ ? codificati : ComeTesto(ImgColor);
        BeginObj(n + 2);
        WriteLine({"<<", EncodeASCII85_ ? "/Filter /ASCII85Decode\r" : "", "/Length ",
                   std::to_string(colori.size()), " >>\rstream"});
        WriteLine({colori, "\rendstream"});
        EndObj();
    }
    return !Fallito();
}

// Example: with ScaleMode 0, DestX 10, DestY 700 and a size of 100 by 50, the matrix is "100  0 0
// -50 10 700 cm". The picture then runs from x 10 to 110 and down from y 700 to 650.
bool clsPDFWriter::DrawImg(std::string_view Name, float DestX, float DestY, float ImgWidth,
                           float ImgHeight) {
    if (!Scrivibile() || !InStream() || !NomePdfValido(Name)) return false;
    // The first row of the data is the picture's bottom row: the matrix turns the picture upright
    // with its top edge at DestY.
    return WriteLine({"q\r", TestoNumero(ToPoints(ImgWidth), 3), "  0 0 ",
                      TestoNumero(-ToPoints(ImgHeight), 3), " ", TestoNumero(ToPoints(DestX), 3),
                      " ", TestoNumero(ToPoints(DestY), 3), " cm\r/", Name, " Do\rQ"});
}
