// The pages and pictures shipped in the Qt resource system: present, readable, and shaped as the
// windows that use them expect.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// The help pages under :/pagine/. PaginaTest checks each one.
const char* const kPagine[] = {
    "DL_201_art_13.htm", "Codici_tributi.htm", "Pagamenti_IMU.htm", "Terreni.htm",
    "Ravvedimento.htm",  "imuguida.htm",       "IMU_2013.htm",
};

// The whole content of a resource, or an empty array when it cannot be opened. The tests treat
// empty as missing.
QByteArray LeggiRisorsa(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

// A test name made of a file name.
std::string NomeCaso(const char* file) {
    // googletest accepts only letters, digits and '_' in parameter names, so every other character
    // becomes '_'. For example, IMU_2013.htm becomes IMU_2013_htm.
    std::string nome(file);
    for (char& c : nome) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return nome;
}

// What a page holds that the checks below look at, gathered in one pass of the XML reader.
struct AnalisiPagina {
    QString errore;
    QString radice;
    QString titolo;
    QString charset;
    QSet<QString> id;
    QStringList ancore;    // href values
    QStringList sorgenti;  // src values
};

// The page is read as XML, so any HTML that is not well-formed XML stops with an error.
AnalisiPagina Analizza(const QByteArray& dati) {
    AnalisiPagina analisi;
    QXmlStreamReader xml(dati);
    bool inTitolo = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString nome = xml.name().toString();
            // The first start element is the root.
            if (analisi.radice.isEmpty()) {
                analisi.radice = nome;
            }
            const auto attributi = xml.attributes();
            // Only the charset attribute of meta counts. An http-equiv meta leaves charset empty,
            // and the test then fails.
            if (nome == u"meta" && attributi.hasAttribute(QLatin1String("charset"))) {
                analisi.charset = attributi.value(QLatin1String("charset")).toString();
            }
            if (attributi.hasAttribute(QLatin1String("id"))) {
                analisi.id.insert(attributi.value(QLatin1String("id")).toString());
            }
            if (attributi.hasAttribute(QLatin1String("href"))) {
                analisi.ancore << attributi.value(QLatin1String("href")).toString();
            }
            if (attributi.hasAttribute(QLatin1String("src"))) {
                analisi.sorgenti << attributi.value(QLatin1String("src")).toString();
            }
            // Text counts toward the title only while title is the latest start tag. Any end tag,
            // or another start tag inside title, turns this off.
            inTitolo = nome == u"title";
        } else if (xml.isCharacters() && inTitolo) {
            // Each piece of text is trimmed and appended with no separator between pieces.
            analisi.titolo += xml.text().toString().trimmed();
        } else if (xml.isEndElement()) {
            inTitolo = false;
        }
    }
    // The reader stops at the first error. The line and column point at that error, and the test
    // reports them.
    if (xml.hasError()) {
        analisi.errore = QStringLiteral("%1 (riga %2, colonna %3)")
                             .arg(xml.errorString())
                             .arg(xml.lineNumber())
                             .arg(xml.columnNumber());
    }
    return analisi;
}

class PaginaTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PaginaTest, BenFormataAutonomaEUtf8) {
    const QString percorso = QStringLiteral(":/pagine/") + QString::fromUtf8(GetParam());
    const QByteArray dati = LeggiRisorsa(percorso);
    ASSERT_FALSE(dati.isEmpty()) << percorso.toStdString();

    // Decodes the whole page at once. hasError catches invalid byte sequences, and the
    // ReplacementCharacter check catches a U+FFFD written in the file itself.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString testo = utf8(dati);
    EXPECT_FALSE(utf8.hasError()) << "not valid UTF-8";
    EXPECT_FALSE(testo.contains(QChar::ReplacementCharacter));

    const AnalisiPagina analisi = Analizza(dati);
    // Stops here, because the checks after this mean nothing on a page that was only half read.
    ASSERT_TRUE(analisi.errore.isEmpty()) << analisi.errore.toStdString();
    EXPECT_EQ(analisi.radice, u"html");
    // Compared in lower case, so both UTF-8 and utf-8 pass.
    EXPECT_EQ(analisi.charset.toLower(), u"utf-8");
    EXPECT_FALSE(analisi.titolo.isEmpty());

