#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pdf/FontMetrics.h"
#include "pdf/ImmagineBmp.h"

class UscitaPdf;

// Writes one PDF 1.3 document straight into a file, object by object: nothing of a page stays in
// memory, only the offsets of the objects and the reference lists that the end of the file needs.
//
// Positions and sizes are in the user unit chosen by ScaleMode, from the bottom-left corner of the
// page, y upwards. Text is given as UTF-8 and written as Windows-1252; a character that code page
// cannot hold becomes "?", and Length measures that same "?".
//
// Failures are returned, never thrown. A call made in the wrong state (drawing outside a page, a
// font registered inside a page, a second document) is refused: it writes nothing and returns
// false (0 for BeginPage). A failed write is final: from then on nothing more is written, every
// call returns false, and ClosePDFFile reports it; Errore() tells what went wrong. Output is
// buffered, so a write may only be found to have failed by a later call, at the latest by
// ClosePDFFile.
class clsPDFWriter {
  public:
    clsPDFWriter();
    ~clsPDFWriter();
    clsPDFWriter(const clsPDFWriter&) = delete;
    clsPDFWriter& operator=(const clsPDFWriter&) = delete;

    // --- Document settings. Lengths are converted to points with the ScaleMode in force when
    // they are set, so ScaleMode comes first.

    // Inset of the crop box on every side.
    void Margin(float vData);
    // Either sets PaperSize to 255 and keeps the other dimension.
    void PaperWidth(float vData);
    void PaperHeight(float vData);
    // Pages begun so far.
    int Pages() const { return Pages_; }
    // 0 points, 1 inches, 2 millimetres, 3 centimetres; any other value makes every length 0.
    void ScaleMode(int New_ScaleMode);
    // 0 A4 (595.2 x 842), 1 A3, 2 Letter, 3 8.5 x 12 inches; other codes keep the size.
    void PaperSize(int New_PaperSize);
    // 1 shows every page turned by 90 degrees; the coordinates stay those of the upright page.
    void Orientation(int NewOrientation);
    // /Title of the document information; read by InitPDFFile.
    void Title(std::string_view New_Title);

    int ScaleMode() const { return ScaleMode_; }
    int PaperSize() const { return PaperSize_; }
    float PaperWidth() const { return PaperWidth_; }    // points
    float PaperHeight() const { return PaperHeight_; }  // points
    float Margin() const { return Margin_; }            // points

    // --- Document and pages.

    // Creates (or empties) the file and writes the header, the document information and the
    // catalog. An empty name becomes "~<hex>.pdf" in the program folder, returned in strFileName.
    bool InitPDFFile(std::string& strFileName);
    // Writes the shared resources, the page tree, the cross-reference table and the trailer, and
    // closes the file. True only when every byte of the document reached the file.
    bool ClosePDFFile();
    // Begins a page and opens its content stream; returns its number (1 for the first), 0 when
    // refused or failed.
    int BeginPage();
    bool EndPage();

    // --- Text and fonts.

    // Draws one line of text with its baseline at y, starting (Align 0), ending (1) or centred
    // (2) at x, turned by Rotate degrees counter-clockwise about that point.
    bool DrawText(float x, float y, std::string_view strTemp, std::string_view FontName,
                  float Fontsize, int Align = 0, float Rotate = 0);
    // The two registrations refuse a name that is not a valid PDF name or that a font already
    // has (letter case ignored, as Length ignores it).
    // Registers Name as a font the viewer supplies; it has no widths, so Length measures 0.
    bool LoadFontStandard(std::string_view Name, std::string_view BaseFont, int Options);
    // Registers Name as a TrueType font described by the built-in metrics that BaseFont selects
    // ("Times New Roman", "Courier New", "Symbol", anything else Arial), style Options 0 to 3.
    bool LoadFont(std::string_view Name, std::string_view BaseFont, int Options);
    // Width of Phrase in user units, with the current spacing and scaling; 0 for a font without
    // widths. Font names are compared ignoring letter case.
    float Length(std::string_view Phrase, std::string_view FontName, float Fontsize) const;
    // Text state of the open page or form: word and character spacing in points, horizontal
    // scaling in percent, rendering mode 0 to 2 (other modes write nothing).
    bool SetWordSpacing(float W);
    bool SetCharSpacing(float W);
    bool SetTextHorizontalScaling(float W);
    bool SetTextRenderingMode(float W);

    // --- Lines and shapes, drawn into the open page or form. Colours: -255 to 0 a gray level (0
    // black, -255 white), above 0 blue * 65536 + green * 256 + red (bits above 24 ignored); a
    // value below -255 whose parts come out negative is refused.
    bool SetColorStroke(std::int32_t rgb);
    bool SetColorFill(std::int32_t rgb);
    // Dashes of dash_on drawn and dash_off left out, in user units; both 0 for solid lines.
    // Negative lengths are refused.
    bool SetDash(float dash_on, float dash_off);
    bool SetLineWidth(float W);
    // 0 butt, 1 round, 2 projecting square; other values write nothing and return false.
    bool SetLineCap(int W);
    // 0 miter, 1 round, 2 bevel; other values write nothing and return false.
    bool SetLineJoin(int W);
    // 1 or more, not converted; smaller values write nothing and return false.
    bool SetMiterLimit(float W);

