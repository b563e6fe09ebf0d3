// jpeg.h — JPEG files through libjpeg's classic API; plain C++, no Qt.
//
//   LeerJpeg     decodes a JPEG file into grey or R, G, B pixels in memory
//   JpegABmp     decodes a JPEG file straight into an 8-bit grey BMP file
//   LeerComoBmp  hands a reader a scan as a BMP: itself, or a JPEG's private temporary conversion
//   EscribirJpeg encodes grey or R, G, B pixels as a JPEG file
//
// Library `zel_jpeg` (engine/CMakeLists.txt); the workbench, the test fixtures
// and the fuzz targets link it.
//
// Every libjpeg error returns to the caller (setjmp/longjmp error manager): a bad
// file never ends the program, and no function writes to the console. Warnings
// count as errors too, so a truncated file or one with corrupt entropy data is
// refused instead of being decoded with grey or garbled rows.
// Accepted input: baseline and progressive files, grey (1 channel), YCbCr or RGB
// (3 channels), CMYK or YCCK (converted to R, G, B; Adobe files store inverted
// values). Images larger than the BMP loader takes (MAX_LADO_BMP a side,
// MAX_PIXELES_BMP in all, lgbmp.h) are refused before anything is decoded.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Decoded pixels: rows top-down, `canales` bytes per pixel (1 grey, 3 R, G, B),
// rows packed without padding.
struct TImagenJpeg {
    int ancho = 0;
    int alto = 0;
    int canales = 0;
    std::vector<unsigned char> pixeles;
};

// Decodes the file at `ruta` into *imagen. On any failure (missing file, not a
// JPEG, truncated or corrupt data, unsupported colour space, too large, no
// memory) returns false and leaves *imagen empty (sizes 0, no pixels).
bool LeerJpeg(const char* ruta, TImagenJpeg* imagen);

// Decodes the JPEG `origen` and writes it to `destino` as an uncompressed 8-bit
// BMP with a 256-level grey palette, the 40-byte header and rows top-down. The
// reader only uses a pixel's grey level: a colour file gives its luminance,
// decoded without its colour (CMYK files, which have none, the grey the bitmap
// loader takes from their colours). The rows are written as they are decoded,
// so the whole image is never held in memory. `destino` is created or
// truncated (only a regular file: a FIFO or a device is not written, as when it
// cannot be created); on any failure, reading or writing, returns false and
// removes it.
// With `noEscrito`, *noEscrito tells a failure to create or write `destino` (a
// full disk) from one to read `origen`.
bool JpegABmp(const char* origen, const char* destino, bool* noEscrito = nullptr);

// Hands `leer` the path of the scan `escaneo` as a BMP file. A BMP (any name
// but a JPEG's, EsFichJPG) is handed as it is. A JPEG is converted as JpegABmp
// does into a bitmap of its own, deleted once `leer` returns: a new file named
// `prefijo` plus six random letters and digits, made by mkstemp (O_CREAT |
// O_EXCL, mode 0600), so that nothing that already has a name (a file, a link, a
// FIFO) is ever opened through it and no other reading shares it. *temporal gets
// its path, or when it could not be made the name tried (empty for a BMP).
// False, without calling `leer`, when the JPEG was not converted; *noEscrito
// then as for JpegABmp.
bool LeerComoBmp(const char* escaneo, const char* prefijo, const std::function<void(const char*)>& leer,
                 std::string* temporal, bool* noEscrito = nullptr);

// Encodes `ancho` × `alto` pixels (rows top-down, `bytesFila` bytes apart; 1
// channel grey or 3 channels R, G, B) as a baseline JPEG of `calidad` 1 … 100.
// `sinSubmuestreo` keeps the colour at full resolution (4:4:4); otherwise the
// colour is halved both ways (4:2:0). `ppp` 1 … 65535 states the resolution in
// the JFIF header, in dots per inch both ways, so that a picture printed at its
// size comes out at one size everywhere; 0 states none (only a 1:1 aspect ratio).
// The file is written through a temporary file in the same folder and a rename,
// so on failure a previous `ruta` stays as it was. False on bad arguments (sizes
// not positive, `bytesFila` too small, other channel counts, quality out of
// range) and on any failure.
bool EscribirJpeg(const char* ruta, const unsigned char* pixeles, int ancho, int alto, int bytesFila, int canales,
                  int calidad, bool sinSubmuestreo, int ppp = 0);
