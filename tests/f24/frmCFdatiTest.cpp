#include "FinestreAperte.h"
#include "ProvaF24.h"
#include "frame/modCodFis.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

using CalcoloCF = ProvaF24;

frmCFdati* ApriDaStrumenti() {
    Modulo1::NascondiPrincipale();
    return frmCFdati::Mostra();
}

void Riempi(frmCFdati* c, const QString& cognome, const QString& nome, const QString& data,
            const QString& sesso, const QString& luogo) {
    c->txtCognome->setText(cognome);
    c->txtNome->setText(nome);
    c->txtData->setText(data);
    c->txtSesso->setText(sesso);
    c->txtComuneNascita->setText(luogo);
}

TEST_F(CalcoloCF, ComputesCopiesAndGoesBack) {
    frmCFdati* c = ApriDaStrumenti();
    Riempi(c, "porta", "gianfranco", "01/01/1980", "m", "roma");
    EXPECT_EQ(c->txtSesso->text(), QStringLiteral("M"));
    c->cmdCF->click();
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("PRTGFR80A01H501G"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("RM"));
    EXPECT_EQ(c->cmdReturn->text(),
              QStringLiteral("Chiudi e copia negli appunti il codice fiscale"));
    Riempi(c, "FO", "EVA", "12/03/1975", "F", "MILANO");
    c->cmdCF->click();
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("FOXVEA75C52F205M"));
    c->cmdReturn->click();
    EXPECT_EQ(finta.appunti, QStringLiteral("FOXVEA75C52F205M"));
    EXPECT_TRUE(PrincipaleVisibile());
    EXPECT_EQ(FinestraAperta<frmCFdati>("frmCFdati"), nullptr);
}

TEST_F(CalcoloCF, ChecksInOrder) {
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    const std::vector<std::pair<QString, QLineEdit*>> attesi = {
        {"Devi inserire il cognome", c->txtCognome},
        {"Devi inserire il nome", c->txtNome},
        {"Devi inserire la data di nascita", c->txtData},
        {"Devi inserire il sesso", c->txtSesso},
        {"Devi inserire il comune di nascita", c->txtComuneNascita}};
    const QStringList valori = {"ROSSI", "MARIO", "01/01/1980", "M", "ROMA"};
    for (std::size_t i = 0; i < attesi.size(); ++i) {
        c->cmdCF->click();
        EXPECT_EQ(finta.UltimoMessaggio(), attesi[i].first);
        EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
        EXPECT_EQ(c->focusWidget(), attesi[i].second);
        attesi[i].second->setText(valori[static_cast<qsizetype>(i)]);
    }
    EXPECT_EQ(c->txtData->text(), QStringLiteral("01/01/1980"));
}

// A date typed but not a date of the calendar is told apart from a date not typed at all.
TEST_F(CalcoloCF, BirthDateNotTypedOrNotADate) {
    frmCFdati* c = ApriDaStrumenti();
    const struct {
        const char* data;
        const char* messaggio;
    } casi[] = {
        {"  /  /    ", "Devi inserire la data di nascita"},
        {"31/02/2024", "Devi inserire una data valida."},
        {"29/02/2023", "Devi inserire una data valida."},
        {"12/05/    ", "Devi inserire una data valida."},
        {"00/01/1980", "Devi inserire una data valida."},
    };
    for (const auto& caso : casi) {
        Riempi(c, "ROSSI", "MARIO", caso.data, "M", "ROMA");
        c->txtCF->clear();
        c->cmdCF->click();
        EXPECT_EQ(finta.UltimoMessaggio(), QString::fromUtf8(caso.messaggio)) << caso.data;
        EXPECT_EQ(finta.messaggi.back().icona, Icona::Esclamazione);
        EXPECT_EQ(c->focusWidget(), c->txtData) << caso.data;
        EXPECT_EQ(c->txtCF->text(), QString()) << caso.data;
    }
    Riempi(c, "ROSSI", "MARIO", "29/02/2024", "M", "ROMA");
    c->cmdCF->click();
    EXPECT_EQ(c->txtCF->text().mid(6, 5), QStringLiteral("24B29"));
}

// Types any text, letters outside ASCII included, one key a character.
void Digita(QWidget* campo, const QString& testo) {
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, campo, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}

