#include "lgbmp.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "ficheros.h"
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

// Grey level of one B, G, R pixel exactly as the format defines it:
// Redondear(0.3 R + 0.59 G + 0.11 B), the products added in that order in doubles.
unsigned char GrisFormula(const unsigned char* bgr) {
    return static_cast<unsigned char>(Redondear(0.3 * bgr[2] + 0.59 * bgr[1] + 0.11 * bgr[0]));
}

// The same level in integers. s = 30 R + 59 G + 11 B + 50 is 100 × (the exact
// value + 0.5), so s / 100 is the rounded value; the doubles of the formula agree
// with it on every colour except some of those whose value ends exactly in .5
// (s a multiple of 100), where their own rounding errors decide. Those, about one
// colour in a hundred, are taken from the formula itself.
inline unsigned char GrisEntero(const unsigned char* bgr) {
    const unsigned s = 30u * bgr[2] + 59u * bgr[1] + 11u * bgr[0] + 50u;
    const unsigned q = s / 100u;
    return q * 100u == s ? GrisFormula(bgr) : static_cast<unsigned char>(q);
}

#if defined(__x86_64__)
// Where the blue, green and red bytes of 16 pixels lie in their 48 bytes: per
// colour, a byte shuffle for each of the three 16-byte loads (-1: none there).
alignas(16) constexpr signed char kColores[3][3][16] = {
    {{0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13}},
    {{1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14}},
    {{2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1},
     {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15}}};
enum { kAzul, kVerde, kRojo };

// The vector kernels compute GrisEntero in 16-bit lanes: s = 30 R + 59 G + 11 B
// + 50 and s / 100 as a multiply-high by 5243 and a shift of 3 (exact below
// 43 699; s is at most 25 550). Pixels whose s is a multiple of 100 come back
// as one mask bit each and are redone here by GrisFormula.
void RehacerMitades(const unsigned char* bgr, uint32_t mitades, unsigned char* grises) {
    for (; mitades != 0; mitades &= mitades - 1) {
        const int k = std::countr_zero(mitades);
        grises[k] = GrisFormula(bgr + 3 * k);
    }
}

// One colour's bytes of 16 pixels out of their 48 bytes, by three shuffles.
__attribute__((target("ssse3"))) __m128i Juntar(const __m128i* v, const signed char (*colores)[16]) {
    const auto* m = reinterpret_cast<const __m128i*>(colores);
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], _mm_load_si128(m)), _mm_shuffle_epi8(v[1], _mm_load_si128(m + 1))),
                        _mm_shuffle_epi8(v[2], _mm_load_si128(m + 2)));
}

// s / 100 of 8 pixels, and in `mitad` the lanes where it is exact.
__attribute__((target("ssse3"))) __m128i Cociente(__m128i b16, __m128i g16, __m128i r16, __m128i* mitad) {
    const __m128i s = _mm_add_epi16(
        _mm_add_epi16(_mm_mullo_epi16(r16, _mm_set1_epi16(30)), _mm_mullo_epi16(g16, _mm_set1_epi16(59))),
        _mm_add_epi16(_mm_mullo_epi16(b16, _mm_set1_epi16(11)), _mm_set1_epi16(50)));
    const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(s, _mm_set1_epi16(5243)), 3);
    *mitad = _mm_cmpeq_epi16(_mm_mullo_epi16(q, _mm_set1_epi16(100)), s);
    return q;
}

// GrisEntero on 16 pixels of 3 bytes at a time. Returns how many pixels it did
// (a multiple of 16).
__attribute__((target("ssse3"))) int GrisesBgr24Ssse3(const unsigned char* bgr, int n, unsigned char* grises) {
    const __m128i cero = _mm_setzero_si128();
    int hechos = 0;
    for (; hechos + 16 <= n; hechos += 16, bgr += 48) {
        const __m128i v[3] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 32))};
        const __m128i b = Juntar(v, kColores[kAzul]), g = Juntar(v, kColores[kVerde]), r = Juntar(v, kColores[kRojo]);
        __m128i mitadBaja, mitadAlta;
        const __m128i qBajo = Cociente(_mm_unpacklo_epi8(b, cero), _mm_unpacklo_epi8(g, cero),
                                       _mm_unpacklo_epi8(r, cero), &mitadBaja);
        const __m128i qAlto = Cociente(_mm_unpackhi_epi8(b, cero), _mm_unpackhi_epi8(g, cero),
                                       _mm_unpackhi_epi8(r, cero), &mitadAlta);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(grises + hechos), _mm_packus_epi16(qBajo, qAlto));
        RehacerMitades(bgr, static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(mitadBaja, mitadAlta))),
                       grises + hechos);
    }
    return hechos;
}

