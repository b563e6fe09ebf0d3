/*
 * Simulates a scanned A4 page and writes it in the file formats the loader reads. Escanear paints
 * a sheet image onto a white page with the same transform that PuntoEnEscaneo uses, so a sheet
 * point can be found in the scan. The page is then turned grey, blurred and given seeded noise.
 * GuardarBmpEscaneo and GuardarJpegEscaneo write such a page to disk, and EscanearYCargar writes a
 * BMP into a temporary folder and reads it back through CargarBmp.
 */
#include "Escaner.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "Plantilla.h"
#include "jpeg.h"
#include "lgbmp.h"
#include "libfun.h"

namespace {

constexpr double MM_POR_PULGADA = 25.4;

// A4 (210 × 297 mm) in pixels, rounded: at 300 dpi, 2480.3 becomes 2480 and 3507.9 becomes 3508.
QSize TamPagina(int dpi) {
    return {static_cast<int>(std::lround(210.0 / MM_POR_PULGADA * dpi)),
            static_cast<int>(std::lround(297.0 / MM_POR_PULGADA * dpi))};
}

// Sheet units to page pixels: centre the sheet, scale it, rotate it about the
// page centre.
QTransform Transformacion(const TEscaneo& e) {
    const QSize pagina = TamPagina(e.dpi);
    const double s = EscalaEscaneo(e.dpi);
    // QTransform applies the last call to a point first, so a sheet point is moved by minus half
    // the sheet, then scaled, rotated, and finally moved to the page centre; the sheet centre
    // always lands on the page centre.
    QTransform t;
    t.translate(pagina.width() / 2.0, pagina.height() / 2.0);
    t.rotate(e.grados);
    t.scale(s, s);
    t.translate(-ANCHO_PLANTILLA / 2.0, -ALTO_PLANTILLA / 2.0);
    return t;
}

// Separable box blur of radius r on a grey image, edges clamped.
void Desenfocar(QImage& im, int r) {
    if (r <= 0) return;
    const int w = im.width(), h = im.height(), n = 2 * r + 1;
    std::vector<int> linea;
    // Each line is copied into linea before writing, so every output pixel averages the unblurred
    // values even though the image is changed in place.
    auto pasada = [&](bool horizontal) {
        const int largo = horizontal ? w : h, lineas = horizontal ? h : w;
        linea.resize(static_cast<size_t>(largo));
        for (int l = 0; l < lineas; ++l) {
            auto px = [&](int i) -> uchar& {
                return horizontal ? im.scanLine(l)[i] : im.scanLine(i)[l];
            };
            for (int i = 0; i < largo; ++i) linea[static_cast<size_t>(i)] = px(i);
            int suma = 0;
            // The initial window sum clamps indices, so index 0 counts r + 1 times. With r = 1 and
            // the row 10, 20, 30, the sum starts at 40 and the outputs are 13, 20, 27.
            for (int i = -r; i <= r; ++i) suma += linea[static_cast<size_t>(std::clamp(i, 0, largo - 1))];
            for (int i = 0; i < largo; ++i) {
                // Rounded mean: adding n / 2 before dividing rounds to nearest instead of
                // truncating.
                px(i) = static_cast<uchar>((suma + n / 2) / n);
                suma += linea[static_cast<size_t>(std::min(i + r + 1, largo - 1))] -
                        linea[static_cast<size_t>(std::max(i - r, 0))];
            }
        }
    };
    // The horizontal pass finishes before the vertical one, so the second pass blurs already
    // blurred rows.
    pasada(true);
    pasada(false);
}

// Adds integer noise in [-amplitud, amplitud] from a seeded mt19937, so the same seed yields the
// same page. With amplitud 3, rango is 7, and azar() % 7 − 3 spans −3..3 before clamping to
// 0..255.
void Ensuciar(QImage& im, int amplitud, uint32_t semilla) {
    if (amplitud <= 0) return;
    std::mt19937 azar(semilla);
    const uint32_t rango = static_cast<uint32_t>(2 * amplitud + 1);
    for (int f = 0; f < im.height(); ++f) {
        uchar* fila = im.scanLine(f);
        for (int c = 0; c < im.width(); ++c) {
            const int v = fila[c] + static_cast<int>(azar() % rango) - amplitud;
            fila[c] = static_cast<uchar>(std::clamp(v, 0, 255));
        }
    }
}

// Little-endian byte order, as BMP headers store it.
void U16(std::vector<uchar>& b, size_t pos, uint32_t v) {
    b[pos] = static_cast<uchar>(v);
    b[pos + 1] = static_cast<uchar>(v >> 8);
}
void U32(std::vector<uchar>& b, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + static_cast<size_t>(i)] = static_cast<uchar>(v >> (8 * i));
}