// Names go into capitals letter by letter within Windows-1252, the archives' code page: ß and µ
// have no capital there and stay as they are.
TEST_F(CalcoloCF, NamesInCapitalsOfTheArchivesCodePage) {
    const QString digitato = QStringLiteral("nicolò àéñ ßµ ÿšžœ");
    const QString atteso = QStringLiteral("NICOLÒ ÀÉÑ ßµ ŸŠŽŒ");
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    Digita(c->txtNome, digitato);
    EXPECT_EQ(c->txtNome->text(), atteso);
    c->txtCognome->setText(digitato);
    EXPECT_EQ(c->txtCognome->text(), atteso);
    c->cmdReturn->click();

    frmF24* f = frmF24::Apri(false);
    Digita(f->txtCognome, digitato);
    EXPECT_EQ(f->txtCognome->text(), atteso);
    f->txtComuneR->setText(QStringLiteral("forlì"));
    EXPECT_EQ(f->txtComuneR->text(), QStringLiteral("FORLÌ"));
}

TEST_F(CalcoloCF, UnknownPlaceAndSexBox) {
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    Riempi(c, "ROSSI", "MARIO", "01/01/1980", "x", "ATLANTIDE");
    EXPECT_EQ(c->txtSesso->text(), QString());
    QTest::keyClicks(c->txtSesso, QStringLiteral("fm"));
    EXPECT_EQ(c->txtSesso->text(), QStringLiteral("F"));
    c->txtCF->setText(QStringLiteral("VECCHIO"));
    c->cmdCF->click();
    EXPECT_EQ(finta.UltimoMessaggio(),
              QStringLiteral("Comune non trovato o non correttamente digitato."));
    EXPECT_EQ(c->txtCF->text(), QString());
    EXPECT_EQ(c->cmdReturn->text(), QStringLiteral("Chiudi"));
    EXPECT_EQ(c->lblProv->text(), QString());
    EXPECT_EQ(c->focusWidget(), c->txtComuneNascita);
    c->txtComuneNascita->setText(QStringLiteral("san remo"));
    c->cmdCF->click();
    EXPECT_EQ(c->txtComuneNascita->text(), QStringLiteral("SAN REMO"));
    EXPECT_EQ(c->txtCF->text().mid(11, 4), QStringLiteral("I138"));
    c->txtComuneNascita->setText(QStringLiteral("FRANCIA"));
    c->cmdCF->click();
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("EE"));
}

// Names typed with their accent are found as the list spells them, with an apostrophe.
TEST_F(CalcoloCF, BirthplacesWithAnAccentedFinalVowel) {
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    Riempi(c, "ROSSI", "MARIO", "01/01/1980", "M", "");
    const struct {
        QString luogo;
        const char* codice;
        const char* provincia;
    } casi[] = {
        {QStringLiteral("Forl\u00EC"), "D704", "FC"},
        {QStringLiteral("cant\u00F9"), "B639", "CO"},
        {QStringLiteral("Nard\u00F2"), "F842", "LE"},
        {QStringLiteral("Citt\u00E0 di Castello"), "C745", "PG"},
    };
    for (const auto& caso : casi) {
        c->txtComuneNascita->clear();
        Digita(c->txtComuneNascita, caso.luogo);
        c->cmdCF->click();
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        EXPECT_EQ(c->txtCF->text().mid(11, 4), QLatin1String(caso.codice));
        EXPECT_EQ(c->lblProv->text(), QLatin1String(caso.provincia));
        // The box keeps what the user typed, in capitals.
        EXPECT_EQ(c->txtComuneNascita->text(), caso.luogo.toUpper());
    }
}

// A birthplace abroad typed by name gives the state's code, for every state in force, with the
// check letter worked out by hand.
TEST_F(CalcoloCF, ForeignStatesInForceGiveTheirCodes) {
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    Riempi(c, "MUELLER", "ANNA", "31/01/1990", "F", "");
    const struct {
        const char* stato;
        const char* codice;
    } casi[] = {
        {"germania", "MLLNNA90A71Z112W"},
        {"BELIZE", "MLLNNA90A71Z512J"},
        {"Congo", "MLLNNA90A71Z311Y"},
        {"GUYANA", "MLLNNA90A71Z606U"},
        {"HAITI", "MLLNNA90A71Z510F"},
        {"MAURITANIA", "MLLNNA90A71Z331A"},
        {"repubblica centrafricana", "MLLNNA90A71Z308Q"},
        {"SUD SUDAN", "MLLNNA90A71Z907C"},
        {"TIMOR ORIENTALE", "MLLNNA90A71Z242E"},
    };
    for (const auto& caso : casi) {
        c->txtComuneNascita->clear();
        c->txtCF->clear();
        Digita(c->txtComuneNascita, QString::fromUtf8(caso.stato));
        c->cmdCF->click();
        EXPECT_TRUE(finta.messaggi.empty())
            << caso.stato << ": " << finta.UltimoMessaggio().toStdString();
        EXPECT_EQ(c->txtCF->text(), QLatin1String(caso.codice)) << caso.stato;
        EXPECT_EQ(c->lblProv->text(), QStringLiteral("EE")) << caso.stato;
        finta.messaggi.clear();
    }
}

