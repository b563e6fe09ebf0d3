/*
 * Checks the sheet segmentation routines on small binary images drawn with ImagenPrueba. It covers
 * the four directional line probes, the location of the side bars and the blank row above the
 * first region, frame search with its moving cursor, frame size checks per frame type, and the
 * rules for how many questions and answers fit. The probes and searches take rows, columns and a
 * pixel pointer directly, so one image can be probed many ways. BuscarMarco shares its cursor
 * between calls, so a second call searches below what the first one passed. Tables of named cases
 * make a failure print the case that broke.
 */
#include <gtest/gtest.h>

#include "imagen_texto.h"
#include "libfun.h"
#include "segmenta.h"

namespace {

// ---------------------------------------------------------------- line probes

enum class Sonda { FilaAbajo, FilaArriba, ColDerecha, ColIzquierda };

// One probe call: the direction, the pixel value counted, how many are needed, the first and last
// line of the walk, and the band of positions counted on each line. The expected result is the
// line found, or -1.
struct CasoSonda {
    const char* nombre;
    Sonda sonda;
    unsigned char valor;
    int necesarios, inicio, ultimo, bandaPrimera, bandaUltima;
    int esperado;
};

// All four probes share one argument order, so choosing the function is the only thing that
// differs between table rows.
int Sondear(const ImagenPrueba& im, const CasoSonda& c) {
    const auto f = c.sonda == Sonda::FilaAbajo    ? BuscarFilaAbajo
                   : c.sonda == Sonda::FilaArriba ? BuscarFilaArriba
                   : c.sonda == Sonda::ColDerecha ? BuscarColDerecha
                                                  : BuscarColIzquierda;
    return f(im.filas, im.columnas, im.datos(), c.valor, c.necesarios, c.inicio, c.ultimo, c.bandaPrimera,
             c.bandaUltima);
}

TEST(Sondas, TablaSobreUnaImagenPequena) {
    // In the cases below, 'X' counts as value 0 and blank as value 1. Rows 0 to 3 hold 1, 3, 5 and
    // 0 dark pixels.
    const ImagenPrueba im = ImagenPrueba::DesdeTexto(
        "  X  \n"
        " XXX \n"
        "XXXXX\n"
        "     ");
    // For example, "banda estrecha a la derecha" counts only columns 3..4: row 1 has one dark
    // pixel there and row 2 has two, so the walk stops at row 2.
    const CasoSonda casos[] = {
        {"primera fila con 2 oscuros", Sonda::FilaAbajo, 0, 2, 0, 3, 0, 4, 1},
        {"primera fila con 4 oscuros", Sonda::FilaAbajo, 0, 4, 0, 3, 0, 4, 2},
        {"ninguna fila con 6", Sonda::FilaAbajo, 0, 6, 0, 3, 0, 4, -1},
        {"banda estrecha a la derecha", Sonda::FilaAbajo, 0, 2, 0, 3, 3, 4, 2},
        {"empieza por debajo de lo oscuro", Sonda::FilaAbajo, 0, 1, 3, 3, 0, 4, -1},
        {"claros: la fila vacia", Sonda::FilaAbajo, 1, 5, 0, 3, 0, 4, 3},
        {"hacia arriba desde abajo", Sonda::FilaArriba, 0, 1, 3, 0, 0, 4, 2},
        {"hacia arriba, banda de una columna", Sonda::FilaArriba, 0, 1, 3, 0, 2, 2, 2},
        {"hacia arriba con 4 claros", Sonda::FilaArriba, 1, 4, 2, 0, 0, 4, 0},
        {"columna a la derecha", Sonda::ColDerecha, 0, 2, 0, 4, 0, 3, 1},
        {"columna a la derecha con 3", Sonda::ColDerecha, 0, 3, 0, 4, 0, 3, 2},
        {"columna a la izquierda", Sonda::ColIzquierda, 0, 2, 4, 0, 0, 3, 3},
        {"columna a la izquierda con 3", Sonda::ColIzquierda, 0, 3, 4, 0, 0, 3, 2},
        {"columna sin bastantes", Sonda::ColIzquierda, 0, 4, 4, 0, 0, 3, -1},
        // A needed count of 0 stops before the first step.
        {"cero: fila anterior al inicio", Sonda::FilaAbajo, 0, 0, 2, 3, 0, 4, 1},
        {"cero: antes de la fila 0 es -1", Sonda::FilaAbajo, 0, 0, 0, 3, 0, 4, -1},
        {"cero hacia arriba: fila siguiente", Sonda::FilaArriba, 0, 0, 1, 0, 0, 4, 2},
        {"cero: mas alla del borde inferior", Sonda::FilaAbajo, 0, 0, 5, 6, 0, 4, -1},
        {"cero a la derecha: fuera por la derecha", Sonda::ColDerecha, 0, 0, 6, 7, 0, 3, -1},
        {"cero a la derecha: ultima columna", Sonda::ColDerecha, 0, 0, 5, 7, 0, 3, 4},
        {"cero a la izquierda: columna siguiente", Sonda::ColIzquierda, 0, -3, 0, 0, 0, 3, 1},
        {"cero a la izquierda: -1 desde -2", Sonda::ColIzquierda, 0, 0, -2, -4, 0, 3, -1},
        // Rows past the image count nothing; the walk may still end inside.
        {"filas fuera de la imagen", Sonda::FilaAbajo, 0, 1, 3, 9, 0, 4, -1},
        {"empieza fuera y vuelve dentro", Sonda::FilaArriba, 0, 1, 8, 0, 0, 4, 2},
    };
    // Every result is checked, so a probe that overshoots by one line fails here.
    for (const CasoSonda& c : casos) EXPECT_EQ(Sondear(im, c), c.esperado) << c.nombre;
}

TEST(Sondas, UnaColumnaDeBandaFueraDelBordeSeLeeEnLaFilaSiguiente) {
    // The pixel is addressed by its index: column 5 of row 0 is column 0 of row 1.
    const ImagenPrueba im = ImagenPrueba::DesdeTexto(
        "     \n"
        "X    ");
    EXPECT_EQ(BuscarFilaAbajo(im.filas, im.columnas, im.datos(), 0, 1, 0, 0, 5, 5), 0);
    // Starting at row 1, band column 5 indexes past the last pixel, nothing dark is met, and the
    // walk ends with -1.
    EXPECT_EQ(BuscarFilaAbajo(im.filas, im.columnas, im.datos(), 0, 1, 1, 1, 5, 5), -1);
}

// A null pixel pointer gives -1 for every probe. This includes the FilaAbajo call with a needed
// count of 0, which on a real image returns the line before the start.
TEST(Sondas, SinPixelesNoEncuentranNada) {
    EXPECT_EQ(BuscarFilaAbajo(3, 3, nullptr, 0, 0, 1, 2, 0, 2), -1);
    EXPECT_EQ(BuscarFilaArriba(3, 3, nullptr, 0, 1, 2, 0, 0, 2), -1);
    EXPECT_EQ(BuscarColDerecha(3, 3, nullptr, 0, 1, 0, 2, 0, 2), -1);
    EXPECT_EQ(BuscarColIzquierda(3, 3, nullptr, 0, 1, 2, 0, 0, 2), -1);
}

// ---------------------------------------------------------- LocalizarReferencias

// 40 columns: middle 20, bar band rows 14..30 (8 dark needed), top band columns
// 16..24 searched upwards from row 12.
ImagenPrueba HojaMinima() {
    ImagenPrueba im = ImagenPrueba::Blanca(60, 40);
    im.Rellenar(6, 0, 7, 39);    // top line
    im.Rellenar(6, 0, 59, 1);    // left bar, inner column 1
    im.Rellenar(6, 38, 59, 39);  // right bar, inner column 38
    // The frame spans rows 11..40 with a 2-row top edge, so the upward search starting at row 12
    // is still inside that edge.
    im.Marco(11, 8, 40, 31, 2);  // a region across the middle,
    im.Rellenar(20, 8, 20, 31);  // with lines inside it
    im.Rellenar(25, 8, 26, 31);
    return im;
}

TEST(LocalizarReferencias, EncuentraLasBarrasYLaFilaEnBlancoSobreLaPrimeraRegion) {
    const ImagenPrueba im = HojaMinima();
    int sup, izq, der;
    LocalizarReferencias(im.filas, im.columnas, im.datos(), &sup, &izq, &der);
    EXPECT_EQ(izq, 1);
    EXPECT_EQ(der, 38);
    // Row 10 is the first fully blank row above the region's top edge within the searched band.
    EXPECT_EQ(sup, 10);
}

TEST(LocalizarReferencias, FilaDeInicioEnBlancoEsLaFilaSuperior) {
    ImagenPrueba im = ImagenPrueba::Blanca(60, 40);
    im.Rellenar(6, 0, 59, 1);
    im.Rellenar(6, 38, 59, 39);
    im.Marco(20, 8, 40, 31, 2);
    int sup, izq, der;
    LocalizarReferencias(im.filas, im.columnas, im.datos(), &sup, &izq, &der);
    // With no top line, the region starts at row 20. Row 12, the search's start, is already blank
    // there, so it is returned as is.
    EXPECT_EQ(sup, 12);
}

TEST(LocalizarReferencias, SinBarraDerechaNoHayFilaSuperior) {
    ImagenPrueba im = HojaMinima();
    // Lighting columns 38 and 39 removes the right bar. The test expects der to be -1 and sup to
    // be -1 as well, while izq is still found.
    for (int f = 0; f < im.filas; ++f) im.pixeles[static_cast<size_t>(f) * im.columnas + 38] = 1;
    for (int f = 0; f < im.filas; ++f) im.pixeles[static_cast<size_t>(f) * im.columnas + 39] = 1;
    int sup, izq, der;
    LocalizarReferencias(im.filas, im.columnas, im.datos(), &sup, &izq, &der);
    EXPECT_EQ(izq, 1);
    EXPECT_EQ(der, -1);
    EXPECT_EQ(sup, -1);
}

TEST(LocalizarReferencias, PaginaEnBlancoOVaciaNoSeLocaliza) {
    const ImagenPrueba blanca = ImagenPrueba::Blanca(60, 40);
    int sup = 7, izq = 7, der = 7;
    // Every output is overwritten with -1, replacing the 7s, so callers need not preset them.
    LocalizarReferencias(blanca.filas, blanca.columnas, blanca.datos(), &sup, &izq, &der);
    EXPECT_EQ(sup, -1);
    EXPECT_EQ(izq, -1);
    EXPECT_EQ(der, -1);
    sup = izq = der = 7;
    LocalizarReferencias(0, 0, nullptr, &sup, &izq, &der);
    EXPECT_EQ(sup, -1);
    EXPECT_EQ(izq, -1);
}

// ------------------------------------------------------------------ BuscarMarco

TEST(BuscarMarco, DevuelveElInteriorYAvanzaElCursor) {
    ImagenPrueba im = ImagenPrueba::Blanca(60, 60);
    // The outer rows are 10..24 and columns 10..49, with a 3-pixel edge. The interior is therefore
    // rows 13..21 and columns 13..46, the values checked below.
    im.Marco(10, 10, 24, 49, 3);  // outer 40 × 15
    int cursor = 0;
    const TMarco m = BuscarMarco(im.filas, im.columnas, im.datos(), 15, &cursor, 0, 59, 1.0);
    EXPECT_EQ(cursor, 10 + 22);
    EXPECT_DOUBLE_EQ(m.arriba, 13);
    EXPECT_DOUBLE_EQ(m.izquierda, 13);
    EXPECT_DOUBLE_EQ(m.abajo, 21);
    EXPECT_DOUBLE_EQ(m.derecha, 46);

    // The next search starts below this frame and finds nothing; the cursor stays.
    const TMarco nada = BuscarMarco(im.filas, im.columnas, im.datos(), 15, &cursor, 0, 59, 1.0);
    // A failed search returns -1 on every side and leaves the cursor where the last success put
    // it.
    EXPECT_EQ(cursor, 32);
    EXPECT_DOUBLE_EQ(nada.arriba, -1.0);
    EXPECT_DOUBLE_EQ(nada.derecha, -1.0);
}

TEST(BuscarMarco, ElCursorPasaUnBordeAunqueElMarcoSeRechace) {
    ImagenPrueba im = ImagenPrueba::Blanca(60, 60);
    im.Rellenar(10, 10, 12, 49);  // a lone bar, no frame
    im.Marco(36, 10, 50, 49, 3);  // the real frame below it
    int cursor = 0;
    const TMarco barra = BuscarMarco(im.filas, im.columnas, im.datos(), 15, &cursor, 0, 59, 1.0);
    // The lone bar moves the cursor past it even though ComprobarMarco rejects what was found. The
    // second call then starts below row 32 and reaches the frame at rows 36..50, whose interior is
    // 39..47.
    EXPECT_EQ(cursor, 32);
    EXPECT_FALSE(ComprobarMarco(barra, MARCO_TEST, 1, 1, 1.0));
    const TMarco m = BuscarMarco(im.filas, im.columnas, im.datos(), 15, &cursor, 0, 59, 1.0);
    EXPECT_DOUBLE_EQ(m.arriba, 39);
    EXPECT_DOUBLE_EQ(m.abajo, 47);
}

TEST(BuscarMarco, SoloMiraDentroDeLaVentana) {
    ImagenPrueba im = ImagenPrueba::Blanca(60, 60);
    im.Marco(10, 0, 24, 20, 3);  // left of the window's middle band
    int cursor = 0;
    const TMarco m = BuscarMarco(im.filas, im.columnas, im.datos(), 15, &cursor, 0, 59, 1.0);
    EXPECT_DOUBLE_EQ(m.arriba, -1.0);
    // Unlike the rejected bar above, finding nothing leaves the cursor at its start.
    EXPECT_EQ(cursor, 0);
}

// --------------------------------------------------------------- ComprobarMarco

struct CasoMarco {
    const char* nombre;
    TMarco marco;
    int tipo, preguntas, respuestas;
    double escala;
    bool aceptado;
};

TEST(ComprobarMarco, ToleranciaEstrictaYTamanosPorTipo) {
    // At scale 2.5 the DNI inside is 1330 × 272.5 pixels and the tolerance 15.
    const double alto = 272.5 - 1;
    // Sizes are taken as far side minus near side plus one, so right 1329 gives 1330. A difference
    // of 14 passes and 15 fails, so the tolerance is strict. A side at -1 or reversed sides are
    // rejected, and type 7 is checked like the test grid.
    const CasoMarco casos[] = {
        {"DNI exacto", {0, 0, alto, 1329}, MARCO_DNI, 0, 0, 2.5, true},
        {"DNI 14 mas estrecho", {0, 0, alto, 1315}, MARCO_DNI, 0, 0, 2.5, true},
        {"DNI 15 mas estrecho", {0, 0, alto, 1314}, MARCO_DNI, 0, 0, 2.5, false},
        {"DNI 14 mas ancho", {0, 0, alto, 1343}, MARCO_DNI, 0, 0, 2.5, true},
        {"DNI 15 mas bajo", {0, 0, alto - 15, 1329}, MARCO_DNI, 0, 0, 2.5, false},
        {"nombre exacto", {10, 20, 116, 570}, MARCO_NOMBRE, 0, 0, 1.0, true},
        {"nombre con medida de DNI", {10, 20, 118, 551}, MARCO_NOMBRE, 0, 0, 1.0, false},
        // 27 questions: one block 28 columns wide; 28 questions: two blocks of 14.
        {"27 x 4 exacto", {0, 0, 74 - 1, 559 - 1}, MARCO_TEST, 27, 4, 1.0, true},
        {"28 x 4 exacto", {0, 0, 149 - 1, 299 - 1}, MARCO_TEST, 28, 4, 1.0, true},
        {"28 x 4 con medida de un bloque", {0, 0, 74 - 1, 559 - 1}, MARCO_TEST, 28, 4, 1.0, false},
        {"cualquier otro tipo es la rejilla", {0, 0, 149 - 1, 299 - 1}, 7, 28, 4, 1.0, true},
        {"sin encontrar", {-1.0, -1.0, -1.0, -1.0}, MARCO_DNI, 0, 0, 1.0, false},
        {"un lado sin encontrar", {0, -1.0, 108, 531}, MARCO_DNI, 0, 0, 1.0, false},
        {"arriba bajo abajo", {108, 0, 0, 531}, MARCO_DNI, 0, 0, 1.0, false},
        {"izquierda tras derecha", {0, 531, 108, 0}, MARCO_DNI, 0, 0, 1.0, false},
    };
    // The case name is streamed so a failed comparison names its row.
    for (const CasoMarco& c : casos)
        EXPECT_EQ(ComprobarMarco(c.marco, c.tipo, c.preguntas, c.respuestas, c.escala), c.aceptado) << c.nombre;
}

// ------------------------------------------------------------- ComprobarTamTest

TEST(ComprobarTamTest, BloquesDisponiblesSegunLosBloquesDeLaHoja) {
    struct Caso {
        int preguntas, respuestas;
        bool dni, nombre, cabe;
    } const casos[] = {
        {100, 2, true, true, true},     // 27 / 3 = 9 blocks
        {27, 15, true, true, true},     // 27 / 16 = 1 block
        {28, 15, true, true, false},    // needs 2
        {54, 15, true, false, true},    // 35 / 16 = 2 blocks
        {55, 15, true, false, false},   // needs 3
        {81, 7, false, false, true},    // 35 / 8 = 4 blocks, 3 needed
        {100, 7, false, false, true},   // 4 needed
        {100, 8, false, false, false},  // 35 / 9 = 3
        {101, 2, false, false, false},
        {10, 16, false, false, false},
        {1, 1, true, true, true},
        {0, 4, false, false, false},
        {4, 0, false, false, false},
        {4, -1, false, false, false},
    };
    // A test fits when the blocks that BloquesTest says it needs do not exceed the blocks the
    // sheet leaves. The case comments work those out as free space divided by answers plus one. A
    // count of 101 questions is rejected even with 2 answers, and zero or negative sizes are
    // rejected.
    for (const Caso& c : casos)
        EXPECT_EQ(ComprobarTamTest(c.preguntas, c.respuestas, c.dni, c.nombre), c.cabe)
            << c.preguntas << " x " << c.respuestas << " dni " << c.dni << " nombre " << c.nombre;
}

// Blocks are 27 questions at most, and questions are shared evenly with the result rounded up. For
// example, 82 needs 4 blocks, and 82 / 4 = 20.5 gives 21 per block; 100 gives 4 blocks of 25.
TEST(BloquesTest, VeintisietePreguntasPorBloqueComoMucho) {
    EXPECT_EQ(BloquesTest(27), 1);
    EXPECT_EQ(PreguntasPorBloque(27), 27);
    EXPECT_EQ(BloquesTest(28), 2);
    EXPECT_EQ(PreguntasPorBloque(28), 14);
    EXPECT_EQ(BloquesTest(100), 4);
    EXPECT_EQ(PreguntasPorBloque(100), 25);
    EXPECT_EQ(PreguntasPorBloque(82), 21);
}

}  // namespace
