#pragma once

// The windows with amount boxes opened as far as the box to correct, and the moves of a user who
// types an amount, leaves it, and corrects it in place: the ground of the tests of amounts
// corrected, commands pressed from inside a box, and a record's malformed amounts.
#include "AiutiFinestra.h"
#include "FinestreDiProva.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "archives/ModoCatasto.h"
#include "archives/SchedaCatastale.h"
#include "calculation/MainForm.h"
#include "calculation/frmAcconto.h"
#include "calculation/frmPertinenze.h"
#include "frame/IstanzaForm.h"
#include "latepayment/Ravvedimento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace ProvaImporti {

using AiutiFinestra::Attiva;
using AiutiFinestra::Clicca;
using AiutiFinestra::Entra;
using AiutiFinestra::Sostituisci;

class CorrezioneImporto : public FinestreDiProva {
  protected:
    CorrezioneImporto() : FinestreDiProva(QDate(2014, 7, 16)) {}

    // The calculation with the year, income and rate of the example: 12 months, the default kind.
    static MainForm& Calcolo() {
        MainForm& f = Modulo1::Form<MainForm>();
        f.Show();
        Attiva(f);
        Sostituisci(f.Text2, QStringLiteral("2013"));
        Sostituisci(f.Text3, QStringLiteral("1000"));
        Sostituisci(f.Text4, QStringLiteral("10"));
        return f;
    }

    // The dialog of that name, activated as the user finds it.
    static QWidget* Dialogo(const char* nome) {
        QWidget* w = FinestreDiProva::Dialogo(nome);
        if (w) Attiva(*w);
        return w;
    }

    template <class T>
    static std::string Testo(const T* controllo) {
        return controllo->text().toStdString();
    }

    // The opening of each window, as far as the box to correct.
    using Apertura = std::function<QLineEdit*(CorrezioneImporto&, const char*)>;

    static QLineEdit* InCalcolo(CorrezioneImporto&, const char* nome) {
        MainForm& f = Calcolo();
        // The deduction belongs to a main home.
        Clicca(f.Check1);
        return nome == std::string_view("Text3") ? f.Text3 : f.Text7;
    }
    static QLineEdit* InPertinenze(CorrezioneImporto&, const char* nome) {
        MainForm& f = Calcolo();
        Clicca(f.Check1);
        QTest::mouseClick(f.cmdPertinenze, Qt::LeftButton);
        return Casella(Dialogo("frmPertinenze"), nome);
    }
    static QLineEdit* InAcconto(CorrezioneImporto&, const char* nome) {
        MainForm& f = Calcolo();
        Sostituisci(f.Text2, QStringLiteral("2012"));
        // The State's share is paid without a main home, the first home's deduction with one.
        if (nome == std::string_view("txtPrima")) Clicca(f.Check1);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        Clicca(f.chkManuale);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        return Casella(Dialogo("frmAcconto"), nome);
    }
    static QLineEdit* InCatasto(CorrezioneImporto& prova, const char* nome) {
        Modulo1::ModoCatasto = 1;
        prova.catasto = std::make_unique<Catasto>();
        Attiva(*prova.catasto);
        return Casella(prova.catasto.get(), nome);
    }
    static QLineEdit* InRavvedimento(CorrezioneImporto&, const char* nome) {
        Modulo1::Form<Ravvedimento>().Show();
        Attiva(Modulo1::Form<Principale>());
        return Casella(&Modulo1::Form<Ravvedimento>(), nome);
    }

    // Types over the whole text and leaves the box with Tab.
    static void Scrivi(QLineEdit* box, const QString& testo) {
        Sostituisci(box, testo);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Comes back into the box, puts the caret just before its "," and types `cifre` there.
    static void InserisciPrimaDellaVirgola(QLineEdit* box, const QString& cifre) {
        Entra(box);
        box->setCursorPosition(static_cast<int>(box->text().indexOf(QLatin1Char(','))));
        QTest::keyClicks(box, cifre);
    }

    // Comes back into the box and selects, with Shift+Left, `seleziona` characters ending
    // `salta` characters before the end of its text.
    static void SelezionaDallaFine(QLineEdit* box, int salta, int seleziona) {
        Entra(box);
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < salta; ++i) QTest::keyClick(box, Qt::Key_Left);
        for (int i = 0; i < seleziona; ++i) QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    }

    static void Lascia(QLineEdit* box) {
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(box->hasFocus());
    }

    // Types `digitato`, leaves, corrects it with `cifre` before the "," and leaves again.
    static void Correggi(QLineEdit* box, const char* digitato, const char* cifre,
                         const char* corretto) {
        Scrivi(box, QLatin1String(digitato));
        InserisciPrimaDellaVirgola(box, QLatin1String(cifre));
        EXPECT_EQ(Testo(box), std::string(corretto));
        Lascia(box);
    }
};

}  // namespace ProvaImporti
