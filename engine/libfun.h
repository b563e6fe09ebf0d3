// libfun.h — small engine helpers that every stage uses.
//
//   Redondear                        the engine's rounding (halves upward)
//   IniciarImagen, ReservarImagen, LiberarImagen      TImagenBin lifecycle
//   IniciarMatriz, ReservarMatriz, LiberarMatriz      TMatriz lifecycle
//   IniciarRejilla, CopiarRejilla    answer grid operations
//   EsFichJPG, EsFichBMP, EsFichCSV, EsFichTXT        file-name type tests
//   EsFormatoSes, EsFormatoDat       6-byte file magic tests
//   EsLetra, EsAlfaNum               letter tests with the accented vowels
//   BuscarFilaAbajo, BuscarFilaArriba, BuscarColDerecha, BuscarColIzquierda
//                                    line probes: the first row or column with
//                                    enough pixels of one value in a band
#pragma once

#include "tipos.h"

// Nearest integer, halves upward: floor(x) when x − floor(x) < 0.5, else ceil(x).
int Redondear(double x);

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

// Sets the sizes, clears the marks of rows < nResp and columns < nPreg, estado 0.
// Marks outside that rectangle keep their values.
void IniciarRejilla(TRejillaTest* rejilla, int nPreg, int nResp);
// Copies estado, the sizes and the marks inside the source's rectangle.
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
