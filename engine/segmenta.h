// segmenta.h — where the sheet and its regions lie on a binary scan.
//
//   LocalizarReferencias  top of the sheet's body and the two reference bars
//   BuscarMarco           the next region frame below a row cursor
//   ComprobarMarco        whether a found frame has the size of its kind
//   ComprobarTamTest      whether a test of a given size fits on the sheet
//   BuscarMarcoRegion     a region's frame in the window narrowed to its width, checked
//   SegmentarTest         the answer grid's frame and a cell over every answer
//   SegmentarDni          the DNI frame below the cursor and the probe lines of its ten boxes
//   SegmentarNombre       the name frame below the cursor and the ink of its letter boxes
//   EsCasillaVacia        whether a box holds less than 2 % dark pixels
//
// Sizes on the sheet are in sheet units (the template is 647 × 942 units); on a
// scan one unit is `escala` pixels, escala = (right bar − left bar − 1) / 639.
// Images are 0 dark, 1 light, row 0 at the top; "not found" is −1 (−1.0 in a frame).
#pragma once

#include "tipos.h"

// Frame kinds of ComprobarMarco; any other value is the answer grid.
constexpr int MARCO_DNI = 1;
constexpr int MARCO_NOMBRE = 2;
constexpr int MARCO_TEST = 3;

// Questions per block of the answer grid; longer tests are stacked in blocks.
constexpr int PREGUNTAS_POR_BLOQUE = 27;

// Finds the inner columns of the left and right reference bars (searching out
// from the middle column, past the first almost blank column) and the top row
// (the nearest blank row at or above row 0.31 × columns in the middle band).
// All three are −1 until found; a failed bar search leaves the top row at −1.
void LocalizarReferencias(int filas, int columnas, const unsigned char* pixeles, int* filaSup,
                          int* colIzq, int* colDer);

// Finds the frame whose top edge is the first dark row at or below *cursor in
// the middle of the window colIzq..colDer, with its bottom edge searched upwards
// from alto + 7 units below that top edge. Once a top edge is found *cursor moves
// to that row + (alto + 7) × escala, even when the frame is then not found.
// Returns the frame moved 3 units inwards on every side, or all −1.0.
TMarco BuscarMarco(int filas, int columnas, const unsigned char* pixeles, int alto, int* cursor,
                   int colIzq, int colDer, double escala);

// True when the frame's inner size matches the size of its kind (DNI 532 × 109,
// name 551 × 107, answer grid from the questions and answers) within
// ceil(6 × escala) pixels, strictly.
bool ComprobarMarco(TMarco marco, int tipo, int preguntas, int respuestas, double escala);

// True when the answer grid of `preguntas` × `respuestas` fits on the sheet
// beside the chosen blocks; at least 1 and at most MAX_PREGUNTAS questions, at
// least 1 and at most MAX_RESPUESTAS answers.
bool ComprobarTamTest(int preguntas, int respuestas, bool conDni, bool conNombre);

// Blocks of the answer grid and questions per block: ceil(preguntas / 27) and
// ceil(preguntas / blocks). Zero blocks for no questions.
int BloquesTest(int preguntas);
int PreguntasPorBloque(int preguntas);

// The frame of a region `anchoExterior` units wide: BuscarMarco with height `alto`
// in the window colIzq..colDer narrowed to that width (a quarter of the spare
// width off each side), then ComprobarMarco for kind `tipo`. All −1.0 when not
// found or rejected; the cursor moves as BuscarMarco moves it.
TMarco BuscarMarcoRegion(int filas, int columnas, const unsigned char* pixeles, int alto, int anchoExterior,
                         int tipo, int preguntas, int respuestas, int* cursor, int colIzq, int colDer,
                         double escala);

// Finds the answer grid's frame below *cursor (moving the cursor past it) and
// lays a cell over every answer of every question: blocks of at most 27
// questions stacked vertically, each with a heading row and column. With
// `volcar` the frame is written to "TEST.seg". Not found (encontrado 0, no
// cells) when the image is empty, the sizes lie outside 1 … MAX_PREGUNTAS and
// 1 … MAX_RESPUESTAS, the frame is missing or of the wrong size, or the cells
// cannot be allocated. The cells belong to the caller (delete[]).
TCeldasTest SegmentarTest(int filas, int columnas, const unsigned char* pixeles, int* cursor, int colIzq,
                          int colDer, int preguntas, int respuestas, double escala, bool volcar);
// Finds the DNI frame (BuscarMarco in the middle of the bars, narrowed to the
// block's 538-unit width, then ComprobarMarco) and lays the probe lines of
// DescribirDni over it: rows at 4, 11, 13, 19 and 21 sixty-fourths of the frame
// height; box d (0..9) in the (d + 3)-th thirteenth of the frame width, with
// columns at 1/6, 11/24, 13/24 and 5/6 of it. Moves *cursor as BuscarMarco
// does. With `volcar` the frame is written to "DNI.seg" in the current folder.
// `encontrado` is 0 when the image is empty or the frame is missing or of the
// wrong size.
TCajasDni SegmentarDni(int filas, int columnas, const unsigned char* pixeles, int* cursor, int colIzq, int colDer,
                       double escala, bool volcar);
// Finds the name frame (BuscarMarco in the middle of the bars, narrowed to the
// block's 557-unit width, then ComprobarMarco) and, for each of its three letter
// lines, the ink's bounding box in every written box: the frame is cut into 4
// bands (the fourth is not read) and 23 columns (the first 4 hold labels), each
// box inset 2.5 units (3.5 on the right). Entries are packed per line: characters,
// one HUECO_PALABRA for a run of empty boxes after a character, and FIN_LINEA
// after the last character (replacing a trailing gap); a line of 19 entries has
// no end entry. Moves *cursor as BuscarMarco does. With `volcar` the frame is
// written to "NOMBRE.seg" in the current folder. `encontrado` is 0 when the
// image is empty, the frame is missing or of the wrong size, or its letter lines
// are more than half dark (a block inked all over). The image is not changed.
TCajasNombre SegmentarNombre(TImagenBin* imagen, int* cursor, int colIzq, int colDer, double escala, bool volcar);

// True when rows filaPrimera..filaUltima × columns colPrimera..colUltima hold fewer
// dark pixels than 2 % of their area (pixels outside the image do not count), or
// the image has no pixels.
bool EsCasillaVacia(int filas, int columnas, const unsigned char* pixeles, int filaPrimera, int filaUltima,
                    int colPrimera, int colUltima);
