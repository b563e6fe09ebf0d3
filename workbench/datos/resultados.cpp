#include "resultados.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "examen.h"
#include "ficheros.h"

namespace {

constexpr long kMagia = sizeof MAGIA_DAT;
constexpr long kRegistro = sizeof(TRegistro);

// Size of the open file, −1 when it cannot be had.
long Tamano(std::FILE* f) { return std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1; }

// Makes the file open in `f` (unbuffered, for reading and writing) ready for
// records, as AbrirResultados tells.
AperturaRes Preparar(std::FILE* f) {
    const long tam = Tamano(f);
    if (tam < 0) return AperturaRes::NoSePudoAbrir;
    const auto cabecera = static_cast<size_t>(tam < kMagia ? tam : kMagia);
    char leida[kMagia] = {};
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(leida, 1, cabecera, f) != cabecera)
        return AperturaRes::NoSePudoAbrir;
    if (std::memcmp(leida, MAGIA_DAT, cabecera) != 0) return AperturaRes::Ajeno;
    // Kept: the magic and the whole records after it. A file shorter than the
    // magic (only its beginning) is emptied, and gets it whole.
    const long enteros = tam < kMagia ? 0 : kMagia + (tam - kMagia) / kRegistro * kRegistro;
    if (enteros != tam && ::ftruncate(::fileno(f), enteros) != 0) return AperturaRes::NoSePudoAbrir;
    if (std::fseek(f, 0, SEEK_END) != 0) return AperturaRes::NoSePudoAbrir;  // from reading to writing
    if (enteros == 0 && std::fwrite(MAGIA_DAT, 1, kMagia, f) != static_cast<size_t>(kMagia))
        return AperturaRes::NoSePudoAbrir;
    return AperturaRes::Abierto;
}

// Opens the results file: made by this call (*creado) when nothing takes its
// name, else the regular file there, opened without making anything. A file
// deleted between the two opens is looked for again, a few times; a name that
// stays taken by what does not open (a dangling link) fails.
std::FILE* AbrirOCrear(const char* ruta, bool* creado) {
    constexpr int kIntentos = 3;
    for (int intento = 0; intento < kIntentos; ++intento) {
        *creado = true;
        if (std::FILE* f = AbrirFichero(ruta, "a+bx")) return f;
        if (errno != EEXIST) return nullptr;
        *creado = false;
        if (std::FILE* f = AbrirFichero(ruta, "r+b")) return f;
        if (errno != ENOENT) return nullptr;
    }
    return nullptr;
}

// `ruta` itself (not a link to it) is the file open in `f`.
bool EsElAbierto(std::FILE* f, const char* ruta) {
    struct stat abierto {}, nombrado {};
    return ::fstat(::fileno(f), &abierto) == 0 && ::lstat(ruta, &nombrado) == 0 && S_ISREG(nombrado.st_mode) &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

// Deletes `ruta` when that name itself is the file open in `f`. The file is
// first moved aside in one step and checked again there, so that a file another
// program puts at `ruta` meanwhile is never the one deleted: it is put back.
void BorrarSiEsElAbierto(std::FILE* f, const char* ruta) {
    if (!EsElAbierto(f, ruta)) return;
    const std::string aparte = std::string(ruta) + ".zel_aparte";
    if (RenombrarSinReemplazar(ruta, aparte.c_str())) return;
    if (EsElAbierto(f, aparte.c_str())) ::unlink(aparte.c_str());
    else RenombrarSinReemplazar(aparte.c_str(), ruta);
}

}  // namespace

AperturaRes AbrirResultados(const char* ruta, TResultados* res) {
    *res = {};
    bool creado = false;
    std::FILE* f = AbrirOCrear(ruta, &creado);
    if (!f) return AperturaRes::NoSePudoAbrir;
    const AperturaRes apertura =
        std::setvbuf(f, nullptr, _IONBF, 0) == 0 ? Preparar(f) : AperturaRes::NoSePudoAbrir;
    if (apertura == AperturaRes::Abierto) {
        *res = {f, Tamano(f), creado};
        return apertura;
    }
    if (creado) BorrarSiEsElAbierto(f, ruta);
    std::fclose(f);
    return apertura;
}

bool AnadirRegistro(TResultados* res, const TRegistro& registro) {
    std::FILE* f = res->fichero;
    const long antes = Tamano(f);
    if (antes < 0) return false;
    if (EscribirReg(f, registro) == 1) {
        res->fin = antes + kRegistro;
        return true;
    }
    std::clearerr(f);
    // Should even the cut fail, readers ignore an incomplete last record and the
    // next opening cuts it off.
    [[maybe_unused]] const int cortado = ::ftruncate(::fileno(f), antes);
    return false;
}

EstadoRes ComprobarResultados(const TResultados& res, const char* ruta) {
    if (!SigueEnSuRuta(res.fichero, ruta)) return EstadoRes::Perdido;
    return Tamano(res.fichero) == res.fin ? EstadoRes::Intacto : EstadoRes::Modificado;
}

void CerrarResultados(TResultados* res, const char* ruta) {
    if (res->creado && Tamano(res->fichero) == kMagia) BorrarSiEsElAbierto(res->fichero, ruta);
    std::fclose(res->fichero);
    *res = {};
}
