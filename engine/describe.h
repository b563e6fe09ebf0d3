// describe.h — turns located regions into the inputs of their readers.
//
//   EscalarCaracter   a character box scaled to the NF × NC grid, nearest neighbour
//   RecortarCaracter  a character box cut out of the sheet and scaled to NF × NC
//   DescribirNombre   the name block's boxes as the letter network's 3 × 19 cells
#pragma once

#include "tipos.h"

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
