/*
 * Turns a scanned, binarised sheet into the raw descriptions the reader decides on. DescribirDni
 * probes each DNI box for five strokes, and DecodificarDni maps each five-bit code to a digit,
 * dropping leading zeros and unreadable boxes. DescribirTest counts dark and light pixels in a 3 ×
 * 3 grid over the two bands of every answer cell, and DecidirMarcas marks a cell when exactly one
 * band looks marked. For names, DescribirNombre scales each character box to the network's grid,
 * through RecortarCaracter and EscalarCaracter, into a 0/1 matrix.
 */
#include "describe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "libfun.h"
#include "redletras.h"

namespace {

// Probe code of a box as a b c d e, bit a the highest.
int CodigoCaja(const unsigned char* bits) {
    // Bits a to e are shifted in from the left, so bits 1,1,0,1,1 give 0b11011 = 27, which stands
    // for 0.
    int codigo = 0;
    for (int i = 0; i < BITS_CAJA_DNI; ++i) codigo = codigo * 2 + (bits[i] != 0 ? 1 : 0);
    return codigo;
}

// The digit a probe code stands for, or −1.
int DigitoDeCodigo(int codigo) {
    switch (codigo) {
        case 0b01000: return 1;
        case 0b11110: return 2;
        case 0b11100: return 3;
        case 0b01101: return 4;
        case 0b10101: return 5;
        case 0b10111: return 6;
        case 0b11000: return 7;
        case 0b11111: return 8;
        case 0b11101: return 9;
        case 0b11011: return 0;
        default: return -1;
    }
}

// The box's probe lines lie inside the image and in their order, so that every
// probe stays inside the box's probe rectangle.
bool CajaValida(int filas, int columnas, const TCajasDni& cajas, const TColumnasDni& x) {
    // Rows must run y4 ≤ y11 ≤ y13 ≤ y19 ≤ y21 and columns xa ≤ xb ≤ xc ≤ xd, all inside the
    // image.
    return 0 <= cajas.y4 && cajas.y4 <= cajas.y11 && cajas.y11 <= cajas.y13 && cajas.y13 <= cajas.y19 &&
           cajas.y19 <= cajas.y21 && cajas.y21 < filas && 0 <= x.xa && x.xa <= x.xb && x.xb <= x.xc &&
           x.xc <= x.xd && x.xd < columnas;
}

}  // namespace

void DescribirDni(int filas, int columnas, unsigned char* pixeles, TCajasDni cajas, unsigned char* bits) {
    // Zeroing first means an early return or a skipped box leaves all-zero bits, a code that maps
    // to no digit.
    std::memset(bits, 0, BITS_DNI);
    if (pixeles == nullptr || cajas.encontrado == 0) return;
    TImagenBin hoja;
    hoja.filas = filas;
    hoja.columnas = columnas;
    hoja.datos = pixeles;
    // At least one pixel: a needed count of 0 would find every line.
    const int n = std::max(1, Redondear(0.4 * (cajas.y13 - cajas.y11 + 1)));
    for (int d = 0; d < CAJAS_DNI; ++d) {
        const TColumnasDni& x = cajas.cajas[d];
        if (!CajaValida(filas, columnas, cajas, x)) continue;
        // Thinning and dilation rewrite the caller's pixels in place within rows y4..y21 and
        // columns xa..xd, so the image is altered after the call.
        AdelgazarTrazos(&hoja, cajas.y4, cajas.y21, x.xa, x.xd);
        DilatarRegion(&hoja, cajas.y4, cajas.y21, x.xa, x.xd, 1, 1);
        unsigned char* b = bits + d * BITS_CAJA_DNI;
        // Each bit is 1 when its search finds a line with n dark pixels (any result but −1): top
        // strip y11→y4, right strip y11..y13, lower middle y13→y19, lower left y19..y21, upper
        // left y11..y13.
        b[0] = BuscarFilaArriba(filas, columnas, pixeles, 0, n, cajas.y11, cajas.y4, x.xb, x.xc) != -1;
        b[1] = BuscarColDerecha(filas, columnas, pixeles, 0, n, x.xc, x.xd, cajas.y11, cajas.y13) != -1;
        b[2] = BuscarFilaAbajo(filas, columnas, pixeles, 0, n, cajas.y13, cajas.y19, x.xb, x.xc) != -1;
        b[3] = BuscarColIzquierda(filas, columnas, pixeles, 0, n, x.xb, x.xa, cajas.y19, cajas.y21) != -1;
        b[4] = BuscarColIzquierda(filas, columnas, pixeles, 0, n, x.xb, x.xa, cajas.y11, cajas.y13) != -1;
    }
}

