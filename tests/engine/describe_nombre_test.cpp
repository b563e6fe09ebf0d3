// Character boxes scaled to the network's grid and turned into its input cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_prueba.h"
#include "describe.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

namespace fs = std::filesystem;

// An image whose every byte is a given function of its row and column.
TImagenBin Imagen(int filas, int columnas, unsigned char (*valor)(int f, int c)) {
    // ReservarImagen gives `im` its size and buffer; the loop writes it row-major, byte (f, c) at
    // f × columnas + c, the order Bytes reads back.
    TImagenBin im;
    ReservarImagen(filas, columnas, &im);
    for (int f = 0; f < filas; ++f)
        for (int c = 0; c < columnas; ++c) im.datos[f * columnas + c] = valor(f, c);
    return im;
}

// An image drawn as text: 'X' dark (0), anything else light (1).
TImagenBin Dibujo(const std::vector<std::string>& lineas) {
    TImagenBin im;
    ReservarImagen(static_cast<int>(lineas.size()), static_cast<int>(lineas[0].size()), &im);
    // Every row is stored with the first line's width, so all lines must be as long as the first.
    for (size_t f = 0; f < lineas.size(); ++f)
        for (size_t c = 0; c < lineas[f].size(); ++c) im.datos[f * lineas[0].size() + c] = lineas[f][c] == 'X' ? 0 : 1;
    return im;
}

// Copied as ints so that a failing comparison prints numbers rather than raw chars.
std::vector<int> Bytes(const TImagenBin& im) { return std::vector<int>(im.datos, im.datos + im.filas * im.columnas); }

// Which source row (or column) every grid row (or column) takes, for one axis.
TEST(EscalarCaracter, CadaEjeAlVecinoMasProximo) {
    // The expected sources show both directions. Shrinking 7 to 3, grid row i takes the source
    // ending at round((i + 1) × 7/3) − 1, that is 1, 4, 6. Enlarging 3 to 7, source row k fills
    // the grid up to round((k + 1) × 7/3), giving 2, 3 and 2 copies.
    const struct {
        int primero, largo, destino;
        std::vector<int> fuentes;
    } casos[] = {
        {0, 10, 20, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9}},
        {0, 40, 20, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}},
        {4, 5, 5, {4, 5, 6, 7, 8}},
        {2, 3, 7, {2, 2, 3, 3, 3, 4, 4}},  // ends at 2.33→2, 4.67→5, 7
        {0, 7, 3, {1, 4, 6}},              // (i + 1) × 7/3 = 2.33, 4.67, 7
        {3, 1, 4, {3, 3, 3, 3}},
    };
    for (const auto& c : casos) {
        // Each byte holds its own row (or column) index, so every output byte names the source it
        // came from; alto leaves one spare row past the box.
        const int alto = c.primero + c.largo + 1;
        TImagenBin filas = Imagen(alto, 3, [](int f, int) { return static_cast<unsigned char>(f); });
        TImagenBin columnas = Imagen(3, alto, [](int, int col) { return static_cast<unsigned char>(col); });
        TImagenBin porFilas, porColumnas;
        // The same case runs once as a one-column box down column 1 and once transposed, as a
        // one-row box along row 1, so both axes must map alike.
        EscalarCaracter(filas, c.primero, 1, c.primero + c.largo - 1, 1, &porFilas, c.destino, 1);
        EscalarCaracter(columnas, 1, c.primero, 1, c.primero + c.largo - 1, &porColumnas, 1, c.destino);
        EXPECT_EQ(Bytes(porFilas), c.fuentes) << c.largo << "→" << c.destino;
        EXPECT_EQ(Bytes(porColumnas), c.fuentes) << c.largo << "→" << c.destino;
        for (TImagenBin* im : {&filas, &columnas, &porFilas, &porColumnas}) LiberarImagen(im);
    }
}

