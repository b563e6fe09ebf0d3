// libfun.h — small engine helpers that every stage uses.
//
//   Redondear                        the engine's rounding (halves upward)
//   IniciarImagen, ReservarImagen, LiberarImagen      TImagenBin lifecycle
//   IniciarMatriz, ReservarMatriz, LiberarMatriz      TMatriz lifecycle
//   ContarVecinos, HayVecinoClaro    a pixel's 8-neighbourhood
//   AdelgazarTrazos                  thins dark strokes to one pixel in a rectangle
//   CopiarRegionDilatada, PegarRegion, DilatarRegion  region copy, paste, thickening
//   IniciarRejilla, CopiarRejilla, Acotar  answer grid operations
//   EsFichJPG, EsFichBMP, EsFichCSV, EsFichTXT        file-name type tests
//   EsFormatoSes, EsFormatoDat       6-byte file magic tests
//   EsLetra, EsAlfaNum               letter tests with the accented vowels
//   BuscarFilaAbajo, BuscarFilaArriba, BuscarColDerecha, BuscarColIzquierda
//                                    line probes: the first row or column with
//                                    enough pixels of one value in a band
//   SoltarRegistrosAvx               frees the AVX registers' upper halves before SSE arithmetic
#pragma once

#include "tipos.h"

// Nearest integer, halves upward: floor(x) when x − floor(x) < 0.5, else ceil(x).
// Inline and free of library calls and branches: it runs once per pixel in the
// loader. Exact for |x| < 2^31, where the result fits an int.
inline int Redondear(double x) {
    int abajo = static_cast<int>(x);  // towards zero
    abajo -= x < abajo;               // floor
    return abajo + (x - abajo >= 0.5);
}

// Clears the record (0 rows, 0 columns, no data); frees nothing.
void IniciarImagen(TImagenBin* imagen);
// Sets the sizes and allocates filas × columnas bytes; data stays null when the
// product is not positive or the block cannot be had. Does not free an older block.
void ReservarImagen(int filas, int columnas, TImagenBin* imagen);
// Frees the block (if any) and clears the record.
void LiberarImagen(TImagenBin* imagen);

void IniciarMatriz(TMatriz* matriz);
void ReservarMatriz(int filas, int columnas, TMatriz* matriz);
void LiberarMatriz(TMatriz* matriz);

// Image operations on 0 dark / 1 light images. Rectangles are given by their
// first and last row and column, both included. A neighbour outside the image
// counts as light.

// The eight neighbours of (fila, columna), taken north, north-east, east, …,
// north-west: *oscuros = how many are dark, *pasos = how many times a light
// neighbour is followed by a dark one going once round that cycle; the north,
// east, south and west neighbours' values are returned as they are.
void ContarVecinos(int filas, int columnas, const unsigned char* pixeles, int fila, int columna,
                   int* oscuros, int* pasos, unsigned char* norte, unsigned char* este, unsigned char* sur,
                   unsigned char* oeste);

// Thins the dark strokes inside the rectangle to lines one pixel wide (two
// alternating passes, each lightening together every stroke pixel it may take
// off) and removes isolated dark pixels. Neighbours are read from the whole
// image; only pixels inside the rectangle change. Does nothing unless the
// rectangle is inside the image and not empty. Working memory: one index per
// pixel of the rectangle; when that cannot be had the thinning is skipped.
void AdelgazarTrazos(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima);

// True when the 3 × 3 neighbourhood of the pixel reaches outside the image or
// holds a light pixel (the pixel itself included).
bool HayVecinoClaro(int filas, int columnas, const unsigned char* pixeles, int fila, int columna);

// Copies the rectangle into *salida, grown by the margins on every side, with
// each dark pixel that has a light neighbour thickened into a block of
// (2 × margenFilas + 1) × (2 × margenCols + 1); a dark pixel inside a dark area
// is copied as itself. Margins 0 give a plain copy. *salida is cleared first and
// stays cleared when the rectangle is not inside the image, is empty, a margin
// is negative or the memory cannot be had; otherwise it is allocated here and
// belongs to the caller (LiberarImagen).
void CopiarRegionDilatada(int filas, int columnas, const unsigned char* pixeles, int filaPrimera, int filaUltima,
                          int colPrimera, int colUltima, TImagenBin* salida, int margenFilas, int margenCols);

// Copies alto × ancho bytes of `origen`, row by row, into the image with their
// top left corner at (fila, columna). Does nothing unless that block lies
// inside the image.
void PegarRegion(TImagenBin* imagen, int fila, int columna, int alto, int ancho, const unsigned char* origen);

// Thickens the dark strokes of the rectangle in place (CopiarRegionDilatada,
// then PegarRegion over the rectangle grown by the margins). Does nothing when
// the grown rectangle would leave the image.
void DilatarRegion(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima,
                   int margenFilas, int margenCols);

// A grid size from a record or a caller, kept inside 0 … capacidad.
int Acotar(int32_t tamano, int capacidad);

// Sets the sizes, clears the marks of rows < nResp and columns < nPreg, estado 0.
// Marks outside that rectangle keep their values. Sizes beyond the capacities
// are stored as given, but only the marks inside the grid are touched.
void IniciarRejilla(TRejillaTest* rejilla, int nPreg, int nResp);
// Copies estado, the sizes and the marks inside the source's rectangle (and
// inside the grid, whatever sizes a damaged source holds).
void CopiarRejilla(TRejillaTest origen, TRejillaTest* destino);

// Extension tests, in any mix of letter case; the name is not otherwise inspected.
bool EsFichJPG(const char* nombre);
bool EsFichBMP(const char* nombre);
bool EsFichCSV(const char* nombre);
bool EsFichTXT(const char* nombre);

// True when the first 6 bytes are exactly "SESZEL" / "DATZEL".
bool EsFormatoSes(const char* bytes);
bool EsFormatoDat(const char* bytes);

// ASCII letters (and digits for EsAlfaNum) plus á é í ó ú Á É Í Ó Ú in Windows-1252.
bool EsLetra(char c);
bool EsAlfaNum(char c);

// Line probes. Each walks rows (or columns) from `inicio` to `ultimo`, both
// included, and returns the first one holding at least `necesarios` pixels equal
// to `valor` within the band `bandaPrimera`..`bandaUltima` (columns for the row
// probes, rows for the column probes); −1 when none does, when the pixels are
// null, or when the line found lies outside the image on the side walked to.
// A pixel is addressed by its index row × columns + column; an index outside
// the image is not counted (a band column past the right edge is therefore read
// on the next row). With `necesarios` ≤ 0 the walk stops before its first step
// and returns the line before `inicio` (inicio − 1, or inicio + 1 walking
// upwards or leftwards), subject to the same outside test.
int BuscarFilaAbajo(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                    int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima);
int BuscarFilaArriba(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima);
int BuscarColDerecha(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima);
int BuscarColIzquierda(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                       int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima);

// Code elsewhere in the process (libraries built for AVX) may leave the upper
// halves of the AVX registers in use; while they are, this thread's SSE
// arithmetic waits on them (the exponential runs about 15 times slower). Clears
// them on a processor with AVX; changes no result.
void SoltarRegistrosAvx();