    // Painting Options, in the three low bits: 1 stroke, 2 close, 4 fill; 0 leaves the path open
    // for further segments.
    bool MoveTo(float x, float y);
    bool LineTo(float x, float y, int Options);
    // Cubic Bezier segment from the current point through (x1, y1) and (X2, Y2) to (X3, Y3).
    bool Curve(float x1, float y1, float X2, float Y2, float X3, float Y3, int Options);
    // Lower-left corner (x, y), width and height; corners rounded with radius Ray when above 0.
    // Ends any open path first.
    bool Rectangle(float x, float y, float xdim, float ydim, int Options, float Ray = 0);
    bool DrawCircle(float x, float y, float Ray, int Options);
    // Elliptic arc about (x, y) as a polyline, one point every Quality degrees from StartAngle
    // while EndAngle is not passed; radii Ray and Ray * Ratio, turned by Rotate degrees. A pie
    // slice (always so when filled) runs from and back to the centre. A step of 0, or one that
    // cannot reach EndAngle from StartAngle, draws nothing and returns false.
    bool Arc(float x, float y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
             float Rotate, int Quality, int Options);

    // --- Form objects: named content written once and drawn on any number of pages.

    // Begins the form Name and opens its stream; what is drawn next goes into it, in page
    // coordinates. Options select the pages that draw it by themselves when they begin: bit 2
    // even pages, bit 4 odd pages, bit 8 not page 1, 7 every page. Refused inside a page or form,
    // and for a name an image or form already has.
    bool StartObject(std::string_view Name, int Options);
    bool EndObject();
    // Draws the form Name, defined before or after this call (before ClosePDFFile). A form that
    // would end up drawing itself is refused.
    bool DrawObject(std::string_view Name);

    // --- Images.

    // Image data and palettes registered from now on are written as ASCII85 text.
    void EncodeASCII85(bool vData);
    // Registers the uncompressed Windows bitmap FileName (1, 4, 8 or 24 bits per pixel) under
    // Name, converted to gray when ColorSpace is not 0. False, with nothing written, for a file
    // that cannot be read or is not such a bitmap.
    bool LoadImgFromBMPFile(std::string_view Name, const std::string& FileName, int ColorSpace);
    // Registers an image from its pixel rows and palette as ImmagineBmp describes them; ColorSpace
    // 0 colour, any other gray. Refused when the sizes do not match width, height and depth.
    bool LoadImgFromArray(std::string_view Name, std::span<const std::uint8_t> ImgBuf,
                          std::span<const std::uint8_t> ImgColor, std::int32_t ImgWidth,
                          std::int32_t ImgHeight, std::uint8_t ImgBPP, int ColorSpace);
    // Draws the image Name with its top-left corner at (DestX, DestY), ImgWidth wide and
    // ImgHeight high, extending right and down.
    bool DrawImg(std::string_view Name, float DestX, float DestY, float ImgWidth, float ImgHeight);

    // ASCII85 text of the bytes, ending with "~>".
    static std::string ASCII85Encode(std::span<const std::uint8_t> byte);
    // Reads the bytes of a bitmap file into `immagine`. Every header field is checked against the
    // size of the file: a compressed, unsupported or truncated file gives false and nothing is
    // read past its end. Accepts info headers of 40 bytes or more, palettes shorter than
    // 2^depth (the rest black) and rows stored top row first.
    static bool ReadBMP(std::span<const std::uint8_t> file, int ColorSpace, ImmagineBmp& immagine);

    // --- Font metric tables: the record of one family in style 0 to 3; nothing for other styles.
    static std::optional<FontMetrics> MetricsArial(int style);
    static std::optional<FontMetrics> MetricsTimesNewRoman(int style);
    static std::optional<FontMetrics> MetricsCourierNew(int style);
    static std::optional<FontMetrics> MetricsSymbol(int style);
    // The member that a font name selects: blanks removed, capitals compared.
    static std::optional<FontMetrics> MetricsPerNome(std::string_view BaseFont, int style);

    // --- Number and string text of the file.

    // Rounds to `decimals` places (an exact tie to the even digit) and writes the shortest form
    // with "." whatever the locale. A float keeps at most 7 significant digits.
    static std::string FormatNum(float value, int decimals);
    static std::string FormatNum(double value, int decimals);
    // Escapes "\", "(" and ")" for a literal string.
    static std::string EscapeText(std::string_view text);
    // User units to points and back, by the ScaleMode in force.
    float ToPoints(float value) const;
    float FromPoints(float value) const;

    // --- Failures.

