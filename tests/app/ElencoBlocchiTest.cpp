// The kernel's list of locks, read for a lock this user may not open: which lines are a flock held
// on the file, found by the device of its mount rather than the one stat gives.
#include "app/ElencoBlocchi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using Modulo1::CercaFlock;
using Modulo1::FileNelMontaggio;
using Modulo1::FlockInElenco;

namespace {

// A machine's mounts: ext4 on a SATA disk (8:1) and on an NVMe disk (259:3, 103:03 in the list of
// locks); a btrfs whose superblock is 0:44 (00:2c), mounted whole and by a subvolume, while stat
// gives its files the subvolume's 0:45 (00:2d); an overlay (0:50, 00:32) over the ext4 disk, whose
// files stat gives the ext4 disk's device; another ext4 disk (8:17, 08:11).
const char* const kMontaggi =
    "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "25 21 259:3 / /srv rw,relatime shared:4 - ext4 /dev/nvme0n1p3 rw\n"
    "30 21 0:44 / /mnt/dati rw,relatime shared:5 - btrfs /dev/sdb1 rw,subvolid=5,subvol=/\n"
    "31 21 0:44 /@home /home rw,relatime shared:6 - btrfs /dev/sdb1 rw,subvolid=256,subvol=/@home\n"
    "40 21 0:50 / /var/lib/prova rw,relatime shared:7 - overlay overlay "
    "rw,lowerdir=/l,upperdir=/u,workdir=/w\n"
    "41 21 8:17 / /media/altro rw,relatime shared:8 - ext4 /dev/sdb1 rw\n";

}  // namespace

