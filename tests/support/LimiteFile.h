#pragma once

#include <sys/resource.h>

#include <csignal>

// While alive, writes beyond `byte` bytes fail with EFBIG, as on a full disk, so a write breaks
// off midway.
class LimiteFile {
  public:
    explicit LimiteFile(rlim_t byte) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &vecchio_);
        rlimit nuovo = vecchio_;
        nuovo.rlim_cur = byte;
        ::setrlimit(RLIMIT_FSIZE, &nuovo);
    }
    ~LimiteFile() { ::setrlimit(RLIMIT_FSIZE, &vecchio_); }
    LimiteFile(const LimiteFile&) = delete;
    LimiteFile& operator=(const LimiteFile&) = delete;

  private:
    rlimit vecchio_{};
};