TEST(EscalarCaracter, CajaDeDiezPorCincoAVeintePorVeinte) {
    TImagenBin im = Imagen(12, 8, [](int f, int c) { return static_cast<unsigned char>(f * 8 + c); });
    TImagenBin salida;
    EscalarCaracter(im, 1.4, 2.5, 10.2, 6.6, &salida, 20, 20);  // rounds to rows 1..10, columns 3..7
    ASSERT_NE(salida.datos, nullptr);
    EXPECT_EQ(salida.filas, 20);
    EXPECT_EQ(salida.columnas, 20);
    // A 10 × 5 box onto 20 × 20: each source row fills two grid rows and each column four, hence
    // (1 + i/2) × 8 + 3 + j/4; column 3 for 2.5 shows that halves round up.
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) ASSERT_EQ(salida.datos[i * 20 + j], (1 + i / 2) * 8 + 3 + j / 4) << i << "," << j;
    LiberarImagen(&salida);
    LiberarImagen(&im);
}

TEST(RecortarCaracter, IgualQueEscalarLaCajaYNadaFueraDeLaImagen) {
    // (7f + 3c) % 2 is the parity of f + c, a checkerboard, so a box off by one row or column
    // would flip every byte.
    TImagenBin im = Imagen(30, 40, [](int f, int c) { return static_cast<unsigned char>((f * 7 + c * 3) % 2); });
    TImagenBin directa, recortada;
    EscalarCaracter(im, 3, 5, 20, 12, &directa, 8, 6);
    RecortarCaracter(im, 3, 5, 20, 12, &recortada, 8, 6);
    ASSERT_NE(recortada.datos, nullptr);
    EXPECT_EQ(Bytes(recortada), Bytes(directa));
    LiberarImagen(&directa);
    LiberarImagen(&recortada);

    // Boxes RecortarCaracter must refuse: a negative edge, −0.6 and 39.5 rounding past the first
    // or last column, bottom row 30 of a 30-row image, top below bottom, and a huge and a NaN
    // coordinate.
    const double fuera[][4] = {{-1, 0, 5, 5}, {0, -0.6, 5, 5}, {0, 0, 30, 5}, {0, 0, 5, 39.5}, {6, 0, 5, 5},
                               {0, 0, 5, 1e300}, {0, 0, 5, std::nan("")}};
    for (const auto& caja : fuera) {
        TImagenBin nada;
        nada.filas = 99;  // cleared by the call
        RecortarCaracter(im, caja[0], caja[1], caja[2], caja[3], &nada, 8, 6);
        EXPECT_EQ(nada.datos, nullptr);
        EXPECT_EQ(nada.filas, 0);
    }
    LiberarImagen(&im);
}

class DescribirNombreT : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        // DescribirNombre reads its grid from this parameter file in the test folder;
        // SinRejillaUsableTodasLasLineasVacias rewrites it with values that must be rejected.
        Escribir("PARAM.txt", "2 2 5 27 0 0 0");
        // Four rows by six columns; in the cells a dark pixel becomes the input 1 and a light one
        // 0, as the expected entries show.
        imagen_ = Dibujo({
            "XX..X.",
            "X...X.",
            "......",
            "..XXXX",
        });
        cajas_.encontrado = 1;
    }
    void TearDown() override {
        LiberarImagen(&imagen_);
        LiberarCeldas(celdas_);
        CarpetaPrueba::TearDown();
    }
    // Edges go in the order top, left, bottom, right; a marker such as HUECO_PALABRA or FIN_LINEA
    // goes alone in the first place.
    void Caja(int l, int b, double arriba, double izquierda = 0, double abajo = 0, double derecha = 0) {
        double* c = cajas_.cajas[l][b];
        c[0] = arriba;
        c[1] = izquierda;
        c[2] = abajo;
        c[3] = derecha;
    }
    // A cell's inputs form a single column of `filas` values (columnas is 1), so only filas is
    // read.
    std::vector<double> Entradas(int l, int b) {
        const TCaracter& c = celdas_[l][b];
        return std::vector<double>(c.datos, c.datos + c.filas);
    }

    TImagenBin imagen_;
    TCajasNombre cajas_{};
    TCaracter celdas_[LINEAS_NOMBRE][CASILLAS_NOMBRE];
};

