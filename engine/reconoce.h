// reconoce.h — reads a scanned answer sheet.
//
//   ReconocerImagen      the whole sheet: location, DNI, name and answer grid
//   ReconocerRespuestas  only the answer grid (the reference sheet of a key)
//   FiltrarRuido         3 × 3 (or any size) majority filter, in place
//   CalcularInclinacion  skew of the line above the sheet's first blank band
//   RotarImagen          rotates a binary image about its centre
//   InclinacionAceptable, HayQueEnderezar  the skew limits
//   Sigmoide             the logistic function, clipped beyond ±700
//   MultiplicarMatriz    matrix product with an optional function on every cell
//   PropagarRed          forward pass of the two-layer network
//   ElegirClase          index of the largest output
//   LetraDeClase         class number → capital letter (Windows-1252, 'Ñ' = 0xD1)
//   ReconocerNombre      runs the network on the 3 × 19 character cells of a sheet
//   LiberarCeldas        frees the blocks of the character cells
//
// Images are 0 dark, 1 light, row 0 at the top. Angles are in radians, positive
// when a line descends to the right; 6.0 stands for no angle.
#pragma once

#include "tipos.h"

// Skew limits: a sheet skewed by ANGULO_MAXIMO or more either way is not read
// (−ANGULO_MAXIMO itself is); one within ANGULO_RECTO is read without rotating.
constexpr double ANGULO_MAXIMO = 0.262;
constexpr double ANGULO_RECTO = 0.004;
constexpr double SIN_ANGULO = 6.0;

// The skew limits as tests of an estimated angle: the sheet is read (an angle
// was found and lies in [−ANGULO_MAXIMO, ANGULO_MAXIMO)), and it is rotated
// first (the angle lies outside (−ANGULO_RECTO, ANGULO_RECTO]).
bool InclinacionAceptable(double angulo);
bool HayQueEnderezar(double angulo);

// Reads the BMP sheet at `ruta`: loads it, straightens it, finds it by its
// reference bars and top band, then reads the DNI block, the name block (with
// the letter network's data in `carpeta`, a folder with its trailing separator)
// and the answer grid of `preguntas` × `respuestas`, top to bottom, each block
// only when the sheet has it. `volcar` writes the regions found to "DNI.seg",
// "NOMBRE.seg" and "TEST.seg" in the current folder. Failures show in the
// flags: localizada 0 when the sheet is not found (nothing read), otherwise
// each region left unread (leido 0, estado 0). The grid keeps the sizes passed.
TLectura ReconocerImagen(const char* ruta, bool conDni, bool conNombre, int preguntas, int respuestas,
                         bool volcar, const char* carpeta);

// Reads only the answer grid of the sheet at `ruta`, jumping over the DNI and
// name blocks by their fixed heights. estado 0 on any failure.
TRejillaTest ReconocerRespuestas(const char* ruta, bool conDni, bool conNombre, int preguntas, int respuestas);

// Majority filter over rows filaPrimera..filaUltima and columns
// colPrimera..colUltima (clipped to the image), visited row by row in place: a
// pixel turns light when at least half (rounded up) of its filasVentana ×
// colsVentana window is light, else dark. Window cells outside the image count
// as light.
void FiltrarRuido(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima,
                  int filasVentana, int colsVentana);

// The skew of the sheet: the dark line nearest above the first blank row at or
// above row 0.31 × columns, sampled in the middle 40 % of the width; the angle
// of the longest run of samples of consistent slope. Filters the band above the
// blank row in place. SIN_ANGULO when there is no blank row; 0 when no sample
// finds the line.
double CalcularInclinacion(int filas, int columnas, unsigned char* pixeles);

// Rotates the image given by filas, columnas and pixeles by `angulo` about its
// centre (a positive angle raises the right-hand side) and puts the result, of
// the same size, in *imagen, freeing its old pixels: every dark pixel is spread
// bilinearly over the rotated grid, the lightness turned into grey levels and
// binarised again with `umbral` (0: a threshold from the rotated grey levels).
// `pixeles` is normally imagen->datos. With no pixels, or no memory, *imagen is
// left empty.
void RotarImagen(double angulo, int filas, int columnas, const unsigned char* pixeles, TImagenBin* imagen,
                 unsigned char umbral);

// ------------------------------------------------------------ letter network
// NF × NC inputs (the character grid) plus a constant 1.0, NH hidden sigmoid
// units plus a constant 1.0, NS sigmoid outputs, one per letter; W1 is
// NH × (NF·NC + 1), W2 is NS × (NH + 1). Their files are read by redletras.h.

// 1.0 above 700, 0.0 below −700, else 1 / (1 + e^(−x)).
double Sigmoide(double x);

// salida[i][j] := f(Σₖ A[i][k] × B[k][j]) (the plain sum when f is null), summed
// from 0.0 in increasing k (terms whose B entry is 0.0 are skipped: the same sum
// for finite A). Writes nothing unless A's columns equal B's rows and
// salida already holds a block of A's rows × B's columns that is neither A's nor B's.
void MultiplicarMatriz(int filasA, int columnasA, const double* a, int filasB, int columnasB,
                       const double* b, TMatriz* salida, double (*f)(double));

// x: NF·NC + 1 rows (the last all 1.0), one column per letter; oculta: NH + 1
// rows; salida: NS rows; as many columns as x. oculta := Sigmoide(W1 × x) with
// row NH := 1.0, then salida := Sigmoide(W2 × oculta). Each column comes out as it
// would alone.
void PropagarRed(TMatriz x, TMatriz* oculta, TMatriz* salida, TMatriz w1, TMatriz w2);

// The index of the largest of the filas × columnas values (the earliest on ties)
// and that value. The search starts from −10.0 at index 0.
void ElegirClase(int filas, int columnas, const double* datos, int* clase, double* valor);

// Class k: 'A' + k below 14 (A … N), 'Ñ' (0xD1) for 14, 'A' + k − 1 above (O … Z).
char LetraDeClase(int clase);

// Reads "PESOS.dat" and "PARAM.txt" from `carpeta` (a folder with its trailing
// separator) and runs the network on every character cell: lines 0 and 1 give
// `apellidos`, joined by a blank when the first is not empty, line 2 `nombre`; a
// word gap is a blank. `leido` is 1 when either text is not empty.
// The name stays unread (leido 0, both texts empty) when the data files are
// missing, do not agree with each other, the work vectors cannot be had, or a
// character cell is not an NF·NC × 1 block of inputs. In every case the cells'
// blocks are freed (end-of-line cells stay as they are).
TNombre ReconocerNombre(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE], const char* carpeta);

// Frees the block of every cell of each line up to its end-of-line cell, which
// stays as it is (the others become empty cells).
void LiberarCeldas(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE]);