    // True once a write has failed; the document cannot be completed.
    bool Fallito() const { return !Errore_.empty(); }
    // What failed, in Italian; empty when nothing did.
    const std::string& Errore() const { return Errore_; }
    // The system's error number of the failed create or write; 0 when the failure had none.
    int CodiceErrore() const { return CodiceErrore_; }

    // --- What the document takes from its surroundings; tests replace them.

    // Folder of the names made up for an empty file name; the current folder when not set.
    void CartellaProgramma(std::filesystem::path cartella);
    // Local date and time of /CreationDate and of made-up names.
    void Orologio(std::function<std::tm()> orologio);
    // The random decimal digit of made-up names.
    void CifraCasuale(std::function<int()> cifra);

  private:
    enum class Stato { Nuovo, Aperto, InPagina, InForma, Chiuso };

    // Objects and records shared by every part of the writer.
    bool Scrivibile() const;
    bool InStream() const { return Stato_ == Stato::InPagina || Stato_ == Stato::InForma; }
    // Begins object n (the next free number for 0): records its offset and writes "n 0 obj".
    std::int64_t BeginObj(std::int64_t n);
    bool EndObj();
    // One record followed by CR LF.
    bool WriteLine(std::string_view text);
    // Several pieces as one record followed by CR LF.
    bool WriteLine(std::initializer_list<std::string_view> pezzi);
    // After the stream dictionary: the data starts here, its length goes to object `lunghezza`.
    void IniziaStream(std::int64_t lunghezza);
    // Ends the open stream and writes its length object under the number reserved for it.
    bool ChiudiStream();
    bool RegistraFallimento(std::string messaggio, int codice = 0);
    // False, with the failure recorded, once a write to the file has failed.
    bool ControllaScrittura();
    std::string NomePredefinito() const;

    // Form objects that select a new page are drawn here, under the page's own content.
    void DrawPageObjects();
    // Ends the path as the three low bits of Options say.
    bool PaintPath(int Options);
    // Coordinates in user units, converted and written as one record ending with `operatore`.
    bool ScriviPunti(std::initializer_list<float> coordinate, std::string_view operatore);
    // A name that no image or form has taken yet.
    bool NomeXObjectLibero(std::string_view Name) const;
    // Whether drawing `nome` can lead, through the forms it draws, to the form `forma`.
    bool PortaA(std::string_view nome, std::string_view forma) const;

    // The Windows-1252 bytes of UTF-8 text: the text itself when it is plain ASCII, else its
    // conversion, kept in `spazio`.
    static std::string_view InCp1252(std::string_view utf8, std::string& spazio);
    // Writes bytes escaped for a literal string.
    void ScriviStringa(std::string_view byte);
    // Width of Windows-1252 text in points.
    float LunghezzaPunti(std::string_view testo, const FontMetrics* font, float Fontsize) const;
    const FontMetrics* FontMisurato(std::string_view FontName) const;
    // A name that no font has taken yet, letter case ignored.
    bool NomeFontLibero(std::string_view Name) const;

    std::unique_ptr<UscitaPdf> OutputFile_;
    std::string OutputFileName_;
    Stato Stato_ = Stato::Nuovo;
    std::string Errore_;
    int CodiceErrore_ = 0;

    std::string Title_ = "(senza titolo)";
    int ScaleMode_ = 0;
    int PaperSize_ = 0;
    float PaperWidth_ = 595.2F;
    float PaperHeight_ = 842;
    int Orientation_ = 0;
    float Margin_ = 0;
    int Pages_ = 0;

    // Highest object number used, and the file offset of each object (index = number; -1 while
    // the object is not written).
    std::int64_t MaxObj_ = 0;
    std::vector<std::int64_t> XRef_;
    // Where the data of the open page or form stream starts, and the object its length goes to.
    std::uint64_t StreamStart_ = 0;
    std::int64_t StreamLength_ = 0;
    std::string KidsList_;

    // Entries of the /Font and /XObject dictionaries of the shared resources.
    std::string FontsList_;
    std::string ImagesList_;
    std::string FormsList_;
    // Form objects in registration order: the pages they select, and the forms they draw.
    struct FormObject {
        std::string Name;
        int Options = 0;
        std::vector<std::string> Disegnate;
    };
    std::vector<FormObject> FormObjects_;
    // Names in the /XObject dictionary, images and forms alike.
    std::vector<std::string> NomiXObject_;
    bool EncodeASCII85_ = false;
    // Names of every registered font, and the fonts with widths by their name.
    std::vector<std::string> NomiFont_;
    std::vector<std::pair<std::string, FontMetrics>> LoadedFonts_;

    // Room for the converted text of DrawText, kept to spare an allocation per line.
    std::string TestoCp1252_;

    // Copies of the text state, for Length.
    float CharSpacing_ = 0;
    float WordSpacing_ = 0;
    float TextScaling_ = 100;

    std::filesystem::path CartellaProgramma_;
    std::function<std::tm()> Orologio_;
    std::function<int()> CifraCasuale_;
};
