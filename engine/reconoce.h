// reconoce.h — the letter network that reads the name block.
//
//   LeerParam          network sizes from "PARAM.txt"
//   LeerPesos          the two weight matrices from "PESOS.dat"
//   Sigmoide           the logistic function, clipped beyond ±700
//   MultiplicarMatriz  matrix product with an optional function on every cell
//   PropagarRed        forward pass of the two-layer network
//   ElegirClase        index of the largest output
//   LetraDeClase       class number → capital letter (Windows-1252, 'Ñ' = 0xD1)
//   ReconocerNombre    runs the network on the 3 × 19 character cells of a sheet
//   LiberarCeldas      frees the blocks of the character cells
//
// The network: NF × NC inputs (the character grid) plus a constant 1.0, NH
// hidden sigmoid units plus a constant 1.0, NS sigmoid outputs, one per letter.
//
// "PARAM.txt": NF NC NH NS and three unused real numbers, as text.
// "PESOS.dat": W1 then W2, each as int32 rows, int32 columns and rows × columns
// little-endian doubles, row-major; W1 is NH × (NF·NC + 1), W2 is NS × (NH + 1).
#pragma once

#include <cstdint>

#include "tipos.h"

// Largest side of the character grid that the reader accepts. Bigger sizes in
// "PARAM.txt" are treated as unusable data (they would only waste memory: a
// written letter is some 70 pixels high even at 300 dpi).
constexpr int MAX_LADO_CARACTER = 64;

// True when NF × NC is a character grid the reader can use.
bool EsRejillaCaracter(int nf, int nc);

// Reads NF, NC, NH, NS and the three reals, in that order, as whitespace-separated
// text. All seven are set to 0 when the file cannot be opened; otherwise values
// from the first one that cannot be read onwards keep what the caller put there.
void LeerParam(const char* ruta, int32_t* nf, int32_t* nc, int32_t* nh, int32_t* ns, double* r1,
               double* r2, double* r3);

// Reads W1 and then W2 into two cleared matrices. A matrix whose sizes are not
// positive, or that holds more doubles than the rest of the file, is left cleared
// and stops the reading; a matrix cut short by the end of the file is freed and
// left cleared. Nothing happens when the file cannot be opened.
void LeerPesos(const char* ruta, TMatriz* w1, TMatriz* w2);

// 1.0 above 700, 0.0 below −700, else 1 / (1 + e^(−x)).
double Sigmoide(double x);

// salida[i][j] := f(Σₖ A[i][k] × B[k][j]) (the plain sum when f is null), summed
// from 0.0 in increasing k. Writes nothing unless A's columns equal B's rows and
// salida already holds a block of A's rows × B's columns that is neither A's nor B's.
void MultiplicarMatriz(int filasA, int columnasA, const double* a, int filasB, int columnasB,
                       const double* b, TMatriz* salida, double (*f)(double));

// x: NF·NC + 1 rows (the last is 1.0); oculta: NH + 1 rows; salida: NS rows; one
// column each. oculta := Sigmoide(W1 × x) with oculta[NH] := 1.0, then
// salida := Sigmoide(W2 × oculta).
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