TEST(ElencoBlocchi, UnFlockSulFileNelSuoMontaggio) {
    struct Caso {
        const char* nome;
        FileNelMontaggio file;
        std::string blocchi;
        FlockInElenco atteso;
    };
    const Caso casi[] = {
        {"ext4",
         {21, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF\n",
         FlockInElenco::Tenuto},
        {"ext4 su un disco di numero maggiore di 255",
         {25, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 103:03:5678 0 EOF\n",
         FlockInElenco::Tenuto},
        {"btrfs",
         {30, 257},
         "1: FLOCK  ADVISORY  WRITE 1234 00:2c:257 0 EOF\n",
         FlockInElenco::Tenuto},
        {"btrfs montato per sottovolume",
         {31, 257},
         "1: FLOCK  ADVISORY  WRITE 1234 00:2c:257 0 EOF\n",
         FlockInElenco::Tenuto},
        {"btrfs, un flock sul dispositivo che stat dà",
         {31, 257},
         "1: FLOCK  ADVISORY  WRITE 1234 00:2d:257 0 EOF\n",
         FlockInElenco::Libero},
        {"overlay",
         {40, 1234567},
         "1: FLOCK  ADVISORY  WRITE 1234 00:32:1234567 0 EOF\n",
         FlockInElenco::Tenuto},
        {"overlay, un flock sul disco sotto",
         {40, 1234567},
         "1: FLOCK  ADVISORY  WRITE 1234 08:01:1234567 0 EOF\n",
         FlockInElenco::Libero},
        {"tra altre righe",
         {21, 5678},
         "1: POSIX  ADVISORY  WRITE 99 08:01:12 0 EOF\n"
         "2: FLOCK  ADVISORY  WRITE 1234 08:01:56789 0 EOF\n"
         "3: OFDLCK ADVISORY  READ  -1 00:05:7 0 EOF\n"
         "4: FLOCK  ADVISORY  WRITE 1300 08:01:5678 0 EOF\n",
         FlockInElenco::Tenuto},
        {"solo una riga d'attesa",
         {21, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:01:999 0 EOF\n"
         "1: -> FLOCK  ADVISORY  WRITE 1235 08:01:5678 0 EOF\n",
         FlockInElenco::Libero},
        {"POSIX sullo stesso inode",
         {21, 5678},
         "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF\n",
         FlockInElenco::Libero},
        {"OFD sullo stesso inode",
         {21, 5678},
         "1: OFDLCK ADVISORY  WRITE -1 08:01:5678 0 EOF\n",
         FlockInElenco::Libero},
        {"lo stesso inode su un altro montaggio",
         {21, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:11:5678 0 EOF\n",
         FlockInElenco::Libero},
        {"un inode che comincia come il suo",
         {21, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:01:56780 0 EOF\n",
         FlockInElenco::Libero},
        {"nessun blocco", {21, 5678}, "", FlockInElenco::Libero},
        {"montaggio sconosciuto, lo stesso inode altrove",
         {99, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:11:5678 0 EOF\n",
         FlockInElenco::Dubbio},
        {"montaggio sconosciuto, nessun flock su quell'inode",
         {99, 5678},
         "1: FLOCK  ADVISORY  WRITE 1234 08:11:5679 0 EOF\n"
         "1: -> FLOCK  ADVISORY  WRITE 1235 08:11:5678 0 EOF\n",
         FlockInElenco::Libero},
        {"sistema che non dice il montaggio",
         {std::nullopt, 257},
         "1: FLOCK  ADVISORY  WRITE 1234 00:2c:257 0 EOF\n",
         FlockInElenco::Dubbio},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(CercaFlock(kMontaggi, caso.blocchi, caso.file), caso.atteso);
    }
}

// The list read pass after pass, as the kernel hands it out while other processes take and let go
// of their locks: a pass may miss the file's line, or one before it, or show a line twice.
TEST(ElencoBlocchi, LettoFinoAUnElencoFermo) {
    const FileNelMontaggio file{21, 5678};
    const std::string suo = "1: FLOCK  ADVISORY  WRITE 1300 08:01:5678 0 EOF\n";
    const std::string altri =
        "1: FLOCK  ADVISORY  WRITE 1234 08:01:777 0 EOF\n"
        "2: POSIX  ADVISORY  WRITE 99 08:01:12 0 EOF\n";
    const std::string altriDopo = "1: POSIX  ADVISORY  WRITE 99 08:01:12 0 EOF\n";
    const std::string conIlSuo = altri + "3" + suo.substr(1);
    struct Caso {
        const char* nome;
        std::vector<std::string> passate;  // one more asked for is a fault of the reading
        FlockInElenco atteso;
        int letture;  // passes read; 0: whatever it takes, within those given
    };
    const Caso casi[] = {
        {"tenuto in ogni passata", {conIlSuo}, FlockInElenco::Tenuto, 1},
        {"una passata sola lo mostra, le altre poi si fermano senza",
         {altri, conIlSuo, altriDopo, altriDopo},
         FlockInElenco::Tenuto,
         2},
        {"due passate uguali senza", {altri, altri}, FlockInElenco::Libero, 2},
        {"uguali dopo qualche passata", {altriDopo, altri, altri}, FlockInElenco::Libero, 3},
        {"uguali, ma non una dopo l'altra",
         {altri, altriDopo, altri, altriDopo, altri, altriDopo, altri, altriDopo},
         FlockInElenco::Dubbio,
         0},
        {"mai uguali",
         {"1: FLOCK  ADVISORY  WRITE 1 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 2 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 3 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 4 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 5 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 6 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 7 08:01:1 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 8 08:01:1 0 EOF\n"},
         FlockInElenco::Dubbio,
         0},
        {"elenco vuoto", {"", ""}, FlockInElenco::Dubbio, 2},
        {"nessuna riga di blocco", {"\n", "\n"}, FlockInElenco::Dubbio, 2},
        {"vuoto, poi fermo con altri blocchi", {"", altri, altri}, FlockInElenco::Libero, 3},
        {"solo attese",
         {"1: -> FLOCK  ADVISORY  WRITE 1235 08:01:5678 0 EOF\n",
          "1: -> FLOCK  ADVISORY  WRITE 1235 08:01:5678 0 EOF\n"},
         FlockInElenco::Libero,
         2},
        {"fermo, ma sull'inode di un montaggio sconosciuto",
         {"1: FLOCK  ADVISORY  WRITE 1234 08:11:5678 0 EOF\n",
          "1: FLOCK  ADVISORY  WRITE 1234 08:11:5678 0 EOF\n"},
         FlockInElenco::Libero,
         2},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::size_t letture = 0;
        const auto passata = [&caso, &letture](std::string& testo) {
            if (letture == caso.passate.size()) {
                ADD_FAILURE() << "a pass more than " << letture;
                return false;
            }
            testo = caso.passate[letture++];
            return true;
        };
        EXPECT_EQ(CercaFlock(kMontaggi, passata, file), caso.atteso);
        if (caso.letture > 0) {
            EXPECT_EQ(letture, std::size_t(caso.letture));
        }
    }
}

// A list that cannot be read leaves a doubt, whatever a pass before showed.
TEST(ElencoBlocchi, ElencoIlleggibile) {
    int letture = 0;
    const auto passata = [&letture](std::string& testo) {
        testo = "1: FLOCK  ADVISORY  WRITE 1234 08:01:777 0 EOF\n";
        return ++letture == 1;
    };
    EXPECT_EQ(CercaFlock(kMontaggi, passata, FileNelMontaggio{21, 5678}), FlockInElenco::Dubbio);
    EXPECT_EQ(letture, 2);
}

// Passes that take long, timed by a clock of the test's: no pass begins once a second has gone
// since the first began, and the doubt stays; a flock a pass shows is still held, and two passes
// alike still settle it, however long they took.
TEST(ElencoBlocchi, PassateEntroUnSecondo) {
    using namespace std::chrono_literals;
    const FileNelMontaggio file{21, 5678};
    const std::string suo = "1: FLOCK  ADVISORY  WRITE 1300 08:01:5678 0 EOF\n";
    const auto altro = [](int pid) {
        return "1: FLOCK  ADVISORY  WRITE " + std::to_string(pid) + " 08:01:1 0 EOF\n";
    };
    struct Passata {
        std::string testo;
        std::chrono::milliseconds durata;
    };
    struct Caso {
        const char* nome;
        std::vector<Passata> passate;  // one more asked for is a fault of the reading
        FlockInElenco atteso;
        std::size_t letture;
    };
    const Caso casi[] = {
        {"mai uguali, ognuna più lunga del limite",
         {{altro(1), 1500ms},
          {altro(2), 1500ms},
          {altro(3), 1500ms},
          {altro(4), 1500ms},
          {altro(5), 1500ms}},
         FlockInElenco::Dubbio,
         1},
        {"mai uguali, la terza finisce oltre il limite",
         {{altro(1), 400ms},
          {altro(2), 400ms},
          {altro(3), 400ms},
          {altro(4), 400ms},
          {altro(5), 400ms}},
         FlockInElenco::Dubbio,
         3},
        {"la prima lo mostra, e dura", {{suo, 2000ms}}, FlockInElenco::Tenuto, 1},
        {"la seconda lo mostra, finendo oltre il limite",
         {{altro(1), 600ms}, {suo, 600ms}},
         FlockInElenco::Tenuto,
         2},
        {"la seconda uguale alla prima, finendo oltre il limite",
         {{altro(1), 600ms}, {altro(1), 600ms}},
         FlockInElenco::Libero,
         2},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::chrono::steady_clock::time_point adesso{};
        std::size_t letture = 0;
        const auto passata = [&caso, &letture, &adesso](std::string& testo) {
            if (letture == caso.passate.size()) {
                ADD_FAILURE() << "a pass more than " << letture;
                return false;
            }
            const Passata& questa = caso.passate[letture++];
            testo = questa.testo;
            adesso += questa.durata;
            return true;
        };
        EXPECT_EQ(CercaFlock(kMontaggi, passata, file, [&adesso] { return adesso; }), caso.atteso);
        EXPECT_EQ(letture, caso.letture);
    }
}

// On this machine's own disk, from its own lists: a flock held by another open of the file is
// found, a POSIX lock is not, and nothing once the flock is let go. A flock on another file is held
// throughout: a list that shows no lock at all is a doubt.
TEST(ElencoBlocchi, SuQuestoDisco) {
    const std::filesystem::path percorso =
        std::filesystem::temp_directory_path() /
        ("fiscorama-elenco-blocchi-" + std::to_string(::getpid()));
    const std::filesystem::path accanto = percorso.string() + "-accanto";
    std::ofstream(percorso) << "1\n";
    std::ofstream(accanto) << "1\n";
    const int altro = ::open(accanto.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(altro, 0);
    ASSERT_EQ(::flock(altro, LOCK_EX | LOCK_NB), 0);
    const int fd = ::open(percorso.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(CercaFlock(percorso.string()), FlockInElenco::Libero);
    struct flock posix {};
    posix.l_type = F_WRLCK;
    posix.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_SETLK, &posix), 0);
    EXPECT_EQ(CercaFlock(percorso.string()), FlockInElenco::Libero);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(CercaFlock(percorso.string()), FlockInElenco::Tenuto);
    ASSERT_EQ(::flock(fd, LOCK_UN), 0);
    EXPECT_EQ(CercaFlock(percorso.string()), FlockInElenco::Libero);
    ::close(fd);
    ::close(altro);
    std::filesystem::remove(percorso);
    std::filesystem::remove(accanto);
}

namespace {

// `fai` run on the first or the last processor this thread may run on. The list gives each
// processor's locks in turn, and a processor's newest first.
void SuUnProcessore(bool ultimo, const std::function<void()>& fai) {
    cpu_set_t prima;
    CPU_ZERO(&prima);
    const bool spostato = ::sched_getaffinity(0, sizeof prima, &prima) == 0;
    if (spostato) {
        int scelto = -1;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &prima) && (ultimo || scelto < 0)) scelto = cpu;
        cpu_set_t solo;
        CPU_ZERO(&solo);
        CPU_SET(scelto, &solo);
        ::sched_setaffinity(0, sizeof solo, &solo);
    }
    fai();
    if (spostato) ::sched_setaffinity(0, sizeof prima, &prima);
}

// Where the line of this process's flock on inode `inode` begins in `blocchi`; npos if none.
std::size_t RigaDelFlock(const std::string& blocchi, ino_t inode) {
    const std::string pid = " " + std::to_string(::getpid()) + " ";
    const std::string file = ":" + std::to_string(inode) + " ";
    for (std::size_t inizio = 0; inizio < blocchi.size();) {
        const std::size_t fine = std::min(blocchi.find('\n', inizio), blocchi.size());
        const std::string riga = blocchi.substr(inizio, fine - inizio);
        if (riga.find(" FLOCK ") != riga.npos && riga.find(pid) != riga.npos &&
            riga.find(file) != riga.npos)
            return inizio;
        inizio = fine + 1;
    }
    return std::string::npos;
}

}  // namespace

// The list is read whole, page after page: the test's own flocks on a few hundred files fill the
// first pages, and the line of the flock looked for comes after theirs.
TEST(ElencoBlocchi, UnFlockOltreLaPrimaPagina) {
    constexpr int kAltri = 300;  // lines of some 50 bytes: pages of the list
    constexpr int kRicerche = 5;
    const std::filesystem::path cartella =
        std::filesystem::temp_directory_path() /
        ("fiscorama-elenco-pagine-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella);
    const std::filesystem::path cercato = cartella / "cercato";
    std::ofstream(cercato) << "1\n";
    const int fd = ::open(cercato.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(fd, &st), 0);
    // Taken first, on the last processor: the others, taken after on the first, come before it
    // on one processor as on two.
    SuUnProcessore(true, [fd] { ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0); });
    std::vector<int> altri;
    for (int i = 0; i < kAltri; ++i) {
        const std::filesystem::path altro = cartella / std::to_string(i);
        std::ofstream(altro) << "1\n";
        altri.push_back(::open(altro.c_str(), O_RDWR | O_CLOEXEC));
        ASSERT_GE(altri.back(), 0);
    }
    // All at once, and let go all at once: the list changes for others' readings only a moment.
    SuUnProcessore(false, [&altri] {
        for (const int d : altri) ASSERT_EQ(::flock(d, LOCK_EX | LOCK_NB), 0);
    });
    std::ostringstream elenco;
    elenco << std::ifstream("/proc/locks").rdbuf();
    const std::size_t riga = RigaDelFlock(elenco.str(), st.st_ino);
    EXPECT_NE(riga, std::string::npos);
    EXPECT_GE(riga, std::size_t(::sysconf(_SC_PAGESIZE))) << "the line is on the first page";
    for (int i = 0; i < kRicerche; ++i) {
        EXPECT_EQ(CercaFlock(cercato.string()), FlockInElenco::Tenuto) << "search " << i;
    }
    for (const int d : altri) ::flock(d, LOCK_UN);
    for (const int d : altri) ::close(d);
    ::close(fd);
    std::filesystem::remove_all(cartella);
}
