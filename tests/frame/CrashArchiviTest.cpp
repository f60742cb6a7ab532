// Every way the program writes its archives, killed with SIGKILL at random moments and at each
// step between its writes, then started again: the archives read back as they were before the
// write or as the write meant them, never anything else, and a line the kill cut short is set
// aside and announced.
//
// FISCORAMA_UCCISIONI=<n> sets the random kills per write (the default keeps the run short); the
// figures of each write are printed.
#include "CartellaArchivi.h"
#include "app/AggiornamentoArchivio.h"
#include "app/CopiaArchivi.h"
#include "app/ManutenzioneArchivi.h"
#include "archives/ArchivioCatastale.h"
#include "calculation/ArchivioImu.h"
#include "calculation/SchedaImu.h"
#include "f24/ArchivioDatiF24.h"
#include "frame/Cp1252.h"
#include "frame/FileRighe.h"
#include "frame/PuntoCrash.h"

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace Modulo1;

namespace {

using Righe = std::vector<std::string>;

void ScriviFile(const fs::path& p, const std::string& dati) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << dati;
}
std::string LeggiFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Riga(const std::string& nome, int campi, int n) {
    std::string riga = nome + " " + std::to_string(n);
    for (int i = 1; i < campi; ++i) riga += ";" + std::to_string((n * 7 + i) % 1000);
    return riga;
}

std::string File(int campi, int quante, const std::string& nome = "ROSSI MARIO",
                 const std::string& fine = "") {
    std::string dati;
    for (int i = 0; i < quante; ++i) dati += Riga(nome, campi, i) + fine + "\r\n";
    return dati;
}

// A long record, as a pasted text makes it: a torn append is likely to cut it.
const std::string& NomeLungo() {
    static const std::string nome = [] {
        std::string n;
        while (n.size() < 98 * 1024) n += "NOME INCOLLATO MOLTO LUNGO ";
        return n;
    }();
    return nome;
}

Righe Calcoli(const fs::path& c) {
    return Calcolo::ArchivioImu(c).Righe();
}
Righe Catasto(const fs::path& c) {
    return Catastale::ArchivioCatastale(c).Leggi();
}
Righe Pagatori(const fs::path& c) {
    return ArchivioDatiF24(c).Righe();
}

struct Archivio {
    const char* nome;
    std::function<Righe(const fs::path&)> leggi;
};
const Archivio kCalcoli{"imu.dat", Calcoli};
const Archivio kCatasto{"imucat.dat", Catasto};
const Archivio kPagatori{"imuf24.dat", Pagatori};

struct Punto {
    const char* nome;
    int volta = 1;
    // The bytes the first archive's ".scarto" holds once a start has followed the kill; empty
    // when any set-aside piece will do.
    std::string scarto = {};
};

// One way of writing: the folder before it, the write itself, the archives it touches.
struct Scrittura {
    std::string nome;
    std::function<void(const fs::path&)> prepara;
    std::function<void(const fs::path&)> scrivi;
    std::vector<Archivio> archivi;
    std::vector<Punto> punti;
    // The line an append adds, as a set-aside piece of it must begin.
    std::string aggiunta;
    // False for a write that changes no record, only sets a torn line aside.
    bool cambia = true;
    // What else must hold of the folder, with the old archives (false) or the new ones (true).
    std::function<void(const fs::path&, bool)> controlla = {};
};

const std::vector<Punto> kRiscrittura = {
    {"scrittura-a-meta"}, {"riscrittura-pronta"}, {"riscrittura-rinominata"}};
const std::vector<Punto> kAggiunta = {
    {"aggiunta-spazio"}, {"scrittura-a-meta"}, {"aggiunta-fatta"}};

