// The three PDF forms shipped in the resources: the bytes the FDF writer's name scan and the
// filler rely on, the fields of each F24 form in order with a box on every copy, and a layout
// whose boxes stay on the page, apart, and wide enough for their values.
#include "f24/ScritturaFdf.h"
#include "pdf/LarghezzeFont.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A form of the resources: the base name of its file under :/moduli/ and the number of pages it
// must have. The tests also use the page count to tell the forms apart, since 3 means the normal
// F24.
struct Modello {
    const char* file;
    int pagine;
};

// Lets googletest print a parameter by its file name instead of its raw bytes.
void PrintTo(const Modello& m, std::ostream* os) {
    *os << m.file;
}

const Modello kNormale{"f24imu", 3};
const Modello kSemplificato{"f24imusemplificato", 1};
const Modello kDichiarazione{"dichiarazioneIMU", 4};

// Reads the whole form from the Qt resources. The result is an empty array when the resource
// cannot be opened, which SuFile turns into an empty path.
QByteArray Risorsa(const Modello& m) {
    QFile f(QStringLiteral(":/moduli/") + QLatin1String(m.file) + QStringLiteral(".pdf"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// stato stays -1 when the program does not finish in time or does not exit normally, so any check
// against 0 fails in those cases.
struct Esito {
    int stato = -1;
    QByteArray uscita;
    QByteArray errori;
};

// Waits up to 60 seconds. waitForFinished also returns false when the program cannot start, so a
// missing tool yields stato -1 and empty outputs.
Esito Esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    Esito e;
    if (!p.waitForFinished(60000)) return e;
    // A crash gives -1 instead of whatever exitCode holds.
    e.stato = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.uscita = p.readAllStandardOutput();
    e.errori = p.readAllStandardError();
    return e;
}

// The payer fields, then the rows, then the totals, as the F24 window writes them.
QStringList Contribuente(bool domicilio) {
    // 3 header names and cf1 to cf16, then 6 payer names: 25 so far. Without domicilio that is 58
    // in all; with it, 4 more make 62.
    QStringList n = {"delega", "agenzia", "prov"};
    for (int i = 1; i <= 16; ++i) n << QStringLiteral("cf%1").arg(i);
    n << "cognome"
      << "nome"
      << "sesso"
      << "comune"
      << "prona1"
      << "prona2";
    // Only NomiNormale asks for these four names; the simplified form is built with false.
    if (domicilio)
        n << "comunedom"
          << "prodom1"
          << "prodom2"
          << "indirizzo";
    n << "g1"
      << "g2"
      << "m1"
      << "m2";
    for (int i = 1; i <= 4; ++i) n << QStringLiteral("a%1").arg(i);
    for (int i = 1; i <= 25; ++i) n << QStringLiteral("iban%1").arg(i);
    return n;
}

// The 13 names of row k: coca followed by k and then 1 to 4, then nine names each ending in k
// (e.g. rav1 to imu1 for k = 1).
QStringList Riga(int k) {
    QStringList n;
    for (int j = 1; j <= 4; ++j) n << QStringLiteral("coca%1%2").arg(k).arg(j);
    for (const char* p :
         {"rav", "variato", "acc", "sal", "immobili", "cotri", "rata", "anno", "imu"})
        n << QLatin1String(p) + QString::number(k);
    return n;
}

// 62 payer names, 15 per row for four rows (the row plus its two decimu names) and 11 totals make
// 133, the count TheScanListsEveryFieldInOrder asserts.
QStringList NomiNormale() {
    QStringList n = Contribuente(true);
    for (int k = 1; k <= 4; ++k)
        n << Riga(k) << QStringLiteral("decimu%1").arg(k) + u'1'
          << QStringLiteral("decimu%1").arg(k) + u'2';
    n << "totimu"
      << "plusimu"
      << "saldoimu"
      << "detrazione"
      << "saldo"
      << "decdet1"
      << "decdet2"
      << "decsaldo1"
      << "decsaldo2"
      << "dectotimu1"
      << "dectotimu2";
    return n;
}

// With `completi` the children carry their parent's name ("decdet1.0"), as a viewer names them;
// otherwise their own, as the scan lists them.
QStringList NomiSemplificato(bool completi = false) {
    // 58 payer names, 16 per row for ten rows, 3 totals, 6 decimu names and 34 children make 261,
    // the count the scan test asserts.
    QStringList n = Contribuente(false);
    for (int k = 1; k <= 10; ++k)
        n << QStringLiteral("el%1").arg(k) + u'1' << QStringLiteral("el%1").arg(k) + u'2' << Riga(k)
          << QStringLiteral("detrazione%1").arg(k);
    n << "totimu"
      << "dectotimu1"
      << "dectotimu2";
    for (int k = 1; k <= 3; ++k)
        n << QStringLiteral("decimu%1").arg(k) + u'1' << QStringLiteral("decimu%1").arg(k) + u'2';
    // Children are numbered from 0: ten each under decdet1 and decdet2, seven each under decimu41
    // and decimu42. Without completi only the bare numbers remain, so "0" appears four times.
    for (const auto& [genitore, figli] : {std::pair{"decdet1", 10}, std::pair{"decdet2", 10},
                                          std::pair{"decimu41", 7}, std::pair{"decimu42", 7}})
        for (int i = 0; i < figli; ++i)
            n << (completi ? QLatin1String(genitore) + QLatin1Char('.') : QString()) +
                     QString::number(i);
    return n;
}

// The form's bytes written to a file of the folder, for the readers that take a path.
QString SuFile(const QTemporaryDir& cartella, const Modello& m) {
    const QString percorso = cartella.filePath(QLatin1String(m.file) + QStringLiteral(".pdf"));
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) return {};
    const QByteArray dati = Risorsa(m);
    // Any failure gives an empty path: the file cannot be opened, the write is short, or the
    // resource is empty. Callers can therefore test isEmpty alone.
    return f.write(dati) == dati.size() && !dati.isEmpty() ? percorso : QString();
}

// Gives each parameter its bytes and a copy on disk in a fresh temporary folder, which is removed
// together with the fixture.
class FileModello : public ::testing::TestWithParam<Modello> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        dati = Risorsa(GetParam());
        percorso = SuFile(cartella, GetParam());
        // A fatal failure in SetUp makes googletest skip the test body, so the tests never run on
        // an empty path.
        ASSERT_FALSE(percorso.isEmpty()) << GetParam().file;
    }

    QTemporaryDir cartella;
    QByteArray dati;
    QString percorso;
};

