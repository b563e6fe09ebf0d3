/*
 * Takes and releases one-byte open-file-description locks through fcntl, without blocking. Tomar
 * turns the fcntl result into a Cerrojo, and Esperando retries while the answer is Ocupado. The
 * write lock and the "in use" lock sit on two neighbouring bytes, so they never conflict with each
 * other.
 */
#include "cerrojos.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

namespace {

constexpr off_t kByteDelCerrojo = 0x40000000;    // 1 GiB: past any data of the files locked
constexpr off_t kByteDelUso = kByteDelCerrojo + 1;
constexpr std::chrono::milliseconds kPausa{50};

int PonerCerrojo(int fd, short tipo, off_t byte) {
    struct flock cerrojo {};
    cerrojo.l_type = tipo;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = byte;
    cerrojo.l_len = 1;
    // F_OFD_SETLK never waits: a conflicting lock makes it fail at once.
    return ::fcntl(fd, F_OFD_SETLK, &cerrojo);
}

Cerrojo Tomar(int fd, short tipo, off_t byte) {
    if (PonerCerrojo(fd, tipo, byte) == 0) return Cerrojo::Tomado;
    // Any other errno means these locks cannot be used on this file.
    return errno == EAGAIN || errno == EACCES ? Cerrojo::Ocupado : Cerrojo::NoAdmitido;
}

// Calls `tomar` every kPausa until it is no longer Ocupado or `plazo` has passed.
template <typename Toma>
Cerrojo Esperando(Toma tomar, std::chrono::milliseconds plazo) {
    const auto limite = std::chrono::steady_clock::now() + plazo;
    for (;;) {
        const Cerrojo cerrojo = tomar();
        // The time is checked only after a try, so a zero `plazo` still makes one attempt. The
        // wait can overrun by up to one pause.
        if (cerrojo != Cerrojo::Ocupado || std::chrono::steady_clock::now() >= limite) return cerrojo;
        std::this_thread::sleep_for(kPausa);
    }
}

}  // namespace

Cerrojo TomarCerrojo(int fd) { return Tomar(fd, F_WRLCK, kByteDelCerrojo); }

Cerrojo TomarCerrojoEsperando(int fd, std::chrono::milliseconds plazo) {
    return Esperando([fd] { return TomarCerrojo(fd); }, plazo);
}

void SoltarCerrojo(int fd) { PonerCerrojo(fd, F_UNLCK, kByteDelCerrojo); }

// Shared maps to a read lock and exclusive to a write lock; on the same open, a new request
// replaces the lock already held there.
Cerrojo TomarUso(int fd, Uso uso) { return Tomar(fd, uso == Uso::Compartido ? F_RDLCK : F_WRLCK, kByteDelUso); }

Cerrojo TomarUsoEsperando(int fd, Uso uso, std::chrono::milliseconds plazo) {
    return Esperando([fd, uso] { return TomarUso(fd, uso); }, plazo);
}
