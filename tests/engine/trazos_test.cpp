/*
 * Checks the engine's binary-image routines from libfun.h with GoogleTest: neighbour counting,
 * stroke thinning, the light-neighbour test, dilated copying, region pasting and in-place
 * dilation. Each case draws an image as text, with X for a dark pixel and '.' for a light one. It
 * wraps the drawing in a Dibujo so the routine sees a TImagenBin, then reads the result back with
 * Texto, so each expectation compares whole drawings. Rectangles are given as first row, last row,
 * first column, last column, all inclusive; the cases show that one reaching outside the image, or
 * empty, leaves it unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imagen_texto.h"
#include "libfun.h"

namespace {

// A drawn image (see imagen_texto.h) seen as the engine's image record.
struct Dibujo {
    ImagenPrueba prueba;
    TImagenBin imagen;

    explicit Dibujo(const std::string& texto) : prueba(ImagenPrueba::DesdeTexto(texto)) {
        imagen.filas = prueba.filas;
        imagen.columnas = prueba.columnas;
        imagen.datos = prueba.pixeles.data();
    }
    // Copying is deleted because a copy's imagen.datos would still point into the original's pixel
    // vector.
    Dibujo(const Dibujo&) = delete;
    Dibujo& operator=(const Dibujo&) = delete;
};

// Renders an image back into the drawing format, one line per row, with pixel value 0 read as
// dark; an image with no rows gives the empty string, which is how a cleared output is expected
// below.
std::string Texto(const TImagenBin& im) {
    std::string s;
    for (int f = 0; f < im.filas; ++f) {
        for (int c = 0; c < im.columnas; ++c) s += im.datos[f * im.columnas + c] == 0 ? 'X' : '.';
        s += '\n';
    }
    return s;
}

// Checks the count of dark pixels among the eight neighbours, pasos, and the flags n, e, s, o,
// each 1 when the pixel on that side is light. In the first case the neighbours at (0,0), (0,2)
// and (2,2) are dark, giving 3, while all four sides are light.
TEST(ContarVecinos, CuentaOscurosYPasosEnElCiclo) {
    const struct {
        const char* dibujo;
        int fila, columna, oscuros, pasos;
        unsigned char n, e, s, o;
    } casos[] = {
        {"X.X\n.X.\n..X\n", 1, 1, 3, 3, 1, 1, 1, 1},
        {"XXX\nXXX\nXXX\n", 1, 1, 8, 0, 0, 0, 0, 0},
        {"...\n.X.\n...\n", 1, 1, 0, 0, 1, 1, 1, 1},
        {"...\nXXX\n...\n", 1, 1, 2, 2, 1, 0, 1, 0},
        {"XX.\nX..\n...\n", 1, 1, 3, 1, 0, 1, 1, 0},
        // At the corner the five neighbours outside the image count as light.
        {"XXX\nXXX\nXXX\n", 0, 0, 3, 1, 1, 0, 0, 1},
        {"XXX\nXXX\nXXX\n", 2, 2, 3, 1, 0, 1, 1, 0},
    };
    for (const auto& c : casos) {
        Dibujo d(c.dibujo);
        // Sentinels that no valid result takes, so an output the routine leaves unwritten fails
        // the check.
        int oscuros = -1, pasos = -1;
        unsigned char n = 9, e = 9, s = 9, o = 9;
        ContarVecinos(d.imagen.filas, d.imagen.columnas, d.imagen.datos, c.fila, c.columna, &oscuros, &pasos, &n,
                      &e, &s, &o);
        SCOPED_TRACE(std::string(c.dibujo) + " at " + std::to_string(c.fila) + "," + std::to_string(c.columna));
        EXPECT_EQ(oscuros, c.oscuros);
        EXPECT_EQ(pasos, c.pasos);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(e, c.e);
        EXPECT_EQ(s, c.s);
        EXPECT_EQ(o, c.o);
    }
}

// A thinning case: the drawing before, the inclusive rectangle f0..f1, c0..c1 that AdelgazarTrazos
// may change, and the drawing after.
struct CasoAdelgazado {
    const char* nombre;
    const char* antes;
    int f0, f1, c0, c1;
    const char* despues;
};

TEST(AdelgazarTrazos, CasosPequenos) {
    const CasoAdelgazado casos[] = {
        {"punto aislado",
         "......\n"
         "..X...\n"
         "......\n",
         0, 2, 0, 5,
         "......\n"
         "......\n"
         "......\n"},
        {"barra gruesa a una línea",
         "............\n"
         ".XXXXXXXXXX.\n"
         ".XXXXXXXXXX.\n"
         ".XXXXXXXXXX.\n"
         ".XXXXXXXXXX.\n"
         ".XXXXXXXXXX.\n"
         "............\n",
         0, 6, 0, 11,
         "............\n"
         "............\n"
         "............\n"
         "...XXXXX....\n"
         "............\n"
         "............\n"
         "............\n"},
        {"borde de la imagen",
         "XXXXXXXX\n"
         "XXXXXXXX\n"
         "XXXXXXXX\n"
         "........\n",
         0, 3, 0, 7,
         "........\n"
         ".XXXXX..\n"
         "........\n"
         "........\n"},
        {"solo dentro del rectángulo",
         "..........\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         "..........\n",
         0, 4, 0, 5,
         "..........\n"
         "......XXX.\n"
         "..XXXXXXX.\n"
         "......XXX.\n"
         "..........\n"},
        // An ink blot thins away to nothing: its box reads as empty.
        {"cuadro macizo",
         "..........\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         ".XXXXXXXX.\n"
         "..........\n",
         0, 9, 0, 9,
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"
         "..........\n"},
        {"punto de 2 x 2 y línea diagonal",
         "........\n"
         ".XX...X.\n"
         ".XX..X..\n"
         "....X...\n"
         "...X....\n"
         "........\n",
         0, 5, 0, 7,
         "........\n"
         "......X.\n"
         ".....X..\n"
         "....X...\n"
         "...X....\n"
         "........\n"},
    };
    for (const auto& c : casos) {
        Dibujo d(c.antes);
        AdelgazarTrazos(&d.imagen, c.f0, c.f1, c.c0, c.c1);
        EXPECT_EQ(Texto(d.imagen), c.despues) << c.nombre;
    }
}

// The 4 × 4 bar stays as drawn when the rectangle starts before the image, ends at row or column 4
// (one past the last index), or has a first bound above its last; an image with no data must keep
// datos null.
TEST(AdelgazarTrazos, RectanguloFueraOVacioNoHaceNada) {
    const char* barra = "....\n.XX.\n.XX.\n....\n";
    const int rectangulos[][4] = {{-1, 3, 0, 3}, {0, 4, 0, 3}, {0, 3, -1, 3}, {0, 3, 0, 4}, {2, 1, 0, 3}, {0, 3, 3, 2}};
    for (const auto& r : rectangulos) {
        Dibujo d(barra);
        AdelgazarTrazos(&d.imagen, r[0], r[1], r[2], r[3]);
        EXPECT_EQ(Texto(d.imagen), barra) << r[0] << ' ' << r[1] << ' ' << r[2] << ' ' << r[3];
    }
    TImagenBin vacia;
    AdelgazarTrazos(&vacia, 0, 0, 0, 0);
    EXPECT_EQ(vacia.datos, nullptr);
}

// Light means on the image border or beside a light pixel, diagonals included: interior (1,3)
// touches the light pixel at (0,4) diagonally, while (2,3) touches none and gives false.
TEST(HayVecinoClaro, BordeOPixelClaroCercano) {
    Dibujo d(
        "XXXX.\n"
        "XXXXX\n"
        "XXXXX\n"
        "XXXXX\n");
    const struct {
        int fila, columna;
        bool claro;
    } casos[] = {{0, 1, true}, {1, 0, true}, {3, 2, true}, {1, 4, true}, {1, 1, false},
                 {2, 2, false}, {1, 3, true}, {2, 3, false}, {0, 4, true}};
    for (const auto& c : casos)
        EXPECT_EQ(HayVecinoClaro(d.imagen.filas, d.imagen.columnas, d.imagen.datos, c.fila, c.columna), c.claro)
            << c.fila << ',' << c.columna;
}

// A dilated-copy case: source rectangle f0..f1, c0..c1 inclusive and row and column margins mf,
// mc; the copy has the rectangle's size plus twice each margin.
struct CasoCopia {
    const char* nombre;
    int f0, f1, c0, c1, mf, mc;
    const char* copia;  // "" when the out image stays cleared
};

TEST(CopiarRegionDilatada, CopiaEngrosada) {
    const char* imagen =
        "........\n"
        "..X.....\n"
        "....XXX.\n"
        "....XXX.\n"
        "....XXX.\n"
        "........\n";
    // For "márgenes 2 y 1" the one-pixel rectangle at (1,2) gives 1 + 2·2 = 5 rows and 1 + 2·1 = 3
    // columns, and its dark pixel grows to fill them.
    const CasoCopia casos[] = {
        {"márgenes 0: copia simple", 1, 3, 1, 4, 0, 0,
         ".X..\n"
         "...X\n"
         "...X\n"},
        {"márgenes 1: un punto se hace un bloque de 3 x 3", 0, 2, 1, 3, 1, 1,
         ".....\n"
         ".XXX.\n"
         ".XXX.\n"
         ".XXX.\n"
         ".....\n"},
        {"márgenes 2 y 1", 1, 1, 2, 2, 2, 1,
         "XXX\n"
         "XXX\n"
         "XXX\n"
         "XXX\n"
         "XXX\n"},
        // The middle of the dark block has no light neighbour and stays where it is.
        {"zona oscura", 3, 3, 5, 5, 1, 1,
         "...\n"
         ".X.\n"
         "...\n"},
        {"fuera por arriba", -1, 2, 0, 3, 1, 1, ""},
        {"fuera por la derecha", 0, 2, 5, 8, 0, 0, ""},
        {"vacío", 3, 2, 0, 3, 1, 1, ""},
        {"margen negativo", 1, 3, 1, 4, -1, 0, ""},
    };
    for (const auto& c : casos) {
        Dibujo d(imagen);
        TImagenBin salida;
        salida.filas = 7;  // left over from elsewhere: must be cleared
        CopiarRegionDilatada(d.imagen.filas, d.imagen.columnas, d.imagen.datos, c.f0, c.f1, c.c0, c.c1, &salida, c.mf,
                             c.mc);
        EXPECT_EQ(Texto(salida), c.copia) << c.nombre;
        // A refused copy must reset the rows to 0, not only leave the data null.
        if (salida.datos == nullptr) {
            EXPECT_EQ(salida.filas, 0) << c.nombre;
        }
        LiberarImagen(&salida);
        // The source must stay as drawn whether or not the copy succeeds.
        EXPECT_EQ(Texto(d.imagen), imagen) << c.nombre;
    }
}

TEST(PegarRegion, SoloDentroDeLaImagen) {
    // Read as 2 × 2 its dark pixels lie on the diagonal; read as 1 × 4 it gives X..X.
    const unsigned char origen[] = {0, 1, 1, 0};
    const struct {
        int fila, columna, alto, ancho;
        const char* despues;
    } casos[] = {
        {1, 2, 2, 2, "....\n..X.\n...X\n"},
        {0, 0, 1, 4, "X..X\n....\n....\n"},
        {2, 3, 2, 2, "....\n....\n....\n"},
        {-1, 0, 2, 2, "....\n....\n....\n"},
        {0, 0, 0, 4, "....\n....\n....\n"},
    };
    // The region at (2,3) would cross the bottom and right edges and writes nothing, not even the
    // one pixel that falls inside, so a region is pasted whole or not at all.
    for (const auto& c : casos) {
        Dibujo d("....\n....\n....\n");
        PegarRegion(&d.imagen, c.fila, c.columna, c.alto, c.ancho, origen);
        EXPECT_EQ(Texto(d.imagen), c.despues) << c.fila << ',' << c.columna;
    }
}

TEST(DilatarRegion, EngruesaEnSuSitio) {
    Dibujo d(
        "........\n"
        "........\n"
        "...X....\n"
        "......X.\n"
        "........\n");
    // Rows 1..3 and columns 1..5 with margin 1 grow to rows 0..4 and columns 0..6, just inside the
    // 5 × 8 image.
    DilatarRegion(&d.imagen, 1, 3, 1, 5, 1, 1);
    // The point grows into a 3 × 3 block; the pixel beside the grown rectangle
    // is overwritten with what the copy holds there.
    EXPECT_EQ(Texto(d.imagen),
              "........\n"
              "..XXX...\n"
              "..XXX...\n"
              "..XXX...\n"
              "........\n");
}

// Each case makes the grown rectangle cross an edge of the 3 × 4 image; for example, first row 0
// minus margin 1 gives -1, and last column 2 plus margin 2 gives 4. The diagonal drawing would
// show any change.
TEST(DilatarRegion, RectanguloEnElBordeNoHaceNada) {
    const char* antes = "X...\n.X..\n..X.\n";
    // first row, last row, first column, last column, row margin, column margin
    const int casos[][6] = {{0, 1, 1, 2, 1, 1}, {1, 1, 0, 2, 1, 1}, {1, 2, 1, 2, 1, 1},
                            {1, 1, 1, 3, 1, 1}, {1, 1, 1, 2, 1, 2}, {1, 1, 1, 2, 2, 1}};
    for (const auto& c : casos) {
        Dibujo d(antes);
        DilatarRegion(&d.imagen, c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_EQ(Texto(d.imagen), antes) << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << c[3] << ' ' << c[4]
                                          << ' ' << c[5];
    }
}

}  // namespace
