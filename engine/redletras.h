// redletras.h — the letter network's data files.
//
//   MAX_LADO_CARACTER  largest side of the character grid the reader accepts
//   EsRejillaCaracter  whether NF × NC is a character grid the reader can use
//   LeerParam          the network's sizes from "PARAM.txt"
//   LeerPesos          its two weight matrices from "PESOS.dat"
//
// "PARAM.txt": NF NC NH NS and three unused real numbers, as text.
// "PESOS.dat": W1 then W2, each as int32 rows, int32 columns and rows × columns
// little-endian doubles, row-major; W1 is NH × (NF·NC + 1), W2 is NS × (NH + 1).
// Describing the name block and reading it (describe.h, reconoce.h) both use them.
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
