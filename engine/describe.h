// describe.h — turns located regions into what the reader decides on.
//
//   DescribirTest  dark and light pixels in 3 × 3 sub-areas of both bands of every answer cell
//   DecidirMarcas  which answers are marked, from those counts
#pragma once

#include "tipos.h"

// Allocates perfiles->perfiles (nResp × nPreg, the cells' order) and counts every
// pixel of each cell's two bands into its sub-area: rows cut at
// floor(0.33334 h) and ceil(0.66666 h), columns at floor(0.33334 w) and
// floor(0.66666 w). Pixels outside the image are not counted. With no cells, or
// when the memory cannot be had, the set is left with 0 × 0 and no array.
// The array belongs to the caller (delete[]).
void DescribirTest(int filas, int columnas, const unsigned char* pixeles, TCeldasTest celdas,
                   TPerfilesTest* perfiles);

// Sets estado 1, the sizes and marcas[r][q] for every answer r of every
// question q (every other cell 0). A band is marked when its dark pixels reach
// trunc(0.6 × its pixels), not marked below trunc(0.15 × its pixels), and in
// between when no 5 consecutive border sub-areas (going round, from the top
// left) are free of dark pixels. A cell is marked when exactly one band is.
// Sizes outside the grid's capacity mark nothing beyond it. Returns a copy.
TRejillaTest DecidirMarcas(TRejillaTest* rejilla, int respuestas, int preguntas, const TPerfilCelda* perfiles);
