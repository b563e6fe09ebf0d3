/*
 * Implements the engine's small helpers on 0-dark, nonzero-light images stored row by row (index
 * fila × columnas + columna). One set of templates serves the lifecycle of both TImagenBin and
 * TMatriz. Thinning runs ContarVecinos → SeAdelgaza → PasadaAdelgazado, with AdelgazarTrazos
 * alternating the two passes over one scratch index list. DilatarRegion builds a thickened copy in
 * a temporary image with CopiarRegionDilatada, pastes it back with PegarRegion and frees it. The
 * four line probes share one walker, BuscarLinea, and differ only in direction, axis and the edge
 * test on the result.
 */
#include "libfun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Allocates filas × columnas cells of T, or returns null when the product is not
// positive, does not fit or cannot be had.
template <typename T>
T* ReservarBloque(int filas, int columnas) {
    // The product is taken in 64 bits, so 50000 × 50000 = 2.5e9 is not wrapped into an int; new
    // (std::nothrow) yields null instead of throwing when memory is short.
    const long long n = static_cast<long long>(filas) * columnas;
    if (filas <= 0 || columnas <= 0 || n <= 0) return nullptr;
    return new (std::nothrow) T[static_cast<size_t>(n)];
}

template <typename R>
void Iniciar(R* r) {
    r->filas = 0;
    r->columnas = 0;
    r->datos = nullptr;
}

template <typename R>
void Reservar(int filas, int columnas, R* r) {
    r->filas = filas;
    r->columnas = columnas;
    // The element type comes from the record's datos pointer, so TImagenBin and TMatriz share this
    // code. On failure the sizes stay set while datos is null.
    r->datos = ReservarBloque<std::remove_pointer_t<decltype(r->datos)>>(filas, columnas);
}

template <typename R>
void Liberar(R* r) {
    // delete[] on null does nothing, and the record is then cleared, so freeing twice or freeing a
    // cleared record is harmless.
    delete[] r->datos;
    Iniciar(r);
}

bool TerminaEn(const char* nombre, const char* extension) {
    const size_t largo = std::strlen(nombre);
    const size_t largoExt = std::strlen(extension);
    if (largo < largoExt) return false;
    // Only the name's letters are lowered, so the extension must be given in lower case:
    // "FOTO.JPG" ends in ".JPG", lowered to ".jpg", which matches.
    const char* cola = nombre + largo - largoExt;
    for (size_t i = 0; i < largoExt; ++i) {
        const char c = cola[i];
        const char minuscula = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (minuscula != extension[i]) return false;
    }
    return true;
}

bool EsVocalAcentuada(char c) {
    // The cast makes bytes above 127 compare correctly where char is signed.
    switch (static_cast<unsigned char>(c)) {
        case 0xE1: case 0xE9: case 0xED: case 0xF3: case 0xFA:
        case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xDA:
            return true;
        default:
            return false;
    }
}

bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void IniciarImagen(TImagenBin* imagen) { Iniciar(imagen); }
void ReservarImagen(int filas, int columnas, TImagenBin* imagen) { Reservar(filas, columnas, imagen); }
void LiberarImagen(TImagenBin* imagen) { Liberar(imagen); }
void IniciarMatriz(TMatriz* matriz) { Iniciar(matriz); }
void ReservarMatriz(int filas, int columnas, TMatriz* matriz) { Reservar(filas, columnas, matriz); }
void LiberarMatriz(TMatriz* matriz) { Liberar(matriz); }

