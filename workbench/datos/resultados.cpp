#include "resultados.h"

#include <unistd.h>

#include <cstring>

#include "examen.h"

namespace {

constexpr long kMagia = sizeof MAGIA_DAT;
constexpr long kRegistro = sizeof(TRegistro);

// Size of the open file, −1 when it cannot be had.
long Tamano(std::FILE* f) { return std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1; }

// The first `n` bytes of the file equal the first `n` of the magic.
bool EmpiezaConMagia(const char* ruta, long n, bool* leido) {
    char cabecera[kMagia] = {};
    std::FILE* f = std::fopen(ruta, "rb");
    *leido = f && std::fread(cabecera, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
    if (f) std::fclose(f);
    return std::memcmp(cabecera, MAGIA_DAT, static_cast<size_t>(n)) == 0;
}

// Opens for appending without a buffer; null on failure.
std::FILE* AbrirSinBuffer(const char* ruta, const char* modo) {
    std::FILE* f = std::fopen(ruta, modo);
    if (f && std::setvbuf(f, nullptr, _IONBF, 0) != 0) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

// A new file holding only the magic; null on failure.
std::FILE* CrearConMagia(const char* ruta) {
    std::FILE* f = AbrirSinBuffer(ruta, "wb");
    if (f && std::fwrite(MAGIA_DAT, 1, kMagia, f) != static_cast<size_t>(kMagia)) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

}  // namespace

AperturaRes AbrirResultados(const char* ruta, std::FILE** fichero) {
    *fichero = nullptr;
    std::FILE* f = std::fopen(ruta, "ab");
    if (!f) return AperturaRes::NoSePudoAbrir;
    const long tam = Tamano(f);
    std::fclose(f);
    if (tam < 0) return AperturaRes::NoSePudoAbrir;
    bool leido = true;
    if (tam > 0 && !EmpiezaConMagia(ruta, tam < kMagia ? tam : kMagia, &leido))
        return leido ? AperturaRes::Ajeno : AperturaRes::NoSePudoAbrir;
    if (!leido) return AperturaRes::NoSePudoAbrir;
    if (tam <= kMagia) {
        f = CrearConMagia(ruta);
    } else {
        const long enteros = kMagia + (tam - kMagia) / kRegistro * kRegistro;
        f = enteros == tam || ::truncate(ruta, enteros) == 0 ? AbrirSinBuffer(ruta, "ab") : nullptr;
    }
    *fichero = f;
    return f ? AperturaRes::Abierto : AperturaRes::NoSePudoAbrir;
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
    std::fclose(fichero);
    if (tam >= 0 && tam <= kMagia) std::remove(ruta);
}
