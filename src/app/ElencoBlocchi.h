#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The kernel's list of held locks (/proc/locks): for a file this user may not open for writing, the
// one way to learn whether a process holds its flock; and, unlike a try, it never takes the flock
// from under a start of the holder's, not even for a moment.
namespace Modulo1 {

// A file as the kernel's lists name it: the id of the mount that holds it in the mount table
// (nothing where the system does not say) and its inode number.
struct FileNelMontaggio {
    std::optional<std::uint64_t> montaggio;
    std::uint64_t inode = 0;
};

enum class FlockInElenco {
    Tenuto,  // a process holds a flock on the file
    Libero,  // no process does
    Dubbio,  // one may: the lists leave it open which file the flock is on
};

// What `blocchi`, a text of /proc/locks, says of a flock on `file`. The list names a file by the
// device of its file system and its inode; the device is the one `montaggi`, a text of
// /proc/self/mountinfo, gives the file's mount, which on btrfs and overlay is not the device stat
// gives. With the mount not found, a flock on the same inode number of any device is a doubt. The
// subvolumes of a btrfs share its device and may repeat inode numbers: a flock on a file of the
// same number in another subvolume is taken for the file's own.
FlockInElenco CercaFlock(std::string_view montaggi, std::string_view blocchi,
                         const FileNelMontaggio& file);

// One pass over the list of locks: its whole text into `testo`, in place of what was there; false
// when the list cannot be read.
using PassataElenco = std::function<bool(std::string& testo)>;

// The time now, for the bound on the passes.
using Orologio = std::function<std::chrono::steady_clock::time_point()>;

// What the list of locks says of a flock on `file`, read pass after pass by `passata`. The kernel
// hands the list out a page at a time and walks it afresh from the line number for each page, so a
// line that goes away before the file's between two pages hides the file's line from that pass. A
// flock that any pass shows is held; it is free only when two passes in a row give the same text,
// one that shows some lock. Passes that do not settle, a list that cannot be read, and a list that
// shows no lock at all (as in a PID namespace of its own, whose list holds only its own locks)
// leave a doubt. So does a second gone by `orologio` since the first pass began: a list of tens of
// thousands of changing locks takes seconds a pass, and the start waits on it.
FlockInElenco CercaFlock(
    std::string_view montaggi, const PassataElenco& passata, const FileNelMontaggio& file,
    const Orologio& orologio = [] { return std::chrono::steady_clock::now(); });

// The same for the file at `percorso`, from this system's own lists; a doubt where they cannot be
// read. The file is never opened.
FlockInElenco CercaFlock(const std::string& percorso);

}  // namespace Modulo1