// One page row in the file's pixel format, padded to 4 bytes.
void CodificarFila(const uchar* gris, int ancho, int bits, uchar* destino) {
    for (int c = 0; c < ancho; ++c) {
        const uchar g = gris[c];
        switch (bits) {
            case 1:
                // Pixels of 128 or more set the bit, most significant bit first; palette index 1
                // is white.
                if (g >= 128) destino[c / 8] |= static_cast<uchar>(0x80 >> (c % 8));
                break;
            case 4:
                // g / 17 maps 0..255 onto 0..15, matching the 16-entry grey palette; even columns
                // take the high nibble.
                destino[c / 2] |= static_cast<uchar>((g / 17) << (c % 2 == 0 ? 4 : 0));
                break;
            case 8:
                destino[c] = g;
                break;
            default: {
                const int paso = bits / 8;
                // For 24 and 32 bits, three equal bytes are written; the fourth byte of a 32-bit
                // pixel stays 0.
                for (int k = 0; k < 3; ++k) destino[c * paso + k] = g;
                break;
            }
        }
    }
}

}  // namespace

double EscalaEscaneo(int dpi) { return ANCHO_IMPRESO_MM / MM_POR_PULGADA * dpi / ANCHO_PLANTILLA; }

QPointF PuntoEnEscaneo(QPointF puntoHoja, const TEscaneo& escaneo) {
    return Transformacion(escaneo).map(puntoHoja);
}

QImage Escanear(const QImage& hoja, const TEscaneo& escaneo, const std::function<void(QPainter&)>& encima) {
    QImage pagina(TamPagina(escaneo.dpi), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setTransform(Transformacion(escaneo));
        p.drawImage(0, 0, hoja);
        if (encima) {
            p.setRenderHint(QPainter::Antialiasing);
            encima(p);
        }
    }
    QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    Desenfocar(gris, escaneo.desenfoque);
    Ensuciar(gris, escaneo.ruido, escaneo.semilla);
    return gris;
}

bool GuardarBmpEscaneo(const QImage& pagina, const std::string& ruta, int bits, bool deArribaAbajo) {
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
    const QImage gris = pagina.convertToFormat(QImage::Format_Grayscale8);
    const int ancho = gris.width(), alto = gris.height();
    // Row size rounded up to 4 bytes: 2480 pixels at 1 bit gives 310 bytes, padded to 312.
    const size_t bytesFila = (static_cast<size_t>(ancho) * bits + 31) / 32 * 4;
    const uint32_t colores = bits <= 8 ? 1u << bits : 0;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry.
    const size_t inicio = 54 + 4 * static_cast<size_t>(colores);

    std::vector<uchar> b(inicio + bytesFila * static_cast<size_t>(alto), 0);
    b[0] = 'B';
    b[1] = 'M';
    U32(b, 2, static_cast<uint32_t>(b.size()));
    U32(b, 10, static_cast<uint32_t>(inicio));
    U32(b, 14, 40);
    U32(b, 18, static_cast<uint32_t>(ancho));
    // A negative height marks rows stored top-down.
    U32(b, 22, static_cast<uint32_t>(deArribaAbajo ? -alto : alto));
    U16(b, 26, 1);
    U16(b, 28, static_cast<uint32_t>(bits));
    U32(b, 34, static_cast<uint32_t>(bytesFila * static_cast<size_t>(alto)));
    U32(b, 38, 2835);  // 72 dpi, as many programs write it
    U32(b, 42, 2835);
    U32(b, 46, colores);
    // Grey-ramp palette: for 4 bits, entry i is i × 17; for 1 bit, the entries are 0 and 255.
    for (uint32_t i = 0; i < colores; ++i) {
        const uchar g = static_cast<uchar>(i * 255 / (colores - 1));
        for (int k = 0; k < 3; ++k) b[54 + 4 * i + static_cast<size_t>(k)] = g;
    }
    for (int f = 0; f < alto; ++f) {
        const int filaFichero = deArribaAbajo ? f : alto - 1 - f;
        CodificarFila(gris.constScanLine(f), ancho, bits, &b[inicio + bytesFila * static_cast<size_t>(filaFichero)]);
    }
    FILE* fichero = std::fopen(ruta.c_str(), "wb");
    // A failed open, a short write or a failing close, as on a full disk, all return false.
    if (fichero == nullptr) return false;
    const bool escrito = std::fwrite(b.data(), 1, b.size(), fichero) == b.size();
    return std::fclose(fichero) == 0 && escrito;
}

bool GuardarJpegEscaneo(const QImage& pagina, const std::string& ruta, bool color, int calidad) {
    const QImage p = pagina.convertToFormat(color ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    // The row stride is passed explicitly, since QImage rows may be padded.
    return EscribirJpeg(ruta.c_str(), p.constBits(), p.width(), p.height(), static_cast<int>(p.bytesPerLine()),
                        color ? 3 : 1, calidad, false);
}

TImagenBin EscanearYCargar(const QImage& hoja, const TEscaneo& escaneo, int bits, bool deArribaAbajo) {
    TImagenBin imagen;
    IniciarImagen(&imagen);
    QTemporaryDir carpeta;
    const std::string ruta = carpeta.filePath(QStringLiteral("hoja.bmp")).toStdString();
    // On a bad temporary folder or a failed save, the image is returned just as IniciarImagen left
    // it. The folder and its BMP are removed when carpeta goes out of scope.
    if (!carpeta.isValid() || !GuardarBmpEscaneo(Escanear(hoja, escaneo), ruta, bits, deArribaAbajo)) return imagen;
    unsigned char umbral = 0;
    // CargarBmp's result and the threshold it reports are not used.
    CargarBmp(ruta.c_str(), &imagen, &umbral);
    return imagen;
}
