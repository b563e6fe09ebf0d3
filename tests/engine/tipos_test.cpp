#include <gtest/gtest.h>

#include <cstring>

#include "libfun.h"

namespace {

TRejillaTest RejillaLlena(unsigned char valor) {
    TRejillaTest r;
    std::memset(&r, valor, sizeof r);
    return r;
}

TEST(Rejilla, IniciarLimpiaSoloSuRectangulo) {
    TRejillaTest r = RejillaLlena(1);
    IniciarRejilla(&r, 3, 2);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.nPreg, 3);
    EXPECT_EQ(r.nResp, 2);
    for (int f = 0; f < MAX_RESPUESTAS; ++f)
        for (int q = 0; q < MAX_PREGUNTAS; ++q)
            EXPECT_EQ(r.marcas[f * MAX_PREGUNTAS + q], (f < 2 && q < 3) ? 0 : 1) << f << "," << q;
}

TEST(Rejilla, IniciarConTamanoCeroNoLimpiaNada) {
    TRejillaTest r = RejillaLlena(1);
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
    origen.marcas[5] = 1;  // outside the source's rectangle: not copied
    TRejillaTest destino = RejillaLlena(7);
    destino.nPreg = 50;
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

TEST(Redondear, MitadesHaciaArriba) {
    const struct {
        double x;
        int esperado;
    } casos[] = {{2.5, 3}, {-2.5, -2}, {-0.6, -1}, {2.49, 2}, {0.0, 0}, {-3.0, -3}, {254.5, 255}};
    for (const auto& c : casos) EXPECT_EQ(Redondear(c.x), c.esperado) << c.x;
}

TEST(Imagen, ReservarSinTamanoDejaDatosNulos) {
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
    m.datos[11] = 1.5;
    LiberarMatriz(&m);
    EXPECT_EQ(m.datos, nullptr);
    EXPECT_EQ(m.columnas, 0);
}

}  // namespace
