// The calculation, archive and totals windows over generated archives of 10,000 and 100,000
// records: opening, filters, selection, sort, the archive report, totals choices and memory, each
// also as a ratio to the engine's own load of the same file in the same run, timed from the same
// heap state as the windows and warm. Then the start-up, in a fresh process.
//
//   finestre_bench [records...]        default: 10000 100000
//   finestre_bench --senza-codice N    only the first choice after opening of a taxpayer whose
//                                      record has no code, over N records, for callgrind to
//                                      count with --toggle-collect='*SceltaSenzaCodice*'
#include "../InterazioneMuta.h"
#include "app/Avvio.h"
#include "app/Principale.h"
#include "archives/Archivio.h"
#include "archives/ArchivioCalcoli.h"
#include "archives/OrdineRighe.h"
#include "calculation/ArchivioImu.h"
#include "calculation/Calcoli.h"
#include "calculation/Controlli.h"
#include "calculation/MainForm.h"
#include "calculation/SchedaImu.h"
#include "frame/Cartelle.h"
#include "frame/ColonnaGriglia.h"
#include "frame/Interazione.h"
#include "frame/IstanzaForm.h"
#include "frame/modCodFis.h"
#include "reports/ProcedureStampa.h"
#include "totals/Verifica.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Orologio = std::chrono::steady_clock;

double Ms(Orologio::time_point da) {
    return std::chrono::duration<double, std::milli>(Orologio::now() - da).count();
}

// A professional's archive: 5,000 taxpayers, each with a few properties in one to three
// municipalities, calculated over up to ten years.
std::vector<std::string> GeneraRighe(int n) {
    std::mt19937 caso(20261214);
    constexpr int kContribuenti = 5000;
    const int perContribuente = std::max(1, n / kContribuenti);
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(n));
    for (int i = 0; righe.size() < static_cast<std::size_t>(n); ++i) {
        const int c = i / perContribuente % kContribuenti;
        const int k = i % perContribuente;
        Calcolo::DatiCalcolo d;
        d.Combo1 =
            "CONTRIBUENTE " + std::to_string(c * 7919 % 100000) + (c % 3 ? " ROSSI" : " Bianchi");
        const int immobile = k / 10;
        d.Combo3 = "VIA DELL'ABBAZIA DI SANT'ANTONIO " + std::to_string(c) + "/" +
                   std::to_string(immobile);
        const int comune = (c * 13 + immobile) % 800;
        d.Combo2 = (comune % 5 ? "COMUNE DI " : "CITTÀ DI ") + std::to_string(comune);
        d.lblCodCat = "F" + std::to_string(100 + comune % 900);
        d.Text2 = std::to_string(2012 + k % 10);
        d.Text3 = std::to_string(300 + caso() % 2000) + ",00";
        d.Text4 = "10,6";
        const int tipo = static_cast<int>(caso() % 9);
        d.Option1 = tipo;
        if (tipo == 0 && caso() % 2 == 0) {
            d.Check1 = true;
            d.Text7 = "200";
            d.txtNum = "1";
            d.Text4 = "4";
        }
        d.aliquote = Calcolo::ImpostaAliquoteStato(d.Text2, {});
        const auto r = Calcolo::CalcolaIMU(d);
        if (!r) continue;
        righe.push_back(Calcolo::ComponiScheda(d, *r).Riga());
    }
    return righe;
}

// Who and where the totals window's worst choices are: two records at the end of the archive,
// each the only one of what it is chosen by.
const char* const kUltimoContribuente = "ZUCCHI ULTIMO";
const char* const kUltimoComune = "ZOLDO ULTIMO";
// A taxpayer whose one record, before those two, has no code: the municipality's code is the
// archive's first for the name, which only the last record holds.
const char* const kSenzaCodice = "ZUCCHI SENZA CODICE";

