#include "resultados.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "examen.h"
#include "ficheros.h"

namespace {

constexpr long kMagia = sizeof MAGIA_DAT;
constexpr long kRegistro = sizeof(TRegistro);

// Size of the open file, −1 when it cannot be had.
long Tamano(std::FILE* f) { return std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1; }

// Makes the file open in `f` (unbuffered, reading and appending) ready for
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

}  // namespace

AperturaRes AbrirResultados(const char* ruta, std::FILE** fichero) {
    *fichero = nullptr;
    struct stat st {};
    const bool nuevo = ::stat(ruta, &st) != 0;
    std::FILE* f = AbrirFichero(ruta, "a+b");
    if (!f) return AperturaRes::NoSePudoAbrir;
    const AperturaRes apertura =
        std::setvbuf(f, nullptr, _IONBF, 0) == 0 ? Preparar(f) : AperturaRes::NoSePudoAbrir;
    if (apertura == AperturaRes::Abierto) {
        *fichero = f;
        return apertura;
    }
    if (nuevo && SigueEnSuRuta(f, ruta)) std::remove(ruta);
    std::fclose(f);
    return apertura;
}

bool AnadirRegistro(std::FILE* fichero, const TRegistro& registro) {
    const long antes = Tamano(fichero);
    if (antes < 0) return false;
    if (EscribirReg(fichero, registro) == 1) return true;
    std::clearerr(fichero);
    // Should even the cut fail, readers ignore an incomplete last record and the
    // next opening cuts it off.
    [[maybe_unused]] const int cortado = ::ftruncate(::fileno(fichero), antes);
    return false;
}

void CerrarResultados(std::FILE* fichero, const char* ruta) {
    const long tam = Tamano(fichero);
    const bool suyo = SigueEnSuRuta(fichero, ruta);
    std::fclose(fichero);
    if (tam >= 0 && tam <= kMagia && suyo) std::remove(ruta);
}
