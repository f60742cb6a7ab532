#pragma once

#include <fcntl.h>
#include <linux/btrfs.h>
#include <linux/loop.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

// Namespaces and mounts of a test's child process of its own, so that it can turn a folder into a
// disk that no other process sees: small, unwritable, btrfs, overlay. Each call returns why it
// could not do its part (for the test to skip), empty when done. Meant for a forked child: the
// process keeps them.
namespace MontaggiPropri {

// What failed and the system's reason for it.
inline std::string ErroreDi(const char* cosa) {
    return std::string(cosa) + ": " + std::strerror(errno);
}

inline bool ScriviFileDiSistema(const char* percorso, const std::string& testo) {
    const int fd = ::open(percorso, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = ::write(fd, testo.data(), testo.size()) == static_cast<ssize_t>(testo.size());
    ::close(fd);
    return ok;
}

// Enters new namespaces of the kinds `tipi` (CLONE_NEWNS, CLONE_NEWPID...); as an ordinary user,
// inside a user namespace of its own where the user is root.
inline std::string Namespace(int tipi) {
    if (::unshare(tipi) == 0) return {};
    const std::string uid = std::to_string(::getuid());
    const std::string gid = std::to_string(::getgid());
    if (::unshare(CLONE_NEWUSER | tipi) != 0) return ErroreDi("unshare");
    ScriviFileDiSistema("/proc/self/setgroups", "deny");
    if (!ScriviFileDiSistema("/proc/self/uid_map", "0 " + uid + " 1") ||
        !ScriviFileDiSistema("/proc/self/gid_map", "0 " + gid + " 1"))
        return ErroreDi("uid_map");
    return {};
}

// A mount table of this process's own: what it mounts stays unseen outside.
inline std::string Montaggi() {
    if (std::string errore = Namespace(CLONE_NEWNS); !errore.empty()) return errore;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return ErroreDi("mount private");
    return {};
}

// The folder becomes a small memory disk of this process's own, mounted with `opzioni`
// (MS_RDONLY...).
inline std::string DiscoInMemoria(const std::string& cartella, unsigned long opzioni) {
    if (std::string errore = Montaggi(); !errore.empty()) return errore;
    if (::mount("fiscorama-prova", cartella.c_str(), "tmpfs", opzioni, "size=16k") != 0)
        return ErroreDi("mount tmpfs");
    return {};
}

// The folder keeps its files, but for this process it is on a read-only disk: reading works,
// every change fails with EROFS.
inline std::string SolaLettura(const std::string& cartella) {
    struct statvfs disco {};
    if (::statvfs(cartella.c_str(), &disco) != 0) return ErroreDi("statvfs");
    if (std::string errore = Montaggi(); !errore.empty()) return errore;
    if (::mount(cartella.c_str(), cartella.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return ErroreDi("mount bind");
    // Inside a user namespace the disk's own restrictions must be asked for again.
    unsigned long opzioni = MS_BIND | MS_REMOUNT | MS_RDONLY;
    const std::pair<unsigned long, unsigned long> tenute[] = {
        {ST_NOSUID, MS_NOSUID},   {ST_NODEV, MS_NODEV},           {ST_NOEXEC, MS_NOEXEC},
        {ST_NOATIME, MS_NOATIME}, {ST_NODIRATIME, MS_NODIRATIME}, {ST_RELATIME, MS_RELATIME},
    };
    for (const auto& [st, ms] : tenute)
        if (disco.f_flag & st) opzioni |= ms;
    if (::mount(nullptr, cartella.c_str(), nullptr, opzioni, nullptr) != 0)
        return ErroreDi("remount");
    return {};
}

// The folder becomes the btrfs in the image file `immagine` (made by mkfs.btrfs), through a loop
// device that is freed once the mount goes with the process. Needs root.
inline std::string Btrfs(const std::string& immagine, const std::string& cartella) {
    if (std::string errore = Montaggi(); !errore.empty()) return errore;
    const int file = ::open(immagine.c_str(), O_RDWR | O_CLOEXEC);
    if (file < 0) return ErroreDi("image");
    const int controllo = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (controllo < 0) {
        const std::string errore = ErroreDi("/dev/loop-control");
        ::close(file);
        return errore;
    }
    std::string errore = "no free loop device";
    // Another process may take the free device first.
    for (int prova = 0; prova < 8 && !errore.empty(); ++prova) {
        const int numero = ::ioctl(controllo, LOOP_CTL_GET_FREE);
        if (numero < 0) {
            errore = ErroreDi("LOOP_CTL_GET_FREE");
            break;
        }
        const std::string dispositivo = "/dev/loop" + std::to_string(numero);
        const int loop = ::open(dispositivo.c_str(), O_RDWR | O_CLOEXEC);
        if (loop < 0) {
            errore = ErroreDi(dispositivo.c_str());
            break;
        }
        loop_config configurazione{};
        configurazione.fd = static_cast<unsigned>(file);
        configurazione.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (::ioctl(loop, LOOP_CONFIGURE, &configurazione) != 0) {
            errore = ErroreDi("LOOP_CONFIGURE");
        } else if (::mount(dispositivo.c_str(), cartella.c_str(), "btrfs", 0, nullptr) != 0) {
            errore = ErroreDi("mount btrfs");
            ::ioctl(loop, LOOP_CLR_FD);
            prova = 8;
        } else {
            errore.clear();
        }
        ::close(loop);
    }
    ::close(controllo);
    ::close(file);
    return errore;
}

// A subvolume `nome` made in the btrfs folder `cartella`.
inline std::string Sottovolume(const std::string& cartella, const char* nome) {
    const int fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErroreDi("open");
    btrfs_ioctl_vol_args argomenti{};
    std::strncpy(argomenti.name, nome, sizeof argomenti.name - 1);
    const int esito = ::ioctl(fd, BTRFS_IOC_SUBVOL_CREATE, &argomenti);
    std::string errore = esito == 0 ? std::string() : ErroreDi("subvolume");
    ::close(fd);
    return errore;
}

// The folder becomes an overlay whose layers are on two memory disks mounted in `strati`, as a
// container's image under its writable layer: stat gives its files a device of neither the overlay
// nor a layer.
inline std::string Overlay(const std::string& strati, const std::string& cartella) {
    if (std::string errore = Montaggi(); !errore.empty()) return errore;
    const std::string sotto = strati + "/sotto";
    const std::string sopra = strati + "/sopra";
    for (const std::string& disco : {sotto, sopra}) {
        if (::mkdir(disco.c_str(), 0755) != 0 && errno != EEXIST) return ErroreDi("mkdir");
        if (::mount("fiscorama-prova", disco.c_str(), "tmpfs", 0, "size=1m") != 0)
            return ErroreDi("mount tmpfs");
    }
    for (const char* strato : {"/file", "/lavoro"})
        if (::mkdir((sopra + strato).c_str(), 0755) != 0) return ErroreDi("mkdir");
    const std::string opzioni =
        "lowerdir=" + sotto + ",upperdir=" + sopra + "/file,workdir=" + sopra + "/lavoro";
    if (::mount("overlay", cartella.c_str(), "overlay", 0, opzioni.c_str()) != 0)
        return ErroreDi("mount overlay");
    return {};
}

}  // namespace MontaggiPropri