std::vector<Scrittura> Scritture() {
    const std::string lunga = Riga(NomeLungo(), 34, 9999);
    const std::string lungaCatasto = Riga(NomeLungo(), 18, 9999);
    auto calcoli = [](int n) {
        return [n](const fs::path& c) { ScriviFile(c / "imu.dat", File(34, n)); };
    };
    auto catasto = [](int n) {
        return [n](const fs::path& c) { ScriviFile(c / "imucat.dat", File(18, n, "BIANCHI")); };
    };
    auto pagatori = [](int n) {
        return [n](const fs::path& c) { ScriviFile(c / "imuf24.dat", File(14, n, "VERDI")); };
    };
    auto tutti = [=](const fs::path& c) {
        calcoli(200)(c);
        catasto(200)(c);
        pagatori(200)(c);
    };
    std::vector<Scrittura> s;
    s.push_back({"aggiunta imu.dat",
                 calcoli(200),
                 [=](const fs::path& c) {
                     Calcolo::ArchivioImu a(c);
                     (void)a.Aggiungi(SchedaImu::DaRiga(lunga));
                 },
                 {kCalcoli},
                 kAggiunta,
                 lunga});
    s.push_back(
        {"aggiunta imucat.dat",
         catasto(200),
         [=](const fs::path& c) { (void)Catastale::ArchivioCatastale(c).Aggiungi(lungaCatasto); },
         {kCatasto},
         kAggiunta,
         lungaCatasto});
    // What an editor leaves of an archive whose every line it deleted.
    s.push_back(
        {"aggiunta dopo un BOM",
         [](const fs::path& c) { ScriviFile(c / "imucat.dat", "\xEF\xBB\xBF"); },
         [=](const fs::path& c) { (void)Catastale::ArchivioCatastale(c).Aggiungi(lungaCatasto); },
         {kCatasto},
         kAggiunta,
         lungaCatasto});
    s.push_back({"aggiunta imuf24.dat",
                 pagatori(500),
                 [](const fs::path& c) { ArchivioDatiF24(c).Aggiungi(Riga("NUOVO", 14, 1)); },
                 {kPagatori},
                 kRiscrittura,
                 {}});
    s.push_back({"sostituzione imu.dat",
                 calcoli(500),
                 [](const fs::path& c) {
                     Calcolo::ArchivioImu a(c);
                     (void)a.Sostituisci(5, SchedaImu::DaRiga(Riga("SOSTITUITO", 34, 5)));
                 },
                 {kCalcoli},
                 kRiscrittura,
                 {}});
    s.push_back({"sostituzione imucat.dat",
                 catasto(500),
                 [](const fs::path& c) {
                     Catastale::ArchivioCatastale a(c);
                     auto righe = a.Leggi();
                     righe[5] = Riga("SOSTITUITO", 18, 5);
                     (void)a.Riscrivi(righe);
                 },
                 {kCatasto},
                 kRiscrittura,
                 {}});
    s.push_back(
        {"sostituzione imuf24.dat",
         pagatori(500),
         [](const fs::path& c) { ArchivioDatiF24(c).Sostituisci(5, Riga("SOSTITUITO", 14, 5)); },
         {kPagatori},
         kRiscrittura,
         {}});
    s.push_back({"eliminazione imu.dat",
                 calcoli(500),
                 [](const fs::path& c) {
                     Calcolo::ArchivioImu a(c);
                     auto righe = a.Righe();
                     righe.erase(righe.begin() + 3);
                     (void)a.Riscrivi(righe);
                 },
                 {kCalcoli},
                 kRiscrittura,
                 {}});
    s.push_back({"eliminazione dell'ultimo immobile",
                 catasto(1),
                 [](const fs::path& c) { (void)Catastale::ArchivioCatastale(c).Riscrivi({}); },
                 {kCatasto},
                 {},
                 {}});
    s.push_back({"eliminazione imuf24.dat",
                 pagatori(500),
                 [](const fs::path& c) { ArchivioDatiF24(c).Elimina(3); },
                 {kPagatori},
                 kRiscrittura,
                 {}});
    s.push_back({"aggiornamento imu.dat",
                 [](const fs::path& c) { ScriviFile(c / "imu.dat", File(33, 500)); },
                 [](const fs::path& c) { AggiornaFileArchivio(c); },
                 {kCalcoli},
                 {{"scrittura-a-meta"},
                  {"aggiornamento-scritto"},
                  {"aggiornamento-copia"},
                  {"aggiornamento-rinominato"}},
                 {},
                 true,
                 // The old archive is kept as imuold.dat exactly when the new one took its place.
                 [](const fs::path& c, bool nuovo) {
                     EXPECT_EQ(fs::exists(c / "imuold.dat"), nuovo);
                     if (nuovo) {
                         EXPECT_EQ(LeggiFile(c / "imuold.dat"), File(33, 500));
                     }
                 }});
    s.push_back({"ripristino",
                 [=](const fs::path& c) {
                     tutti(c);
                     fs::create_directory(c / "copie");
                     ScriviFile(c / "copie/imu.dat", File(34, 800, "COPIA"));
                     ScriviFile(c / "copie/imucat.dat", File(18, 800, "COPIA"));
                     ScriviFile(c / "copie/imuf24.dat", File(14, 800, "COPIA"));
                 },
                 [](const fs::path& c) {
                     for (const std::string_view nome : ArchiviProgramma)
                         CopiaSicura(c / "copie" / nome, c / nome);
                 },
                 {kCalcoli, kCatasto, kPagatori},
                 {{"copia-blocco", 2},
                  {"copia-pronta", 1},
                  {"copia-rinominata", 1},
                  {"copia-pronta", 2},
                  {"copia-rinominata", 3}},
                 {}});
    s.push_back({"importazione",
                 [=](const fs::path& c) {
                     catasto(200)(c);
                     ScriviFile(c / "icicat.dat", File(18, 1000, "IMPORTATO"));
                 },
                 [](const fs::path& c) {
                     if (!RigaNonCatastale(c / "icicat.dat"))
                         CopiaSicura(c / "icicat.dat", c / "imucat.dat");
                 },
                 {kCatasto},
                 {{"copia-blocco"}, {"copia-pronta"}, {"copia-rinominata"}},
                 {}});
    // A start-up that was setting aside a torn line when it was killed.
    s.push_back({"messa da parte",
                 [](const fs::path& c) { ScriviFile(c / "imu.dat", File(34, 500) + "ROSSI;VIA"); },
                 [](const fs::path& c) { ManutenzioneAvvio(c); },
                 {kCalcoli},
                 // Cut while it was being kept, the piece stays a line of its own before the
                 // whole line the next start keeps.
                 {{"scrittura-a-meta", 1, "ROSSI\r\nROSSI;VIA\r\n"},
                  {"scarto-scritto", 1, "ROSSI;VIA\r\n"}},
                 "ROSSI;VIA",
                 false});
    return s;
}

