/*
 * Locates the sheet's regions on a binarised scan and works out the pixel rectangles that the
 * readers probe. LocalizarReferencias gives the two reference bars and the top row. A row cursor
 * then moves down the sheet as SegmentarDni, SegmentarNombre and SegmentarTest each find their
 * frame through BuscarMarcoRegion. Each search starts where the previous one left the cursor, so
 * the regions are found top to bottom. Every frame is checked against the expected size of its
 * kind before anything is placed in it, and positions inside a frame are fractions of its measured
 * size, rounded with Redondear.
 */
#include "segmenta.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "lgbmp.h"
#include "libfun.h"

namespace {

constexpr unsigned char OSCURO = 0;
constexpr unsigned char CLARO = 1;
constexpr double MARGEN_MARCO = 3.0;  // units between a frame's outer edge and its inside

// The not-found frame; the Segmentar functions test only its top side against −1.0.
const TMarco MARCO_NULO = {-1.0, -1.0, -1.0, -1.0};

// A reference bar's inner column: from the middle column walk outwards to the
// first almost blank column, then on to the first column with `oscuros` dark
// pixels in rows r0..r1. `haciaIzquierda` walks left down to column 1, else right to
// columns − 2.
int BuscarBarra(int filas, int columnas, const unsigned char* pixeles, int medio, int r0, int r1,
                int oscuros, bool haciaIzquierda) {
    // Both searchers take the same arguments, so one pointer picks the direction, and the limit
    // stops one column short of the image edge.
    const auto buscar = haciaIzquierda ? BuscarColIzquierda : BuscarColDerecha;
    const int limite = haciaIzquierda ? 1 : columnas - 2;
    const int blanca = buscar(filas, columnas, pixeles, CLARO, r1 - r0 - 1, medio, limite, r0, r1);
    if (blanca == -1) return -1;
    // Starting the dark search from the blank column skips any ink between the middle of the sheet
    // and the bar.
    return buscar(filas, columnas, pixeles, OSCURO, oscuros, blanca, limite, r0, r1);
}

}  // namespace

void LocalizarReferencias(int filas, int columnas, const unsigned char* pixeles, int* filaSup,
                          int* colIzq, int* colDer) {
    *filaSup = -1;
    *colIzq = -1;
    *colDer = -1;
    // All bands scale with the width. On a 2480-column scan, medio is 1240, the bars are probed in
    // rows 868..1860, and a bar column needs Redondear(0.25 × 993) = 248 dark pixels.
    const int medio = Redondear(0.5 * columnas);
    const int r0 = Redondear(0.35 * columnas);
    const int r1 = Redondear(0.75 * columnas);
    const int oscuros = Redondear(0.25 * (r1 - r0 + 1));

    *colIzq = BuscarBarra(filas, columnas, pixeles, medio, r0, r1, oscuros, true);
    // Each failure returns at once, so after a missing left bar both colDer and filaSup stay −1.
    if (*colIzq == -1) return;
    *colDer = BuscarBarra(filas, columnas, pixeles, medio, r0, r1, oscuros, false);
    if (*colDer == -1) return;

    const int c0 = Redondear(0.4 * columnas);
    const int c1 = Redondear(0.6 * columnas);
    *filaSup = BuscarFilaArriba(filas, columnas, pixeles, CLARO, c1 - c0, Redondear(0.31 * columnas), 1,
                                c0, c1);
}

