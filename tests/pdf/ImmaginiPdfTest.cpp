// Images: ASCII85 text, image and palette objects, drawing, and bitmap files read into images.
#include <algorithm>
#include <fstream>
#include <optional>
#include <random>

#include "BitmapProva.h"
#include "StrumentiPdf.h"

namespace {

using Byte = std::vector<std::uint8_t>;

// ASCII85 decoding written from the format's definition, independent of the encoder: groups of
// five digits "!" to "u", "z" for four zero bytes, a last group of n digits padded with "u" and
// cut to n - 1 bytes, "~>" at the end. Nothing for text that breaks these rules.
std::optional<Byte> DecodificaAscii85(const std::string& testo) {
    // Text that does not end in "~>" is rejected before any digit is read.
    if (testo.size() < 2 || testo.compare(testo.size() - 2, 2, "~>") != 0) return std::nullopt;
    Byte byte;
    std::vector<unsigned> gruppo;
    // The missing digits are padded with 84 ("u"), a value above 2^32 − 1 is rejected, and n
    // digits give their n − 1 high bytes. For "!<N?~>", the digits 0, 27, 45, 30 padded to five
    // give 16909134, that is 01 02 03 4E in hex, and the three bytes kept are 1, 2, 3.
    const auto chiudi = [&](std::size_t cifre) {
        unsigned long long valore = 0;
        for (std::size_t i = 0; i < 5; ++i) valore = valore * 85 + (i < cifre ? gruppo[i] : 84);
        if (valore > 0xFFFFFFFFULL) return false;
        for (std::size_t i = 0; i + 1 < cifre; ++i)
            byte.push_back(static_cast<std::uint8_t>(valore >> (24 - 8 * i)));
        gruppo.clear();
        return true;
    };
    // The bound i + 2 stops the loop before the final "~>", which was checked above.
    for (std::size_t i = 0; i + 2 < testo.size(); ++i) {
        const char c = testo[i];
        // "z" stands for four zero bytes only between groups. Inside a group it falls to the last
        // branch, since it lies above "u".
        if (c == 'z' && gruppo.empty()) {
            byte.insert(byte.end(), 4, 0);
        } else if (c >= '!' && c <= 'u') {
            gruppo.push_back(static_cast<unsigned>(c - '!'));
            if (gruppo.size() == 5 && !chiudi(5)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // A last group of one digit would stand for zero bytes, which the format does not allow.
    if (gruppo.size() == 1) return std::nullopt;
    if (!gruppo.empty() && !chiudi(gruppo.size())) return std::nullopt;
    return byte;
}

std::string ComeTesto(const Byte& byte) {
    return {byte.begin(), byte.end()};
}

// Bytes with no CR LF pair, so that the records of a file can be cut at CR LF.
Byte Sequenza(std::size_t quanti, int primo = 'A') {
    // The bytes cycle through 26 codes from primo. From 'A' or 'a' they never reach CR (13) or LF
    // (10).
    Byte byte(quanti);
    for (std::size_t i = 0; i < quanti; ++i)
        byte[i] = static_cast<std::uint8_t>(primo + static_cast<int>(i % 26));
    return byte;
}

// The file is opened in binary mode, so the bytes are written without any newline translation.
void ScriviFile(const std::string& percorso, const Byte& byte) {
    std::ofstream file(percorso, std::ios::binary);
    file.write(reinterpret_cast<const char*>(byte.data()),
               static_cast<std::streamsize>(byte.size()));
}

}  // namespace

TEST(Ascii85, ExamplesOfTheFormat) {
    struct Caso {
        Byte byte;
        const char* atteso;
    };
    // Eight zero bytes give "!!!!!z": the first all-zero group is written as five "!" and only the
    // last one as "z". Empty input is only "~>".
    const Caso casi[] = {
        {{1, 2, 3}, "!<N?~>"},
        {Byte(8, 0), "!!!!!z~>"},
        {{0, 0, 0, 0}, "z~>"},
        {{255, 255, 255, 255}, "s8W-!~>"},
        {{}, "~>"},
        {{0}, "!!~>"},
        {{'M', 'a', 'n', ' '}, "9jqo^~>"},
        {{0, 0, 0, 0, 1}, "!!!!!!<~>"},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(clsPDFWriter::ASCII85Encode(caso.byte), caso.atteso) << caso.atteso;
}

TEST(Ascii85, DecodesBackToTheInput) {
    // The fixed seed makes the random bytes the same on every run. Lengths 0 to 41 reach every
    // remainder modulo 4 several times.
    std::mt19937 generatore(85);
    std::vector<Byte> prove;
    for (std::size_t n = 0; n <= 41; ++n) {
        Byte casuali(n);
        for (auto& b : casuali) b = static_cast<std::uint8_t>(generatore());
        prove.push_back(casuali);
        // Zero groups first, in the middle and last, and bytes that make the largest digits.
        Byte zeri(n, 0);
        // Above five bytes, a 7 in the middle leaves zero groups both before and after a group
        // that is not zero.
        if (n > 5) zeri[n / 2] = 7;
        prove.push_back(zeri);
        prove.push_back(Byte(n, 255));
    }
    Byte grande(100000);
    for (auto& b : grande) b = static_cast<std::uint8_t>(generatore());
    prove.push_back(grande);
    for (const Byte& byte : prove) {
        const std::string testo = clsPDFWriter::ASCII85Encode(byte);
        // The encoder must put no line breaks or blanks in its output, so the text can be used as
        // stream data as it is.
        EXPECT_EQ(testo.find_first_of("\r\n "), std::string::npos);
        EXPECT_EQ(DecodificaAscii85(testo), byte) << testo;
    }
}

TEST_F(ProvaPdf, ImageAndPaletteObjects) {
    // 768 bytes are 256 RGB entries. The six pixel bytes are a 3 by 2 image at 8 bits per pixel.
    const Byte palette = Sequenza(768);
    const Byte pixel = Sequenza(6, 'a');
    struct Caso {
        const char* nome;
        bool ascii85;
        std::vector<std::string> atteso;
    };
    const std::string a85Pixel = clsPDFWriter::ASCII85Encode(pixel);
    const std::string a85Palette = clsPDFWriter::ASCII85Encode(palette);
    // The image is object 5, its length object 6 and the palette object 7. Written raw, the length
    // is the 6 pixel bytes. With ASCII85, the image and the palette both get /Filter, and their
    // lengths count the encoded text.
    const Caso casi[] = {
        {"raw",
         false,
         {"5 0 obj", "<<\r/Type /XObject\r/Subtype /Image\r/Name /Img\r/Width 3\r/Height 2",
          "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 7 0 R]\r/Length 6 0 R",
          ">>\rstream", ComeTesto(pixel) + "\rendstream", "endobj", "6 0 obj", "6", "endobj",
          "7 0 obj", "<</Length 768 >>\rstream", ComeTesto(palette) + "\rendstream", "endobj"}},
        {"ascii85",
         true,
         {"5 0 obj",
          "<<\r/Type /XObject\r/Subtype /Image\r/Name /Img\r/Width 3\r/Height 2\r"
          "/Filter /ASCII85Decode",
          "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 7 0 R]\r/Length 6 0 R",
          ">>\rstream", a85Pixel + "\rendstream", "endobj", "6 0 obj",
          std::to_string(a85Pixel.size()), "endobj", "7 0 obj",
          "<</Filter /ASCII85Decode\r/Length " + std::to_string(a85Palette.size()) + " >>\rstream",
          a85Palette + "\rendstream", "endobj"}},
    };
    for (const Caso& caso : casi) {
        const std::string percorso = Documento(std::string("immagine-") + caso.nome + ".pdf");
        clsPDFWriter w;
        PreparaScrittore(w);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        w.EncodeASCII85(caso.ascii85);
        ASSERT_TRUE(w.LoadImgFromArray("Img", pixel, palette, 3, 2, 8, 0));
        ASSERT_TRUE(w.ClosePDFFile());
        const auto record = Record(LeggiFile(percorso));
        const auto inizio = std::find(record.begin(), record.end(), "5 0 obj");
        // This check comes before building the vector, so that reading the 13 records never runs
        // past the end of the records.
        ASSERT_LE(inizio + 13, record.end());
        EXPECT_EQ(std::vector<std::string>(inizio, inizio + 13), caso.atteso) << caso.nome;
        const std::string byte = LeggiFile(percorso);
        // The image is also listed in the page resources, under its name with its object number.
        EXPECT_NE(byte.find("/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r/XObject <<\r"
                            "/Img 5 0 R \r\r>>"),
                  std::string::npos);
    }
}

TEST_F(ProvaPdf, ImageDictionaryForEachDepthAndColourSpace) {
    struct Caso {
        int profondita;
        int spazio;
        Byte pixel;
        Byte palette;
        const char* atteso;
    };
    // 9 pixels wide, 2 high.
    const Caso casi[] = {
        {24, 0, Sequenza(54), {}, "/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 6 0 R"},
        {24, 1, Sequenza(18), {}, "/BitsPerComponent 8\r/ColorSpace /DeviceGray\r/Length 6 0 R"},
        {8, 1, Sequenza(18), Sequenza(256),
         "/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceGray 255 7 0 R]\r/Length 6 0 R"},
        {4, 0, Sequenza(10), Sequenza(48),
         "/BitsPerComponent 4\r/ColorSpace [/Indexed /DeviceRGB 15 7 0 R]\r/Length 6 0 R"},
        {1, 1, Sequenza(4), Sequenza(2),
         "/BitsPerComponent 1\r/ColorSpace [/Indexed /DeviceGray 1 7 0 R]\r/Length 6 0 R"},
    };
    int k = 0;
    for (const Caso& caso : casi) {
        const std::string percorso = Documento("profondita" + std::to_string(++k) + ".pdf");
        clsPDFWriter w;
        PreparaScrittore(w);
        std::string nome = percorso;
        ASSERT_TRUE(w.InitPDFFile(nome));
        // Odd cases are written raw and even ones in ASCII85, so both encodings are covered across
        // the depths.
        w.EncodeASCII85(k % 2 == 0);
        ASSERT_TRUE(w.LoadImgFromArray("Img", caso.pixel, caso.palette, 9, 2,
                                       static_cast<std::uint8_t>(caso.profondita), caso.spazio))
            << caso.atteso;
        ASSERT_TRUE(w.ClosePDFFile());
        const std::string byte = LeggiFile(percorso);
        EXPECT_NE(byte.find(std::string("\r\n") + caso.atteso + "\r\n>>\rstream\r\n"),
                  std::string::npos)
            << caso.atteso;
        // qpdf undoes the filter: the data and the palette are the caller's bytes.
        const EsitoComando dati =
            Esegui("qpdf --show-object=5 --filtered-stream-data '" + percorso + "'");
        EXPECT_EQ(dati.uscita, ComeTesto(caso.pixel)) << caso.atteso;
        if (!caso.palette.empty()) {
            const EsitoComando palette =
                Esegui("qpdf --show-object=7 --filtered-stream-data '" + percorso + "'");
            EXPECT_EQ(palette.uscita, ComeTesto(caso.palette)) << caso.atteso;
        }
    }
}

TEST_F(ProvaPdf, Ascii85ImageDataDecodedByQpdf) {
    const std::string percorso = Documento("ascii85.pdf");
    std::mt19937 generatore(1252);
    // 36 × 23 × 3 = 2484 bytes, a multiple of 4, so the last four zero bytes make a whole final
    // group.
    Byte pixel(36 * 23 * 3);
    for (auto& b : pixel) b = static_cast<std::uint8_t>(generatore());
    // Zero groups inside, written "!!!!!", and a last one, written "z".
    std::fill(pixel.begin() + 100, pixel.begin() + 200, 0);
    std::fill(pixel.end() - 4, pixel.end(), 0);
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    w.EncodeASCII85(true);
    ASSERT_TRUE(w.LoadImgFromArray("Rumore", pixel, {}, 36, 23, 24, 0));
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string byte = LeggiFile(percorso);
    const std::string codificati = DatiStream(byte, 5);
    EXPECT_EQ(codificati, clsPDFWriter::ASCII85Encode(pixel));
    EXPECT_EQ(codificati.substr(codificati.size() - 3), "z~>");
    EXPECT_NE(codificati.find("!!!!!"), std::string::npos);
    EXPECT_EQ(DecodificaAscii85(codificati), pixel);
    EXPECT_EQ(Esegui("qpdf --show-object=5 --filtered-stream-data '" + percorso + "'").uscita,
              ComeTesto(pixel));
}

TEST_F(ProvaPdf, DrawImgRecord) {
    const std::string percorso = Documento("disegno-immagine.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    w.ScaleMode(3);
    std::string nome = percorso;
    ASSERT_TRUE(w.InitPDFFile(nome));
    const Byte pixel = {255, 0, 0};
    ASSERT_TRUE(w.LoadImgFromArray("Img", pixel, {}, 1, 1, 24, 0));
    ASSERT_EQ(w.BeginPage(), 1);
    // In centimetres, the width 5 is 141.732 points, the height 3 is 85.039, x = 2 is 56.693 and y
    // = 20 is 566.929. A positive height is written as a negative scale, which explains the first
    // record below.
    EXPECT_TRUE(w.DrawImg("Img", 2, 20, 5, 3));
    // A negative height turns the picture over instead of writing "--".
    EXPECT_TRUE(w.DrawImg("Img", 2, 20, 5, -3));
    EXPECT_FALSE(w.DrawImg("Con spazio", 2, 20, 5, 3));
    ASSERT_TRUE(w.EndPage());
    ASSERT_TRUE(w.ClosePDFFile());
    const std::vector<std::string> atteso = {
        "q\r141.732  0 0 -85.039 56.693 566.929 cm\r/Img Do\rQ",
        "q\r141.732  0 0 85.039 56.693 566.929 cm\r/Img Do\rQ",
    };
    EXPECT_EQ(ContenutoPagina(LeggiFile(percorso)), atteso);
}

TEST_F(ProvaPdf, ImagesWhoseDataDoesNotMatchTheirSizeAreRefused) {
    const std::string percorso = Documento("immagini-rifiutate.pdf");
    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    // A 2 by 2 image at 24 bits needs 12 bytes of data.
    const Byte rgb = Sequenza(12);  // 2 x 2 at 24 bits
    const Byte palette = Sequenza(768);
    EXPECT_FALSE(w.LoadImgFromArray("Img", rgb, {}, 2, 2, 24, 0));  // no document yet
    ASSERT_TRUE(w.InitPDFFile(nome));
    struct Caso {
        const char* perche;
        const char* nome;
        Byte pixel;
        Byte colori;
        std::int32_t larghezza, altezza;
        int profondita, spazio;
    };
    // Data must match width × height at the given depth, and a palette must have 2^depth entries
    // of 3 bytes for RGB or 1 for gray. At 1 bit, 3 pixels wide, each row takes a whole byte, so
    // two rows need 2 bytes and 1 is refused. Depths 2, 16 and 32 are refused, and so are zero or
    // negative sizes and names that are empty or contain a blank.
    const Caso casi[] = {
        {"short data", "Img", Sequenza(11), {}, 2, 2, 24, 0},
        {"long data", "Img", Sequenza(13), {}, 2, 2, 24, 0},
        {"gray wants one byte a pixel", "Img", rgb, {}, 2, 2, 24, 1},
        {"short palette", "Img", Sequenza(4), Sequenza(767), 2, 2, 8, 0},
        {"colour palette for gray", "Img", Sequenza(4), palette, 2, 2, 8, 1},
        {"rows of whole bytes", "Img", Sequenza(1), Sequenza(6), 3, 2, 1, 0},
        {"depth 2", "Img", Sequenza(2), Sequenza(12), 2, 2, 2, 0},
        {"depth 16", "Img", Sequenza(8), {}, 2, 2, 16, 0},
        {"depth 32", "Img", Sequenza(16), {}, 2, 2, 32, 0},
        {"no width", "Img", {}, {}, 0, 2, 24, 0},
        {"negative height", "Img", rgb, {}, 2, -2, 24, 0},
        {"name with a blank", "Un nome", rgb, {}, 2, 2, 24, 0},
        {"empty name", "", rgb, {}, 2, 2, 24, 0},
    };
    for (const Caso& caso : casi)
        EXPECT_FALSE(w.LoadImgFromArray(caso.nome, caso.pixel, caso.colori, caso.larghezza,
                                        caso.altezza, static_cast<std::uint8_t>(caso.profondita),
                                        caso.spazio))
            << caso.perche;
    ASSERT_TRUE(w.LoadImgFromArray("Img", rgb, {}, 2, 2, 24, 0));
    // One /XObject dictionary holds images and forms: a name serves once.
    EXPECT_FALSE(w.LoadImgFromArray("Img", rgb, {}, 2, 2, 24, 0));
    EXPECT_FALSE(w.StartObject("Img", 0));
    ASSERT_TRUE(w.StartObject("Forma", 0));
    ASSERT_TRUE(w.EndObject());
    EXPECT_FALSE(w.LoadImgFromArray("Forma", rgb, {}, 2, 2, 24, 0));
    ASSERT_EQ(w.BeginPage(), 1);
    // Images cannot be loaded while a page is open.
    EXPECT_FALSE(w.LoadImgFromArray("Altra", rgb, {}, 2, 2, 24, 0));
    ASSERT_TRUE(w.EndPage());
    ASSERT_TRUE(w.ClosePDFFile());
    // Image 5 and its length 6, the form 7 and its length 8, the page from 9.
    const std::string byte = LeggiFile(percorso);
    // The refused loads took no object numbers.
    EXPECT_NE(byte.find("\r\n7 0 obj\r\n<<\r/Type /XObject\r/Subtype /Form"), std::string::npos);
    EXPECT_NE(byte.find("\r\n9 0 obj\r\n<<\r/Type /Page"), std::string::npos);
}

TEST(ReadBmp, RowsPaletteAndGray) {
    struct Caso {
        const char* nome;
        BitmapProva bitmap;
        int spazio;
        Byte pixel;
        Byte colori;           // the first entries of the palette
        std::size_t byteFile;  // size of the file
    };
    // Palette entries are stored blue, green, red.
    const std::vector<std::array<std::uint8_t, 3>> palette = {{0, 0, 255}, {10, 20, 30}};
    // The palette is padded to 2^depth entries with {1, 1, 1}. This is where the 1, 1, 1 in the 4
    // bit case comes from.
    const auto voci = [&](int profondita) {
        auto p = palette;
        p.resize(std::size_t{1} << profondita, {1, 1, 1});
        return p;
    };
    // File sizes are the 54 header bytes plus 4 bytes per palette entry plus rows padded to a
    // multiple of 4. A 3 pixel, 24 bit row has 9 bytes and 3 of padding: 2 × 12 = 24. 256 entries
    // take 1024 bytes. With a negative height, the rows are expected in the reverse of the order
    // listed. When fewer colours are declared, only that many entries are stored (2 × 4 = 8
    // bytes), and the rest of the 256 are black.
    const Caso casi[] = {
        {"24 bits, 3 wide: rows of 9 bytes and 3 of padding, BGR to RGB",
         {3,
          2,
          24,
          40,
          0,
          0,
          {},
          {{10, 20, 30, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 0, 0, 0, 255, 255, 255}}},
         0,
         {30, 20, 10, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0, 255, 255, 255},
         {},
         54 + 24},
        {"24 bits to gray",
         {3,
          2,
          24,
          40,
          0,
          0,
          {},
          {{10, 20, 30, 1, 2, 3, 4, 5, 6}, {7, 8, 9, 0, 0, 0, 255, 255, 255}}},
         1,
         // 30 x 0.33 + 20 x 0.59 + 10 x 0.11 = 22.8; 0.99 + 1.18 + 0.11 = 2.28; 255 x 1.03 > 255.
         {23, 2, 5, 8, 0, 255},
         {},
         54 + 24},
        {"8 bits, 5 wide: rows of 8 bytes, 5 kept",
         {5, 2, 8, 40, 0, 0, voci(8), {{0, 1, 0, 1, 0}, {1, 1, 1, 0, 0}}},
         0,
         {0, 1, 0, 1, 0, 1, 1, 1, 0, 0},
         {255, 0, 0, 30, 20, 10},
         54 + 1024 + 16},
        {"8 bits with a gray palette",
         {5, 1, 8, 40, 0, 0, voci(8), {{0, 1, 0, 1, 0}}},
         1,
         {0, 1, 0, 1, 0},
         // 255 x 0.33 = 84.15; 30 x 0.33 + 20 x 0.59 + 10 x 0.11 = 22.8.
         {84, 23, 1},
         54 + 1024 + 8},
        {"1 bit, 8 wide: 1 byte and 3 of padding",
         {8, 2, 1, 40, 0, 0, voci(1), {{0xA5}, {0x5A}}},
         0,
         {0xA5, 0x5A},
         {255, 0, 0, 30, 20, 10},
         54 + 8 + 8},
        {"1 bit, 33 wide: 5 bytes and 3 of padding",
         {33, 1, 1, 40, 0, 0, voci(1), {{1, 2, 3, 4, 0x80}}},
         0,
         {1, 2, 3, 4, 0x80},
         {255, 0, 0},
         54 + 8 + 8},
        {"4 bits, 3 wide",
         {3, 1, 4, 40, 0, 0, voci(4), {{0x01, 0x10}}},
         0,
         {0x01, 0x10},
         {255, 0, 0, 30, 20, 10, 1, 1, 1},
         54 + 64 + 4},
        {"top row first",
         {1, -3, 24, 40, 0, 0, {}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}},
         0,
         {3, 3, 3, 2, 2, 2, 1, 1, 1},
         {},
         54 + 12},
        {"longer info header: the palette follows it",
         {2, 1, 8, 124, 0, 0, voci(8), {{1, 0}}},
         0,
         {1, 0},
         {255, 0, 0, 30, 20, 10},
         14 + 124 + 1024 + 4},
        {"fewer colours used: the rest black",
         {2, 1, 8, 40, 0, 2, palette, {{1, 0}}},
         0,
         {1, 0},
         {255, 0, 0, 30, 20, 10, 0, 0, 0},
         54 + 8 + 4},
    };
    for (const Caso& caso : casi) {
        const Byte file = caso.bitmap.Byte();
        EXPECT_EQ(file.size(), caso.byteFile) << caso.nome;
        ImmagineBmp immagine;
        ASSERT_TRUE(clsPDFWriter::ReadBMP(file, caso.spazio, immagine)) << caso.nome;
        EXPECT_EQ(immagine.ImgBuf, caso.pixel) << caso.nome;
        EXPECT_EQ(immagine.ImgWidth, caso.bitmap.larghezza) << caso.nome;
        EXPECT_EQ(immagine.ImgHeight, std::abs(caso.bitmap.altezza)) << caso.nome;
        EXPECT_EQ(immagine.ImgBPP, caso.bitmap.profondita) << caso.nome;
        if (caso.bitmap.profondita == 24) {
            EXPECT_TRUE(immagine.ImgColor.empty()) << caso.nome;
        } else {
            const std::size_t voci = std::size_t{1} << caso.bitmap.profondita;
            // The palette has 2^depth entries: 3 bytes each for an RGB result and 1 for gray. Only
            // its first entries are compared, against colori.
            ASSERT_EQ(immagine.ImgColor.size(), voci * (caso.spazio == 0 ? 3 : 1)) << caso.nome;
            EXPECT_TRUE(
                std::equal(caso.colori.begin(), caso.colori.end(), immagine.ImgColor.begin()))
                << caso.nome;
        }
    }
}

TEST(ReadBmp, RefusesWhatItCannotReadWhole) {
    BitmapProva buono{4, 2, 24, 40, 0, 0, {}, {Byte(12, 7), Byte(12, 9)}};
    const Byte valido = buono.Byte();
    struct Caso {
        const char* nome;
        Byte file;
    };
    // Each refused case is the valid file with one field overwritten. The depth field is written
    // as 16 bits, every other field as 32.
    const auto con = [&](std::size_t campo, std::uint32_t valore, bool sedici = false) {
        Byte file = valido;
        if (sedici) {
            Scrivi16(file, campo, static_cast<std::uint16_t>(valore));
        } else {
            Scrivi32(file, campo, valore);
        }
        return file;
    };
    BitmapProva otto{2, 2, 8, 40, 0, 0, {}, {{1, 2}, {3, 4}}};
    Byte paletteTroncata = otto.Byte();
    // An 8 bit image needs 1024 palette bytes after the 54 header bytes. Cutting at 512 leaves
    // half the palette.
    paletteTroncata.resize(54 + 512);
    // The valid file is 4 pixels wide at 24 bits, so each row takes 12 bytes. A width of 5 needs
    // 16 bytes a row, and a height of 3 needs a third row. 0xFFFFFFFC is -4 as a signed value, and
    // 0x80000000 is the lowest 32 bit integer. An offset of 20 points into the 54 header bytes.
    const std::vector<Caso> casi = {
        {"empty", {}},
        {"not BM",
         [&] {
             Byte f = valido;
             f[0] = 'M';
             return f;
         }()},
        {"headers cut", Byte(valido.begin(), valido.begin() + 53)},
        {"last row cut by one byte", Byte(valido.begin(), valido.end() - 1)},
        {"palette cut", paletteTroncata},
        {"run-length compressed", con(CampoBmp::kCompressione, 1)},
        {"bit fields", con(CampoBmp::kCompressione, 3)},
        {"16 bits", con(CampoBmp::kProfondita, 16, true)},
        {"32 bits", con(CampoBmp::kProfondita, 32, true)},
        {"2 bits", con(CampoBmp::kProfondita, 2, true)},
        {"no width", con(CampoBmp::kLarghezza, 0)},
        {"negative width", con(CampoBmp::kLarghezza, 0xFFFFFFFC)},
        {"no height", con(CampoBmp::kAltezza, 0)},
        {"lowest height", con(CampoBmp::kAltezza, 0x80000000)},
        {"too wide for the file", con(CampoBmp::kLarghezza, 5)},
        {"too high for the file", con(CampoBmp::kAltezza, 3)},
        {"huge", con(CampoBmp::kLarghezza, 0x7FFFFFFF)},
        {"core header of 12 bytes", con(CampoBmp::kTestataInfo, 12)},
        {"info header past the end", con(CampoBmp::kTestataInfo, 0xFFFFFFF0)},
        {"data past the end",
         con(CampoBmp::kInizioDati, static_cast<std::uint32_t>(valido.size()))},
        {"data far past the end", con(CampoBmp::kInizioDati, 0xFFFFFFFF)},
        {"data inside the headers", con(CampoBmp::kInizioDati, 20)},
    };
    for (const Caso& caso : casi) {
        ImmagineBmp immagine;
        // The buffer is filled first so the test can check that a failed read leaves it empty.
        immagine.ImgBuf = {1};
        EXPECT_FALSE(clsPDFWriter::ReadBMP(caso.file, 0, immagine)) << caso.nome;
        EXPECT_TRUE(immagine.ImgBuf.empty()) << caso.nome;
    }
    ImmagineBmp immagine;
    // The unchanged file is read successfully, so each refusal above comes from its one change.
    EXPECT_TRUE(clsPDFWriter::ReadBMP(valido, 0, immagine));
}

TEST_F(ProvaPdf, BitmapFilesAreRegisteredOrRefused) {
    const std::string percorso = Documento("bitmap.pdf");
    BitmapProva bitmap{2, 2, 24, 40, 0, 0, {}, {{0, 0, 255, 0, 255, 0}, {255, 0, 0, 0, 0, 0}}};
    const std::string buono = Percorso("buono.bmp");
    ScriviFile(buono, bitmap.Byte());
    const std::string vuoto = Percorso("vuoto.bmp");
    ScriviFile(vuoto, {});
    const std::string testo = Percorso("testo.bmp");
    ScriviFile(testo, Sequenza(200));
    Byte compresso = bitmap.Byte();
    Scrivi32(compresso, CampoBmp::kCompressione, 1);
    const std::string rle = Percorso("rle.bmp");
    ScriviFile(rle, compresso);

    clsPDFWriter w;
    PreparaScrittore(w);
    std::string nome = percorso;
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", buono, 0));  // no document yet
    ASSERT_TRUE(w.InitPDFFile(nome));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", Percorso("manca.bmp"), 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", vuoto, 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", testo, 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", rle, 0));
    EXPECT_FALSE(w.LoadImgFromBMPFile("Foto", cartella_.string(), 0));  // a folder
    EXPECT_TRUE(w.LoadImgFromBMPFile("Foto", buono, 0));
    EXPECT_TRUE(w.LoadImgFromBMPFile("FotoGrigia", buono, 1));
    EXPECT_FALSE(w.Fallito());
    ASSERT_TRUE(w.ClosePDFFile());
    const std::string byte = LeggiFile(percorso);
    // The refused files wrote nothing: the two images are objects 5 and 7.
    EXPECT_EQ(DatiStream(byte, 5), ComeTesto({255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0}));
    // The gray image is object 7, after the first image and its length. 255 × 0.33 = 84.15, 255 ×
    // 0.59 = 150.45 and 255 × 0.11 = 28.05, each truncated to 84, 150 and 28.
    EXPECT_EQ(DatiStream(byte, 7), ComeTesto({84, 150, 28, 0}));
    EXPECT_NE(byte.find("/Name /FotoGrigia\r/Width 2\r/Height 2\r\n/BitsPerComponent 8\r"
                        "/ColorSpace /DeviceGray\r"),
              std::string::npos);
}
