/*
 * Checks the grid, rounding and allocation helpers from libfun.h. IniciarRejilla and CopiarRejilla
 * must touch only the nResp × nPreg rectangle of marks, clipped to the grid's capacities, while
 * still storing the sizes they were given. Redondear rounds halves upward, and the reserve and
 * free functions leave null data and zero sizes when there is nothing to hold. Grids are
 * pre-filled with a byte pattern so any byte written outside the rectangle shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "libfun.h"

namespace {

TRejillaTest RejillaLlena(unsigned char valor) {
    TRejillaTest r;
    // The fill also sets estado and the sizes to that byte pattern, so tests that read them set
    // them first.
    std::memset(&r, valor, sizeof r);
    return r;
}

TEST(Rejilla, IniciarLimpiaSoloSuRectangulo) {
    TRejillaTest r = RejillaLlena(1);
    IniciarRejilla(&r, 3, 2);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.nPreg, 3);
    EXPECT_EQ(r.nResp, 2);
    // Marks are stored by answer row: index f × MAX_PREGUNTAS + q. For 3 questions and 2 answers,
    // only the six entries with f < 2 and q < 3 become 0.
    for (int f = 0; f < MAX_RESPUESTAS; ++f)
        for (int q = 0; q < MAX_PREGUNTAS; ++q)
            EXPECT_EQ(r.marcas[f * MAX_PREGUNTAS + q], (f < 2 && q < 3) ? 0 : 1) << f << "," << q;
}

TEST(Rejilla, IniciarConTamanoCeroNoLimpiaNada) {
    TRejillaTest r = RejillaLlena(1);
    // With zero questions the rectangle is empty, so no mark is cleared, although estado and the
    // sizes are still set.
    IniciarRejilla(&r, 0, 4);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.nPreg, 0);
    for (unsigned char m : r.marcas) EXPECT_EQ(m, 1);
}

TEST(Rejilla, CopiarTomaEstadoTamanoYSoloElRectanguloDelOrigen) {
    TRejillaTest origen = RejillaLlena(0);
    origen.estado = 2;
    origen.nPreg = 2;
    origen.nResp = 2;
    origen.marcas[0] = 1;
    origen.marcas[MAX_PREGUNTAS + 1] = 1;
    // Index 5 is question 5 of answer row 0, beyond the source's two questions.
    origen.marcas[5] = 1;  // outside the source's rectangle: not copied
    TRejillaTest destino = RejillaLlena(7);
    destino.nPreg = 50;
    // The destination's own nPreg of 50 is ignored: the source's sizes are used, and marks outside
    // that rectangle keep their 7.
    CopiarRejilla(origen, &destino);
    EXPECT_EQ(destino.estado, 2);
    EXPECT_EQ(destino.nPreg, 2);
    EXPECT_EQ(destino.nResp, 2);
    EXPECT_EQ(destino.marcas[0], 1);
    EXPECT_EQ(destino.marcas[1], 0);
    EXPECT_EQ(destino.marcas[MAX_PREGUNTAS], 0);
    EXPECT_EQ(destino.marcas[MAX_PREGUNTAS + 1], 1);
    EXPECT_EQ(destino.marcas[5], 7);
}

// A grid followed by guard bytes: sizes beyond the capacities (a damaged results
// file, a wrong call) must not write past the grid.
struct RejillaGuardada {
    TRejillaTest rejilla;
    // Four times the grid's mark count, so a write running past the marks lands here and is
    // caught.
    unsigned char guarda[MAX_RESPUESTAS * MAX_PREGUNTAS * 4];
};

TEST(Rejilla, TamanosFueraDeLaCapacidadNoSalenDeLaRejilla) {
    const struct {
        int nPreg, nResp;
    } casos[] = {{100, 40}, {MAX_PREGUNTAS + 1, MAX_RESPUESTAS}, {MAX_PREGUNTAS, MAX_RESPUESTAS + 1},
                 {1000, 1000}, {-5, 3}, {4, -2}};
    for (const auto& c : casos) {
        RejillaGuardada iniciada;
        std::memset(&iniciada, 1, sizeof iniciada);
        IniciarRejilla(&iniciada.rejilla, c.nPreg, c.nResp);
        // Out-of-range sizes, negatives included, are stored exactly as given; only the marks
        // touched are clipped.
        EXPECT_EQ(iniciada.rejilla.nPreg, c.nPreg);
        EXPECT_EQ(iniciada.rejilla.nResp, c.nResp);

        TRejillaTest origen = RejillaLlena(1);
        origen.nPreg = c.nPreg;
        origen.nResp = c.nResp;
        RejillaGuardada copiada;
        std::memset(&copiada, 0, sizeof copiada);
        CopiarRejilla(origen, &copiada.rejilla);
        EXPECT_EQ(copiada.rejilla.nPreg, c.nPreg);

        // Inside the grid: the rectangle kept within the capacities.
        const int filas = std::clamp(c.nResp, 0, MAX_RESPUESTAS);
        const int columnas = std::clamp(c.nPreg, 0, MAX_PREGUNTAS);
        // For example, {-5, 3} clamps to 0 columns, so nothing is cleared or copied.
        // {MAX_PREGUNTAS + 1, MAX_RESPUESTAS} covers the whole grid.
        for (int f = 0; f < MAX_RESPUESTAS; ++f)
            for (int q = 0; q < MAX_PREGUNTAS; ++q) {
                const bool dentro = f < filas && q < columnas;
                ASSERT_EQ(iniciada.rejilla.marcas[f * MAX_PREGUNTAS + q], dentro ? 0 : 1) << c.nPreg << "x" << c.nResp;
                ASSERT_EQ(copiada.rejilla.marcas[f * MAX_PREGUNTAS + q], dentro ? 1 : 0) << c.nPreg << "x" << c.nResp;
            }
        // Every guard byte must keep its fill, for both the cleared grid and the copied one.
        for (size_t i = 0; i < sizeof iniciada.guarda; ++i) {
            ASSERT_EQ(iniciada.guarda[i], 1) << c.nPreg << "x" << c.nResp << " byte " << i;
            ASSERT_EQ(copiada.guarda[i], 0) << c.nPreg << "x" << c.nResp << " byte " << i;
        }
    }
}

TEST(Redondear, MitadesHaciaArriba) {
    const struct {
        double x;
        int esperado;
    } casos[] = {{2.5, 3}, {-2.5, -2}, {-0.6, -1}, {2.49, 2}, {0.0, 0}, {-3.0, -3}, {254.5, 255}};
    for (const auto& c : casos) EXPECT_EQ(Redondear(c.x), c.esperado) << c.x;
}

TEST(Imagen, ReservarSinTamanoDejaDatosNulos) {
    // A zero or negative size leaves datos null, and freeing such an image still resets filas to
    // 0.
    for (auto [f, c] : {std::pair{0, 5}, {5, 0}, {-1, 3}}) {
        TImagenBin im;
        ReservarImagen(f, c, &im);
        EXPECT_EQ(im.datos, nullptr);
        LiberarImagen(&im);
        EXPECT_EQ(im.filas, 0);
    }
    TMatriz m;
    ReservarMatriz(3, 4, &m);
    ASSERT_NE(m.datos, nullptr);
    // Index 11 is the last of the 3 × 4 = 12 doubles, so the whole reservation is written.
    m.datos[11] = 1.5;
    LiberarMatriz(&m);
    // Freeing nulls datos and zeroes the sizes, so a second free or a size check sees an empty
    // matrix.
    EXPECT_EQ(m.datos, nullptr);
    EXPECT_EQ(m.columnas, 0);
}

}  // namespace