TMarco BuscarMarco(int filas, int columnas, const unsigned char* pixeles, int alto, int* cursor,
                   int colIzq, int colDer, double escala) {
    // MARGEN_MARCO turned into pixels, for example 9.0 at escala 3.
    const double dentro = MARGEN_MARCO * escala;
    const int anchoVentana = colDer - colIzq + 1;
    // The top edge is probed in the middle 22 % of the window, away from the frame's vertical
    // sides; a fifth of those columns must be dark.
    const int c0 = Redondear(0.39 * anchoVentana) + colIzq;
    const int c1 = Redondear(0.61 * anchoVentana) + colIzq;
    const int necesarios = Redondear(0.2 * (c1 - c0 + 1));

    const int arriba =
        BuscarFilaAbajo(filas, columnas, pixeles, OSCURO, necesarios, *cursor, filas - 2, c0, c1);
    if (arriba == -1) return MARCO_NULO;
    *cursor = Redondear(arriba + (alto + 7) * escala);

    // Searching upwards from the cursor finds the frame's bottom edge before any dark row inside
    // the region; the search stops at the top edge.
    const int abajo = BuscarFilaArriba(filas, columnas, pixeles, OSCURO, necesarios, *cursor, arriba, c0, c1);
    if (abajo == -1) return MARCO_NULO;

    // Each side edge needs dark pixels along a fifth of the frame's height and is searched inwards
    // from its bar.
    const int lado = Redondear(0.2 * (abajo - arriba + 1));
    const int izq = BuscarColDerecha(filas, columnas, pixeles, OSCURO, lado, colIzq, colDer, arriba, abajo);
    const int der = BuscarColIzquierda(filas, columnas, pixeles, OSCURO, lado, colDer, colIzq, arriba, abajo);
    if (izq == -1 || der == -1) return MARCO_NULO;
    // The inset keeps the frame lines themselves out of the cells laid over the frame.
    return {arriba + dentro, izq + dentro, abajo - dentro, der - dentro};
}

int BloquesTest(int preguntas) {
    // Ceiling division: 27 questions make 1 block, and 28 make 2.
    return preguntas <= 0 ? 0 : (preguntas + PREGUNTAS_POR_BLOQUE - 1) / PREGUNTAS_POR_BLOQUE;
}

int PreguntasPorBloque(int preguntas) {
    const int bloques = BloquesTest(preguntas);
    // Spreads the questions evenly: 28 questions in 2 blocks give 14 per block, not 27 and 1.
    return bloques == 0 ? 0 : (preguntas + bloques - 1) / bloques;
}

bool ComprobarMarco(TMarco marco, int tipo, int preguntas, int respuestas, double escala) {
    if (marco.arriba == -1.0 || marco.izquierda == -1.0 || marco.abajo == -1.0 || marco.derecha == -1.0)
        return false;
    if (marco.arriba > marco.abajo || marco.izquierda > marco.derecha) return false;

    double ancho, alto;
    if (tipo == MARCO_DNI) {
        ancho = 532 * escala;
        alto = 109 * escala;
    } else if (tipo == MARCO_NOMBRE) {
        ancho = 551 * escala;
        alto = 107 * escala;
    } else {
        const int bloques = BloquesTest(preguntas);
        // Each question and the heading column take 20 units; each answer and the heading row take
        // 15 units per block. For example, 30 questions with 4 answers make 2 blocks of 15, for
        // 319 × 149 units.
        ancho = ((PreguntasPorBloque(preguntas) + 1) * 20 - 1) * escala;
        alto = ((respuestas + 1) * bloques * 15 - 1) * escala;
    }
    const double anchoHallado = marco.derecha - marco.izquierda + 1;
    const double altoHallado = marco.abajo - marco.arriba + 1;
    // At escala 3.875 the tolerance is ceil(23.25) = 24 pixels, and a rounded difference of
    // exactly 24 is already rejected.
    const int tolerancia = static_cast<int>(std::ceil(6 * escala));
    return std::abs(Redondear(ancho - anchoHallado)) < tolerancia &&
           std::abs(Redondear(alto - altoHallado)) < tolerancia;
}

bool ComprobarTamTest(int preguntas, int respuestas, bool conDni, bool conNombre) {
    if (preguntas > MAX_PREGUNTAS || respuestas > MAX_RESPUESTAS) return false;
    // A test needs at least one question and one answer (and answers + 1 divides below).
    if (preguntas < 1 || respuestas < 1) return false;
    // The rows left for the grid: 27 with both upper blocks, 35 otherwise. Each block takes
    // respuestas + 1 rows. For example, 4 answers with both blocks allow 27 / 5 = 5 blocks.
    const int filasLibres = (conDni && conNombre) ? 27 : 35;
    const int disponibles = filasLibres / (respuestas + 1);
    return BloquesTest(preguntas) <= disponibles;
}

