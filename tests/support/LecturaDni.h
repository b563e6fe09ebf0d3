// LecturaDni.h — the reader's stages as far as the DNI, on a loaded straight scan,
// for tests and benchmarks that look at the DNI alone.
//
//   LocalizarHoja  LocalizarReferencias and the scale
//   LeerDniHoja    SegmentarDni from the top row, DescribirDni, DecodificarDni
//   ReconocerDni   a sheet scanned into a BMP file and read by ReconocerImagen
#pragma once

#include <QImage>

#include "Escaner.h"
#include "Plantilla.h"
#include "tipos.h"

struct TReferenciasHoja {
    int sup = -1;  // top row, −1 when the sheet was not located
    int izq = -1;
    int der = -1;
    double escala = 0.0;  // pixels per sheet unit
};

TReferenciasHoja LocalizarHoja(const TImagenBin& imagen);

// The DNI as the reader reads it (the image's DNI boxes are thinned in place);
// `bits` receives the BITS_DNI probe bits, all 0 when the frame is not found.
// Not read (leido 0, empty text) when the sheet or the frame is not found.
TDni LeerDniHoja(TImagenBin& imagen, const TReferenciasHoja& referencias, unsigned char* bits);

// `hoja` (composed after `diseno`) scanned as `escaneo` says into an 8-bit BMP
// in a temporary folder and read whole by ReconocerImagen, which is told the
// sheet has a DNI block: the DNI it read. Not read when the file could not be
// written.
TDni ReconocerDni(const QImage& hoja, const TDisenoPlantilla& diseno, const TEscaneo& escaneo);