TEST_F(DescribirNombreT, CaracteresHuecosYFinesDeLinea) {
    Caja(0, 0, 0, 0, 1, 1);             // "XX" / "X." → dark, dark, dark, light
    Caja(0, 1, HUECO_PALABRA);
    Caja(0, 2, 0, 4, 3, 5);             // rows 1 and 3, columns 4 and 5 are sampled
    Caja(0, 3, FIN_LINEA);
    Caja(1, 0, FIN_LINEA);
    for (int b = 0; b < CASILLAS_NOMBRE; ++b) Caja(2, b, 3, 2, 3, 5);  // a full line: no end entry
    DescribirNombre(imagen_, cajas_, celdas_, carpeta_.c_str());

    EXPECT_EQ(celdas_[0][0].filas, 4);
    EXPECT_EQ(celdas_[0][0].columnas, 1);
    EXPECT_EQ(Entradas(0, 0), (std::vector<double>{1, 1, 1, 0}));
    // A word gap leaves an empty cell, of size 0 and with no data, while an end of line is marked
    // by filas −1.
    EXPECT_EQ(celdas_[0][1].filas, 0);
    EXPECT_EQ(celdas_[0][1].datos, nullptr);
    // Rows 0..3 shrink to 2, taking rows 1 and 3, while columns 4 and 5 stay: row 1 gives "X." →
    // 1, 0, and row 3 gives "XX" → 1, 1.
    EXPECT_EQ(Entradas(0, 2), (std::vector<double>{1, 0, 1, 1}));
    EXPECT_EQ(celdas_[0][3].filas, -1);
    EXPECT_EQ(celdas_[1][0].filas, -1);
    for (int b = 0; b < CASILLAS_NOMBRE; ++b) EXPECT_EQ(Entradas(2, b), (std::vector<double>{1, 1, 1, 1}));
}

TEST_F(DescribirNombreT, CajaFueraDeLaImagenDejaUnCaracterSinDatos) {
    Caja(0, 0, 2, 3, 4, 5);  // one row below the image
    Caja(0, 1, FIN_LINEA);
    Caja(1, 0, FIN_LINEA);
    Caja(2, 0, FIN_LINEA);
    DescribirNombre(imagen_, cajas_, celdas_, carpeta_.c_str());
    // Unlike RecortarCaracter, which zeroes filas, the cell keeps its grid size of 4 inputs but
    // gets no data, and the line still ends after it.
    EXPECT_EQ(celdas_[0][0].filas, 4);
    EXPECT_EQ(celdas_[0][0].datos, nullptr);
    EXPECT_EQ(celdas_[0][1].filas, -1);
}

TEST_F(DescribirNombreT, SinRejillaUsableTodasLasLineasVacias) {
    // Each of these parameter files is rejected: with no usable grid every line comes out empty,
    // its first cell marked −1 with no data, even though each line has a box.
    for (const char* param : {"", "0 2", "2 0", "4 2", "2 6", "65 2"}) {
        Escribir("PARAM.txt", param);
        Caja(0, 0, 0, 0, 1, 1);
        Caja(1, 0, 0, 0, 1, 1);
        Caja(2, 0, 0, 0, 1, 1);
        DescribirNombre(imagen_, cajas_, celdas_, carpeta_.c_str());
        for (auto& linea : celdas_) {
            EXPECT_EQ(linea[0].filas, -1) << param;
            EXPECT_EQ(linea[0].datos, nullptr) << param;
        }
    }
    // A missing parameter file is treated the same way.
    fs::remove(dir_ / "PARAM.txt");
    DescribirNombre(imagen_, cajas_, celdas_, carpeta_.c_str());
    for (auto& linea : celdas_) EXPECT_EQ(linea[0].filas, -1);
}

}  // namespace