    // Opened from the temporary folder with nothing beside it: no pictures, scripts or sheets to
    // fetch, and every link a jump inside the page to an anchor that exists.
    EXPECT_TRUE(analisi.sorgenti.isEmpty()) << analisi.sorgenti.join(u' ').toStdString();
    for (const QString& href : analisi.ancore) {
        // Any href that does not start with '#' stops the test. Every other href must name an id
        // on the same page: #catasto needs id="catasto".
        ASSERT_TRUE(href.startsWith(u'#')) << href.toStdString();
        EXPECT_TRUE(analisi.id.contains(href.mid(1))) << "missing anchor " << href.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pagine, PaginaTest, ::testing::ValuesIn(kPagine),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return NomeCaso(info.param);
                         });

TEST(PaginaCodiciTributo, ElencaTuttiICodiciImu) {
    // Only checks that each code appears somewhere in the page text, not where.
    const QString testo =
        QString::fromUtf8(LeggiRisorsa(QStringLiteral(":/pagine/Codici_tributi.htm")));
    for (const char* codice : {"3912", "3913", "3914", "3915", "3916", "3917", "3918", "3919",
                               "3923", "3924", "3925", "3930"}) {
        EXPECT_TRUE(testo.contains(QLatin1String(codice))) << codice;
    }
}

// The guide says what the register's load into the calculation brings: the cadastral code is
// filled in, so the user is told to type only the rate.
TEST(PaginaGuida, IlRegistroPortaNelCalcoloAncheIlCodiceCatastale) {
    const QString pagina =
        QString::fromUtf8(LeggiRisorsa(QStringLiteral(":/pagine/imuguida.htm"))).simplified();
    const auto sezione = pagina.indexOf(QStringLiteral("<h2 id=\"catasto\">"));
    ASSERT_GE(sezione, 0);
    const auto inizio = pagina.indexOf(QStringLiteral("Carica dati per calcolo IMU"), sezione);
    ASSERT_GE(inizio, 0);
    // The item runs from its label to the next </li>. If there is none, the negative length makes
    // mid take the rest of the page.
    const QString voce =
        pagina.mid(inizio, pagina.indexOf(QStringLiteral("</li>"), inizio) - inizio);
    EXPECT_TRUE(voce.contains(QStringLiteral("il codice catastale del Comune compare da solo")))
        << voce.toStdString();
    EXPECT_FALSE(voce.contains(QStringLiteral("codice catastale e da"))) << voce.toStdString();
    EXPECT_FALSE(voce.contains(QStringLiteral("restano da indicare aliquota e codice")))
        << voce.toStdString();
}

// A picture under :/immagini/ and its expected size in pixels.
struct Immagine {
    const char* nome;
    int larghezza;
    int altezza;
};

// Lets googletest print a parameter by the picture's file name.
void PrintTo(const Immagine& immagine, std::ostream* os) {
    *os << immagine.nome;
}

class ImmagineTest : public ::testing::TestWithParam<Immagine> {};

TEST_P(ImmagineTest, PresenteEDellaMisuraGiusta) {
    const Immagine atteso = GetParam();
    const QString percorso = QStringLiteral(":/immagini/") + QString::fromUtf8(atteso.nome);
    ASSERT_FALSE(LeggiRisorsa(percorso).isEmpty()) << percorso.toStdString();
    // QImage decodes the file. A null image means the bytes are not a readable picture.
    const QImage immagine(percorso);
    ASSERT_FALSE(immagine.isNull()) << percorso.toStdString();
    EXPECT_EQ(immagine.width(), atteso.larghezza);
    EXPECT_EQ(immagine.height(), atteso.altezza);
}

INSTANTIATE_TEST_SUITE_P(
    Immagini, ImmagineTest,
    ::testing::Values(Immagine{"barra.png", 250, 75}, Immagine{"splash.png", 363, 170},
                      Immagine{"fiscorama.png", 256, 256}, Immagine{"fiscorama-16.png", 16, 16},
                      Immagine{"fiscorama-32.png", 32, 32}, Immagine{"fiscorama-48.png", 48, 48},
                      Immagine{"guida.png", 32, 32}, Immagine{"donazione.png", 136, 36},
                      Immagine{"stato-scrittura.png", 16, 16},
                      Immagine{"stato-attesa.png", 16, 16}),
    [](const ::testing::TestParamInfo<Immagine>& info) { return NomeCaso(info.param.nome); });

// barra.png is a strip of 10 buttons, each a 25-pixel square, in three rows: 250 by 75 pixels, as
// the size list above expects.
constexpr int kCella = 25;
constexpr int kPulsanti = 10;
// The grey that the cells use as their transparent background. qRgb gives it alpha 255.
const QRgb kSfondo = qRgb(192, 192, 192);