struct Conteggi {
    int uccisioni = 0, vecchi = 0, nuovi = 0, messeDaParte = 0;
    // Kills in the middle: an archive left half-written, or a temporary file left behind.
    int aMeta = 0, temporanei = 0;
};

class CrashArchivi : public CartellaArchivi {
  protected:
    // The bytes of each archive before and after a write that ran to its end.
    std::vector<std::string> byteVecchi_, byteNuovi_;
    std::vector<std::string> Byte(const Scrittura& s) const {
        std::vector<std::string> byte;
        for (const auto& a : s.archivi) byte.push_back(LeggiFile(Lavoro() / a.nome));
        return byte;
    }

    fs::path Lavoro() const { return cartella / "lavoro"; }

    void Prepara(const Scrittura& s) {
        std::error_code ec;
        fs::remove_all(Lavoro(), ec);
        fs::create_directories(Lavoro());
        s.prepara(Lavoro());
    }

    // Each archive as the program reads it at its next start.
    std::vector<Righe> Stato(const Scrittura& s) {
        ManutenzioneAvvio(Lavoro());
        std::vector<Righe> stato;
        for (const auto& a : s.archivi) stato.push_back(a.leggi(Lavoro()));
        return stato;
    }

    // Runs the write in a child: killed after `ritardo`, or let run to the armed point or to
    // its end.
    int Figlio(const Scrittura& s, const Punto* punto,
               std::optional<std::chrono::microseconds> ritardo) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (punto) ArmaPuntoCrash(punto->nome, punto->volta);
            s.scrivi(Lavoro());
            ::_exit(0);
        }
        if (ritardo) {
            std::this_thread::sleep_for(*ritardo);
            ::kill(pid, SIGKILL);
        }
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        return stato;
    }

    void Verifica(const Scrittura& s, const std::vector<Righe>& vecchio,
                  const std::vector<Righe>& nuovo, const std::string& come, Conteggi& conti) {
        // What the kill left on disk, before start-up tidies it.
        bool aMeta = false, temporanei = false;
        for (std::size_t i = 0; i < s.archivi.size(); ++i) {
            const std::string byte = LeggiFile(Lavoro() / s.archivi[i].nome);
            aMeta = aMeta || (byte != byteVecchi_[i] && byte != byteNuovi_[i]);
        }
        for (const auto& e : fs::directory_iterator(Lavoro())) {
            const std::string nome = e.path().filename().string();
            temporanei = temporanei || NomeDiTemporaneo(nome) || nome == "imu.dat.aggiornamento";
        }
        conti.aMeta += aMeta;
        conti.temporanei += temporanei;

        PrendiAvvisiArchivi();
        const auto stato = Stato(s);
        const auto avvisi = PrendiAvvisiArchivi();
        bool tuttiVecchi = true, tuttiNuovi = true;
        for (std::size_t i = 0; i < stato.size(); ++i) {
            const bool v = stato[i] == vecchio[i];
            const bool n = stato[i] == nuovo[i];
            EXPECT_TRUE(v || n) << s.nome << ", " << come << ": " << s.archivi[i].nome
                                << " is neither the old file nor the new one (" << stato[i].size()
                                << " lines)";
            tuttiVecchi = tuttiVecchi && v;
            tuttiNuovi = tuttiNuovi && n;
        }
        conti.vecchi += tuttiVecchi;
        conti.nuovi += tuttiNuovi && !tuttiVecchi;
        if (s.controlla && (tuttiVecchi || tuttiNuovi)) s.controlla(Lavoro(), !tuttiVecchi);

        // A set-aside piece is the start of the line the write was adding, and it was announced.
        std::size_t messi = 0;
        for (const auto& a : s.archivi) {
            const fs::path scarto = Lavoro() / (std::string(a.nome) + ".scarto");
            if (!fs::exists(scarto)) continue;
            // Line by line: a kill while a piece was being kept may have cut that copy short,
            // and the next start keeps it again whole.
            const std::string pezzi = Leggi(scarto);
            ASSERT_TRUE(pezzi.ends_with("\r\n")) << s.nome << ", " << come;
            std::string ultimo;
            PerOgniRiga(pezzi, [&](std::string_view pezzo) {
                EXPECT_TRUE(s.aggiunta.starts_with(pezzo))
                    << s.nome << ", " << come << ": the set-aside piece is no part of the new line";
                ultimo = pezzo;
            });
            if (!s.cambia) {
                EXPECT_EQ(ultimo, s.aggiunta) << s.nome << ", " << come;
            }
            ++messi;
        }
        conti.messeDaParte += static_cast<int>(messi);
        // Where the killed process itself was setting the line aside, its message died with it.
        if (s.cambia) {
            EXPECT_EQ(avvisi.size(), messi) << s.nome << ", " << come;
        }
        for (const auto& e : fs::directory_iterator(Lavoro())) {
            const std::string nome = e.path().filename().string();
            EXPECT_FALSE(NomeDiTemporaneo(nome) || nome == "imu.dat.aggiornamento")
                << s.nome << ", " << come << ": " << nome << " left behind";
        }
        ++conti.uccisioni;
    }
};

