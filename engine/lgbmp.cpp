#include "lgbmp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "libfun.h"

namespace {

struct CerrarFichero {
    void operator()(FILE* f) const { std::fclose(f); }
};
using Fichero = std::unique_ptr<FILE, CerrarFichero>;

uint32_t LeerU32(const unsigned char* b) {
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}
uint16_t LeerU16(const unsigned char* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

void EscribirU32(unsigned char* b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}
void EscribirU16(unsigned char* b, uint16_t v) {
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
}

bool LeerEn(FILE* f, long posicion, unsigned char* destino, size_t n) {
    return std::fseek(f, posicion, SEEK_SET) == 0 && std::fread(destino, 1, n, f) == n;
}

long LongitudFichero(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    return std::ftell(f);
}

// Grey level of a B, G, R triple: Redondear(0.3 R + 0.59 G + 0.11 B), the
// products added in that order. The three product tables give the same doubles.
struct TablaGris {
    double r[256], g[256], b[256];
    TablaGris() {
        for (int i = 0; i < 256; ++i) {
            r[i] = 0.3 * i;
            g[i] = 0.59 * i;
            b[i] = 0.11 * i;
        }
    }
    unsigned char operator()(unsigned char azul, unsigned char verde, unsigned char rojo) const {
        return static_cast<unsigned char>(Redondear(r[rojo] + g[verde] + b[azul]));
    }
};
const TablaGris& Gris() {
    static const TablaGris tabla;
    return tabla;
}

bool ProfundidadValida(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// Decodes one file row of `ancho` pixels into image row `destino`, counting grey
// levels. `grisPaleta` maps palette indexes to grey levels (4 and 8 bits).
void DecodificarFila(const unsigned char* fila, int bits, int ancho, const unsigned char* grisPaleta,
                     unsigned char* destino, int32_t* histograma) {
    const TablaGris& gris = Gris();
    switch (bits) {
        case 32:
        case 24: {
            const int paso = bits / 8;
            for (int c = 0; c < ancho; ++c, fila += paso) {
                const unsigned char g = gris(fila[0], fila[1], fila[2]);
                destino[c] = g;
                ++histograma[g];
            }
            break;
        }
        case 8:
            for (int c = 0; c < ancho; ++c) {
                const unsigned char g = grisPaleta[fila[c]];
                destino[c] = g;
                ++histograma[g];
            }
            break;
        case 4:
            for (int c = 0; c < ancho; ++c) {
                const unsigned char byte = fila[c / 2];
                const unsigned char g = grisPaleta[(c % 2 == 0) ? byte >> 4 : byte & 0x0F];
                destino[c] = g;
                ++histograma[g];
            }
            break;
        default:  // 1 bit: the bit is the binary pixel
            for (int c = 0; c < ancho; ++c) destino[c] = (fila[c / 8] >> (7 - c % 8)) & 1;
            break;
    }
}

}  // namespace

void LeerCabeceraBmp(FILE* fichero, uint32_t* tamFichero, uint32_t* inicioDatos, int32_t* alto,
                     int32_t* ancho, uint16_t* planos, uint16_t* bitsPixel, uint32_t* compresion) {
    unsigned char b[16];
    if (LeerEn(fichero, 2, b, 4)) *tamFichero = LeerU32(b);
    if (LeerEn(fichero, 10, b, 4)) *inicioDatos = LeerU32(b);
    if (LeerEn(fichero, 18, b, 16)) {
        *ancho = static_cast<int32_t>(LeerU32(b));
        *alto = static_cast<int32_t>(LeerU32(b + 4));
        *planos = LeerU16(b + 8);
        *bitsPixel = LeerU16(b + 10);
        *compresion = LeerU32(b + 12);
    }
}

void CargarBmp(const char* ruta, TImagenBin* imagen, unsigned char* umbral) {
    Fichero f(std::fopen(ruta, "rb"));
    if (!f) return;
    unsigned char firma[2];
    if (std::fread(firma, 1, 2, f.get()) != 2 || firma[0] != 'B' || firma[1] != 'M') return;

    uint32_t tamFichero = 0, inicioDatos = 0, compresion = 0;
    int32_t alto = 0, ancho = 0;
    uint16_t planos = 0, bits = 0;
    LeerCabeceraBmp(f.get(), &tamFichero, &inicioDatos, &alto, &ancho, &planos, &bits, &compresion);
    unsigned char b4[4];
    if (!LeerEn(f.get(), 14, b4, 4)) return;
    const uint32_t tamCabecera = LeerU32(b4);
    const long longitud = LongitudFichero(f.get());

    // Every size is checked in 64 bits before anything is allocated or read.
    const int64_t filas = std::llabs(static_cast<int64_t>(alto));
    const bool deArribaAbajo = alto < 0;
    if (tamCabecera < 40 || compresion != 0 || !ProfundidadValida(bits) || ancho <= 0 || filas <= 0 ||
        ancho > MAX_LADO_BMP || filas > MAX_LADO_BMP || ancho * filas > MAX_PIXELES_BMP)
        return;
    const int64_t bytesFila = (int64_t{bits} * ancho + 7) / 8;
    const int64_t paso = (bytesFila + 3) / 4 * 4;
    const int64_t bloque = filas * paso;
    if (inicioDatos > tamFichero || longitud < 0 || int64_t{inicioDatos} + bloque > longitud) return;

    // Palette (4 and 8 bits) right after the information header; entries the
    // file does not hold stay black.
    unsigned char grisPaleta[256] = {};
    if (bits == 4 || bits == 8) {
        const int64_t inicioPaleta = 14 + int64_t{tamCabecera};
        const int64_t entradas = std::min<int64_t>(int64_t{1} << bits, (longitud - inicioPaleta) / 4);
        unsigned char paleta[1024];
        if (entradas > 0 &&
            !LeerEn(f.get(), static_cast<long>(inicioPaleta), paleta, static_cast<size_t>(entradas * 4)))
            return;
        for (int64_t i = 0; i < entradas; ++i)
            grisPaleta[i] = Gris()(paleta[4 * i], paleta[4 * i + 1], paleta[4 * i + 2]);
    }

    std::unique_ptr<unsigned char[]> pixeles(new (std::nothrow) unsigned char[static_cast<size_t>(bloque)]);
    if (!pixeles || !LeerEn(f.get(), static_cast<long>(inicioDatos), pixeles.get(), static_cast<size_t>(bloque)))
        return;
    ReservarImagen(static_cast<int>(filas), ancho, imagen);
    if (!imagen->datos) {
        IniciarImagen(imagen);
        return;
    }

    int32_t histograma[256] = {};
    for (int64_t i = 0; i < filas; ++i) {
        const int64_t filaImagen = deArribaAbajo ? i : filas - 1 - i;
        DecodificarFila(pixeles.get() + i * paso, bits, ancho, grisPaleta, imagen->datos + filaImagen * ancho,
                        histograma);
    }
    pixeles.reset();
    if (bits == 1) return;

    *umbral = CalcularUmbral(histograma);
    unsigned char binario[256];
    for (int g = 0; g < 256; ++g) binario[g] = g > *umbral ? 1 : 0;
    unsigned char* p = imagen->datos;
    for (int64_t i = 0, n = filas * ancho; i < n; ++i) p[i] = binario[p[i]];
}

void CalcularPicoHist(const int32_t* histograma, int primero, int ultimo, int* nivel) {
    *nivel = primero;
    for (int i = primero + 1; i <= ultimo; ++i)
        if (histograma[i] > histograma[*nivel]) *nivel = i;
}

unsigned char CalcularUmbral(const int32_t* histograma) {
    constexpr unsigned char kUmbralSinContraste = 135;
    int bajo = 0;
    while (bajo < 256 && histograma[bajo] == 0) ++bajo;
    if (bajo == 256) return kUmbralSinContraste;
    int alto = 255;
    while (alto > bajo && histograma[alto] == 0) --alto;
    if (alto == bajo) return kUmbralSinContraste;
    const int medio = Redondear((bajo + alto) * 0.5);
    int m1 = 0, m2 = 0;
    CalcularPicoHist(histograma, bajo, medio, &m1);
    CalcularPicoHist(histograma, medio + 1, alto, &m2);
    return static_cast<unsigned char>(Redondear((m2 - m1) * 0.05 + (m1 + m2) * 0.5));
}

void PonerCabeceraBmp(const TCabeceraBmp& cabecera, unsigned char* destino) {
    const uint32_t inicio = 54 + 4 * cabecera.entradasPaleta;
    std::memset(destino, 0, 54);
    destino[0] = 'B';
    destino[1] = 'M';
    EscribirU32(destino + 2, inicio + cabecera.tamBloque);
    EscribirU32(destino + 10, inicio);
    EscribirU32(destino + 14, 40);
    EscribirU32(destino + 18, static_cast<uint32_t>(cabecera.ancho));
    EscribirU32(destino + 22, static_cast<uint32_t>(cabecera.alto));
    EscribirU16(destino + 26, 1);
    EscribirU16(destino + 28, cabecera.bits);
    EscribirU32(destino + 34, cabecera.tamBloque);
    EscribirU32(destino + 38, cabecera.pixelesMetro);
    EscribirU32(destino + 42, cabecera.pixelesMetro);
    EscribirU32(destino + 46, cabecera.coloresUsados);
}

bool EscribirCabeceraBmp(FILE* fichero, int filas, int columnas, int tamBloque) {
    unsigned char c[54];
    PonerCabeceraBmp({.ancho = columnas, .alto = filas, .bits = 1, .tamBloque = static_cast<uint32_t>(tamBloque),
                      .entradasPaleta = 2},
                     c);
    return std::fwrite(c, 1, sizeof c, fichero) == sizeof c;
}

bool GuardarBmp(const char* ruta, int filas, int columnas, const unsigned char* pixeles) {
    Fichero f(std::fopen(ruta, "wb"));
    if (!f) return false;
    const int paso = ((columnas + 7) / 8 + 3) / 4 * 4;
    const int bloque = paso * filas;
    std::unique_ptr<unsigned char[]> datos(new (std::nothrow) unsigned char[static_cast<size_t>(bloque)]());
    if (!datos) return false;
    for (int r = 0; r < filas; ++r) {
        unsigned char* destino = datos.get() + bloque - (r + 1) * paso;
        const unsigned char* origen = pixeles + static_cast<size_t>(r) * columnas;
        for (int c = 0; c < columnas; ++c)
            if (origen[c]) destino[c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
    }
    const unsigned char paleta[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    const bool escrito = EscribirCabeceraBmp(f.get(), filas, columnas, bloque) &&
                         std::fwrite(paleta, 1, sizeof paleta, f.get()) == sizeof paleta &&
                         std::fwrite(datos.get(), 1, static_cast<size_t>(bloque), f.get()) == static_cast<size_t>(bloque);
    return std::fclose(f.release()) == 0 && escrito;
}

std::vector<unsigned char> CodificarBmp24(int filas, int columnas, const unsigned char* rgb, int bytesFila) {
    constexpr size_t kCabecera = 54;
    if (filas <= 0 || columnas <= 0 || filas > MAX_LADO_BMP || columnas > MAX_LADO_BMP ||
        bytesFila < 3 * int64_t{columnas})
        return {};
    const size_t paso = (static_cast<size_t>(columnas) * 3 + 3) / 4 * 4;
    const size_t bloque = paso * static_cast<size_t>(filas);
    std::vector<unsigned char> b(kCabecera + bloque, 0);
    PonerCabeceraBmp({.ancho = columnas, .alto = filas, .bits = 24, .tamBloque = static_cast<uint32_t>(bloque)},
                     b.data());
    for (int r = 0; r < filas; ++r) {
        unsigned char* destino = &b[kCabecera + bloque - (static_cast<size_t>(r) + 1) * paso];
        const unsigned char* origen = rgb + static_cast<size_t>(r) * static_cast<size_t>(bytesFila);
        for (int c = 0; c < columnas; ++c, origen += 3, destino += 3) {
            destino[0] = origen[2];
            destino[1] = origen[1];
            destino[2] = origen[0];
        }
    }
    return b;
}

bool GuardarRegion(const char* ruta, TImagenBin imagen, TMarco marco) {
    const int arriba = Redondear(marco.arriba), izquierda = Redondear(marco.izquierda);
    const int abajo = Redondear(marco.abajo), derecha = Redondear(marco.derecha);
    if (!imagen.datos || arriba < 0 || izquierda < 0 || abajo >= imagen.filas || derecha >= imagen.columnas ||
        arriba > abajo || izquierda > derecha)
        return false;
    TImagenBin region;
    ReservarImagen(abajo - arriba + 1, derecha - izquierda + 1, &region);
    if (!region.datos) return false;
    for (int r = 0; r < region.filas; ++r)
        std::memcpy(region.datos + static_cast<size_t>(r) * region.columnas,
                    imagen.datos + static_cast<size_t>(arriba + r) * imagen.columnas + izquierda,
                    static_cast<size_t>(region.columnas));
    const bool guardada = GuardarBmp(ruta, region.filas, region.columnas, region.datos);
    LiberarImagen(&region);
    return guardada;
}