TEST_F(CalcoloCF, RoundTripWithTheF24Window) {
    Modulo1::NascondiPrincipale();
    frmF24* f = frmF24::Apri(false);
    f->txtCodFis->setText(QStringLiteral("DIGITATO"));
    f->txtCognome->setText(QStringLiteral("PORTA"));
    f->txtData->setText(QStringLiteral("01/01/1980"));
    f->txtProvN->setText(QStringLiteral("RM"));
    f->cmdCodFis->click();
    EXPECT_TRUE(f->isHidden());
    EXPECT_TRUE(Modulo1::CFdaF24);
    frmCFdati* c = FinestraAperta<frmCFdati>("frmCFdati");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->txtCognome->text(), QStringLiteral("PORTA"));
    EXPECT_EQ(c->txtSesso->text(), QString());
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("RM"));

    // Closing without a code keeps the one typed and leaves the sex unchosen.
    c->cmdReturn->click();
    EXPECT_FALSE(Modulo1::CFdaF24);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->txtCodFis->text(), QStringLiteral("DIGITATO"));
    EXPECT_EQ(f->cboSesso->currentIndex(), -1);
    EXPECT_FALSE(PrincipaleVisibile());

    f->cmdCodFis->click();
    c = FinestraAperta<frmCFdati>("frmCFdati");
    Riempi(c, "PORTA", "GIANFRANCO", "01/01/1980", "M", "ROMA");
    c->cmdCF->click();
    c->cmdReturn->click();
    EXPECT_EQ(f->txtCodFis->text(), QStringLiteral("PRTGFR80A01H501G"));
    EXPECT_EQ(f->txtNome->text(), QStringLiteral("GIANFRANCO"));
    EXPECT_EQ(f->cboSesso->currentText(), QStringLiteral("Maschio"));
    EXPECT_EQ(f->txtComuneN->text(), QStringLiteral("ROMA"));
    EXPECT_EQ(finta.appunti, QStringLiteral("PRTGFR80A01H501G"));
}

// The choice among the towns of one birthplace, and its caption.
struct SceltaLuogo {
    QListWidget* lista;
    QLabel* didascalia;
};

SceltaLuogo TrovaScelta(frmCFdati* c) {
    return {c->findChild<QListWidget*>(QStringLiteral("lstComuni")),
            c->findChild<QLabel*>(QStringLiteral("lblOmonimi"))};
}

QStringList VociElenco(const QListWidget* lista) {
    QStringList righe;
    for (int i = 0; i < lista->count(); ++i) righe << lista->item(i)->text();
    return righe;
}

// A birthplace that several towns bear gets no town's code until the user chooses one, with the
// keys or the mouse; the one chosen gives the code and the province, and stays chosen for that
// birthplace. Another birthplace forgets it; a birthplace of one town is computed as ever.
TEST_F(CalcoloCF, ABirthplaceOfSeveralTownsIsChosenByTheUser) {
    frmCFdati* c = ApriDaStrumenti();
    c->show();
    Riempi(c, "ROSSI", "MARIO", "01/01/1980", "M", "castro");
    c->txtCF->setText(QStringLiteral("VECCHIO"));
    c->cmdCF->click();
    EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
    EXPECT_EQ(c->txtCF->text(), QString());
    const SceltaLuogo scelta = TrovaScelta(c);
    ASSERT_NE(scelta.lista, nullptr);
    ASSERT_NE(scelta.didascalia, nullptr);
    ASSERT_TRUE(scelta.lista->isVisible());
    EXPECT_TRUE(scelta.didascalia->isVisible());
    EXPECT_EQ(scelta.didascalia->text(),
              QStringLiteral("Pi\u00f9 comuni hanno questo nome: scegli quello di nascita."));
    EXPECT_EQ(VociElenco(scelta.lista), (QStringList{QStringLiteral("CASTRO (BG) C337"),
                                                     QStringLiteral("CASTRO (LE) M261")}));
    EXPECT_EQ(c->txtCF->text(), QString());
    EXPECT_EQ(c->cmdReturn->text(), QStringLiteral("Chiudi"));
    EXPECT_EQ(c->lblProv->text(), QString());
    EXPECT_EQ(c->focusWidget(), scelta.lista);

    // The first arrow takes the first town, the next one the second.
    QTest::keyClick(scelta.lista, Qt::Key_Down);
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("RSSMRA80A01C337D"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("BG"));
    QTest::keyClick(scelta.lista, Qt::Key_Down);
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("RSSMRA80A01M261X"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("LE"));
    EXPECT_EQ(c->cmdReturn->text(),
              QStringLiteral("Chiudi e copia negli appunti il codice fiscale"));
    QTest::keyClick(scelta.lista, Qt::Key_Return);
    EXPECT_EQ(c->focusWidget(), c->cmdReturn);

    // The same birthplace computed again keeps its town.
    c->txtNome->setText(QStringLiteral("MARIA"));
    c->txtSesso->setText(QStringLiteral("F"));
    c->cmdCF->click();
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("RSSMRA80A41M261B"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("LE"));
    EXPECT_TRUE(finta.messaggi.empty());

    // Another birthplace, even one typed and left without a computation, forgets the choice.
    c->txtComuneNascita->setText(QStringLiteral("LECCE"));
    EXPECT_FALSE(scelta.lista->isVisible());
    c->txtComuneNascita->setText(QStringLiteral("CASTRO"));
    c->cmdCF->click();
    EXPECT_TRUE(scelta.lista->isVisible());
    EXPECT_EQ(c->txtCF->text(), QString());
    EXPECT_EQ(c->lblProv->text(), QString());
    ClicSullaCella(scelta.lista, scelta.lista->model()->index(1, 0));
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("RSSMRA80A41M261B"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("LE"));

    // A town's name alone is computed at once, with no choice to make.
    c->txtComuneNascita->setText(QStringLiteral("ROMA"));
    EXPECT_FALSE(scelta.lista->isVisible());
    c->txtNome->setText(QStringLiteral("MARIO"));
    c->txtSesso->setText(QStringLiteral("M"));
    c->cmdCF->click();
    EXPECT_EQ(c->txtCF->text(), QStringLiteral("RSSMRA80A01H501U"));
    EXPECT_EQ(c->lblProv->text(), QStringLiteral("RM"));
    EXPECT_FALSE(scelta.lista->isVisible());
    EXPECT_TRUE(finta.messaggi.empty());
}

