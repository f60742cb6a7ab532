#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

// Namespaces and mounts of a test's child process of its own, so that it can turn a folder into a
// small or unwritable disk that no other process sees. Each call returns why it could not do its
// part (for the test to skip), empty when done. Meant for a forked child: the process keeps them.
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

}  // namespace MontaggiPropri
