// LecturaNombre.h — the name boxes of a scanned sheet found as the sheet reader
// finds them, for the letter trainer (which needs the boxes, not the letters).
//
//   CajasNombreDeHoja  loads a scan and segments its name block
#pragma once

#include "tipos.h"

// CargarBmp, LocalizarReferencias and SegmentarNombre from the top row, for a
// straight sheet (within the skew that the reader leaves unrotated) whose first
// block is the name block (no DNI block). `imagen` (cleared on entry) keeps the
// loaded image for the caller to free; `encontrado` 0 when any stage fails.
TCajasNombre CajasNombreDeHoja(const char* ruta, TImagenBin* imagen);
