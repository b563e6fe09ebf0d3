// DiscoLleno.h — a full disk for one process, without a device of its own.
#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, no file of this process may grow past `bytes`: a write beyond
// that fails (EFBIG) as on a full disk, instead of raising SIGXFSZ. The limit
// before is put back by quitar() or when it ends. puesto() tells whether the
// limit is set.
class DiscoLleno {
public:
    explicit DiscoLleno(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        puesto_ = getrlimit(RLIMIT_FSIZE, &antes_) == 0;
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        puesto_ = puesto_ && setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~DiscoLleno() { quitar(); }
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

    bool puesto() const { return puesto_; }
    void quitar() {
        if (puesto_) setrlimit(RLIMIT_FSIZE, &antes_);
        puesto_ = false;
    }

private:
    rlimit antes_{};
    bool puesto_ = false;
};
