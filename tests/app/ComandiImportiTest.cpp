// A command pressed while the user is still in an amount box they corrected in place reads the
// box as leaving it would: each way of pressing it gives what Tab and then the command give.
#include "CorrezioneImporto.h"

#include "calculation/ValoriCondivisi.h"
#include "frame/TestoImporti.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace ProvaImporti;
using Modulo1::Form;

class ComandoImporto : public CorrezioneImporto {
  protected:
    // What a command gave: what it shows or stores, and the messages it showed.
    using Esito = std::function<std::string()>;
    // The command, pressed one way or another; the box corrected has the focus, or had it.
    using Comando = std::function<void()>;

    std::string Messaggi() const {
        std::string m;
        for (const auto& messaggio : finta.messaggi)
            m += " [" + messaggio.testo.toStdString() + "]";
        return m;
    }

    // The focus where it is now: the corrected box, or the control Tab went on to.
    static QWidget* Fuoco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w : QApplication::activeWindow();
    }

    static void Mnemonico(Qt::Key tasto) {
        QWidget* finestra = Fuoco()->window();
        QTest::keyClick(Fuoco(), tasto, Qt::AltModifier);
        // The button pressed by its mnemonic stays down until its animation is over, then clicks.
        const auto giu = [finestra] {
            const auto pulsanti = finestra->findChildren<QAbstractButton*>();
            return std::any_of(pulsanti.begin(), pulsanti.end(),
                               [](const QAbstractButton* b) { return b->isDown(); });
        };
        for (int i = 0; i < 500 && giu(); ++i) QTest::qWait(10);
        QApplication::processEvents();
    }

    // Enter goes on through the controls of the dialog, and presses its button once there.
    static void InvioFinoAlComando(const QWidget* dialogo) {
        for (int i = 0; i < 10 && dialogo->isVisible(); ++i)
            QTest::keyClick(Fuoco(), Qt::Key_Return);
    }

    std::string Registrato() const {
        QFile file(programma + QStringLiteral("/imucat.dat"));
        if (!file.open(QIODevice::ReadOnly)) return "(nothing stored)";
        return SchedaCatastale::DaRiga(QString::fromLatin1(file.readAll()).chopped(2).toStdString())
            .RenditaCatastale;
    }
};

