// reconoce.h — reads a scanned answer sheet.
//
//   ReconocerImagen      the whole sheet: location, DNI, name and answer grid
//   ReconocerRespuestas  only the answer grid (the reference sheet of a key)
//   FiltrarRuido         3 × 3 (or any size) majority filter, in place
//   CalcularInclinacion  skew of the line above the sheet's first blank band
//   RotarImagen          rotates a binary image about its centre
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
