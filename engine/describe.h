// describe.h — turns located regions into what the reader decides on.
//
//   DescribirDni      the five probe bits of each DNI box, after thinning and thickening its strokes
//   DecodificarDni    the DNI digits from the probe bits
//   DescribirTest     dark and light pixels in 3 × 3 sub-areas of both bands of every answer cell
//   DecidirMarcas     which answers are marked, from those counts
//   EscalarCaracter   a character box scaled to the NF × NC grid, nearest neighbour
//   RecortarCaracter  a character box cut out of the sheet and scaled to NF × NC
//   DescribirNombre   the name block's boxes as the letter network's 3 × 19 cells
#pragma once

#include "tipos.h"

// For each box of `cajas` (from SegmentarDni), on the sheet image itself:
// thins the strokes of the probe rectangle (rows y4..y21, columns xa..xd) to
// one pixel, thickens them again by one pixel on every side, and asks five
// probe lines whether a stroke crosses them. bits[5 d .. 5 d + 4] are box d's
// bits a, b, c, d, e (1 = a stroke crosses):
//   a  the upper bar: rows y11 up to y4, counted in columns xb..xc
//   b  the upper right side: columns xc to xd, counted in rows y11..y13
//   c  the middle bar: rows y13 down to y19, counted in columns xb..xc
//   d  the lower left side: columns xb down to xa, counted in rows y19..y21
//   e  the upper left side: columns xb down to xa, counted in rows y11..y13
// A stroke crosses a probe line when at least 0.4 × (y13 − y11 + 1) pixels of
// it (rounded, at least 1) are dark. A box whose probe lines are not inside the
// image, or not in that order, keeps its bits at 0; so do all boxes when
// `cajas.encontrado` is 0. Only pixels inside the probe rectangles grown by one
// pixel change.
void DescribirDni(int filas, int columnas, unsigned char* pixeles, TCajasDni cajas, unsigned char* bits);

// Decodes the BITS_DNI probe bits box after box into *dni and returns a copy.
// Codes (a b c d e): 01000 1, 11110 2, 11100 3, 01101 4, 10101 5, 10111 6,
// 11000 7, 11111 8, 11101 9, 11011 0; a box with any other code is skipped.
// Leading zeros are dropped. When some digit 1 to 9 was read, `digitos` holds
// the digits and `leido` is 1; otherwise `digitos` is "0" and `leido` is 0.
TDni DecodificarDni(TDni* dni, const unsigned char* bits);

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

// Allocates `salida` (cleared first) as NF × NC bytes holding the box (top, left,
// bottom, right, rounded with Redondear, ends included) scaled to NF rows and NC
// columns by nearest neighbour, each axis on its own; bytes are copied unchanged.
// `salida` stays cleared when the box does not lie inside the image, is empty,
// or NF or NC is below 1.
void EscalarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                     TImagenBin* salida, int nf, int nc);

// Copies the rounded box out of the image and scales the copy to NF × NC into
// `salida`, which stays cleared when the box leaves the image.
void RecortarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                      TImagenBin* salida, int nf, int nc);

// Reads NF and NC from `carpeta` + "PARAM.txt" and fills the cells of every line
// up to its end entry: a word gap becomes a cell of 0 rows, a character an
// NF·NC × 1 block of inputs (1.0 where its scaled pixel is dark, else 0.0), and the
// cell after a line's last entry (when there is room) the end of line (−1 rows).
// A character that cannot be cut out of the image is left as NF·NC × 1 without
// data, which the network reader refuses. With no usable grid size, or one not
// smaller than the image, every line is empty. The caller frees the cells
// (ReconocerNombre does).
void DescribirNombre(TImagenBin imagen, TCajasNombre cajas, TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE],
                     const char* carpeta);
