// lgbmp.h — the engine's image input and output.
//
//   LeerCabeceraBmp      the BMP header fields the loader uses
//   CargarBmp            loads an uncompressed 1/4/8/24/32-bit BMP and binarises it
//   GrisesBgr            the grey levels of a row of B, G, R pixels
//   GrisesBgrCon         the same with a chosen set of vector instructions
//   CalcularPicoHist     the highest level of a grey histogram range
//   CalcularUmbral       the binarisation threshold between the dark and light peaks
//   PonerCabeceraBmp     fills the 54 header bytes of an uncompressed BMP
//   EscribirCabeceraBmp  the 54 header bytes of a 1-bit BMP
//   GuardarBmp           writes a binary image as a 1-bit BMP
//   CodificarBmp24       a colour image as the bytes of a 24-bit BMP file
//   GuardarRegion        cuts a located frame out of an image and writes it
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "tipos.h"

// Largest image accepted by CargarBmp: at most MAX_LADO_BMP pixels a side and
// MAX_PIXELES_BMP pixels in all (a 600 dpi A3 scan is 7016 × 9921 ≈ 70 Mpx).
constexpr int64_t MAX_LADO_BMP = 32768;
constexpr int64_t MAX_PIXELES_BMP = 160'000'000;

// Reads, by seeking, the file size (offset 2), the pixel data offset (10) and
// width, height, planes, bits per pixel and compression (18 …). Fields that
// cannot be read keep the caller's values.
void LeerCabeceraBmp(FILE* fichero, uint32_t* tamFichero, uint32_t* inicioDatos, int32_t* alto,
                     int32_t* ancho, uint16_t* planos, uint16_t* bitsPixel, uint32_t* compresion);

// Loads the BMP at `ruta` into a cleared `imagen` as 0 dark / 1 light.
// Success = imagen->datos not null. Any file that cannot be read safely and
// completely (missing, not "BM", compressed, unknown depth, truncated, sizes
// out of range) leaves the image cleared. For 4 to 32 bits the threshold used
// is written to *umbral; a 1-bit file leaves *umbral untouched.
void CargarBmp(const char* ruta, TImagenBin* imagen, unsigned char* umbral);

// Grey levels of `n` pixels of `bytesPixel` (3 or 4) bytes each, blue, green and
// red first: Redondear(0.3 R + 0.59 G + 0.11 B), the products added in that
// order in doubles, for every colour; computed in integers, 16 or 32 pixels at
// a time where the processor allows.
void GrisesBgr(const unsigned char* bgr, int bytesPixel, int n, unsigned char* grises);

// The vector instructions GrisesBgr can use for pixels of 3 bytes: none, 16
// pixels at a time (SSSE3) or 32 (AVX2). The processor's best is chosen once.
enum class TJuegoVectorial { Ninguno, Ssse3, Avx2 };
TJuegoVectorial JuegoVectorialDisponible();

// GrisesBgr with `juego`, which must be at most JuegoVectorialDisponible();
// every set gives the same levels.
void GrisesBgrCon(TJuegoVectorial juego, const unsigned char* bgr, int bytesPixel, int n, unsigned char* grises);

// The level in [primero, ultimo] with the largest count (the lowest on ties).
void CalcularPicoHist(const int32_t* histograma, int primero, int ultimo, int* nivel);

// Midpoint between the dark and light peaks moved up by 5 % of their distance;
// 135 for an empty histogram or a single grey level.
unsigned char CalcularUmbral(const int32_t* histograma);

// The fields of the 54-byte header (file header and 40-byte information header)
// of an uncompressed BMP.
struct TCabeceraBmp {
    int32_t ancho = 0;
    int32_t alto = 0;  // negative: rows stored top-down
    uint16_t bits = 0;
    uint32_t tamBloque = 0;         // bytes of pixel rows, padding included
    uint32_t entradasPaleta = 0;    // palette entries between the header and the pixels
    uint32_t coloresUsados = 0;     // the count the header states; 0 = every colour of the depth
    uint32_t pixelesMetro = 3780;   // both resolutions
};

// Writes the 54 header bytes for `cabecera` to `destino`.
void PonerCabeceraBmp(const TCabeceraBmp& cabecera, unsigned char* destino);

// False when the bytes could not be written.
bool EscribirCabeceraBmp(FILE* fichero, int filas, int columnas, int tamBloque);

// Writes a 1-bit bottom-up BMP: a bit is 1 (white) where the byte is not 0.
// False when the file cannot be created or written whole (a full disk).
bool GuardarBmp(const char* ruta, int filas, int columnas, const unsigned char* pixeles);

// The whole file of a 24-bit bottom-up BMP with the 40-byte header. `rgb` holds
// `filas` rows top-down, `bytesFila` bytes apart, of `columnas` pixels of 3 bytes
// (red, green, blue). Empty when the sizes are not positive, `bytesFila` is
// shorter than a row, or the image is larger than MAX_LADO_BMP a side.
std::vector<unsigned char> CodificarBmp24(int filas, int columnas, const unsigned char* rgb, int bytesFila);

// Writes the frame's pixels (sides rounded, both ends included) as a 1-bit BMP.
// A frame that does not lie inside the image writes nothing. False when nothing
// or not all was written.
bool GuardarRegion(const char* ruta, TImagenBin imagen, TMarco marco);
