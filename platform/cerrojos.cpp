#include "cerrojos.h"

#include <fcntl.h>

#include <cerrno>
#include <thread>

namespace {

constexpr off_t kByteDelCerrojo = 0x40000000;  // 1 GiB: past any data of the files locked
constexpr std::chrono::milliseconds kPausa{50};

int PonerCerrojo(int fd, short tipo) {
    struct flock cerrojo {};
    cerrojo.l_type = tipo;
    cerrojo.l_whence = SEEK_SET;
    cerrojo.l_start = kByteDelCerrojo;
    cerrojo.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &cerrojo);
}

}  // namespace

Cerrojo TomarCerrojo(int fd) {
    if (PonerCerrojo(fd, F_WRLCK) == 0) return Cerrojo::Tomado;
    return errno == EAGAIN || errno == EACCES ? Cerrojo::Ocupado : Cerrojo::NoAdmitido;
}

Cerrojo TomarCerrojoEsperando(int fd, std::chrono::milliseconds plazo) {
    const auto limite = std::chrono::steady_clock::now() + plazo;
    for (;;) {
        const Cerrojo cerrojo = TomarCerrojo(fd);
        if (cerrojo != Cerrojo::Ocupado || std::chrono::steady_clock::now() >= limite) return cerrojo;
        std::this_thread::sleep_for(kPausa);
    }
}

void SoltarCerrojo(int fd) { PonerCerrojo(fd, F_UNLCK); }
