// The kernel's list of locks, read for a lock this user may not open: which lines are a flock held
// on the file, found by the device of its mount rather than the one stat gives.
#include "app/ElencoBlocchi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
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