TMarco BuscarMarcoRegion(int filas, int columnas, const unsigned char* pixeles, int alto, int anchoExterior,
                         int tipo, int preguntas, int respuestas, int* cursor, int colIzq, int colDer,
                         double escala) {
    // For example, at escala 3 the bars are 1918 columns apart, and a 538-unit block leaves 1917 −
    // 1614 = 303 spare pixels. Then 75.75 pixels come off each side, which leaves room around the
    // frame for the side searches.
    const double margen = ((colDer - colIzq - 1) - anchoExterior * escala) / 4;
    const TMarco marco = BuscarMarco(filas, columnas, pixeles, alto, cursor, Redondear(colIzq + margen),
                                     Redondear(colDer - margen), escala);
    return ComprobarMarco(marco, tipo, preguntas, respuestas, escala) ? marco : MARCO_NULO;
}

namespace {

// Cells of question q at position j of its block, whose origin is (arriba0, izq0);
// P and Q are the row and column pitches.
void CeldasPregunta(TCeldasTest* test, int q, int j, double arriba0, double izq0, double P, double Q,
                    double s) {
    // Column j + 1, because column 0 is the heading. The cell spans 20 %–80 % of the pitch less
    // one unit, and its inner part spans 30 %–70 %.
    const auto columna = [&](double f) { return Redondear((j + 1) * Q + izq0 + (Q - s) * f); };
    const int izquierda = columna(0.2), interiorIzq = columna(0.3);
    const int interiorDer = columna(0.7), derecha = columna(0.8);
    for (int r = 0; r < test->nResp; ++r) {
        // Row r + 1, because each block's first row is its heading. The cell covers 22 %–78 % of
        // the row pitch less one unit.
        const int arriba = Redondear((r + 1) * P + arriba0 + (P - s) * 0.22);
        const int abajo = Redondear((r + 1) * P + arriba0 + (P - s) * 0.78);
        // Cells are stored answer by answer: answer r of question q sits at r × nPreg + q.
        test->celdas[r * test->nPreg + q] = {arriba, izquierda, abajo, derecha, interiorIzq, interiorDer};
    }
}

}  // namespace

TCeldasTest SegmentarTest(int filas, int columnas, const unsigned char* pixeles, int* cursor, int colIzq,
                          int colDer, int preguntas, int respuestas, double escala, bool volcar) {
    TCeldasTest test = {0, 0, 0, nullptr};
    if (pixeles == nullptr || preguntas < 1 || preguntas > MAX_PREGUNTAS || respuestas < 1 ||
        respuestas > MAX_RESPUESTAS)
        return test;
    const int bloques = BloquesTest(preguntas);
    const int porBloque = PreguntasPorBloque(preguntas);
    const int ancho = (porBloque + 1) * 20 + 5;
    // alto goes to BuscarMarco, which seeks the bottom edge from alto + 7 units below the top,
    // while ancho narrows the search window.
    const int alto = (respuestas + 1) * bloques * 15 + 6;
    const TMarco marco = BuscarMarcoRegion(filas, columnas, pixeles, alto, ancho, MARCO_TEST, preguntas,
                                           respuestas, cursor, colIzq, colDer, escala);
    if (marco.arriba == -1.0) return test;
    if (volcar) GuardarRegion("TEST.seg", {filas, columnas, const_cast<unsigned char*>(pixeles)}, marco);

    test.celdas = new (std::nothrow) TCeldaResp[static_cast<size_t>(preguntas * respuestas)];
    // When allocation fails, the frame has been found and the cursor has moved, but encontrado
    // stays 0 and there are no cells.
    if (test.celdas == nullptr) return test;
    test.encontrado = 1;
    test.nResp = respuestas;
    test.nPreg = preguntas;

    const double s = escala;
    double arriba0 = marco.arriba - 1;
    const double izq0 = marco.izquierda - 1;
    // For example, at escala 3 an inner height of 447 pixels over 5 rows gives P = (447 + 3) / 5 =
    // 90, the 15-unit pitch.
    const double P = (marco.abajo - arriba0 + s) / ((respuestas + 1) * bloques);
    const double Q = (marco.derecha - izq0 + s) / (porBloque + 1);
    int q = 0;
    for (int b = 0; b < bloques; ++b) {
        // The test on q stops the last block short when the questions do not fill it.
        for (int j = 0; j < porBloque && q < preguntas; ++j, ++q)
            CeldasPregunta(&test, q, j, arriba0, izq0, P, Q, s);
        // The next block's origin lies below this block's heading row and answer rows.
        arriba0 += (respuestas + 1) * P;
    }
    return test;
}