// The same in 256-bit registers, 32 pixels at a time: each 128-bit half holds
// 16 pixels (the shuffles do not cross halves), and the packs put the two
// halves' results back in pixel order.
__attribute__((target("avx2"))) __m256i Juntar(const __m256i* v, const signed char (*colores)[16]) {
    const auto* m = reinterpret_cast<const __m128i*>(colores);
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_shuffle_epi8(v[0], _mm256_broadcastsi128_si256(_mm_load_si128(m))),
                        _mm256_shuffle_epi8(v[1], _mm256_broadcastsi128_si256(_mm_load_si128(m + 1)))),
        _mm256_shuffle_epi8(v[2], _mm256_broadcastsi128_si256(_mm_load_si128(m + 2))));
}

__attribute__((target("avx2"))) __m256i Cociente(__m256i b16, __m256i g16, __m256i r16, __m256i* mitad) {
    const __m256i s = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(r16, _mm256_set1_epi16(30)),
                         _mm256_mullo_epi16(g16, _mm256_set1_epi16(59))),
        _mm256_add_epi16(_mm256_mullo_epi16(b16, _mm256_set1_epi16(11)), _mm256_set1_epi16(50)));
    const __m256i q = _mm256_srli_epi16(_mm256_mulhi_epu16(s, _mm256_set1_epi16(5243)), 3);
    *mitad = _mm256_cmpeq_epi16(_mm256_mullo_epi16(q, _mm256_set1_epi16(100)), s);
    return q;
}

__attribute__((target("avx2"))) __m256i CargarMitades(const unsigned char* bgr, int desde) {
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + desde))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bgr + 48 + desde)), 1);
}

__attribute__((target("avx2"))) int GrisesBgr24Avx2(const unsigned char* bgr, int n, unsigned char* grises) {
    const __m256i cero = _mm256_setzero_si256();
    int hechos = 0;
    for (; hechos + 32 <= n; hechos += 32, bgr += 96) {
        const __m256i v[3] = {CargarMitades(bgr, 0), CargarMitades(bgr, 16), CargarMitades(bgr, 32)};
        const __m256i b = Juntar(v, kColores[kAzul]), g = Juntar(v, kColores[kVerde]), r = Juntar(v, kColores[kRojo]);
        __m256i mitadBaja, mitadAlta;
        const __m256i qBajo = Cociente(_mm256_unpacklo_epi8(b, cero), _mm256_unpacklo_epi8(g, cero),
                                       _mm256_unpacklo_epi8(r, cero), &mitadBaja);
        const __m256i qAlto = Cociente(_mm256_unpackhi_epi8(b, cero), _mm256_unpackhi_epi8(g, cero),
                                       _mm256_unpackhi_epi8(r, cero), &mitadAlta);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(grises + hechos), _mm256_packus_epi16(qBajo, qAlto));
        RehacerMitades(bgr, static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_packs_epi16(mitadBaja, mitadAlta))),
                       grises + hechos);
    }
    return hechos + GrisesBgr24Ssse3(bgr, n - hechos, grises + hechos);
}
#endif

bool ProfundidadValida(uint16_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
}

// What a row's bytes become, by depth: a palette index's grey level (8 bits),
// a byte's two grey levels (4 bits, high nibble first) and a byte's eight bits
// as pixels (1 bit, most significant first).
struct TTablasFila {
    unsigned char gris[256] = {};
    unsigned char pares[256][2] = {};
    unsigned char bits[256][8] = {};
};

void LlenarTablas(const unsigned char* grisPaleta, TTablasFila* t) {
    for (int i = 0; i < 256; ++i) {
        t->gris[i] = grisPaleta[i];
        t->pares[i][0] = grisPaleta[i >> 4];
        t->pares[i][1] = grisPaleta[i & 0x0F];
        for (int k = 0; k < 8; ++k) t->bits[i][k] = static_cast<unsigned char>((i >> (7 - k)) & 1);
    }
}

// Decodes one file row of `ancho` pixels into image row `destino`.
void DecodificarFila(const unsigned char* fila, int bits, int ancho, const TTablasFila& t, unsigned char* destino) {
    switch (bits) {
        case 32:
        case 24:
            GrisesBgr(fila, bits / 8, ancho, destino);
            break;
        case 8:
            for (int c = 0; c < ancho; ++c) destino[c] = t.gris[fila[c]];
            break;
        case 4:
            for (int c = 0; c < ancho / 2; ++c) std::memcpy(destino + 2 * c, t.pares[fila[c]], 2);
            if (ancho % 2 != 0) destino[ancho - 1] = t.pares[fila[ancho / 2]][0];
            break;
        default:  // 1 bit: the bit is the binary pixel
            for (int c = 0; c < ancho; c += 8)
                std::memcpy(destino + c, t.bits[fila[c / 8]], static_cast<size_t>(std::min(8, ancho - c)));
            break;
    }
}

// Partial histograms of the grey levels: pixel i is counted in table i mod 4,
// so that a run of one level (most of a page) does not wait on a single
// counter. Their sum is the histogram.
using TParciales = int32_t[4][256];