// The archive with those three records after it: the last but one is the only record of its
// taxpayer and of its municipality, the last the only record of its municipality for the taxpayer
// of the first line. Whatever the window reads to show a choice of them, it reads to the end.
std::vector<std::string> ConUltimi(std::vector<std::string> righe) {
    if (righe.empty()) return righe;
    SchedaImu senzaCodice = SchedaImu::DaRiga(righe.front());
    senzaCodice.Contribuente = kSenzaCodice;
    senzaCodice.ComuneUbicazione = kUltimoComune;
    senzaCodice.CodiceCatastale.clear();
    SchedaImu solo = SchedaImu::DaRiga(righe.front());
    solo.Contribuente = kUltimoContribuente;
    solo.ComuneUbicazione = "ZERMEGHEDO ULTIMO";
    solo.CodiceCatastale = "Z998";
    SchedaImu ultimo = SchedaImu::DaRiga(righe.front());
    ultimo.ComuneUbicazione = kUltimoComune;
    ultimo.CodiceCatastale = "Z999";
    righe.push_back(senzaCodice.Riga());
    righe.push_back(solo.Riga());
    righe.push_back(ultimo.Riga());
    return righe;
}

long RssKiB() {
    std::ifstream statm("/proc/self/statm");
    long totale = 0, residente = 0;
    statm >> totale >> residente;
    return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// Posted events, delayed layouts and one paint of the main window.
void Completa() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    Modulo1::Form<Principale>().repaint();
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median wall time of `volte` runs of `passo`, each after `prima` (not timed).
double Misura(int volte, const std::function<void()>& prima, const std::function<void()>& passo) {
    std::vector<double> tempi;
    for (int i = 0; i < volte; ++i) {
        prima();
        const auto t = Orologio::now();
        passo();
        Completa();
        tempi.push_back(Ms(t));
    }
    return Mediana(tempi);
}

void Chiudi() {
    Modulo1::Form<Principale>().Chiudi();
    Completa();
    malloc_trim(0);
}

// The row `riga` of a list as the user clicks it.
void Clic(ColonnaGriglia* lista, int riga) {
    lista->setCurrentIndex(lista->Indice(riga));
}

void Scegli(QComboBox* combo, int indice) {
    combo->setCurrentIndex(indice);
    emit combo->activated(indice);
}

// The totals window opened afresh, as the tool bar opens it.
Verifica& ApriTotali() {
    Chiudi();
    Modulo1::Form<Principale>().Comando(2);
    Completa();
    return Modulo1::Form<Verifica>();
}

// Kept out of line, so that callgrind can count its instructions alone.
[[gnu::noinline]] void SceltaSenzaCodice(Verifica& v) {
    Scegli(v.Combo1, v.Combo1->findText(QLatin1String(kSenzaCodice)));
}

struct Riga {
    std::string nome;
    double ms;
    bool soglia50;  // an answer that must come within 50 ms
};

// The engine's load as the windows are measured (the heap given back first), and warm.
struct Motore {
    double ms;
    double caldo;
};

void Stampa(const char* titolo, const std::vector<Riga>& righe, Motore motore) {
    std::printf("\n%s\n", titolo);
    for (const auto& r : righe)
        std::printf("  %-58s %9.1f ms  %6.2fx engine (%5.2fx warm)%s\n", r.nome.c_str(), r.ms,
                    r.ms / motore.ms, r.ms / motore.caldo,
                    r.soglia50 ? (r.ms <= 50 ? "  (<= 50 ms)" : "  (OVER 50 ms)") : "");
}

void Dimensione(const QString& cartella, int n) {
    Modulo1::ImpostaCartelleDiProva(cartella, cartella + QStringLiteral("/temp"));
    fs::create_directories((cartella + QStringLiteral("/temp")).toStdString());
    const fs::path percorso = fs::path(cartella.toStdString());
    const std::vector<std::string> generate = ConUltimi(GeneraRighe(n));
    if (Calcolo::ArchivioImu(percorso).Riscrivi(generate)) {
        std::printf("archive not written\n");
        return;
    }
    const auto byte = static_cast<double>(fs::file_size(percorso / "imu.dat"));
    std::printf("\n==== %d records, imu.dat %.1f MB ====\n", n, byte / 1e6);

    // The engine: the file read and the calculation window's three lists built. Each window is
    // opened after the previous one has been closed and the heap given back to the system, so
    // the engine is timed from that same state; the warm figure (the heap still holding the last
    // run's memory) is shown beside it.
    auto motoreUnaVolta = [&] {
        const auto t = Orologio::now();
        Calcolo::ArchivioImu a(percorso);
        auto elenchi = Calcolo::CaricaElenchi(a.Righe());
        const double ms = Ms(t);
        if (elenchi.contribuenti.empty()) std::printf("no taxpayers?\n");
        return ms;
    };
    std::vector<double> tempi, caldi;
    for (int i = 0; i < 5; ++i) {
        Chiudi();
        tempi.push_back(motoreUnaVolta());
        caldi.push_back(motoreUnaVolta());
    }
    const Motore motore{Mediana(tempi), Mediana(caldi)};
    std::printf(
        "engine load (read imu.dat, build the three lists): %.1f ms as the windows are timed "
        "(heap given back first), %.1f ms warm\n",
        motore.ms, motore.caldo);

    auto& principale = Modulo1::Form<Principale>();
    std::vector<Riga> aperture;
    long crescita = 0;
    const std::pair<const char*, int> finestre[] = {{"calculation window (Fiscorama) opens", 1},
                                                    {"totals window (Totali) opens", 2},
                                                    {"archive window (Archivio) opens", 3}};
    for (const auto& [nome, numero] : finestre) {
        const int comando = numero;  // clang 14 captures no structured binding
        long prima = 0;
        const double ms = Misura(
            3,
            [&] {
                Chiudi();
                prima = RssKiB();
            },
            [&] { principale.Comando(comando); });
        crescita = std::max(crescita, RssKiB() - prima);
        aperture.push_back({nome, ms, false});
        std::printf("  memory growth with the %s: %.1f MB = %.2fx the file\n", nome,
                    static_cast<double>(RssKiB() - prima) / 1024.0,
                    static_cast<double>(RssKiB() - prima) * 1024.0 / byte);
    }
    Stampa("Opening (goal: within 1.5x engine)", aperture, motore);
    std::printf("  largest memory growth: %.1f MB = %.2fx the file (goal: at most 5x)\n",
                static_cast<double>(crescita) / 1024.0,
                static_cast<double>(crescita) * 1024.0 / byte);

    // Archive window: filters, selection, sort, delete.
    Chiudi();
    principale.Comando(3);
    Completa();
    Archivio& a = Modulo1::Form<Archivio>();
    std::vector<Riga> archivio;
    const int nomeMedio = a.Combo1->count() / 2;
    archivio.push_back({"filter: one taxpayer",
                        Misura(
                            3, [&] { Scegli(a.Combo1, 0); }, [&] { Scegli(a.Combo1, nomeMedio); }),
                        true});
    archivio.push_back({"filter: one taxpayer, one year",
                        Misura(
                            3, [&] { Scegli(a.Combo3, 0); }, [&] { Scegli(a.Combo3, 2); }),
                        true});
    archivio.push_back({"filter: back to every record (*** TUTTI ***)",
                        Misura(
                            3,
                            [&] {
                                Scegli(a.Combo1, nomeMedio);
                                Scegli(a.Combo3, 0);
                            },
                            [&] { Scegli(a.Combo1, 0); }),
                        true});
    archivio.push_back({"filter: one year over every taxpayer",
                        Misura(
                            3, [&] { Scegli(a.Combo3, 0); }, [&] { Scegli(a.Combo3, 1); }),
                        true});
    Scegli(a.Combo3, 0);
    Completa();
    const int righe = a.List1[0]->model()->rowCount();
    archivio.push_back({"selection: a row in the middle of every record",
                        Misura(
                            3, [&] { Clic(a.List1[2], 0); }, [&] { Clic(a.List1[2], righe / 2); }),
                        true});
    archivio.push_back({"selection: the last row",
                        Misura(
                            3, [&] { Clic(a.List1[0], 0); }, [&] { Clic(a.List1[1], righe - 1); }),
                        true});
    archivio.push_back({"copy of the selected record to the clipboard",
                        Misura(
                            3, [] {}, [&] { a.mnCopia->trigger(); }),
                        true});
    {
        const Calcolo::ArchivioImu file(percorso);
        std::vector<std::string> copia;
        archivio.push_back(
            {"sort: every line in the archive's order",
             Misura(
                 3, [&] { copia = file.Righe(); }, [&] { Archivi::OrdinaRighe(copia); }),
             true});
        archivio.push_back({"sort as the window loads (sorted, indexed, filters listed)",
                            Misura(
                                3, [&] { copia = file.Righe(); },
                                [&] { const Archivi::IndiceArchivio indice(std::move(copia)); }),
                            true});
    }
    Clic(a.List1[0], 0);
    archivio.push_back({"archive report of every record (archivioimu.pdf written)",
                        Misura(
                            1, [] {}, [] { Stampe::StampaArchivioPdf(); }),
                        false});
    archivio.push_back({"delete the selected record (file rewritten, lists rebuilt)",
                        Misura(
                            1, [&] { Clic(a.List1[0], righe / 3); }, [&] { a.Command2->click(); }),
                        false});
    Stampa("Archive window", archivio, motore);

    // Totals window: the cascade of choices, over the archive as generated (the delete above
    // rewrote it in sorted order).
    Chiudi();
    if (Calcolo::ArchivioImu(percorso).Riscrivi(generate)) {
        std::printf("archive not written\n");
        return;
    }
    principale.Comando(2);
    Completa();
    Verifica& v = Modulo1::Form<Verifica>();
    std::vector<Riga> totali;
    const int contribuente = v.Combo1->count() / 2;
    totali.push_back({"choice of a taxpayer (municipality, year, list, totals)",
                      Misura(
                          3, [&] { Scegli(v.Combo1, 0); }, [&] { Scegli(v.Combo1, contribuente); }),
                      true});
    totali.push_back(
        {"choice of a municipality",
         Misura(
             3, [&] { Scegli(v.Combo2, 0); }, [&] { Scegli(v.Combo2, v.Combo2->count() - 1); }),
         true});
    totali.push_back(
        {"choice of a year",
         Misura(
             3, [&] { Scegli(v.Combo3, 0); }, [&] { Scegli(v.Combo3, v.Combo3->count() - 1); }),
         true});
    const int ultimo = v.Combo1->findText(QLatin1String(kUltimoContribuente));
    totali.push_back({"choice of a taxpayer whose one record is the last but one",
                      Misura(
                          3, [&] { Scegli(v.Combo1, 0); }, [&] { Scegli(v.Combo1, ultimo); }),
                      true});
    Scegli(v.Combo1, v.Combo1->findText(
                         QString::fromStdString(SchedaImu::DaRiga(generate.front()).Contribuente)));
    const int ultimoComune = v.Combo2->findText(QLatin1String(kUltimoComune));
    totali.push_back({"choice of a municipality whose one record is the last",
                      Misura(
                          3, [&] { Scegli(v.Combo2, 0); }, [&] { Scegli(v.Combo2, ultimoComune); }),
                      true});
    // The window is opened afresh before each: the reference above goes with it. The first
    // choice with a code is what the window's first filling costs, the search for a code aside.
    totali.push_back({"first choice after opening, a taxpayer with a code",
                      Misura(
                          3, [] { ApriTotali(); },
                          [] {
                              Verifica& w = Modulo1::Form<Verifica>();
                              Scegli(w.Combo1,
                                     w.Combo1->findText(QLatin1String(kUltimoContribuente)));
                          }),
                      true});
    totali.push_back(
        {"first choice after opening, a taxpayer without a code",
         Misura(
             3, [] { ApriTotali(); }, [] { SceltaSenzaCodice(Modulo1::Form<Verifica>()); }),
         true});
    Stampa("Totals window", totali, motore);

    // Calculation window: a municipality chosen from its list, a name typed.
    Chiudi();
    principale.Comando(1);
    Completa();
    MainForm& m = Modulo1::Form<MainForm>();
    std::vector<Riga> calcolo;
    calcolo.push_back({"choice of a municipality (code looked up)",
                       Misura(
                           3, [&] { m.Combo2->setCurrentIndex(-1); },
                           [&] { m.Combo2->setCurrentIndex(m.Combo2->count() - 1); }),
                       true});
    calcolo.push_back({"a letter typed in the taxpayer box",
                       Misura(
                           3, [&] { m.Combo1->setEditText(QStringLiteral("CONTRIBUENTE 1")); },
                           [&] { m.Combo1->setEditText(QStringLiteral("CONTRIBUENTE 12")); }),
                       true});
    Stampa("Calculation window", calcolo, motore);
    Chiudi();
}

// In a fresh process: the steps from launch to the calculation window in the main window.
int Avvio(const QString& cartella, char* programma) {
    const auto lancio = Orologio::now();
    int argc = 1;
    char* argv[] = {programma, nullptr};
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InterazioneMuta muta;
    ImpostaInterazione(&muta);
    Modulo1::ImpostaCartelleDiProva(cartella, cartella + QStringLiteral("/temp"));
    const double applicazione = Ms(lancio);
    auto t = Orologio::now();
    Modulo1::AggiornaArchivio();
    const double aggiornamento = Ms(t);
    t = Orologio::now();
    modCodFis::EstraiFileComuni();
    const double comuni = Ms(t);
    t = Orologio::now();
    Orologio::time_point fineSplash;
    Modulo1::OpzioniAvvio opzioni;
    opzioni.primaDelCalcolo = [&] { fineSplash = Orologio::now(); };
    Modulo1::AvvioApplicazione(opzioni);
    const double splash = std::chrono::duration<double, std::milli>(fineSplash - t).count();
    Completa();
    const double calcolo = Ms(fineSplash);
    std::printf(
        "  application object %.1f ms, archive layout check %.1f ms, municipality list "
        "written %.1f ms,\n  splash shown and held %.1f ms, calculation window built "
        "and shown %.1f ms; launch to main window %.1f ms\n",
        applicazione, aggiornamento, comuni, splash, calcolo, Ms(lancio));
    std::fflush(stdout);
    ImpostaInterazione(nullptr);
    Modulo1::ScaricaFinestre();
    return 0;
}

// The first choice after opening of a taxpayer whose record has no code, alone, over `n` records.
int SoloSenzaCodice(int n, int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InterazioneMuta muta;
    ImpostaInterazione(&muta);
    QTemporaryDir cartella;
    Modulo1::ImpostaCartelleDiProva(cartella.path(), cartella.filePath(QStringLiteral("temp")));
    fs::create_directories(cartella.filePath(QStringLiteral("temp")).toStdString());
    if (Calcolo::ArchivioImu(fs::path(cartella.path().toStdString()))
            .Riscrivi(ConUltimi(GeneraRighe(n)))) {
        std::printf("archive not written\n");
        return 1;
    }
    Modulo1::Form<Principale>().resize(1280, 800);
    Verifica& v = ApriTotali();
    SceltaSenzaCodice(v);
    std::printf("%d records: %s in %s, code %s\n", n, kSenzaCodice,
                v.Combo2->currentText().toStdString().c_str(),
                v.lblCodCat->text().toStdString().c_str());
    Modulo1::ScaricaFinestre();
    ImpostaInterazione(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false;qt.qpa.*=false");
    if (argc == 3 && std::string(argv[1]) == "--avvio")
        return Avvio(QString::fromLocal8Bit(argv[2]), argv[0]);
    if (argc == 3 && std::string(argv[1]) == "--senza-codice")
        return SoloSenzaCodice(std::atoi(argv[2]), argc, argv);

    std::vector<int> dimensioni;
    for (int i = 1; i < argc; ++i) dimensioni.push_back(std::atoi(argv[i]));
    if (dimensioni.empty()) dimensioni = {10000, 100000};

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InterazioneMuta muta;
    ImpostaInterazione(&muta);
    Modulo1::Form<Principale>().resize(1280, 800);
    QTemporaryDir radice;
    for (const int n : dimensioni) {
        const QString cartella = radice.filePath(QString::number(n));
        fs::create_directories(cartella.toStdString());
        Dimensione(cartella, n);
    }
    Modulo1::ScaricaFinestre();
    ImpostaInterazione(nullptr);

    std::printf("\nStart-up, each in a fresh process\n");
    for (const int n : dimensioni) {
        const QString cartella = radice.filePath(QString::number(n));
        // The archive as generated again: the delete above removed one record.
        Modulo1::ImpostaCartelleDiProva(cartella, cartella + QStringLiteral("/temp"));
        std::printf(" %d records:\n", n);
        std::fflush(stdout);
        QProcess figlio;
        figlio.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer orologio;
        orologio.start();
        figlio.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--avvio"), cartella});
        figlio.waitForFinished(60000);
        std::printf("  (process start to exit %lld ms)\n",
                    static_cast<long long>(orologio.elapsed()));
    }
    return 0;
}