TCajasDni SegmentarDni(int filas, int columnas, const unsigned char* pixeles, int* cursor, int colIzq, int colDer,
                       double escala, bool volcar) {
    TCajasDni cajas{};
    if (pixeles == nullptr || filas <= 0 || columnas <= 0) return cajas;
    const TMarco marco = BuscarMarcoRegion(filas, columnas, pixeles, 115, 538, MARCO_DNI, 0, 0, cursor, colIzq,
                                           colDer, escala);
    if (marco.arriba == -1.0) return cajas;
    if (volcar) {
        // GuardarRegion only reads the pixels.
        const TImagenBin imagen{filas, columnas, const_cast<unsigned char*>(pixeles)};
        GuardarRegion("DNI.seg", imagen, marco);
    }
    cajas.encontrado = 1;
    const double arriba = marco.arriba - 1;
    const double izquierda = marco.izquierda - 1;
    // For example, an inner height of 327 pixels gives a row step of about 5.11, so y4 is the
    // rounded value of arriba + 20.44.
    const double fila = (marco.abajo - arriba) / 64;
    const double caja = (marco.derecha - izquierda) / 13;
    cajas.y4 = Redondear(4 * fila + arriba);
    cajas.y11 = Redondear(11 * fila + arriba);
    cajas.y13 = Redondear(13 * fila + arriba);
    cajas.y19 = Redondear(19 * fila + arriba);
    cajas.y21 = Redondear(21 * fila + arriba);
    // The first three thirteenths hold the block's label, not a box.
    for (int d = 0; d < CAJAS_DNI; ++d) {
        const double inicio = d + 3;
        TColumnasDni& x = cajas.cajas[d];
        x.xa = Redondear((inicio + 1.0 / 6) * caja + izquierda);
        // xb and xc sit 1/24 of a box width either side of the box's centre.
        x.xb = Redondear((inicio + 11.0 / 24) * caja + izquierda);
        x.xc = Redondear((inicio + 13.0 / 24) * caja + izquierda);
        x.xd = Redondear((inicio + 5.0 / 6) * caja + izquierda);
    }
    return cajas;
}

namespace {

// True as soon as the rectangle holds `limite` dark pixels, counted row by row;
// pixels whose index falls outside the image are not counted.
bool AlcanzaOscuros(int filas, int columnas, const unsigned char* pixeles, int f0, int f1, int c0, int c1,
                    double limite) {
    // The index is a long long so that large images and negative rows cannot overflow an int.
    const long long total = static_cast<long long>(filas) * columnas;
    int oscuros = 0;
    for (int f = f0; f <= f1; ++f)
        for (int c = c0; c <= c1; ++c) {
            const long long i = static_cast<long long>(f) * columnas + c;
            // Returns as soon as the limit is reached, so a mostly dark area stops the count
            // early.
            if (i >= 0 && i < total && pixeles[i] == OSCURO && ++oscuros >= limite) return true;
        }
    // Reached only when the limit was never met during the loop, or when it is zero or less, which
    // even an empty rectangle meets.
    return oscuros >= limite;
}

// The ink's bounding box of a written box into `caja` (top, left, bottom, right),
// each side probed only when the one before was found; false when it is not whole.
bool BuscarTinta(const TImagenBin& im, int f0, int f1, int c0, int c1, double* caja) {
    const int arriba = BuscarFilaAbajo(im.filas, im.columnas, im.datos, OSCURO, 1, f0, f1, c0, c1);
    const int abajo = arriba == -1 ? -1 : BuscarFilaArriba(im.filas, im.columnas, im.datos, OSCURO, 1, f1, f0, c0, c1);
    const int izquierda =
        abajo == -1 ? -1 : BuscarColDerecha(im.filas, im.columnas, im.datos, OSCURO, 1, c0, c1, f0, f1);
    const int derecha =
        izquierda == -1 ? -1 : BuscarColIzquierda(im.filas, im.columnas, im.datos, OSCURO, 1, c1, c0, f0, f1);
    caja[0] = arriba;
    caja[1] = izquierda;
    caja[2] = abajo;
    caja[3] = derecha;
    // Also rejects a box whose searches crossed each other.
    return derecha != -1 && arriba <= abajo && izquierda <= derecha;
}

// One letter line of the name block: entries packed from 0, then the end entry.
void SegmentarLinea(const TImagenBin& im, int f0, int f1, double izquierda0, double ancho, double escala,
                    double (*linea)[4]) {
    int n = 0;
    bool vacia = true;  // the previous box was empty
    for (int k = 0; k < CASILLAS_NOMBRE; ++k) {
        // Box k is column k + 4 of 23. For example, at escala 3 with a width of 36, box 0 spans
        // ceil(151.5) = 152 to floor(169.5) = 169 past izquierda0.
        const int c0 = static_cast<int>(std::ceil((k + 4) * ancho + 2.5 * escala) + izquierda0);
        const int c1 = static_cast<int>(std::floor((k + 5) * ancho - 3.5 * escala) + izquierda0);
        if (EsCasillaVacia(im.filas, im.columnas, im.datos, f0, f1, c0, c1)) {
            // Only the first empty box after a character writes a gap; further empty boxes add
            // nothing.
            if (!vacia) linea[n++][0] = HUECO_PALABRA;
            vacia = true;
        } else if (BuscarTinta(im, f0, f1, c0, c1, linea[n])) {
            ++n;
            vacia = false;
        }
    }
    // Each box adds at most one entry, so n never exceeds 19, and a full line has no room for an
    // end entry.
    if (n == 0)
        linea[0][0] = FIN_LINEA;
    else if (vacia)
        linea[n - 1][0] = FIN_LINEA;  // a trailing word gap becomes the end
    else if (n < CASILLAS_NOMBRE)
        linea[n][0] = FIN_LINEA;
}

}  // namespace