void ContarNiveles(const unsigned char* p, int n, TParciales& parciales) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        ++parciales[0][p[i]];
        ++parciales[1][p[i + 1]];
        ++parciales[2][p[i + 2]];
        ++parciales[3][p[i + 3]];
    }
    for (; i < n; ++i) ++parciales[0][p[i]];
}

// Every byte becomes 1 (light) above the threshold, else 0. Blocks of a fixed
// length, so that the compiler turns them into vector code.
void Binarizar(unsigned char* p, size_t n, unsigned char umbral) {
    constexpr size_t kBloque = 64;
    size_t i = 0;
    for (; i + kBloque <= n; i += kBloque)
        for (size_t k = 0; k < kBloque; ++k) p[i + k] = p[i + k] > umbral;
    for (; i < n; ++i) p[i] = p[i] > umbral;
}

// Reads the pixel rows from the file's current position into the image and,
// except for 1 bit, counts their levels. The rows come in blocks of about
// kBloqueLectura bytes that stay in the processor's cache while they are decoded
// (read as one block, a page's 26 MB would be read back from memory). False when
// the file ends early or the block cannot be had.
bool LeerFilas(FILE* f, int bits, int64_t paso, bool deArribaAbajo, const unsigned char* grisPaleta,
               TImagenBin* imagen, TParciales& parciales) {
    constexpr int64_t kBloqueLectura = 256 * 1024;
    const int64_t filas = imagen->filas, ancho = imagen->columnas;
    const int64_t filasBloque = std::clamp<int64_t>(kBloqueLectura / paso, 1, filas);
    std::unique_ptr<unsigned char[]> bloque(new (std::nothrow) unsigned char[static_cast<size_t>(filasBloque * paso)]);
    auto tablas = std::unique_ptr<TTablasFila>(new (std::nothrow) TTablasFila);
    if (!bloque || !tablas) return false;
    LlenarTablas(grisPaleta, tablas.get());
    for (int64_t primera = 0; primera < filas; primera += filasBloque) {
        const int64_t n = std::min(filasBloque, filas - primera);
        if (std::fread(bloque.get(), static_cast<size_t>(paso), static_cast<size_t>(n), f) != static_cast<size_t>(n))
            return false;
        for (int64_t i = primera; i < primera + n; ++i) {
            unsigned char* destino = imagen->datos + (deArribaAbajo ? i : filas - 1 - i) * ancho;
            DecodificarFila(bloque.get() + (i - primera) * paso, bits, static_cast<int>(ancho), *tablas, destino);
            if (bits != 1) ContarNiveles(destino, static_cast<int>(ancho), parciales);
        }
    }
    return true;
}

}  // namespace

TJuegoVectorial JuegoVectorialDisponible() {
#if defined(__x86_64__)
    static const TJuegoVectorial juego = __builtin_cpu_supports("avx2")    ? TJuegoVectorial::Avx2
                                         : __builtin_cpu_supports("ssse3") ? TJuegoVectorial::Ssse3
                                                                           : TJuegoVectorial::Ninguno;
    return juego;
#else
    return TJuegoVectorial::Ninguno;
#endif
}

void GrisesBgrCon(TJuegoVectorial juego, const unsigned char* bgr, int bytesPixel, int n, unsigned char* grises) {
    int c = 0;
#if defined(__x86_64__)
    if (bytesPixel == 3 && juego == TJuegoVectorial::Avx2) c = GrisesBgr24Avx2(bgr, n, grises);
    if (bytesPixel == 3 && juego == TJuegoVectorial::Ssse3) c = GrisesBgr24Ssse3(bgr, n, grises);
#endif
    for (; c < n; ++c) grises[c] = GrisEntero(bgr + static_cast<size_t>(c) * static_cast<size_t>(bytesPixel));
}

void GrisesBgr(const unsigned char* bgr, int bytesPixel, int n, unsigned char* grises) {
    GrisesBgrCon(JuegoVectorialDisponible(), bgr, bytesPixel, n, grises);
}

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
    Fichero f(AbrirFichero(ruta, "rb"));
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
        for (int64_t i = 0; i < entradas; ++i) grisPaleta[i] = GrisFormula(paleta + 4 * i);
    }

    ReservarImagen(static_cast<int>(filas), ancho, imagen);
    TParciales parciales = {};
    if (!imagen->datos || std::fseek(f.get(), static_cast<long>(inicioDatos), SEEK_SET) != 0 ||
        !LeerFilas(f.get(), bits, paso, deArribaAbajo, grisPaleta, imagen, parciales)) {
        LiberarImagen(imagen);
        return;
    }
    if (bits == 1) return;

    int32_t histograma[256];
    for (int g = 0; g < 256; ++g) histograma[g] = parciales[0][g] + parciales[1][g] + parciales[2][g] + parciales[3][g];
    *umbral = CalcularUmbral(histograma);
    Binarizar(imagen->datos, static_cast<size_t>(filas * ancho), *umbral);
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
    Fichero f(AbrirFichero(ruta, "wb"));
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