namespace {

// The eight neighbours as row and column steps: N, NE, E, SE, S, SW, W, NW.
constexpr int VECINO_FILA[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// ContarVecinos relies on this cyclic order and on indices 0, 2, 4 and 6 being north, east, south
// and west.
constexpr int VECINO_COL[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// The pixel's value; light outside the image.
unsigned char Pixel(int filas, int columnas, const unsigned char* pixeles, int fila, int columna) {
    // Null pixels and positions off the image read as light, so the border behaves as background.
    if (pixeles == nullptr || fila < 0 || fila >= filas || columna < 0 || columna >= columnas) return 1;
    return pixeles[static_cast<size_t>(fila) * columnas + columna];
}

bool RectanguloEnImagen(int filas, int columnas, int filaPrimera, int filaUltima, int colPrimera, int colUltima) {
    // Both ends are included; first > last means an empty rectangle and is rejected.
    return filaPrimera >= 0 && colPrimera >= 0 && filaPrimera <= filaUltima && colPrimera <= colUltima &&
           filaUltima < filas && colUltima < columnas;
}

// Whether a thinning pass takes the dark pixel off: an isolated dot, or a
// stroke pixel on the pass's own sides (south-east in the first pass,
// north-west in the second) whose removal keeps the stroke in one piece.
bool SeAdelgaza(const TImagenBin& imagen, int fila, int columna, bool primeraPasada) {
    int oscuros = 0, pasos = 0;
    unsigned char n = 1, e = 1, s = 1, o = 1;
    ContarVecinos(imagen.filas, imagen.columnas, imagen.datos, fila, columna, &oscuros, &pasos, &n, &e, &s, &o);
    // A dark pixel with no dark neighbour is an isolated dot and always goes.
    if (oscuros == 0) return true;
    // Two to six dark neighbours and exactly one light-to-dark step round the cycle keep the
    // stroke connected after removal. The middle of a one-pixel horizontal line has dark W and E
    // only: the steps N→…→E and SW→W give pasos = 2, so it stays.
    if (oscuros < 2 || oscuros > 6 || pasos != 1) return false;
    // The first pass needs a light pixel among north, east and south, and one among east, south
    // and west. The second pass mirrors this towards the north-west.
    if (primeraPasada) return (n != 0 || e != 0 || s != 0) && (e != 0 || s != 0 || o != 0);
    return (n != 0 || e != 0 || o != 0) && (n != 0 || s != 0 || o != 0);
}

// One thinning pass over the rectangle: collects the pixels it may take off,
// then lightens them together. True when it lightened any.
bool PasadaAdelgazado(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima,
                      bool primeraPasada, size_t* lista) {
    // Pixels are only collected during the scan. Lightening them at once would change the
    // neighbour counts of pixels scanned later, making the result depend on scan order.
    size_t cuantos = 0;
    for (int f = filaPrimera; f <= filaUltima; ++f) {
        const size_t inicioFila = static_cast<size_t>(f) * imagen->columnas;
        for (int c = colPrimera; c <= colUltima; ++c)
            if (imagen->datos[inicioFila + c] == 0 && SeAdelgaza(*imagen, f, c, primeraPasada))
                lista[cuantos++] = inicioFila + c;
    }
    for (size_t i = 0; i < cuantos; ++i) imagen->datos[lista[i]] = 1;
    return cuantos > 0;
}

}  // namespace

void ContarVecinos(int filas, int columnas, const unsigned char* pixeles, int fila, int columna, int* oscuros,
                   int* pasos, unsigned char* norte, unsigned char* este, unsigned char* sur, unsigned char* oeste) {
    unsigned char v[8];
    // Fast path when all eight neighbours are inside: direct offsets with no bounds checks.
    // Otherwise Pixel supplies light for positions outside.
    if (pixeles != nullptr && fila >= 1 && columna >= 1 && fila < filas - 1 && columna < columnas - 1) {
        const unsigned char* p = pixeles + static_cast<size_t>(fila) * columnas + columna;
        for (int i = 0; i < 8; ++i) v[i] = p[static_cast<ptrdiff_t>(VECINO_FILA[i]) * columnas + VECINO_COL[i]];
    } else {
        for (int i = 0; i < 8; ++i)
            v[i] = Pixel(filas, columnas, pixeles, fila + VECINO_FILA[i], columna + VECINO_COL[i]);
    }
    *oscuros = 0;
    *pasos = 0;
    for (int i = 0; i < 8; ++i) {
        if (v[i] == 0) ++*oscuros;
        // (i + 1) % 8 wraps NW back to N, so a transition across that pair is counted too.
        if (v[i] != 0 && v[(i + 1) % 8] == 0) ++*pasos;
    }
    *norte = v[0];
    *este = v[2];
    *sur = v[4];
    *oeste = v[6];
}

void AdelgazarTrazos(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima) {
    if (imagen == nullptr || imagen->datos == nullptr ||
        !RectanguloEnImagen(imagen->filas, imagen->columnas, filaPrimera, filaUltima, colPrimera, colUltima))
        return;
    // Each pixel is listed at most once per pass, so one index per rectangle pixel is always
    // enough.
    const size_t area = static_cast<size_t>(filaUltima - filaPrimera + 1) * static_cast<size_t>(colUltima - colPrimera + 1);
    std::unique_ptr<size_t[]> lista(new (std::nothrow) size_t[area]);
    // When the list cannot be allocated, the image is left unchanged.
    if (!lista) return;
    // The second pass runs only when the first lightened something, and the loop ends at the first
    // pass of either kind that lightens nothing.
    while (PasadaAdelgazado(imagen, filaPrimera, filaUltima, colPrimera, colUltima, true, lista.get()) &&
           PasadaAdelgazado(imagen, filaPrimera, filaUltima, colPrimera, colUltima, false, lista.get())) {
    }
}

bool HayVecinoClaro(int filas, int columnas, const unsigned char* pixeles, int fila, int columna) {
    // Border pixels always count as having a light neighbour, which is consistent with Pixel
    // treating the outside as light.
    if (fila < 1 || columna < 1 || fila >= filas - 1 || columna >= columnas - 1) return true;
    for (int f = fila - 1; f <= fila + 1; ++f)
        for (int c = columna - 1; c <= columna + 1; ++c)
            if (Pixel(filas, columnas, pixeles, f, c) != 0) return true;
    return false;
}

void CopiarRegionDilatada(int filas, int columnas, const unsigned char* pixeles, int filaPrimera, int filaUltima,
                          int colPrimera, int colUltima, TImagenBin* salida, int margenFilas, int margenCols) {
    IniciarImagen(salida);
    if (pixeles == nullptr || margenFilas < 0 || margenCols < 0 ||
        !RectanguloEnImagen(filas, columnas, filaPrimera, filaUltima, colPrimera, colUltima))
        return;
    // Computed in 64 bits. Rows 10..19 with margin 2 give 19 − 10 + 4 + 1 = 14 rows.
    const long long alto = static_cast<long long>(filaUltima) - filaPrimera + 2LL * margenFilas + 1;
    const long long ancho = static_cast<long long>(colUltima) - colPrimera + 2LL * margenCols + 1;
    if (alto > INT32_MAX || ancho > INT32_MAX) return;
    ReservarImagen(static_cast<int>(alto), static_cast<int>(ancho), salida);
    if (salida->datos == nullptr) {
        IniciarImagen(salida);
        return;
    }
    // Everything starts light; dark pixels and blocks are then written over it.
    std::memset(salida->datos, 1, static_cast<size_t>(alto) * static_cast<size_t>(ancho));
    const size_t anchoBloque = 2 * static_cast<size_t>(margenCols) + 1;
    for (int f = filaPrimera; f <= filaUltima; ++f)
        for (int c = colPrimera; c <= colUltima; ++c) {
            if (pixeles[static_cast<size_t>(f) * columnas + c] != 0) continue;
            // Out row and column of the block's top left corner; the pixel
            // itself lands at the block's centre.
            const size_t fo = static_cast<size_t>(f - filaPrimera);
            const size_t co = static_cast<size_t>(c - colPrimera);
            // A dark pixel with no light neighbour is written only at its own shifted position,
            // (fo + margenFilas, co + margenCols).
            if (!HayVecinoClaro(filas, columnas, pixeles, f, c)) {
                salida->datos[(fo + margenFilas) * static_cast<size_t>(ancho) + co + margenCols] = 0;
                continue;
            }
            // The block covers rows fo..fo + 2·margenFilas and columns co..co + 2·margenCols. With
            // margins 1 and 1, the pixel at the rectangle's corner fills output rows and columns
            // 0–2, centred on (1, 1).
            for (size_t k = 0; k <= 2 * static_cast<size_t>(margenFilas); ++k)
                std::memset(salida->datos + (fo + k) * static_cast<size_t>(ancho) + co, 0, anchoBloque);
        }
}

void PegarRegion(TImagenBin* imagen, int fila, int columna, int alto, int ancho, const unsigned char* origen) {
    // Sums are taken in 64 bits, so fila + alto cannot overflow before the comparison.
    if (imagen == nullptr || imagen->datos == nullptr || origen == nullptr || alto <= 0 || ancho <= 0 ||
        fila < 0 || columna < 0 || static_cast<long long>(fila) + alto > imagen->filas ||
        static_cast<long long>(columna) + ancho > imagen->columnas)
        return;
    for (int f = 0; f < alto; ++f)
        std::memcpy(imagen->datos + static_cast<size_t>(fila + f) * imagen->columnas + columna,
                    origen + static_cast<size_t>(f) * ancho, static_cast<size_t>(ancho));
}

void DilatarRegion(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima,
                   int margenFilas, int margenCols) {
    // The grown rectangle must stay inside the image. With filaPrimera = 3 and margenFilas = 3 the
    // paste starts at row 0; a margin of 4 does nothing.
    if (imagen == nullptr || imagen->datos == nullptr || margenFilas > filaPrimera || margenCols > colPrimera ||
        static_cast<long long>(filaUltima) >= static_cast<long long>(imagen->filas) - margenFilas ||
        static_cast<long long>(colUltima) >= static_cast<long long>(imagen->columnas) - margenCols)
        return;
    TImagenBin copia;
    CopiarRegionDilatada(imagen->filas, imagen->columnas, imagen->datos, filaPrimera, filaUltima, colPrimera,
                         colUltima, &copia, margenFilas, margenCols);
    // When the copy failed (a negative margin or no memory), copia.datos is null and PegarRegion
    // does nothing. LiberarImagen on that cleared record is harmless.
    PegarRegion(imagen, filaPrimera - margenFilas, colPrimera - margenCols, copia.filas, copia.columnas,
                copia.datos);
    LiberarImagen(&copia);
}

// With capacity 100, Acotar(150, 100) = 100 and Acotar(−5, 100) = 0.
int Acotar(int32_t tamano, int capacidad) { return std::clamp<int>(tamano, 0, capacidad); }

void IniciarRejilla(TRejillaTest* rejilla, int nPreg, int nResp) {
    rejilla->nPreg = nPreg;
    rejilla->nResp = nResp;
    const auto ancho = static_cast<size_t>(Acotar(nPreg, MAX_PREGUNTAS));
    // Marks are stored row by row, MAX_PREGUNTAS apart per answer row. Only the first ancho cells
    // of each row are cleared.
    for (int r = 0; r < Acotar(nResp, MAX_RESPUESTAS); ++r) std::memset(rejilla->marcas + r * MAX_PREGUNTAS, 0, ancho);
    rejilla->estado = 0;
}

void CopiarRejilla(TRejillaTest origen, TRejillaTest* destino) {
    destino->estado = origen.estado;
    destino->nResp = origen.nResp;
    destino->nPreg = origen.nPreg;
    const auto ancho = static_cast<size_t>(Acotar(origen.nPreg, MAX_PREGUNTAS));
    // Both sizes are clamped, so a damaged source with huge or negative counts cannot make the
    // copy leave either grid.
    for (int r = 0; r < Acotar(origen.nResp, MAX_RESPUESTAS); ++r)
        std::memcpy(destino->marcas + r * MAX_PREGUNTAS, origen.marcas + r * MAX_PREGUNTAS, ancho);
}

bool EsFichJPG(const char* nombre) { return TerminaEn(nombre, ".jpeg") || TerminaEn(nombre, ".jpg"); }
bool EsFichBMP(const char* nombre) { return TerminaEn(nombre, ".bmp"); }
bool EsFichCSV(const char* nombre) { return TerminaEn(nombre, ".csv"); }
bool EsFichTXT(const char* nombre) { return TerminaEn(nombre, ".txt"); }

// Exactly 6 bytes are compared, so the caller must supply at least 6 readable bytes.
bool EsFormatoSes(const char* bytes) { return std::memcmp(bytes, "SESZEL", 6) == 0; }
bool EsFormatoDat(const char* bytes) { return std::memcmp(bytes, MAGIA_DAT, 6) == 0; }

bool EsLetra(char c) { return EsLetraAscii(c) || EsVocalAcentuada(c); }
bool EsAlfaNum(char c) { return EsLetraAscii(c) || (c >= '0' && c <= '9') || EsVocalAcentuada(c); }

namespace {

// Walks lines inicio, inicio + paso, … up to `ultimo` and returns the first whose
// count reaches `necesarios`. A line is a row (porFilas) or a column; the band
// runs across it. The caller applies its own outside test.
int BuscarLinea(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima,
                int paso, bool porFilas) {
    const long long total = static_cast<long long>(filas) * columnas;
    // Starting one step before inicio makes the first loop step land on inicio.
    int linea = inicio - paso;
    int cuenta = 0;
    while (cuenta < necesarios && (paso > 0 ? linea < ultimo : linea > ultimo)) {
        linea += paso;
        cuenta = 0;
        // The count restarts for each line, and the scan of a line ends early once enough pixels
        // are found.
        for (int b = bandaPrimera; b <= bandaUltima && cuenta < necesarios; ++b) {
            const long long fila = porFilas ? linea : b;
            const long long columna = porFilas ? b : linea;
            const long long indice = fila * columnas + columna;
            // Only the flat index is checked. A band column past the right edge therefore reads
            // the next row's pixel instead of being skipped.
            if (indice >= 0 && indice < total && pixeles[indice] == valor) ++cuenta;
        }
    }
    return cuenta < necesarios ? -1 : linea;
}

}  // namespace

int BuscarFilaAbajo(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                    int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int f = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, 1, true);
    // Rejects a row at or past the bottom edge, which a walk with necesarios ≤ 0 or an ultimo
    // beyond the image can return.
    return f >= filas ? -1 : f;
}

int BuscarFilaArriba(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int f = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, -1, true);
    // Also covers the −1 that BuscarLinea returns when no line was found.
    return f < 0 ? -1 : f;
}

int BuscarColDerecha(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int c = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, 1, false);
    return c >= columnas ? -1 : c;
}

int BuscarColIzquierda(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                       int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int c = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, -1, false);
    return c < 0 ? -1 : c;
}

namespace {
#if defined(__x86_64__)
// The target attribute lets this one function emit the AVX instruction without building the whole
// file for AVX.
__attribute__((target("avx"))) void VaciarMitadesAltas() { _mm256_zeroupper(); }
#endif
}  // namespace

void SoltarRegistrosAvx() {
#if defined(__x86_64__)
    // The run-time check keeps the AVX instruction from running on a processor without AVX. Other
    // architectures compile this to nothing.
    if (__builtin_cpu_supports("avx")) VaciarMitadesAltas();
#endif
}