TCajasNombre SegmentarNombre(TImagenBin* imagen, int* cursor, int colIzq, int colDer, double escala, bool volcar) {
    TCajasNombre cajas{};
    if (imagen->datos == nullptr || imagen->filas <= 0 || imagen->columnas <= 0) return cajas;
    const TMarco marco = BuscarMarcoRegion(imagen->filas, imagen->columnas, imagen->datos, 113, 557, MARCO_NOMBRE, 0,
                                           0, cursor, colIzq, colDer, escala);
    if (marco.arriba == -1.0) return cajas;
    if (volcar) GuardarRegion("NOMBRE.seg", *imagen, marco);
    const double arriba0 = marco.arriba - 1, izquierda0 = marco.izquierda - 1;
    const double altoLinea = (marco.abajo - arriba0 + escala) / 4;           // 4 bands, the 4th not read
    // A block inked all over (letter lines more than half dark) holds no name to read.
    const int arriba = Redondear(marco.arriba), abajo = Redondear(arriba0 + 3 * altoLinea);
    const int izquierda = Redondear(marco.izquierda), derecha = Redondear(marco.derecha);
    // The limit is half the area of the three letter bands. For example, 300 × 1650 pixels need
    // 247 500 dark pixels.
    if (AlcanzaOscuros(imagen->filas, imagen->columnas, imagen->datos, arriba, abajo, izquierda, derecha,
                       0.5 * (abajo - arriba + 1.0) * (derecha - izquierda + 1.0)))
        return cajas;
    cajas.encontrado = 1;
    const double anchoCasilla = (marco.derecha - izquierda0 + 2 * escala) / 23;  // 4 label columns + 19 boxes
    for (int l = 0; l < LINEAS_NOMBRE; ++l) {
        // Each line's rows are inset 2.5 units from the top and bottom of its band.
        const int f0 = static_cast<int>(std::ceil(l * altoLinea + 2.5 * escala) + arriba0);
        const int f1 = static_cast<int>(std::floor((l + 1) * altoLinea - 2.5 * escala) + arriba0);
        SegmentarLinea(*imagen, f0, f1, izquierda0, anchoCasilla, escala, cajas.cajas[l]);
    }
    return cajas;
}

bool EsCasillaVacia(int filas, int columnas, const unsigned char* pixeles, int filaPrimera, int filaUltima,
                    int colPrimera, int colUltima) {
    // With no image, every box counts as empty.
    if (pixeles == nullptr || filas <= 0 || columnas <= 0) return true;
    // For example, a 20 × 30 box becomes non-empty at 12 dark pixels.
    const double limite = 0.02 * (filaUltima - filaPrimera + 1.0) * (colUltima - colPrimera + 1.0);
    return !AlcanzaOscuros(filas, columnas, pixeles, filaPrimera, filaUltima, colPrimera, colUltima, limite);
}
