#include "CartelleDiProva.h"
#include "DigitaTesto.h"
#include "FinestreAperte.h"
#include "frame/FinestraPrincipale.h"
#include "frame/frmCodComune.h"
#include "frame/modCodFis.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNonTrovato = QStringLiteral("Comune non trovato o non correttamente digitato.");

}  // namespace

class RicercaCodice : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        ASSERT_TRUE(modCodFis::EstraiFileComuni());
        Modulo1::ImpostaFinestraPrincipale(&principale);
        principale.show();
        ricevuti.clear();
        Modulo1::ImpostaRicevitoreCodComune([this](const QString& c) { ricevuti << c; });
    }
    void TearDown() override {
        if (auto* ricerca = FinestraAperta<frmCodComune>("frmCodComune")) ricerca->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo1::ImpostaRicevitoreCodComune({});
        Modulo1::CodComuneDaMain = false;
        Modulo1::ImpostaFinestraPrincipale(nullptr);
        CartelleDiProva::TearDown();
    }

    frmCodComune* Apri() {
        Modulo1::NascondiPrincipale();
        frmCodComune* f = frmCodComune::Carica();
        f->show();
        return f;
    }

    static void Cerca(frmCodComune* f, const QString& nome) {
        f->txtComune->clear();
        DigitaTesto(f->txtComune, nome);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    }

    QWidget principale;
    QStringList ricevuti;
};

TEST_F(RicercaCodice, RomaShowsItsCodeAndProvince) {
    frmCodComune* f = Apri();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ricerca Codice Catastale Comune"));
    QTest::keyClicks(f->txtComune, QStringLiteral("ro,m.a;"));
    EXPECT_EQ(f->txtComune->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(finta.beep, 0);
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("H501"));
    EXPECT_EQ(f->lblProv->text(), QStringLiteral("RM"));
    EXPECT_TRUE(finta.messaggi.empty());

    // Enter searches as the button does.
    f->txtComune->clear();
    QTest::keyClicks(f->txtComune, QStringLiteral("san remo"));
    QTest::keyClick(f->txtComune, Qt::Key_Return);
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("I138"));
    EXPECT_EQ(f->lblProv->text(), QStringLiteral("IM"));
    // The box keeps what the user typed.
    EXPECT_EQ(f->txtComune->text(), QStringLiteral("SAN REMO"));
}

// The list writes a final accented vowel as the vowel and an apostrophe; the user types the accent,
// perhaps with blanks around the name or a typographic apostrophe, as text pasted from a web page
// has them. A town the list holds on two identical lines is found as any other.
TEST_F(RicercaCodice, SpellingsAreFoundAsTheListSpellsThem) {
    frmCodComune* f = Apri();
    const struct {
        QString nome;
        const char* codice;
        const char* provincia;
    } casi[] = {
        {QStringLiteral("Forl\u00EC"), "D704", "FC"},
        {QStringLiteral("cant\u00F9"), "B639", "CO"},
        {QStringLiteral("NARD\u00D2"), "F842", "LE"},
        {QStringLiteral("FORLI'"), "D704", "FC"},
        {QStringLiteral("forl\u00EC del sannio"), "D703", "IS"},
        {QStringLiteral("citt\u00E0 di castello"), "C745", "PG"},
        {QStringLiteral(" Forl\u00EC "), "D704", "FC"},
        {QStringLiteral("Sant\u2019Angelo in Vado"), "I287", "PU"},
        {"chatillon", "C294", "AO"},
    };
    for (const auto& c : casi) {
        Cerca(f, c.nome);
        EXPECT_EQ(f->lblCatasto->text(), QLatin1String(c.codice)) << c.nome.toStdString();
        EXPECT_EQ(f->lblProv->text(), QLatin1String(c.provincia)) << c.nome.toStdString();
    }
    EXPECT_TRUE(finta.messaggi.empty());
}

TEST_F(RicercaCodice, ForeignStatesAndUnknownNamesLeaveBothLabelsEmpty) {
    frmCodComune* f = Apri();
    Cerca(f, QStringLiteral("roma"));
    Cerca(f, QStringLiteral("francia"));
    ASSERT_EQ(finta.messaggi.size(), 1u);
    EXPECT_EQ(finta.messaggi[0].testo, QStringLiteral("Gli stati stranieri non sono accettati."));
    EXPECT_EQ(finta.messaggi[0].icona, Icona::Esclamazione);
    EXPECT_EQ(f->lblCatasto->text(), QString());
    EXPECT_EQ(f->lblProv->text(), QString());

    Cerca(f, QStringLiteral("roma"));
    Cerca(f, QStringLiteral("san  remo"));
    ASSERT_EQ(finta.messaggi.size(), 2u);
    EXPECT_EQ(finta.messaggi[1].testo, kNonTrovato);
    EXPECT_EQ(f->lblCatasto->text(), QString());
    EXPECT_EQ(f->lblProv->text(), QString());

    Cerca(f, QString());
    EXPECT_EQ(finta.UltimoMessaggio(), kNonTrovato);

    // A foreign state in force is found, and told as a foreign state.
    Cerca(f, QStringLiteral("roma"));
    Cerca(f, QStringLiteral("germania"));
    EXPECT_EQ(finta.UltimoMessaggio(), QStringLiteral("Gli stati stranieri non sono accettati."));
    EXPECT_EQ(f->lblCatasto->text(), QString());
    EXPECT_EQ(f->lblProv->text(), QString());
}