using BytesModello = FileModello;

// The aliases BytesModello, NomiModello and CaselleModello give separate suite names to the same
// fixture, each instantiated with its own list of forms.
TEST_P(BytesModello, OneUncompressedRevisionWithCrLfAndAClassicXref) {
    EXPECT_TRUE(dati.startsWith("%PDF-1.4\r\n%"));
    // The 6 bytes after "%PDF-1.4\r\n%" (11 bytes) must be four bytes of 128 or more and then
    // CRLF: the binary comment line that marks the file as binary.
    const QByteArray commento = dati.mid(11, 6);
    ASSERT_EQ(commento.size(), 6);
    for (int i = 0; i < 4; ++i) EXPECT_GE(static_cast<unsigned char>(commento[i]), 128u);
    EXPECT_EQ(commento.mid(4), "\r\n");
    // No lone CR and no lone LF.
    EXPECT_EQ(dati.count('\r'), dati.count("\r\n"));
    EXPECT_EQ(dati.count('\n'), dati.count("\r\n"));
    // Exactly one %%EOF, and it ends the file: a single revision with nothing appended.
    EXPECT_EQ(dati.count("%%EOF"), 1);
    EXPECT_TRUE(dati.endsWith("%%EOF\r\n"));
    // None of these keys may appear, which excludes compressed streams, object streams,
    // cross-reference streams, earlier revisions and encryption.
    for (const char* vietato : {"/Filter", "/ObjStm", "/XRefStm", "/Prev", "/Encrypt"})
        EXPECT_FALSE(dati.contains(vietato)) << vietato;

    // startxref names the table; each 20-byte entry points at its object's header.
    const qsizetype s = dati.lastIndexOf("startxref\r\n");
    ASSERT_GT(s, 0);
    // The digits between "startxref\r\n" (11 bytes) and the next CR give the byte offset of the
    // xref table.
    const qsizetype xref = dati.mid(s + 11, dati.indexOf('\r', s + 11) - s - 11).toLongLong();
    ASSERT_TRUE(dati.mid(xref).startsWith("xref\r\n0 "));
    // The subsection header "0 N" starts 6 bytes into the table and N starts at byte 8. inizio
    // points just past that header's CRLF, so N spans inizio - xref - 10 bytes.
    const qsizetype inizio = dati.indexOf("\r\n", xref + 6) + 2;
    const int conteggio = dati.mid(xref + 8, inizio - xref - 10).toInt();
    ASSERT_GT(conteggio, 1);
    // Entry 0 is the free-list head. Every other entry must be in use with generation 0, and its
    // offset must land on "n 0 obj".
    EXPECT_EQ(dati.mid(inizio, 20), "0000000000 65535 f\r\n");
    for (int n = 1; n < conteggio; ++n) {
        const QByteArray voce = dati.mid(inizio + 20 * n, 20);
        ASSERT_TRUE(voce.endsWith(" 00000 n\r\n")) << n;
        const qsizetype posizione = voce.left(10).toLongLong();
        ASSERT_TRUE(dati.mid(posizione).startsWith(QByteArray::number(n) + " 0 obj")) << n;
    }
    // The trailer follows the last entry directly, so the table has a single subsection. Size must
    // equal the entry count, and Root and Info are fixed at objects 1 and 2.
    const QByteArray trailer = dati.mid(inizio + 20 * conteggio);
    EXPECT_TRUE(trailer.startsWith("trailer\r\n<</Size " + QByteArray::number(conteggio) +
                                   "/Root 1 0 R/Info 2 0 R/ID[<"))
        << trailer.left(80).toStdString();

    // Looks only at the first 200 bytes of object 2, the Info dictionary that the trailer names.
    const QByteArray info = dati.mid(dati.indexOf("\r\n2 0 obj") + 2, 200);
    EXPECT_TRUE(info.contains("/Producer(Fiscorama)"));
    EXPECT_TRUE(info.contains(QByteArray("/FiscoramaModello(") + GetParam().file + ")"));
    // The catalog points at object 4 as the form dictionary, and that object opens with its Fields
    // array.
    EXPECT_TRUE(dati.contains("/AcroForm 4 0 R"));
    EXPECT_TRUE(dati.contains("\r\n4 0 obj<</Fields["));
}

