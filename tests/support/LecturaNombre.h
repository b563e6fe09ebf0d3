// LecturaNombre.h — the name boxes of a scanned sheet found as the sheet reader
// finds them, for the letter trainer (which needs the boxes, not the letters).
//
//   CajasNombreDeHoja  loads a scan and segments its name block
//   ContarLetras       how many letters of a written name were read back in their place
#pragma once

#include <string>

#include "tipos.h"

// CargarBmp, LocalizarReferencias and SegmentarNombre from the top row, for a
// straight sheet (within the skew that the reader leaves unrotated) whose first
// block is the name block (no DNI block). `imagen` (cleared on entry) keeps the
// loaded image for the caller to free; `encontrado` 0 when any stage fails.
TCajasNombre CajasNombreDeHoja(const char* ruta, TImagenBin* imagen);

struct TLetrasLeidas {
    int escritas = 0, bien = 0;
};

// Compares what was written with what was read, position by position: counts the
// written letters and those read right. Blanks and the '|' that may join two
// fields are no letters; a letter past the end of `leido` is counted as wrong.
TLetrasLeidas ContarLetras(const std::string& escrito, const std::string& leido);
