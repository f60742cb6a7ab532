// One key typed in the calculation window's taxpayer, address and municipality boxes over an
// archive of distinct names (100,000 records: as many entries in each box), the typed name
// matching no entry, so the completion looks through the whole list. Prints the median time of a
// key in each box. For a machine-independent count, run it under callgrind on one box, collecting
// only the key:
//
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TastoMisurato*'
//            completamento_bench 100000 1 municipality
//
//   completamento_bench [records] [keys] [taxpayer|address|municipality]
//   default: 100000 records, 5 keys, every box
#include "../ArchivioBench.h"
#include "../InterazioneMuta.h"
#include "calculation/MainForm.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The last character of the name typed into the box, as the user types it; the rest was typed
// before. Not inlined, so callgrind can collect it alone.
[[gnu::noinline]] void TastoMisurato(QComboBox* box, QChar ultimo) {
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ultimo));
    QApplication::sendEvent(box, &tasto);
}

double UnTasto(QComboBox* box, const QString& nome) {
    box->setEditText(nome.chopped(1));
    box->lineEdit()->end(false);
    const auto t = std::chrono::steady_clock::now();
    TastoMisurato(box, nome.back());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    if (box->currentText().compare(nome, Qt::CaseInsensitive) != 0)
        std::printf("  unexpected text: %s\n", qPrintable(box->currentText()));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false;qt.qpa.*=false");
    const int record = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int tasti = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::string solo = argc > 3 ? argv[3] : "";

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InterazioneMuta muta;
    ImpostaInterazione(&muta);
    QTemporaryDir cartella;
    if (!PreparaArchivio(cartella, record)) return 1;

    // The lists' capitals and forms are worked out as the window loads them.
    const auto apertura = std::chrono::steady_clock::now();
    MainForm& f = Modulo1::Form<MainForm>();
    f.Show();
    QApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - apertura)
            .count();
    std::printf(
        "%d records: %d taxpayers, %d addresses, %d municipalities listed; the window "
        "opens in %.1f ms\n",
        record, static_cast<int>(f.Combo1->count()), static_cast<int>(f.Combo3->count()),
        static_cast<int>(f.Combo2->count()), ms);

    // 34 characters each, no entry equal to them or beginning with them.
    const struct {
        const char* nome;
        QComboBox* box;
        QString digitato;
    } caselle[] = {
        {"taxpayer", f.Combo1, QStringLiteral("BIANCHI MARIA LUISA DETTA LA MARIA")},
        {"address", f.Combo3, QStringLiteral("PIAZZA GIUSEPPE GARIBALDI NUMERO 1")},
        {"municipality", f.Combo2, QStringLiteral("CASTEL SAN PIETRO TERME DI BOLOGNA")},
    };
    for (const auto& c : caselle) {
        if (!solo.empty() && solo != c.nome) continue;
        c.box->setFocus();
        std::vector<double> tempi;
        for (int i = 0; i < tasti; ++i) tempi.push_back(UnTasto(c.box, c.digitato));
        std::sort(tempi.begin(), tempi.end());
        std::printf("  a key in the %-12s box: %8.3f ms (median of %d)\n", c.nome,
                    tempi[tempi.size() / 2], tasti);
    }
    Modulo1::Scarica<MainForm>();
    ImpostaInterazione(nullptr);
    return 0;
}
