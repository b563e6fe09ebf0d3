#include "ficheros.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code ErrorSistema() { return {errno, std::generic_category()}; }

// No write bit for anyone: a file its user protected, whoever runs ZEL.
bool SinPermisoDeEscritura(mode_t modo) { return (modo & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// ProtegidoContraEscritura for the existing `ruta`, whose mode was read already.
bool Protegido(const char* ruta, mode_t modo) { return SinPermisoDeEscritura(modo) || ::access(ruta, W_OK) != 0; }

// The file at `ruta` that a write replaces, whose permissions, owner and group
// the new file takes: the regular file there, or none when the name is free.
// Anything else there (a FIFO, a device, a folder) is never replaced: EINVAL;
// nor is a file its user protected: EACCES.
std::error_code FicheroReemplazado(const std::string& ruta, std::optional<struct stat>* reemplazado) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return std::make_error_code(std::errc::invalid_argument);
    if (Protegido(ruta.c_str(), st.st_mode)) return std::make_error_code(std::errc::permission_denied);
    *reemplazado = st;
    return {};
}

// Gives the file open in `fd` the owner and group of the replaced file `st`
// where this user may (root gives both; anyone else the group when a member of
// it; a share may refuse either: the file is then the writer's), then its
// permissions, after the owner, whose change clears the set-ID bits.
std::error_code TomarDueno(int fd, const struct stat& st) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    return ::fchmod(fd, st.st_mode & 07777) == 0 ? std::error_code{} : ErrorSistema();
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

constexpr std::size_t kLargoRaizTemporal = 32;
// What follows the file name in a temporary file's name: a mark no one gives a
// copy of a file, so that only ZEL's own temporary files are ever removed.
constexpr std::string_view kMarcaTemporal = ".~zel~";
constexpr std::string_view kCaracteresAzar = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kLargoAzar = 6;  // 62^6 names: a taken one is a rare retry
constexpr int kIntentosTemporal = 100;
constexpr int kMaxEnlaces = 40;  // as the kernel follows

// The start of a temporary file's name for `ruta`: folder, the first bytes of
// the file name, which keep the name far below the file system's 255 bytes,
// and the mark.
std::string PrefijoTemporal(const std::string& ruta) {
    const std::size_t inicio = ruta.rfind('/') + 1;  // 0 without a folder
    return ruta.substr(0, inicio) + ruta.substr(inicio, kLargoRaizTemporal) + std::string(kMarcaTemporal);
}

// Makes the temporary file for writing `destino`, beside it, and opens it for
// writing, closed in any program started meanwhile: the descriptor, its name in
// *temporal; −1 with errno. The kernel gives it 0666 less the umask.
int CrearTemporal(const std::string& destino, std::string* temporal) {
    const std::string prefijo = PrefijoTemporal(destino);
    for (int intento = 0; intento < kIntentosTemporal; ++intento) {
        *temporal = prefijo + LetrasAlAzar();
        const int fd = ::open(temporal->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Whether `nombre` is `prefijo` plus the letters and digits LetrasAlAzar() puts.
bool EsNombreTemporal(std::string_view nombre, std::string_view prefijo) {
    if (nombre.size() != prefijo.size() + kLargoAzar || !nombre.starts_with(prefijo)) return false;
    const std::string_view azar = nombre.substr(prefijo.size());
    const auto alfanumerico = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return std::all_of(azar.begin(), azar.end(), alfanumerico);
}

// The file that writing `ruta` replaces: `ruta` itself or, when it is a
// symbolic link, the end of its chain of links, which need not exist. A
// relative link is read from its own folder.
std::error_code SeguirEnlaces(std::string& ruta) {
    namespace fs = std::filesystem;
    for (int saltos = 0;; ++saltos) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(ruta, ec))) return {};
        if (saltos == kMaxEnlaces) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        const fs::path destino = fs::read_symlink(ruta, ec);
        if (ec) return ec;
        ruta = (destino.is_absolute() ? destino : fs::path(ruta).parent_path() / destino).string();
    }
}

// A FIFO, a socket or a device: what a reader of files must not wait on.
bool EsEspecial(mode_t modo) { return !S_ISREG(modo) && !S_ISDIR(modo); }

// open(2) flags for a stdio mode; −1 for a mode it does not know. An 'x' after
// a 'w' or an 'a' makes the file only when it is not there (O_EXCL), as in glibc.
int BanderasDeModo(std::string_view modo) {
    const bool mas = modo.find('+') != std::string_view::npos;
    const int nuevo = O_CREAT | (modo.find('x') != std::string_view::npos ? O_EXCL : 0);
    switch (modo.empty() ? '\0' : modo[0]) {
    case 'r': return mas ? O_RDWR : O_RDONLY;
    case 'w': return (mas ? O_RDWR : O_WRONLY) | nuevo | O_TRUNC;
    case 'a': return (mas ? O_RDWR : O_WRONLY) | nuevo | O_APPEND;
    default: return -1;
    }
}

// open(2) of `ruta` with `banderas`, without blocking, closed on exec. A name
// that was free at the look is made with O_EXCL, so that *hecho tells a file
// this open made from one found there after all (put there since, or at the end
// of a dangling link), which is then opened as found.
int AbrirComoSeHalle(const char* ruta, int banderas, bool libre, bool* hecho) {
    banderas |= O_NONBLOCK | O_CLOEXEC;
    *hecho = false;
    if (libre && (banderas & O_CREAT) != 0) {
        const int fd = ::open(ruta, banderas | O_EXCL, 0666);
        *hecho = fd >= 0;
        if (*hecho || errno != EEXIST || (banderas & O_EXCL) != 0) return fd;
    }
    return ::open(ruta, banderas, 0666);
}

// What a path may name for the door to open it.
enum class Admite { Fichero, FicheroOCarpeta };

// The door's one sequence: `ruta` (links followed) is looked at and refused
// when it is not what `admite` allows, opened with `banderas` without blocking,
// and the open file looked at again, since a FIFO may have taken its place in
// between (O_NONBLOCK: its open returns at once). A device is never opened, as
// opening some acts on the device. A file opened for writing must be one its
// user may write (ProtegidoContraEscritura), also one put at a free name
// between the look and the open; one the open made is the caller's, whatever
// mode the umask gave it. The descriptor, with *st
// the open file's status, or −1 with errno: EINVAL for a path of the wrong
// kind, EACCES for a protected file.
int AbrirSinEsperar(const char* ruta, int banderas, Admite admite, struct stat* st) {
    const auto admitido = [admite](mode_t modo) {
        return admite == Admite::Fichero ? S_ISREG(modo) : !EsEspecial(modo);
    };
    const bool escribe = (banderas & (O_WRONLY | O_RDWR)) != 0;
    const bool existia = ::stat(ruta, st) == 0;
    if (existia && !admitido(st->st_mode)) {
        errno = EINVAL;
        return -1;
    }
    if (existia && escribe && Protegido(ruta, st->st_mode)) {
        errno = EACCES;
        return -1;
    }
    if (entreMirarYAbrir) entreMirarYAbrir();
    bool hecho = false;
    const int fd = AbrirComoSeHalle(ruta, banderas, !existia, &hecho);
    if (fd < 0) return -1;
    int error = 0;
    if (::fstat(fd, st) != 0 || !admitido(st->st_mode)) error = EINVAL;
    else if (escribe && !hecho && SinPermisoDeEscritura(st->st_mode)) error = EACCES;
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

std::function<void()> entreMirarYAbrir;
std::function<void()> conElTemporalAbierto;

std::string LetrasAlAzar() {
    thread_local std::mt19937 generador{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> cual(0, kCaracteresAzar.size() - 1);
    std::string azar(kLargoAzar, ' ');
    for (char& c : azar) c = kCaracteresAzar[cual(generador)];
    return azar;
}

bool SePuedeLeer(const char* ruta) {
    struct stat st {};
    const int fd = AbrirSinEsperar(ruta, O_RDONLY, Admite::FicheroOCarpeta, &st);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool ProtegidoContraEscritura(const char* ruta) {
    struct stat st {};
    return ::stat(ruta, &st) == 0 && Protegido(ruta, st.st_mode);
}

namespace {

// AbrirFichero with the open(2) flags of `modo`, and `extra`.
std::FILE* AbrirConBanderas(const char* ruta, const char* modo, int extra) {
    int banderas = BanderasDeModo(modo);
    if (banderas < 0) {
        errno = EINVAL;
        return nullptr;
    }
    banderas |= extra;
    // O_TRUNC comes only after the checks, so that nothing but a regular file
    // the user may write is ever cut; and only when it holds data, since cutting
    // a file just created makes the file system write it out on closing.
    struct stat st {};
    const int fd = AbrirSinEsperar(ruta, banderas & ~O_TRUNC, Admite::Fichero, &st);
    if (fd < 0) return nullptr;
    const bool listo = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                       ((banderas & O_TRUNC) == 0 || st.st_size == 0 || ::ftruncate(fd, 0) == 0);
    std::FILE* f = listo ? ::fdopen(fd, modo) : nullptr;
    if (!f) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return f;
}

}  // namespace

std::FILE* AbrirFichero(const char* ruta, const char* modo) { return AbrirConBanderas(ruta, modo, 0); }

bool SigueEnSuRuta(std::FILE* fichero, const char* ruta) {
    struct stat abierto {}, nombrado {};
    return ::fstat(::fileno(fichero), &abierto) == 0 && ::stat(ruta, &nombrado) == 0 &&
           MismaIdentidad(abierto, nombrado);
}

bool MismaIdentidad(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool LeerFicheroEntero(const char* ruta, std::string* bytes, Enlaces enlaces) {
    bytes->clear();
    std::FILE* f = AbrirConBanderas(ruta, "rb", enlaces == Enlaces::NoSeguir ? O_NOFOLLOW : 0);
    if (!f) return false;
    const bool leido = LeerHastaElFinal(f, bytes);
    std::fclose(f);
    return leido;
}

bool LeerHastaElFinal(std::FILE* f, std::string* bytes) {
    bytes->clear();
    char trozo[1 << 14];
    for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, f)) > 0;) bytes->append(trozo, n);
    const bool leido = std::ferror(f) == 0;
    if (!leido) bytes->clear();
    return leido;
}

std::error_code RenombrarSinReemplazarDirecto(const char* origen, const char* destino) {
    if (::renameat2(AT_FDCWD, origen, AT_FDCWD, destino, RENAME_NOREPLACE) == 0) return {};
    return ErrorSistema();
}

std::error_code RenombrarSinReemplazar(const char* origen, const char* destino) {
    const std::error_code directo = RenombrarSinReemplazarDirecto(origen, destino);
    if (directo.value() != EINVAL && directo.value() != ENOSYS) return directo;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target.
    if (::link(origen, destino) != 0) return ErrorSistema();
    if (::unlink(origen) != 0) {
        std::error_code ec = ErrorSistema();
        ::unlink(destino);
        return ec;
    }
    return {};
}

std::error_code EscribirTemporal(const std::string& destino, const void* datos, std::size_t n,
                                 const struct stat* dueno, std::string* temporal) {
    const int fd = CrearTemporal(destino, temporal);
    if (fd < 0) return ErrorSistema();
    std::error_code ec;
    if (dueno) ec = TomarDueno(fd, *dueno);
    if (conElTemporalAbierto) conElTemporalAbierto();
    if (!ec) ec = EscribirTodo(fd, datos, n);
    if (!ec && ::fsync(fd) != 0) ec = ErrorSistema();
    if (::close(fd) != 0 && !ec) ec = ErrorSistema();
    if (ec) ::unlink(temporal->c_str());
    return ec;
}

std::error_code EscribirFicheroAtomico(const char* ruta, const void* datos, std::size_t n) {
    std::string destino(ruta);
    std::optional<struct stat> reemplazado;
    if (std::error_code ec = SeguirEnlaces(destino); ec) return ec;
    if (std::error_code ec = FicheroReemplazado(destino, &reemplazado); ec) return ec;
    std::string temporal;
    std::error_code ec = EscribirTemporal(destino, datos, n, reemplazado ? &*reemplazado : nullptr, &temporal);
    if (ec) return ec;
    if (std::rename(temporal.c_str(), destino.c_str()) != 0) {
        ec = ErrorSistema();
        ::unlink(temporal.c_str());
    }
    return ec;
}

void BorrarTemporales(const char* ruta) {
    namespace fs = std::filesystem;
    std::string destino(ruta);
    if (SeguirEnlaces(destino)) return;
    const fs::path temporales(PrefijoTemporal(destino));
    const std::string prefijo = temporales.filename().string();
    const fs::path carpeta = temporales.has_parent_path() ? temporales.parent_path() : fs::path(".");
    std::error_code ec;
    fs::directory_iterator it(carpeta, ec), fin;
    for (; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        std::error_code ecTipo;
        if (EsNombreTemporal(nombre, prefijo) && it->is_regular_file(ecTipo) && !it->is_symlink(ecTipo))
            ::unlink(it->path().c_str());
    }
}