// The birth province the F24 window hands over tells the towns of a name apart: the one in that
// province is taken at once. A province of none of them leaves the choice to the user, and the
// province of the town chosen goes back to the F24 window with the code.
TEST_F(CalcoloCF, TheBirthProvinceFromTheF24WindowTellsTheTownsApart) {
    const struct {
        const char* luogo;
        const char* provincia;
        const char* calcolato;  // at once; empty: the user is to choose
        const char* restituito;
        const char* provinciaRestituita;
    } casi[] = {
        {"CASTRO", "LE", "RSSMRA80A01M261X", "RSSMRA80A01M261X", "LE"},
        {"Castro", "BG", "RSSMRA80A01C337D", "RSSMRA80A01C337D", "BG"},
        {"CASTRO", "", "", "RSSMRA80A01M261X", "LE"},
        {"CASTRO", "RM", "", "RSSMRA80A01M261X", "LE"},
        {"ROMA", "LE", "RSSMRA80A01H501U", "RSSMRA80A01H501U", "RM"},
    };
    Modulo1::NascondiPrincipale();
    frmF24* f = frmF24::Apri(false);
    f->txtCognome->setText(QStringLiteral("ROSSI"));
    f->txtNome->setText(QStringLiteral("MARIO"));
    f->txtData->setText(QStringLiteral("01/01/1980"));
    f->cboSesso->setCurrentText(QStringLiteral("Maschio"));
    for (const auto& caso : casi) {
        SCOPED_TRACE(std::string(caso.luogo) + " (" + caso.provincia + ")");
        f->txtCodFis->clear();
        f->txtComuneN->setText(QLatin1String(caso.luogo));
        f->txtProvN->setText(QLatin1String(caso.provincia));
        f->cmdCodFis->click();
        frmCFdati* c = FinestraAperta<frmCFdati>("frmCFdati");
        ASSERT_NE(c, nullptr);
        c->cmdCF->click();
        EXPECT_TRUE(finta.messaggi.empty()) << finta.UltimoMessaggio().toStdString();
        const QString calcolato = QLatin1String(caso.calcolato);
        EXPECT_EQ(c->txtCF->text(), calcolato);
        const SceltaLuogo scelta = TrovaScelta(c);
        ASSERT_NE(scelta.lista, nullptr);
        EXPECT_EQ(scelta.lista->isVisible(), calcolato.isEmpty());
        if (calcolato.isEmpty()) {
            EXPECT_EQ(c->lblProv->text(), QString());
            scelta.lista->setCurrentRow(1);
        }
        c->cmdReturn->click();
        EXPECT_EQ(f->txtCodFis->text(), QLatin1String(caso.restituito));
        EXPECT_EQ(f->txtProvN->text(), QLatin1String(caso.provinciaRestituita));
        EXPECT_EQ(f->txtComuneN->text(), QString::fromLatin1(caso.luogo).toUpper());
    }
}

}  // namespace
