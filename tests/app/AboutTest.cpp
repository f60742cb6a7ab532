/*
 * Tests the About window through the CorniceProva fixture, checking its texts, painting, layout,
 * links and law pages. Each test opens the window with Apri. The fixture's finta collects the
 * addresses and documents the window asks to open, plus any messages, so the tests compare those
 * lists instead of opening anything.
 */
#include "CorniceProva.h"

#include "app/About.h"
#include "app/InformazioniProgramma.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using Modulo1::Form;

class AboutProva : public CorniceProva {
  protected:
    // Starts the program, sends Clic(9) and returns the About form that Form<About>() then finds.
    About& Apri() {
        Avvia();
        Clic(9);
        return Form<About>();
    }
};

TEST_F(AboutProva, VersioneETitoloDipinto) {
    About& about = Apri();
    EXPECT_EQ(about.windowTitle(), "Informazioni");
    EXPECT_EQ(about.Label1->text(), "Versione 6.5.0");
    EXPECT_EQ(about.Label2[0]->text(),
              QString::fromUtf8("Fiscorama è software libero e gratuito per Linux."));
    EXPECT_EQ(
        about.Label2[1]->text(),
        "Programma di calcolo dell'IMU (Imposta Municipale Unica). Creazione, verifica, stampa ed "
        "archiviazione calcoli.");
    // Changes the label and grabs the widget; the grab repaints it, and the test expects the paint
    // code to restore the version text.
    about.Label1->setText("altro");
    const QImage immagine = about.grab().toImage();
    EXPECT_EQ(about.Label1->text(), "Versione 6.5.0");  // every repaint sets it again
    // The red title with its grey shadow, from (122, 22) on.
    int rossi = 0, grigi = 0;
    // Scans a 200 x 50 px box around the title and counts pure red pixels and pixels at grey 128,
    // which come from the red text and its shadow.
    for (int y = 20; y < 70; ++y)
        for (int x = 120; x < 320; ++x) {
            const QColor c = immagine.pixelColor(x, y);
            if (c == QColor(255, 0, 0)) ++rossi;
            if (c == QColor(128, 128, 128)) ++grigi;
        }
    EXPECT_GT(rossi, 50);
    EXPECT_GT(grigi, 10);
    // The corner pixel checks the pale yellow background.
    EXPECT_EQ(immagine.pixelColor(5, 5), QColor(255, 255, 192));
}

// The editable F24 forms are the program's own, drawn after the official ones: the window must
// not pass them off as the agency's.
TEST_F(AboutProva, ModelliF24DelProgramma) {
    About& about = Apri();
    const auto* nota = about.findChild<QLabel*>(QStringLiteral("Label2(7)"));
    // ASSERT stops the test here, so a missing label is never dereferenced.
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(
        nota->text().toStdString(),
        "I modelli F24 editabili sono facsimili, realizzati da Fiscorama, di quelli ufficiali "
        "dell'Agenzia delle Entrate.");
    EXPECT_TRUE(nota->isVisible());
}

TEST_F(AboutProva, NienteSiSovrapponeONonSiVede) {
    About& about = Apri();
    // Thirteen widgets give 78 pairs, and on failure both object names are printed.
    const QList<QWidget*> elementi = {
        about.Image1,    about.Label1,    about.Label2[0], about.Label2[1], about.Label2[7],
        about.Label2[2], about.Label2[3], about.Label2[5], about.Label2[4], about.Label2[6],
        about.Image2,    about.Frame1,    about.Frame4};
    for (int i = 0; i < elementi.size(); ++i) {
        for (int j = i + 1; j < elementi.size(); ++j) {
            EXPECT_FALSE(elementi[i]->geometry().intersects(elementi[j]->geometry()))
                << elementi[i]->objectName().toStdString() << " / "
                << elementi[j]->objectName().toStdString();
        }
    }
    for (QPushButton* pulsante : about.Command1) {
        // A button narrower than its size hint would clip its caption.
        EXPECT_GE(pulsante->width(), pulsante->sizeHint().width())
            << pulsante->text().toStdString();
    }
    for (QLabel* etichetta : about.Label2) {
        // When heightForWidth is not positive, the check falls back to the label's size hint
        // height.
        EXPECT_GE(etichetta->height(), etichetta->heightForWidth(etichetta->width()) > 0
                                           ? etichetta->heightForWidth(etichetta->width())
                                           : etichetta->sizeHint().height())
            << etichetta->objectName().toStdString();
    }
}

TEST_F(AboutProva, IndirizziCostanti) {
    About& about = Apri();
    // The expected list is in click order: the button, then Label2[5], Label2[6] and Image3.
    // Label2[3] must add nothing, because any entry it added would break the comparison.
    about.Command1[3]->click();
    QTest::mouseClick(about.Label2[5], Qt::LeftButton);
    QTest::mouseClick(about.Label2[6], Qt::LeftButton);
    QTest::mouseClick(about.Label2[3], Qt::LeftButton);  // not a link
    QTest::mouseClick(about.Image3, Qt::LeftButton);
    EXPECT_EQ(finta.indirizziAperti,
              QStringList({QString::fromUtf8(InformazioniProgramma::GuidaMinisteriale),
                           QStringLiteral("mailto:") + InformazioniProgramma::PostaAutore,
                           QString::fromUtf8(InformazioniProgramma::SitoAutore),
                           QString::fromUtf8(InformazioniProgramma::PaginaDonazioni)}));
}

TEST_F(AboutProva, ImmaginePremuta) {
    About& about = Apri();
    QTest::mousePress(about.Image2, Qt::RightButton);
    EXPECT_EQ(about.Image2->frameShape(), QFrame::Box);
    // Releasing the button far outside the image must still open the guide and clear the pressed
    // frame.
    QTest::mouseRelease(about.Image2, Qt::RightButton, {}, QPoint(-50, -50));
    EXPECT_EQ(about.Image2->frameShape(), QFrame::NoFrame);
    // The guide opens whatever button was used and wherever the pointer went.
    EXPECT_EQ(finta.documentiAperti, QStringList{Temp("imuguida.htm")});
    // An empty message list means no error notice was raised while the page was opened.
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(AboutProva, PagineDiLegge) {
    About& about = Apri();
    // Index 3 is left out because IndirizziCostanti already checks that button.
    const struct {
        int indice;
        const char* file;
    } casi[] = {{0, "DL_201_art_13.htm"},
                {1, "Codici_tributi.htm"},
                {2, "Pagamenti_IMU.htm"},
                {4, "IMU_2013.htm"}};
    for (const auto& c : casi) {
        // Cleared before each case so that every click is checked on its own.
        finta.documentiAperti.clear();
        about.Command1[static_cast<std::size_t>(c.indice)]->click();
        EXPECT_EQ(finta.documentiAperti, QStringList{Temp(c.file)}) << c.file;
        // The page written to the temporary folder must equal, as read by Leggi, the copy in the
        // ":/pagine/" resources.
        EXPECT_TRUE(Leggi(Temp(c.file)) == Leggi(QStringLiteral(":/pagine/") + c.file)) << c.file;
    }
    EXPECT_TRUE(finta.messaggi.empty());
    EXPECT_EQ(Modulo1::FormAttiva, 0);
}