TDni DecodificarDni(TDni* dni, const unsigned char* bits) {
    std::memset(dni->digitos, 0, sizeof dni->digitos);
    int largo = 0;
    // Zeros before the first nonzero digit and unreadable boxes are skipped, so boxes reading
    // 0,0,1,unreadable,5 give "15".
    bool cerosDelante = true;
    for (int d = 0; d < CAJAS_DNI; ++d) {
        const int digito = DigitoDeCodigo(CodigoCaja(bits + d * BITS_CAJA_DNI));
        if (digito < 0 || (digito == 0 && cerosDelante)) continue;
        dni->digitos[largo++] = static_cast<char>('0' + digito);
        cerosDelante = false;
    }
    // With no digit kept, leido is 0 and the text is "0".
    dni->leido = cerosDelante ? 0 : 1;
    if (cerosDelante) dni->digitos[0] = '0';
    return *dni;
}

namespace {

// Sub-area of (row third, column third), clockwise round the border, centre 8.
constexpr int ZONA[3][3] = {{0, 1, 2}, {7, 8, 3}, {6, 5, 4}};

// A line range primero..ultimo cut in three: the second part starts at
// floor(0.33334 n) + primero (n lines in all) and ends at `segundoHasta`.
struct Tercios {
    // Both bounds are inclusive.
    int inicio[3];
    int fin[3];
};

Tercios Cortar(int primero, int ultimo, int segundoHasta) {
    const int n = ultimo - primero + 1;
    const int a = static_cast<int>(std::floor(0.33334 * n)) + primero;
    return {{primero, a, segundoHasta + 1}, {a - 1, segundoHasta, ultimo}};
}

void ContarBanda(int filas, int columnas, const unsigned char* pixeles, const Tercios& f, int izq, int der,
                 TCuentaZona* zonas) {
    const int w = der - izq + 1;
    // With w = 30 the second column part ends at izq + floor(19.9998) = izq + 19, so the thirds
    // are 10 columns each.
    const Tercios c = Cortar(izq, der, static_cast<int>(std::floor(0.66666 * w)) + izq);
    for (int tf = 0; tf < 3; ++tf)
        for (int tc = 0; tc < 3; ++tc) {
            TCuentaZona& z = zonas[ZONA[tf][tc]];
            // Clamping to the image drops parts lying outside; when r0 > r1 or c0 > c1 nothing is
            // counted.
            const int r0 = std::max(f.inicio[tf], 0), r1 = std::min(f.fin[tf], filas - 1);
            const int c0 = std::max(c.inicio[tc], 0), c1 = std::min(c.fin[tc], columnas - 1);
            for (int r = r0; r <= r1; ++r) {
                const unsigned char* fila = pixeles + static_cast<size_t>(r) * columnas;
                for (int x = c0; x <= c1; ++x) {
                    // A pixel value of 0 counts as dark.
                    if (fila[x] == 0)
                        ++z.oscuros;
                    else
                        ++z.claros;
                }
            }
        }
}

bool BandaMarcada(const TCuentaZona* zonas) {
    int oscuros = 0, claros = 0;
    for (int i = 0; i < ZONAS_BANDA; ++i) {
        oscuros += zonas[i].oscuros;
        claros += zonas[i].claros;
    }
    const int total = oscuros + claros;
    // For 100 pixels, fewer than 15 dark means unmarked and 60 or more means marked; anything
    // between goes to the ring test.
    if (oscuros < static_cast<int>(0.15 * total)) return false;
    if (oscuros >= static_cast<int>(0.6 * total)) return true;
    // Ring test: marked unless 5 consecutive border sub-areas hold no dark pixel.
    int libres = 0;
    // The index wraps with i % ZONAS_BORDE, so a run of empty border areas that passes the last
    // one and carries on from the first is still counted.
    for (int i = 0; i <= 11 && libres < 5; ++i) libres = zonas[i % ZONAS_BORDE].oscuros == 0 ? libres + 1 : 0;
    return libres < 5;
}

}  // namespace