int UccisioniCasuali() {
    if (const char* n = std::getenv("FISCORAMA_UCCISIONI")) return std::max(1, std::atoi(n));
    return 12;
}

TEST_F(CrashArchivi, EveryWriteKilledAnywhereLeavesTheOldOrTheNewArchive) {
    const int casuali = UccisioniCasuali();
    std::mt19937 caso(20261214);
    for (const Scrittura& s : Scritture()) {
        SCOPED_TRACE(s.nome);
        // The archives before and after a write that ran to its end, and how long it takes.
        Prepara(s);
        byteVecchi_ = Byte(s);
        const auto vecchio = Stato(s);
        Prepara(s);
        const auto inizio = std::chrono::steady_clock::now();
        ASSERT_EQ(Figlio(s, nullptr, std::nullopt), 0);
        const auto durata = std::chrono::steady_clock::now() - inizio;
        byteNuovi_ = Byte(s);
        const auto nuovo = Stato(s);
        if (s.cambia) {
            ASSERT_NE(vecchio, nuovo);
        }
        PrendiAvvisiArchivi();

        Conteggi conti;
        for (const Punto& p : s.punti) {
            Prepara(s);
            const int esito = Figlio(s, &p, {});
            ASSERT_TRUE(WIFSIGNALED(esito) && WTERMSIG(esito) == SIGKILL)
                << s.nome << ": the write never reached " << p.nome << " #" << p.volta;
            Verifica(s, vecchio, nuovo, std::string("killed at ") + p.nome, conti);
            if (!p.scarto.empty()) {
                EXPECT_EQ(LeggiFile(Lavoro() / (std::string(s.archivi[0].nome) + ".scarto")),
                          p.scarto)
                    << "killed at " << p.nome;
            }
        }
        const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(durata).count();
        std::uniform_int_distribution<long> ritardo(0, std::max<long>(1, micro));
        for (int i = 0; i < casuali; ++i) {
            Prepara(s);
            const long r = ritardo(caso);
            Figlio(s, nullptr, std::chrono::microseconds(r));
            Verifica(s, vecchio, nuovo, "killed after " + std::to_string(r) + " us", conti);
            if (HasFailure()) return;
        }
        std::printf(
            "%-34s %5d kills: %5d old, %5d new, %4d some old some new; mid-write: %4d archives "
            "half-written, %4d temporaries left; %4d torn lines set aside (whole write %ld us)\n",
            s.nome.c_str(), conti.uccisioni, conti.vecchi, conti.nuovi,
            conti.uccisioni - conti.vecchi - conti.nuovi, conti.aMeta, conti.temporanei,
            conti.messeDaParte, static_cast<long>(micro));
    }
}

}  // namespace
