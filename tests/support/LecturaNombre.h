// LecturaNombre.h — the reader's name stage run on a scanned sheet, for tests,
// benchmarks and the letter trainer.
//
//   CajasNombreDeHoja  loads a scan and finds its name boxes as the sheet reader does
//   LeerNombreDeHoja   the whole name stage: boxes, character cells, network
#pragma once

#include "tipos.h"

// CargarBmp, LocalizarReferencias and SegmentarNombre from the top row, for a sheet
// whose first block is the name block (no DNI block). `imagen` (cleared on entry)
// keeps the loaded image for the caller to free; `encontrado` 0 when any stage fails.
TCajasNombre CajasNombreDeHoja(const char* ruta, TImagenBin* imagen);

// CajasNombreDeHoja, then DescribirNombre and ReconocerNombre with the network in
// `carpeta` (a folder with its trailing separator); unread when the boxes are not found.
TNombre LeerNombreDeHoja(const char* ruta, const char* carpeta);