TEST_F(ComandoImporto, EveryWayOfPressingACommandReadsTheCorrectedAmount) {
    const struct Caso {
        const char* nome;
        Apertura apri;
        const char* casella;
        std::function<void(QLineEdit*)> premi;
        Esito esito;
        const char* atteso;
        // Typed before the "," of 1.000,00: 1.000.000 is past the largest deduction.
        const char* cifre = "000";
    } casi[] = {
        {"Calcola IMU, mouse", InCalcolo, "Text3",
         [](QLineEdit*) { Clicca(Form<MainForm>().Command1); },
         [this] { return Testo(Form<MainForm>().Label8) + Messaggi(); }, "1.680.000,00"},
        {"Calcola IMU, Alt+C", InCalcolo, "Text3", [](QLineEdit*) { Mnemonico(Qt::Key_C); },
         [this] { return Testo(Form<MainForm>().Label8) + Messaggi(); }, "1.680.000,00"},
        {"Calcola IMU, Enter through the fields", InCalcolo, "Text3",
         [](QLineEdit*) {
             // The chain of fields goes on to the button, which Enter presses.
             for (int i = 0; i < 40 && Fuoco() != Form<MainForm>().Command1; ++i)
                 QTest::keyClick(Fuoco(), Qt::Key_Return);
             QTest::keyClick(Fuoco(), Qt::Key_Return);
         },
         [this] { return Testo(Form<MainForm>().Label8) + Messaggi(); }, "1.680.000,00"},
        {"deduction, Alt+C", InCalcolo, "Text7", [](QLineEdit*) { Mnemonico(Qt::Key_C); },
         [this] {
             // The excess of the deduction of 100.000,00 over the tax of 1.680,00.
             const QString m = finta.messaggi.empty() ? QString() : finta.messaggi.front().testo;
             return Testo(Form<MainForm>().Label13) + " " +
                    m.section(QLatin1Char('\r'), 0, 0).toStdString();
         },
         "840,00 Eccedenza d'imposta detraibile = 98.320,00 euro", "00"},
        {"appurtenances, mouse", InPertinenze, "txtPrinc",
         [](QLineEdit* box) { Clicca(static_cast<frmPertinenze*>(box->window())->cmdRiporta); },
         [this] { return Testo(Form<MainForm>().Text3) + Messaggi(); }, "1.000.000,00"},
        {"appurtenances, Enter", InPertinenze, "txtPert3",
         [](QLineEdit* box) { InvioFinoAlComando(box->window()); },
         [this] { return Testo(Form<MainForm>().Text3) + Messaggi(); }, "1.000.000,00"},
        {"advance paid, mouse", InAcconto, "txtComune",
         [](QLineEdit* box) { Clicca(static_cast<frmAcconto*>(box->window())->cmdCalcola); },
         [this] { return Modulo1::FormatoImporto(Modulo1::AccontoComuneVersato) + Messaggi(); },
         "1.000.000,00"},
        {"register, mouse", InCatasto, "txtRendita",
         [this](QLineEdit*) {
             finta.risposte = {Risposta::Si};
             Clicca(catasto->Command2);
         },
         [this] { return Registrato(); }, "1.000.000,00"},
        {"late payment, mouse", InRavvedimento, "Text1",
         [](QLineEdit*) { Clicca(Form<Ravvedimento>().cmdCalcola); },
         [this] { return Testo(Form<Ravvedimento>().Label15) + Messaggi(); }, "1.000.000,00"},
    };
    for (const Caso& c : casi) {
        std::string esiti[2];
        for (const bool lasciata : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (lasciata ? ", box left first" : ", box not left"));
            QLineEdit* box = c.apri(*this, c.casella);
            ASSERT_NE(box, nullptr);
            if (catasto) {
                catasto->txtNome->setEditText(QStringLiteral("ROSSI"));
                catasto->txtComune->setEditText(QStringLiteral("ROMA"));
                catasto->txtUbicazione->setText(QStringLiteral("Casa"));
            }
            Scrivi(box, QStringLiteral("1000"));
            InserisciPrimaDellaVirgola(box, QLatin1String(c.cifre));
            ASSERT_EQ(Testo(box), "1." + std::string(c.cifre) + "000,00");
            if (lasciata) Lascia(box);
            finta.messaggi.clear();
            c.premi(box);
            QApplication::processEvents();
            esiti[lasciata] = c.esito();
            Chiudi();
            QFile::remove(programma + QStringLiteral("/imucat.dat"));
        }
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(esiti[true], c.atteso);
        EXPECT_EQ(esiti[false], esiti[true]);
    }
}

// "Archivia dati" by Alt+A from inside the income the user typed again stores the amount in its
// format, as leaving the box would write it.
TEST_F(ComandoImporto, ArchiviaDatiFromInsideTheIncomeStoresItInItsFormat) {
    std::string righe[2];
    for (const bool lasciata : {true, false}) {
        SCOPED_TRACE(lasciata);
        MainForm& f = Calcolo();
        Sostituisci(f.Text3, QStringLiteral("1000000"));
        Lascia(f.Text3);
        Clicca(f.Command1);
        ASSERT_EQ(Testo(f.Label8), "1.680.000,00");
        AiutiFinestra::Digita(f.Combo1, QStringLiteral("ROSSI MARIO"));
        Sostituisci(f.Combo3->lineEdit(), QStringLiteral("VIA ROMA 1"));
        AiutiFinestra::Digita(f.Combo2, QStringLiteral("MILANO"));
        // The same figure typed again, grouped as it goes but without its decimals.
        Sostituisci(f.Text3, QStringLiteral("1000000"));
        ASSERT_EQ(Testo(f.Text3), "1.000.000");
        if (lasciata) Lascia(f.Text3);
        finta.messaggi.clear();
        finta.risposte = {Risposta::Si, Risposta::Si};
        Mnemonico(Qt::Key_A);
        EXPECT_EQ(finta.UltimoMessaggio(), "Dati archiviati!") << Messaggi();
        QFile file(programma + QStringLiteral("/imu.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        righe[lasciata] = file.readAll().toStdString();
        file.close();
        file.remove();
        Chiudi();
    }
    EXPECT_NE(righe[true].find(";2013;1.000.000,00;10;"), std::string::npos) << righe[true];
    EXPECT_EQ(righe[false], righe[true]);
}

}  // namespace
