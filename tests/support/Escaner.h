// Escaner.h — "scans" a filled sheet: prints it on an A4 page and reads it back
// as a scanner would, then saves it as BMP.
//
//   Escanear           the page as a grey image: scaled, rotated, blurred, noised
//   EscalaEscaneo      pixels per sheet unit of a scan at a given resolution
//   PuntoEnEscaneo     where a sheet point lands on the scanned page
//   GuardarBmpEscaneo  writes the page as a 1, 4, 8, 24 or 32-bit BMP
//   GuardarJpegEscaneo writes the page as a grey or colour JPEG
//   EscanearYCargar    scans a sheet into a BMP file and loads it as the reader does
#pragma once

#include <QImage>
#include <QPointF>
#include <cstdint>
#include <functional>
#include <string>

#include "tipos.h"

class QPainter;

struct TEscaneo {
    int dpi = 200;          // resolution, 150 to 300 in the tests
    double grados = 0.0;    // rotation of the sheet on the page, clockwise as seen
    int desenfoque = 1;     // box blur radius in pixels (0: none, 1: 3 × 3)
    int ruido = 0;          // uniform noise of ± this many grey levels
    uint32_t semilla = 1;   // the noise is the same for the same seed
};

// The scan settings tests vary: resolution, skew and noise (3 × 3 blur, seed 1).
inline TEscaneo Escaneo(int dpi, double grados, int ruido) {
    TEscaneo e;
    e.dpi = dpi;
    e.grados = grados;
    e.ruido = ruido;
    return e;
}

// Width of the printed sheet on the A4 page (210 × 297 mm); it is centred.
constexpr double ANCHO_IMPRESO_MM = 190.0;

// `hoja`: the 647 × 942 sheet. Returns a Grayscale8 A4 page at `dpi`. `encima`,
// when given, draws over the sheet with the painter in sheet units at the page's
// resolution (ink written on the paper, such as letters, rather than pixels of
// the 647 × 942 picture).
QImage Escanear(const QImage& hoja, const TEscaneo& escaneo,
                const std::function<void(QPainter&)>& encima = nullptr);

double EscalaEscaneo(int dpi);

// A point in sheet units (x, y; the unit square of pixel (c, f) spans c..c+1)
// mapped to page pixels, before blur.
QPointF PuntoEnEscaneo(QPointF puntoHoja, const TEscaneo& escaneo);

// Uncompressed BMP with the 40-byte header. 1 bit: black below grey 128, white
// palette entry 1. 4 bits: 16 grey levels. 8 bits: 256-entry grey palette.
// 24 and 32 bits: B, G, R (and 0). Rows bottom-up unless `deArribaAbajo`.
bool GuardarBmpEscaneo(const QImage& pagina, const std::string& ruta, int bits, bool deArribaAbajo = false);

// Baseline JPEG of `calidad` (1 … 100) through libjpeg: one grey channel, or
// three colour channels with the colour halved both ways (4:2:0), as scanners
// save colour pages.
bool GuardarJpegEscaneo(const QImage& pagina, const std::string& ruta, bool color, int calidad);

// Escanear, then GuardarBmpEscaneo into a temporary folder, then CargarBmp.
// The image is the caller's to free (LiberarImagen); it is empty when the file
// could not be written or read.
TImagenBin EscanearYCargar(const QImage& hoja, const TEscaneo& escaneo, int bits, bool deArribaAbajo = false);