// A code typed by hand reaches the archive and the F24 file names: only a letter and three digits.
TEST_F(RicercaCodice, ManualCodeIsALetterAndThreeDigits) {
    frmCodComune* f = Apri();
    Cerca(f, QStringLiteral("roma"));
    struct Caso {
        QString risposta;
        QString codice;
        bool messaggio;
    } casi[] = {
        {QStringLiteral("h501"), QStringLiteral("H501"), false},
        {QStringLiteral("f205xyz"), QStringLiteral("F205"), false},
        {QStringLiteral(""), QString(), false},
        {QString(), QString(), false},
        {QStringLiteral("a;/1"), QString(), true},
        {QStringLiteral("1234"), QString(), true},
    };
    for (const auto& c : casi) {
        f->lblCatasto->setText(QStringLiteral("X999"));
        const auto messaggi = finta.messaggi.size();
        finta.input.push_back(c.risposta);
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        EXPECT_EQ(finta.richiesteInput.back(),
                  QStringLiteral("Immetti il codice catastale del Comune:"));
        EXPECT_EQ(f->lblCatasto->text(), c.codice) << c.risposta.toStdString();
        EXPECT_EQ(finta.messaggi.size() - messaggi, c.messaggio ? 1u : 0u)
            << c.risposta.toStdString();
        // The province of the last search stays.
        EXPECT_EQ(f->lblProv->text(), QStringLiteral("RM"));
    }
}

TEST_F(RicercaCodice, OpenedFromTheToolsWindowHandsNothingOver) {
    frmCodComune* f = Apri();
    EXPECT_FALSE(principale.isVisible());
    EXPECT_GT(modCodFis::Comuni.Numero(), 8000u);
    Cerca(f, QStringLiteral("roma"));
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_TRUE(ricevuti.isEmpty());
    EXPECT_TRUE(principale.isVisible());
    EXPECT_EQ(FinestraAperta<frmCodComune>("frmCodComune"), nullptr);
    EXPECT_EQ(modCodFis::Comuni.Numero(), 0u);
}

TEST_F(RicercaCodice, OpenedFromTheCalculationHandsTheCodeOverEvenWhenEmpty) {
    frmCodComune* f = Modulo1::ApriCodComuneDaMain(QStringLiteral("Roma"));
    EXPECT_TRUE(Modulo1::CodComuneDaMain);
    EXPECT_FALSE(principale.isVisible());
    EXPECT_EQ(f->txtComune->text(), QStringLiteral("ROMA"));
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(ricevuti, QStringList{QStringLiteral("H501")});
    EXPECT_FALSE(Modulo1::CodComuneDaMain);
    EXPECT_TRUE(principale.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Modulo1::ApriCodComuneDaMain(QStringLiteral("Atlantide"));
    // Closed by the window manager: the same as "Chiudi".
    FinestraAperta<frmCodComune>("frmCodComune")->close();
    EXPECT_EQ(ricevuti, (QStringList{QStringLiteral("H501"), QString()}));
    EXPECT_TRUE(principale.isVisible());
}

// A name of several towns lists each with its province and code; none is taken until the user
// chooses one, with the mouse or the keys, and the one chosen is what "Chiudi" hands over. A name
// of one town shows its code and province at once and takes the list away.
TEST_F(RicercaCodice, ANameOfSeveralTownsListsThemAndTheOneChosenIsHandedOver) {
    frmCodComune* f = Modulo1::ApriCodComuneDaMain(QStringLiteral("San Teodoro"));
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    auto* lista = f->findChild<QListWidget*>(QStringLiteral("lstComuni"));
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(lista->isVisible());
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    ASSERT_TRUE(lista->isVisible());
    QStringList voci;
    for (int i = 0; i < lista->count(); ++i) voci << lista->item(i)->text();
    EXPECT_EQ(voci, (QStringList{QStringLiteral("SAN TEODORO (ME) I328"),
                                 QStringLiteral("SAN TEODORO (SS) I329")}));
    EXPECT_EQ(f->lblCatasto->text(), QString());
    EXPECT_EQ(f->lblProv->text(), QString());
    EXPECT_TRUE(finta.messaggi.empty());

    ClicSullaCella(lista, lista->model()->index(1, 0));
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("I329"));
    EXPECT_EQ(f->lblProv->text(), QStringLiteral("SS"));
    QTest::keyClick(lista, Qt::Key_Up);
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("I328"));
    EXPECT_EQ(f->lblProv->text(), QStringLiteral("ME"));

    // A code typed by hand is no town of the list; the next arrow chooses again.
    finta.input.push_back(QStringLiteral("x123"));
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("X123"));
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("I328"));

    Cerca(f, QStringLiteral("roma"));
    EXPECT_FALSE(lista->isVisible());
    EXPECT_EQ(f->lblCatasto->text(), QStringLiteral("H501"));
    Cerca(f, QStringLiteral("peglio"));
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(f->lblCatasto->text(), QString());
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(f->Command3->hasFocus());
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_EQ(ricevuti, QStringList{QStringLiteral("G416")});
    EXPECT_TRUE(finta.messaggi.empty());
}