void DescribirTest(int filas, int columnas, const unsigned char* pixeles, TCeldasTest celdas,
                   TPerfilesTest* perfiles) {
    *perfiles = {0, 0, nullptr};
    if (pixeles == nullptr || celdas.celdas == nullptr || celdas.nResp <= 0 || celdas.nPreg <= 0) return;
    const size_t n = static_cast<size_t>(celdas.nResp) * static_cast<size_t>(celdas.nPreg);
    // Counts start at zero; the array goes to the caller through perfiles, and when allocation
    // fails the result stays empty.
    TPerfilCelda* p = new (std::nothrow) TPerfilCelda[n]();
    if (p == nullptr) return;
    for (size_t i = 0; i < n; ++i) {
        const TCeldaResp& c = celdas.celdas[i];
        const int h = c.abajo - c.arriba + 1;
        // Rows use ceil where columns use floor: with h = 30 from row 0, ceil(19.9998) = 20 gives
        // rows 0..9, 10..20 and 21..29.
        const Tercios f = Cortar(c.arriba, c.abajo, static_cast<int>(std::ceil(0.66666 * h)) + c.arriba);
        // A cell holds two bands, izquierda..interiorIzq on the left and interiorDer..derecha on
        // the right.
        ContarBanda(filas, columnas, pixeles, f, c.izquierda, c.interiorIzq, p[i].bandas[0]);
        ContarBanda(filas, columnas, pixeles, f, c.interiorDer, c.derecha, p[i].bandas[1]);
    }
    *perfiles = {celdas.nResp, celdas.nPreg, p};
}

TRejillaTest DecidirMarcas(TRejillaTest* rejilla, int respuestas, int preguntas, const TPerfilCelda* perfiles) {
    rejilla->estado = 1;
    rejilla->nPreg = preguntas;
    rejilla->nResp = respuestas;
    std::memset(rejilla->marcas, 0, sizeof rejilla->marcas);
    for (int r = 0; r < std::min(respuestas, MAX_RESPUESTAS); ++r)
        for (int q = 0; q < std::min(preguntas, MAX_PREGUNTAS); ++q) {
            // The profiles run with a stride of preguntas, the marks with a stride of
            // MAX_PREGUNTAS; cells beyond the maxima are not read.
            const TPerfilCelda& p = perfiles[r * preguntas + q];
            // A cell is marked only when one band reads as marked and the other does not; both or
            // neither leave it unmarked.
            rejilla->marcas[r * MAX_PREGUNTAS + q] = BandaMarcada(p.bandas[0]) != BandaMarcada(p.bandas[1]);
        }
    return *rejilla;
}

namespace {

// Rounds the four sides; false unless the box lies inside the image and holds a pixel.
bool RedondearCaja(const TImagenBin& imagen, double arriba, double izquierda, double abajo, double derecha,
                   int* caja) {
    // Checked as doubles first, so that only sane values are rounded (NaN fails too).
    if (imagen.datos == nullptr || !(arriba > -1.0 && izquierda > -1.0 && abajo < imagen.filas &&
                                     derecha < imagen.columnas))
        return false;
    // The order is top, left, bottom, right.
    caja[0] = Redondear(arriba);
    caja[1] = Redondear(izquierda);
    caja[2] = Redondear(abajo);
    caja[3] = Redondear(derecha);
    // The integer test catches a value such as −0.9 that passes the double test but may round
    // below 0, and a box whose sides are inverted.
    return caja[0] >= 0 && caja[1] >= 0 && caja[2] < imagen.filas && caja[3] < imagen.columnas &&
           caja[0] <= caja[2] && caja[1] <= caja[3];
}

// For every target index of one axis, the source index of its nearest-neighbour pixel.
std::vector<int> MapearEje(int primero, int largo, int destino) {
    const int ultimo = primero + largo - 1;
    // Entries start at the last source index, so any target not filled below points there.
    std::vector<int> mapa(static_cast<size_t>(destino), ultimo);
    const double factor = static_cast<double>(destino) / largo;
    if (factor == 1.0) {
        for (int i = 0; i < destino; ++i) mapa[i] = primero + i;
    } else if (factor < 1.0) {
        // When shrinking, target i takes source Redondear((i + 1) / factor) − 1; for 10 → 5,
        // factor 0.5, target 0 gets 1 and target 4 gets 9.
        for (int i = 0; i < destino; ++i) mapa[i] = std::min(ultimo, primero + Redondear((i + 1) / factor) - 1);
    } else {
        // When enlarging, source s fills targets up to Redondear((s + 1) × factor); for 2 → 6,
        // factor 3, source 0 fills 0..2 and source 1 fills 3..5.
        int desde = 0;
        for (int s = 0; s < largo; ++s) {
            const int hasta = std::min(destino, Redondear((s + 1) * factor));
            for (int t = desde; t < hasta; ++t) mapa[t] = primero + s;
            desde = std::max(desde, hasta);
        }
    }
    return mapa;
}

void FinDeLinea(TCaracter* celda) {
    IniciarMatriz(celda);
    // A row count of −1 marks the end of a line.
    celda->filas = -1;
}

// The network input of one character box: 1.0 where the scaled pixel is dark.
void DescribirCaracter(TImagenBin imagen, const double* caja, TCaracter* celda, int nf, int nc) {
    TImagenBin escalada;
    RecortarCaracter(imagen, caja[0], caja[1], caja[2], caja[3], &escalada, nf, nc);
    IniciarMatriz(celda);
    if (escalada.datos != nullptr) ReservarMatriz(nf * nc, 1, celda);
    if (celda->datos != nullptr)
        for (int i = 0; i < nf * nc; ++i) celda->datos[i] = escalada.datos[i] == 0 ? 1.0 : 0.0;
    else {
        // The cell keeps its nf·nc × 1 shape but holds no data.
        celda->filas = nf * nc;  // a character the reader cannot use
        celda->columnas = 1;
    }
    LiberarImagen(&escalada);
}

}  // namespace

void EscalarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                     TImagenBin* salida, int nf, int nc) {
    IniciarImagen(salida);
    int caja[4];
    // The output stays empty unless the grid is at least 1 × 1 and the box is valid.
    if (nf < 1 || nc < 1 || !RedondearCaja(imagen, arriba, izquierda, abajo, derecha, caja)) return;
    const std::vector<int> filas = MapearEje(caja[0], caja[2] - caja[0] + 1, nf);
    const std::vector<int> columnas = MapearEje(caja[1], caja[3] - caja[1] + 1, nc);
    ReservarImagen(nf, nc, salida);
    if (salida->datos == nullptr) {
        IniciarImagen(salida);
        return;
    }
    for (int i = 0; i < nf; ++i) {
        // Nearest neighbour: output pixel (i, j) copies source pixel (filas[i], columnas[j]).
        const unsigned char* fila = imagen.datos + static_cast<size_t>(filas[i]) * imagen.columnas;
        for (int j = 0; j < nc; ++j) salida->datos[static_cast<size_t>(i) * nc + j] = fila[columnas[j]];
    }
}

void RecortarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                      TImagenBin* salida, int nf, int nc) {
    IniciarImagen(salida);
    int caja[4];
    if (!RedondearCaja(imagen, arriba, izquierda, abajo, derecha, caja)) return;
    TImagenBin copia;
    // The box is copied into its own image with no dilation, and that whole copy is then scaled.
    CopiarRegionDilatada(imagen.filas, imagen.columnas, imagen.datos, caja[0], caja[2], caja[1], caja[3], &copia, 0, 0);
    if (copia.datos != nullptr && copia.filas >= 1 && copia.columnas >= 1)
        EscalarCaracter(copia, 0, 0, copia.filas - 1, copia.columnas - 1, salida, nf, nc);
    LiberarImagen(&copia);
}

void DescribirNombre(TImagenBin imagen, TCajasNombre cajas, TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE],
                     const char* carpeta) {
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0;
    // carpeta is joined straight onto the file name, so it must end in a separator.
    LeerParam((std::string(carpeta) + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r1, &r2, &r3);
    // An unusable grid, or one no smaller than the image, ends every line at its first box, so no
    // character is read.
    if (!EsRejillaCaracter(nf, nc) || nf >= imagen.filas || nc >= imagen.columnas) {
        for (int l = 0; l < LINEAS_NOMBRE; ++l) FinDeLinea(&celdas[l][0]);
        return;
    }
    for (int l = 0; l < LINEAS_NOMBRE; ++l) {
        int b = 0;
        // Boxes are read until FIN_LINEA or the line is full; a HUECO_PALABRA box gets an empty
        // matrix.
        for (; b < CASILLAS_NOMBRE && cajas.cajas[l][b][0] != FIN_LINEA; ++b) {
            if (cajas.cajas[l][b][0] == HUECO_PALABRA)
                IniciarMatriz(&celdas[l][b]);
            else
                DescribirCaracter(imagen, cajas.cajas[l][b], &celdas[l][b], nf, nc);
        }
        // A full line gets no end marker.
        if (b < CASILLAS_NOMBRE) FinDeLinea(&celdas[l][b]);
    }
}