TEST_P(BytesModello, QpdfFindsNothingToSay) {
    // Needs qpdf on the path. A missing qpdf fails this test through stato -1.
    const Esito e = Esegui(QStringLiteral("qpdf"), {QStringLiteral("--check"), percorso});
    EXPECT_EQ(e.stato, 0) << e.uscita.toStdString() << e.errori.toStdString();
    EXPECT_TRUE(e.errori.isEmpty()) << e.errori.toStdString();
    EXPECT_FALSE(e.uscita.contains("WARNING")) << e.uscita.toStdString();
}

// The generator in the repository makes exactly the files the program carries.
TEST_P(BytesModello, GeneratorMakesTheSameBytes) {
    // These are static, so the script runs once for all three parameters and its folder lasts
    // until the program exits. A failed run fails every parameter.
    static QTemporaryDir rifatti;
    static const Esito esito = Esegui(
        QStringLiteral("python3"),
        {QStringLiteral(CARTELLA_SORGENTI "/scripts/risorse/crea_moduli.py"), rifatti.path()});
    ASSERT_EQ(esito.stato, 0) << esito.errori.toStdString();
    QFile f(rifatti.filePath(QLatin1String(GetParam().file) + QStringLiteral(".pdf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == dati) << "run scripts/risorse/crea_moduli.py";
}

// Names each instance after its file, matching what PrintTo shows in messages.
INSTANTIATE_TEST_SUITE_P(Moduli, BytesModello,
                         ::testing::Values(kNormale, kSemplificato, kDichiarazione),
                         [](const auto& info) { return std::string(info.param.file); });

// The names the FDF writer reads from each F24 form: the whole list, in the order above.
using NomiModello = FileModello;

TEST_P(NomiModello, TheScanListsEveryFieldInOrder) {
    // Only the two F24 forms are instantiated, and the page count picks the expected list.
    const QStringList attesi =
        GetParam().pagine == kNormale.pagine ? NomiNormale() : NomiSemplificato();
    // Guards the expected lists themselves, whose totals are worked out in NomiNormale and
    // NomiSemplificato.
    ASSERT_EQ(attesi.size(), GetParam().pagine == kNormale.pagine ? 133 : 261);
    ScritturaFdf w;
    ASSERT_TRUE(w.LeggiNomiCampi(percorso.toStdString()));
    // The expected string is every name followed by ';', in the order the form lists its fields.
    EXPECT_EQ(w.NomiCampi(), (attesi.join(u';') + u';').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Moduli, NomiModello, ::testing::Values(kNormale, kSemplificato),
                         [](const auto& info) { return std::string(info.param.file); });

// One box of a field, as qpdf reports the form.
struct Casella {
    QString nome;  // full name
    int pagina = 0;
    QRectF rettangolo;  // PDF units, y upwards
    // Font size taken from the parent field's /DA. It is 0 when /DA does not match the Helv
    // pattern in Leggi.
    double corpo = 0;
    // 0 when the field has no /MaxLen.
    int maxLen = 0;
    // The field's value with qpdf's "u:" prefix removed.
    QString valore;
};

// Names sorted and joined, for a readable comparison.
std::string Elenco(QStringList nomi) {
    nomi.sort();
    return nomi.join(u' ').toStdString();
}

// qpdf's JSON version 2 writes text strings with a "u:" prefix. This strips it and returns any
// other value unchanged.
QString Testo(const QJsonValue& v) {
    const QString s = v.toString();
    return s.startsWith(QStringLiteral("u:")) ? s.mid(2) : s;
}

struct Struttura {
    QList<Casella> caselle;
    // Page number from 1 -> the widgets its /Annots lists, and those whose /P names it.
    QMap<int, QSet<QString>> annots;
    QMap<int, QSet<QString>> widgetPagina;
    QHash<QString, QJsonObject> campi;  // full name -> field dictionary
};

// A failed qpdf run returns an empty Struttura, which the tests detect through an empty caselle or
// mismatching name lists.
Struttura Leggi(const QString& percorso) {
    Struttura s;
    const Esito e =
        Esegui(QStringLiteral("qpdf"),
               {QStringLiteral("--json=2"), QStringLiteral("--json-key=acroform"),
                QStringLiteral("--json-key=pages"), QStringLiteral("--json-key=qpdf"), percorso});
    if (e.stato != 0) return s;
    const QJsonObject radice = QJsonDocument::fromJson(e.uscita).object();
    // The second element of the qpdf array holds the objects, keyed "obj:" plus a reference such
    // as "3 0 R".
    const QJsonObject oggetti = radice[QStringLiteral("qpdf")].toArray()[1].toObject();
    // Returns the value dictionary of a referenced object. An unknown or empty reference gives an
    // empty object.
    const auto oggetto = [&](const QString& rif) {
        return oggetti[QStringLiteral("obj:") + rif].toObject()[QStringLiteral("value")].toObject();
    };
    // Maps a page object's reference to its number from 1, so each widget's /P can be turned into
    // a page.
    QHash<QString, int> numeroPagina;
    for (const QJsonValue& p : radice[QStringLiteral("pages")].toArray()) {
        const QString rif = p[QStringLiteral("object")].toString();
        const int n = p[QStringLiteral("pageposfrom1")].toInt();
        numeroPagina[rif] = n;
        for (const QJsonValue& a : oggetto(rif)[QStringLiteral("/Annots")].toArray())
            s.annots[n].insert(a.toString());
    }
    // Only a /DA that is exactly "/Helv <size> Tf 0 g" matches. Anything else leaves corpo at 0,
    // and the size checks then fail.
    static const QRegularExpression corpo(QStringLiteral("^/Helv ([0-9.]+) Tf 0 g$"));
    for (const QJsonValue& v :
         radice[QStringLiteral("acroform")][QStringLiteral("fields")].toArray()) {
        const QJsonObject c = v.toObject();
        // Each field entry names one widget. /DA and /MaxLen are read from the widget's /Parent,
        // so a widget without a parent gets no size and no MaxLen.
        const QString widget = c[QStringLiteral("annotation")][QStringLiteral("object")].toString();
        const QJsonObject w = oggetto(widget);
        const QJsonObject campo = oggetto(w[QStringLiteral("/Parent")].toString());
        Casella x;
        x.nome = c[QStringLiteral("fullname")].toString();
        // A widget whose /P names no known page gets page 0.
        x.pagina = numeroPagina.value(w[QStringLiteral("/P")].toString());
        const QJsonArray r = w[QStringLiteral("/Rect")].toArray();
        // /Rect is [llx lly urx ury] with y upwards, so in this QRectF top() is the box's lower
        // edge on the page and bottom() its upper edge.
        x.rettangolo = QRectF(QPointF(r[0].toDouble(), r[1].toDouble()),
                              QPointF(r[2].toDouble(), r[3].toDouble()));
        x.corpo = corpo.match(Testo(campo[QStringLiteral("/DA")])).captured(1).toDouble();
        x.maxLen = campo[QStringLiteral("/MaxLen")].toInt();
        x.valore = Testo(c[QStringLiteral("value")]);
        s.widgetPagina[x.pagina].insert(widget);
        // Under a repeated name, the dictionary of the parent read last is the one kept.
        s.campi[x.nome] = campo;
        s.caselle << x;
    }
    return s;
}

using CaselleModello = FileModello;

// Every widget sits on the page that lists it, inside the printable area, apart from the others.
TEST_P(CaselleModello, BoxesStayOnThePageAndApart) {
    const Struttura s = Leggi(percorso);
    ASSERT_FALSE(s.caselle.isEmpty());
    // The two maps agree only if every widget a page's /Annots lists points back to that page
    // through /P, and no widget names a page that does not list it.
    EXPECT_EQ(s.annots, s.widgetPagina);
    // annots gains an entry only for a page whose /Annots is not empty, so this also requires a
    // widget on every page.
    EXPECT_EQ(s.annots.size(), GetParam().pagine);
    // The A4 page is 595 by 842 points. The printable area leaves a margin of 12 points on each
    // side.
    const QRectF stampabile(12, 12, 595 - 24, 842 - 24);
    for (const Casella& c : s.caselle) {
        EXPECT_TRUE(stampabile.contains(c.rettangolo)) << c.nome.toStdString();
        EXPECT_GT(c.corpo, 5.5) << c.nome.toStdString();
        // The box must be at least 2 points taller than the font size: for example 8 points for a
        // 6-point field.
        EXPECT_GE(c.rettangolo.height(), c.corpo + 2) << c.nome.toStdString();
    }
    // Compares every pair of boxes on the same page. An intersection thinner than 0.01 in either
    // direction counts as shared edges, not overlap.
    for (qsizetype i = 0; i < s.caselle.size(); ++i)
        for (qsizetype j = i + 1; j < s.caselle.size(); ++j) {
            const Casella& a = s.caselle[i];
            const Casella& b = s.caselle[j];
            if (a.pagina != b.pagina) continue;
            const QRectF comune = a.rettangolo.intersected(b.rettangolo);
            ASSERT_TRUE(comune.width() < 0.01 || comune.height() < 0.01)
                << a.nome.toStdString() << " and " << b.nome.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Moduli, CaselleModello,
                         ::testing::Values(kNormale, kSemplificato, kDichiarazione),
                         [](const auto& info) { return std::string(info.param.file); });

// The normal form: three identical copies, one a page; a box per field on each, two for the
// cents of the balance (beside the IMU balance and the final balance).
TEST(ModuloNormale, EveryFieldHasOneBoxOnEachCopyInTheSamePlace) {
    QTemporaryDir cartella;
    const Struttura s = Leggi(SuFile(cartella, kNormale));
    QMap<QString, QList<QList<QRectF>>> perNome;  // name -> page -> boxes
    for (const Casella& c : s.caselle) {
        auto& pagine = perNome[c.nome];
        // Each name gets three page slots, so a name missing from a page shows as an empty list
        // there and fails the count below.
        pagine.resize(3);
        // A widget on no page has page 0 and would index slot -1, so the test stops here instead.
        ASSERT_GE(c.pagina, 1);
        pagine[c.pagina - 1] << c.rettangolo;
    }
    const QStringList attesi = NomiNormale();
    EXPECT_EQ(Elenco(perNome.keys()), Elenco(attesi));
    for (auto it = perNome.cbegin(); it != perNome.cend(); ++it) {
        // decsaldo1 and decsaldo2 have two boxes per page; every other name has one.
        const int perPagina = it.key().startsWith(QStringLiteral("decsaldo")) ? 2 : 1;
        for (const auto& pagina : it.value()) {
            EXPECT_EQ(pagina.size(), perPagina) << it.key().toStdString();
            // Every page's boxes must equal page 1's in value and order, so the three copies line
            // up exactly.
            EXPECT_EQ(pagina, it.value()[0]) << it.key().toStdString();
        }
    }
}

// The simplified form: two identical copies on one page, the payer's above the bank's.
TEST(ModuloSemplificato, EveryFieldHasOneBoxInEachCopyInTheSamePlace) {
    QTemporaryDir cartella;
    const Struttura s = Leggi(SuFile(cartella, kSemplificato));
    QMap<QString, QList<QRectF>> perNome;
    for (const Casella& c : s.caselle) perNome[c.nome] << c.rettangolo;
    const QStringList attesi = NomiSemplificato(true);
    EXPECT_EQ(Elenco(perNome.keys()), Elenco(attesi));
    double scarto = -1;
    for (auto it = perNome.cbegin(); it != perNome.cend(); ++it) {
        // Exactly two widgets per name, one in each copy.
        ASSERT_EQ(it.value().size(), 2) << it.key().toStdString();
        QRectF sopra = it.value()[0];
        QRectF sotto = it.value()[1];
        // Orders the pair so that sopra is the higher copy, the one whose lower edge has the
        // larger y.
        if (sopra.top() < sotto.top()) std::swap(sopra, sotto);
        // 421 is half of the 842-point page: the upper copy reaches above the middle and the lower
        // copy starts below it.
        EXPECT_GT(sopra.bottom(), 421) << it.key().toStdString();
        EXPECT_LT(sotto.top(), 421) << it.key().toStdString();
        // The first name sets the vertical offset between the copies. Every other pair must match
        // that offset exactly, so both copies share one layout moved straight up.
        if (scarto < 0) scarto = sopra.top() - sotto.top();
        EXPECT_EQ(sotto.translated(0, scarto), sopra) << it.key().toStdString();
    }
}

// What the template itself shows and computes: the cents "0", the sign "+", the scripts that
// format the amounts and add up the total.
TEST(ModuliF24, DefaultsAndScriptsOfTheTemplates) {
    for (const Modello& m : {kNormale, kSemplificato}) {
        QTemporaryDir cartella;
        const Struttura s = Leggi(SuFile(cartella, m));
        ASSERT_FALSE(s.caselle.isEmpty());
        // Names starting with dec, and the numbered children such as decdet1.0, must be preset to
        // "0".
        static const QRegularExpression centesimi(QStringLiteral("^dec|\\.[0-9]$"));
        for (const Casella& c : s.caselle) {
            // Every other field must be empty, apart from plusimu, which is preset to "+".
            const QString atteso = c.nome.contains(centesimi) ? QStringLiteral("0")
                                   : c.nome == u"plusimu"     ? QStringLiteral("+")
                                                              : QString();
            EXPECT_EQ(c.valore, atteso) << m.file << " " << c.nome.toStdString();
        }
        // Reads the JavaScript of one additional action (/F to format, /C to calculate) from a
        // field's dictionary. Any missing key gives an empty string.
        const auto script = [&](const QString& campo, const char* evento) {
            return s
                .campi[campo][QStringLiteral("/AA")][QLatin1String(evento)][QStringLiteral("/JS")]
                .toString();
        };
        // Four rows on the normal form and ten on the simplified one. Each imu amount's format
        // script must contain a dot.
        for (int k = 1; k <= (m.pagine == 3 ? 4 : 10); ++k)
            EXPECT_TRUE(script(QStringLiteral("imu%1").arg(k), "/F").contains(u'.')) << k;
        // totimu's calculate script must name the imu fields. On the normal form, saldoimu and
        // saldo must be computed from totimu.
        EXPECT_TRUE(script(QStringLiteral("totimu"), "/C").contains(QStringLiteral("'imu'")));
        if (m.pagine == 3) {
            for (const char* n : {"saldoimu", "saldo"})
                EXPECT_TRUE(script(QLatin1String(n), "/C").contains(QStringLiteral("'totimu'")))
                    << n;
        }
    }
}

// Extracts one page's text with pdftotext, where "-" sends it to standard output. A failed or
// timed-out run gives an empty string.
QString TestoPagina(const QString& percorso, int pagina) {
    const QString n = QString::number(pagina);
    return QString::fromUtf8(
        Esegui(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-enc"),
                QStringLiteral("UTF-8"), percorso, QStringLiteral("-")})
            .uscita);
}

// The drawing reads back as text: each copy with its caption, the sections with their names,
// accents and apostrophes intact.
TEST(ModuliDisegnati, CaptionsReadBackOnEveryPage) {
    QTemporaryDir cartella;
    const QString normale = SuFile(cartella, kNormale);
    const char* copie[] = {"COPIA PER LA BANCA/POSTE/AGENTE DELLA RISCOSSIONE",
                           "COPIA PER IL SOGGETTO CHE EFFETTUA IL VERSAMENTO",
                           "COPIA PER L'AGENZIA"};
    for (int p = 1; p <= 3; ++p) {
        const QString testo = TestoPagina(normale, p);
        // Each page of the normal form must carry exactly one copy caption, the p-th one: page 1
        // the bank's, page 3 the agency's.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(testo.contains(QLatin1String(copie[c])), c == p - 1) << p << " " << c;
        for (const char* parte :
             {"DELEGA IRREVOCABILE A:", "CONTRIBUENTE", "SEZIONE ERARIO", "SEZIONE INPS",
              "SEZIONE REGIONI", "SEZIONE IMU E ALTRI TRIBUTI LOCALI",
              "SEZIONE ALTRI ENTI PREVIDENZIALI E ASSICURATIVI", "SALDO FINALE", "FIRMA",
              "ESTREMI DEL VERSAMENTO", "Autorizzo addebito su conto corrente codice IBAN"})
            EXPECT_TRUE(testo.contains(QLatin1String(parte))) << p << " " << parte;
    }
    const QString semplificato = TestoPagina(SuFile(cartella, kSemplificato), 1);
    // The single page of the simplified form holds two copies, so each of these captions appears
    // twice.
    EXPECT_EQ(semplificato.count(QStringLiteral("Mod. F24 Semplificato")), 2);
    EXPECT_EQ(semplificato.count(QStringLiteral("MOTIVO DEL PAGAMENTO")), 2);
    const qsizetype soggetto = semplificato.indexOf(QLatin1String(copie[1]));
    const qsizetype banca = semplificato.indexOf(QLatin1String(copie[0]));
    EXPECT_TRUE(soggetto >= 0 && banca > soggetto) << "the payer's copy comes first";

    const QString dichiarazione = SuFile(cartella, kDichiarazione);
    EXPECT_TRUE(TestoPagina(dichiarazione, 1).contains(QStringLiteral("DICHIARAZIONE PER L'ANNO")));
    for (int p = 2; p <= 4; ++p)
        EXPECT_TRUE(TestoPagina(dichiarazione, p).contains(QStringLiteral("categoria/qualità")))
            << p;
}

// Width in points of a text set in Arial at corpo points. kArialNormale is indexed from the blank
// (code 32) and gives widths in thousandths of the size, so widths summing to 5000 at size 8 give
// 40 points.
double Larghezza(const QString& testo, double corpo) {
    double w = 0;
    for (const char c : testo.toLatin1())
        w += LarghezzeFont::kArialNormale[static_cast<unsigned char>(c) - 32];
    return w * corpo / 1000;
}

// The longest values a user is likely to write fit their boxes at the field's own size.
TEST(ModuliF24, LongestRealisticValuesFitTheirBoxes) {
    // Keyed by field name without its trailing digits, so imu1 to imu10 are all checked against
    // the value for imu.
    const QHash<QString, QString> valori = {
        {"delega", "BANCA POPOLARE DELL'EMILIA ROMAGNA"},
        {"agenzia", "SAN VALENTINO IN ABRUZZO CITERIORE"},
        {"prov", "RM"},
        {"cognome", "IMMOBILIARE SAN GIOVANNI IN PERSICETO S.R.L."},
        {"nome", "MARIA GIOVANNA FRANCESCA"},
        {"comune", "SAN VALENTINO IN ABRUZZO CITERIORE"},
        {"comunedom", "SAN VALENTINO IN ABRUZZO CITERIORE"},
        {"indirizzo", "VIA DEI SANTI GIOVANNI E PAOLO 123/B"},
        {"imu", "9.999.999"},
        {"detrazione", "99.999"},
        {"totimu", "99.999.999"},
        {"saldoimu", "99.999.999"},
        {"saldo", "99.999.999"},
    };
    for (const Modello& m : {kNormale, kSemplificato}) {
        QTemporaryDir cartella;
        const Struttura s = Leggi(SuFile(cartella, m));
        ASSERT_FALSE(s.caselle.isEmpty());
        static const QRegularExpression cifre(QStringLiteral("[0-9]+$"));
        for (const Casella& c : s.caselle) {
            QString radice = c.nome;
            // Cent fields and numbered children keep their full names, so they never match a value
            // and go to the per-cell check. cf1 becomes cf and iban5 becomes iban, neither of
            // which is listed.
            if (!radice.startsWith(u"dec") && !radice.contains(u'.')) radice.remove(cifre);
            // The text must leave 4 points of the box's width free.
            const double spazio = c.rettangolo.width() - 4;
            if (valori.contains(radice)) {
                EXPECT_LE(Larghezza(valori[radice], c.corpo), spazio)
                    << m.file << " " << c.nome.toStdString();
            } else {
                // Character boxes: one widest digit or capital in each.
                const int n = c.maxLen > 0 ? c.maxLen : 1;
                EXPECT_LE(Larghezza(QStringLiteral("M"), c.corpo), c.rettangolo.width() / n - 1)
                    << m.file << " " << c.nome.toStdString();
            }
        }
    }
}

}  // namespace