// The cell at a column and row: column 3, row 1 starts at pixel 75, 25.
QImage Cella(const QImage& striscia, int colonna, int riga) {
    return striscia.copy(colonna * kCella, riga * kCella, kCella, kCella);
}

// Counts the pixels of a cell that differ from the background.
int PixelDisegnati(const QImage& cella) {
    int n = 0;
    for (int y = 0; y < cella.height(); ++y) {
        for (int x = 0; x < cella.width(); ++x) {
            n += cella.pixel(x, y) != kSfondo ? 1 : 0;
        }
    }
    return n;
}

TEST(BarraStrumenti, OgniCellaHaLoSfondoTrasparenteAiBordi) {
    // Converted to RGB32, so every pixel comes back with alpha 255 and compares directly with
    // kSfondo.
    const QImage striscia =
        QImage(QStringLiteral(":/immagini/barra.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(striscia.size(), QSize(kPulsanti * kCella, 3 * kCella));
    for (int colonna = 0; colonna < kPulsanti; ++colonna) {
        for (int riga = 0; riga < 3; ++riga) {
            const QImage cella = Cella(striscia, colonna, riga);
            // All four corner pixels of every cell must be background.
            for (const QPoint angolo : {QPoint(0, 0), QPoint(kCella - 1, 0), QPoint(0, kCella - 1),
                                        QPoint(kCella - 1, kCella - 1)}) {
                EXPECT_EQ(cella.pixel(angolo), kSfondo)
                    << "column " << colonna << " row " << riga << " corner " << angolo.x() << ","
                    << angolo.y();
            }
        }
    }
}

TEST(BarraStrumenti, LeTreRigheMostranoLoStessoPulsanteInTreStati) {
    const QImage striscia =
        QImage(QStringLiteral(":/immagini/barra.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(striscia.size(), QSize(kPulsanti * kCella, 3 * kCella));
    for (int colonna = 0; colonna < kPulsanti; ++colonna) {
        const QImage normale = Cella(striscia, colonna, 0);
        const QImage caldo = Cella(striscia, colonna, 1);
        const QImage disabilitato = Cella(striscia, colonna, 2);
        // The normal picture must have more than 60 drawn pixels, so it is not blank.
        EXPECT_GT(PixelDisegnati(normale), 60) << "column " << colonna;
        EXPECT_NE(normale, caldo) << "column " << colonna;
        EXPECT_NE(normale, disabilitato) << "column " << colonna;
        for (int y = 0; y < kCella; ++y) {
            for (int x = 0; x < kCella; ++x) {
                // The normal and disabled pictures are grey, so that only the button under the
                // pointer shows colour.
                for (const QImage* grigia : {&normale, &disabilitato}) {
                    const QRgb p = grigia->pixel(x, y);
                    // Stops at the first pixel that is not grey, instead of reporting one failure
                    // per pixel.
                    ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                        << "column " << colonna << " at " << x << "," << y;
                }
            }
        }
        // Drawn in the same place in all three rows.
        for (int y = 0; y < kCella; ++y) {
            for (int x = 0; x < kCella; ++x) {
                // A pixel that is background in the normal cell must be background in the row-1
                // cell too, and the other way round. The disabled row is not compared here.
                const bool vuoto = normale.pixel(x, y) == kSfondo;
                EXPECT_EQ(vuoto, caldo.pixel(x, y) == kSfondo) << "column " << colonna;
                if (vuoto != (caldo.pixel(x, y) == kSfondo)) {
                    // Returns after the first mismatch, so at most one failure is reported and the
                    // later columns go unchecked.
                    return;
                }
            }
        }
    }
}

TEST(Splash, LasciaLiberaLaFasciaDelleDueEtichette) {
    const QImage splash =
        QImage(QStringLiteral(":/immagini/splash.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(splash.size(), QSize(363, 170));
    // The version and copyright labels are transparent and stand on the bottom edge.
    const QRgb fondo = splash.pixel(0, 169);
    for (int y = 150; y < 170; ++y) {
        for (int x = 0; x < splash.width(); ++x) {
            ASSERT_EQ(splash.pixel(x, y), fondo) << x << "," << y;
        }
    }
    // qGray ranges from 0 to 255, so the ground must be in the lightest part of that range.
    EXPECT_GT(qGray(fondo), 180) << "black label text needs a light ground";
}

}  // namespace
