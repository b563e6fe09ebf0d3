#include "ficheros.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code ErrorSistema() { return {errno, std::generic_category()}; }

// Permissions for the new file: those of the file it replaces, else 0666 less the umask.
mode_t PermisosPara(const char* ruta) {
    struct stat st {};
    if (::stat(ruta, &st) == 0) return st.st_mode & 07777;
    mode_t mascara = ::umask(0);
    ::umask(mascara);
    return 0666 & ~mascara;
}

std::error_code EscribirTodo(int fd, const void* datos, std::size_t n) {
    const char* p = static_cast<const char*>(datos);
    while (n > 0) {
        ssize_t escritos = ::write(fd, p, n);
        if (escritos < 0) {
            if (errno == EINTR) continue;
            return ErrorSistema();
        }
        p += escritos;
        n -= static_cast<std::size_t>(escritos);
    }
    return {};
}

}  // namespace

bool SePuedeLeer(const char* ruta) {
    std::FILE* f = std::fopen(ruta, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::error_code RenombrarSinReemplazar(const char* origen, const char* destino) {
    if (::renameat2(AT_FDCWD, origen, AT_FDCWD, destino, RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return ErrorSistema();
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target.
    if (::link(origen, destino) != 0) return ErrorSistema();
    if (::unlink(origen) != 0) {
        std::error_code ec = ErrorSistema();
        ::unlink(destino);
        return ec;
    }
    return {};
}

std::error_code EscribirFicheroAtomico(const char* ruta, const void* datos, std::size_t n) {
    std::string temporal = std::string(ruta) + ".XXXXXX";
    int fd = ::mkstemp(temporal.data());
    if (fd < 0) return ErrorSistema();
    std::error_code ec;
    if (::fchmod(fd, PermisosPara(ruta)) != 0) ec = ErrorSistema();
    if (!ec) ec = EscribirTodo(fd, datos, n);
    if (!ec && ::fsync(fd) != 0) ec = ErrorSistema();
    if (::close(fd) != 0 && !ec) ec = ErrorSistema();
    if (!ec && std::rename(temporal.c_str(), ruta) != 0) ec = ErrorSistema();
    if (ec) ::unlink(temporal.c_str());
    return ec;
}
