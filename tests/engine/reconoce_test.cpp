// The letter network: arithmetic and the assembly of the name texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "carpeta_prueba.h"
#include "libfun.h"
#include "pesos_prueba.h"
#include "reconoce.h"

namespace {

namespace fs = std::filesystem;

// Within ±700 the formula is used as it stands, since exp(−700) and exp(700) are both finite
// doubles; past 700 in either direction the result is exactly 1 or 0.
TEST(Sigmoide, RecortaMasAllaDe700) {
    EXPECT_DOUBLE_EQ(Sigmoide(0.0), 0.5);
    EXPECT_DOUBLE_EQ(Sigmoide(700.0), 1.0 / (1.0 + std::exp(-700.0)));
    EXPECT_DOUBLE_EQ(Sigmoide(-700.0), 1.0 / (1.0 + std::exp(700.0)));
    EXPECT_GT(Sigmoide(-700.0), 0.0);
    EXPECT_EQ(Sigmoide(700.5), 1.0);
    EXPECT_EQ(Sigmoide(-700.5), 0.0);
}

TEST(MultiplicarMatriz, ProductoConYSinFuncion) {
    // Row-major 2 × 3 times 3 × 2: the first row gives 1·1 + 2·0 + 3·1 = 4 and 1·0 + 2·1 + 3·(−1)
    // = −1.
    const double a[] = {1, 2, 3, 4, 5, 6};        // 2 × 3
    const double b[] = {1, 0, 0, 1, 1, -1};       // 3 × 2
    TMatriz c;
    ReservarMatriz(2, 2, &c);
    // The arguments are A's rows, columns and data, then B's, then the output; a null function
    // leaves the plain product, and a given one is applied to every element.
    MultiplicarMatriz(2, 3, a, 3, 2, b, &c, nullptr);
    EXPECT_EQ(std::vector<double>(c.datos, c.datos + 4), (std::vector<double>{4, -1, 10, -1}));
    MultiplicarMatriz(2, 3, a, 3, 2, b, &c, [](double v) { return v * 10; });
    EXPECT_EQ(std::vector<double>(c.datos, c.datos + 4), (std::vector<double>{40, -10, 100, -10}));
    LiberarMatriz(&c);
}

TEST(MultiplicarMatriz, NoEscribeNadaSiLosTamanosNoCasanOLaSalidaEsUnaEntrada) {
    double a[] = {1, 2, 3, 4};
    const double b[] = {1, 1};
    TMatriz c;
    ReservarMatriz(2, 1, &c);
    // The value 7 shows that none of the three rejected calls below writes to c.
    c.datos[0] = c.datos[1] = 7;
    MultiplicarMatriz(2, 2, a, 3, 1, b, &c, nullptr);   // A's columns ≠ B's rows
    MultiplicarMatriz(1, 2, a, 2, 1, b, &c, nullptr);   // salida has 2 rows, not 1
    TMatriz sinBloque;
    sinBloque.filas = 2;
    sinBloque.columnas = 1;
    // An output whose block was never reserved is rejected as well.
    MultiplicarMatriz(2, 2, a, 2, 1, b, &sinBloque, nullptr);
    EXPECT_EQ(c.datos[0], 7);
    EXPECT_EQ(c.datos[1], 7);
    // Passing A's own storage as the output is rejected, so A keeps its values.
    TMatriz alias{2, 2, a};                              // salida is A itself
    MultiplicarMatriz(2, 2, a, 2, 2, a, &alias, nullptr);
    EXPECT_EQ(std::vector<double>(a, a + 4), (std::vector<double>{1, 2, 3, 4}));
    LiberarMatriz(&c);
}

TEST(PropagarRed, DosCapasConSesgo) {
    // 2 inputs, 2 hidden units, 2 outputs; hand-computed.
    double w1[] = {1, -1, 0.5,   // h0 = σ(x0 − x1 + 0.5)
                   0, 2, -1};    // h1 = σ(2 x1 − 1)
    double w2[] = {1, 1, 0,      // o0 = σ(h0 + h1)
                   -2, 0, 1};    // o1 = σ(−2 h0 + 1)
    // The last input is the constant 1 that meets the bias column of W1.
    double xs[] = {1, 0, 1};
    TMatriz oculta, salida;
    ReservarMatriz(3, 1, &oculta);
    ReservarMatriz(2, 1, &salida);
    // PropagarRed puts 1 in the last row of oculta after the hidden units, so W2's third column
    // also acts as a bias; oculta therefore needs nh + 1 rows.
    PropagarRed(TMatriz{3, 1, xs}, &oculta, &salida, TMatriz{2, 3, w1}, TMatriz{2, 3, w2});
    const double h0 = Sigmoide(1.5), h1 = Sigmoide(-1.0);
    EXPECT_EQ(oculta.filas, 3);
    EXPECT_DOUBLE_EQ(oculta.datos[0], h0);
    EXPECT_DOUBLE_EQ(oculta.datos[1], h1);
    EXPECT_EQ(oculta.datos[2], 1.0);
    EXPECT_DOUBLE_EQ(salida.datos[0], Sigmoide(h0 + h1));
    EXPECT_DOUBLE_EQ(salida.datos[1], Sigmoide(-2 * h0 + 1));
    LiberarMatriz(&oculta);
    LiberarMatriz(&salida);
}

// Letters read together come out bit for bit as each read alone (the block's
// letters are read as one product).
TEST(PropagarRed, VariasColumnasComoCadaUnaSola) {
    constexpr int ni = 7, nh = 11, ns = 5, n = 4;
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    std::vector<double> w1(nh * (ni + 1)), w2(ns * (nh + 1)), x((ni + 1) * n);
    for (double& v : w1) v = u(azar);
    for (double& v : w2) v = u(azar);
    for (int i = 0; i <= ni; ++i)
        for (int c = 0; c < n; ++c) x[i * n + c] = i == ni ? 1.0 : static_cast<double>(azar() % 2);
    TMatriz oculta, salida, oculta1, salida1;
    ReservarMatriz(nh + 1, n, &oculta);
    ReservarMatriz(ns, n, &salida);
    ReservarMatriz(nh + 1, 1, &oculta1);
    ReservarMatriz(ns, 1, &salida1);
    PropagarRed(TMatriz{ni + 1, n, x.data()}, &oculta, &salida, TMatriz{nh, ni + 1, w1.data()},
                TMatriz{ns, nh + 1, w2.data()});
    for (int c = 0; c < n; ++c) {
        std::vector<double> sola(ni + 1);
        for (int i = 0; i <= ni; ++i) sola[i] = x[i * n + c];
        PropagarRed(TMatriz{ni + 1, 1, sola.data()}, &oculta1, &salida1, TMatriz{nh, ni + 1, w1.data()},
                    TMatriz{ns, nh + 1, w2.data()});
        // EXPECT_EQ rather than EXPECT_DOUBLE_EQ, because the results must match bit for bit.
        for (int k = 0; k <= nh; ++k) EXPECT_EQ(oculta.datos[k * n + c], oculta1.datos[k]) << c << " " << k;
        for (int s = 0; s < ns; ++s) EXPECT_EQ(salida.datos[s * n + c], salida1.datos[s]) << c << " " << s;
    }
    for (TMatriz* m : {&oculta, &salida, &oculta1, &salida1}) LiberarMatriz(m);
}

TEST(ElegirClase, ElMayorYElPrimeroEnEmpates) {
    const struct {
        std::vector<double> v;
        int clase;
        double valor;
    } casos[] = {
        {{0.1, 0.9, 0.3}, 1, 0.9},
        {{0.2, 0.7, 0.7, 0.1}, 1, 0.7},
        {{-20.0, -11.0}, 0, -10.0},  // nothing above the starting value
        {{-20.0, -9.0}, 1, -9.0},
    };
    // The rows show the search starts from class 0 with value −10 and only a strictly larger value
    // replaces the best, so the first of equal values wins and inputs all at or below −10 leave
    // class 0 with −10.
    for (const auto& c : casos) {
        int clase = -1;
        double valor = 0;
        ElegirClase(static_cast<int>(c.v.size()), 1, c.v.data(), &clase, &valor);
        EXPECT_EQ(clase, c.clase);
        EXPECT_EQ(valor, c.valor);
    }
}

TEST(LetraDeClase, VeintisieteLetrasConÑ) {
    const struct {
        int clase;
        unsigned char letra;
    } casos[] = {{0, 'A'}, {13, 'N'}, {14, 0xD1}, {15, 'O'}, {26, 'Z'}};
    // Classes 0-13 are A to N, 14 is the byte 0xD1 for Ñ, and 15-26 are 'A' + class − 1, O to Z.
    for (const auto& c : casos) EXPECT_EQ(static_cast<unsigned char>(LetraDeClase(c.clase)), c.letra) << c.clase;
}

// A hand-made network on a 1 × 2 grid: input (1, 0) wins class 0 ('A'), (0, 1)
// class 14 ('Ñ'), (1, 1) ties the two and so gives 'A'. All other classes lose.
class RedDiminuta : public CarpetaPrueba {
protected:
    void SetUp() override {
        CarpetaPrueba::SetUp();
        // The first four fields are grid rows, grid columns, hidden units and outputs, as the
        // failure cases below vary them; 1 × 2 gives two inputs.
        Escribir("PARAM.txt", "1 2 2 27 0 0 0\n");
        std::vector<double> w2(27 * 3, 0.0);
        // Every class gets bias −10, so its output stays near σ(−10) unless a weight of 20 on a
        // hidden unit near 1 lifts it to about σ(10).
        for (int k = 0; k < 27; ++k) w2[k * 3 + 2] = -10;
        w2[0 * 3 + 0] = 20;    // A follows h0
        w2[0 * 3 + 2] = -10;
        w2[14 * 3 + 1] = 20;   // Ñ follows h1
        w2[14 * 3 + 2] = -10;
        // W1 makes h0 = σ(20 x0 − 10) and h1 = σ(20 x1 − 10), about 1 for an input of 1 and about
        // 0 for 0.
        Escribir("PESOS.dat", Matriz(2, 3, {20, 0, -10, 0, 20, -10}) + Matriz(27, 3, w2));
    }
    // Cells of one line from a pattern: 'A' and 'N' characters, '_' a gap, '|' the end.
    static void Linea(const char* patron, TCaracter* linea) {
        // Each pattern character gives one cell: '|' marks the end with filas = −1; 'A' gets (1,
        // 0), 'N' gets (0, 1), and 'X' gets (1, 1), which ties and reads as 'A'. '_' and any other
        // character leave an empty cell.
        for (int b = 0; patron[b] != '\0'; ++b) {
            IniciarMatriz(&linea[b]);
            if (patron[b] == '|') linea[b].filas = -1;
            if (patron[b] == 'A' || patron[b] == 'N' || patron[b] == 'X') {
                ReservarMatriz(2, 1, &linea[b]);
                linea[b].datos[0] = patron[b] != 'N' ? 1.0 : 0.0;
                linea[b].datos[1] = patron[b] != 'A' ? 1.0 : 0.0;
            }
        }
    }
    // ReconocerNombre frees the data of every cell, so Linea can refill these each round.
    TCaracter celdas_[LINEAS_NOMBRE][CASILLAS_NOMBRE];
};

TEST_F(RedDiminuta, ArmaApellidosYNombre) {
    const struct {
        const char *l0, *l1, *l2, *apellidos, *nombre;
        int leido;
    } casos[] = {
        {"A_N|", "NA|", "X_|", "A \xD1 \xD1" "A", "A ", 1},
        {"|", "NN_A|", "|", "\xD1\xD1 A", "", 1},  // empty first line: no separating blank
        {"|", "|", "|", "", "", 0},
        {"_|", "|", "|", "  ", "", 1},             // a blank counts as a character
        {"AAAAAAAAAAAAAAAAAAA", "NNNNNNNNNNNNNNNNNNN", "AAAAAAAAAAAAAAAAAAA",
         "AAAAAAAAAAAAAAAAAAA \xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1\xD1",
         "AAAAAAAAAAAAAAAAAAA", 1},
    };
    // The first two lines make apellidos, with one blank between them only when the first is not
    // empty, and the third line makes nombre. Each '_' becomes a blank, and leido is 0 when all
    // three lines are empty. The last row fills 19 cells with no end marker.
    for (const auto& c : casos) {
        Linea(c.l0, celdas_[0]);
        Linea(c.l1, celdas_[1]);
        Linea(c.l2, celdas_[2]);
        const TNombre n = ReconocerNombre(celdas_, carpeta_.c_str());
        EXPECT_EQ(n.leido, c.leido) << c.l0;
        EXPECT_STREQ(n.apellidos, c.apellidos) << c.l0;
        EXPECT_STREQ(n.nombre, c.nombre) << c.l0;
        // Every cell's data must be null afterwards, whether or not the name was read.
        for (auto& linea : celdas_)
            for (auto& celda : linea) EXPECT_EQ(celda.datos, nullptr);
    }
}

TEST_F(RedDiminuta, DatosInservibles_NombreSinLeerYCeldasLiberadas) {
    // This W2 of zeros has the right 27 × 3 size. Each case breaks one thing: a missing or empty
    // file, a size that disagrees with a matrix, W2 cut to 100 bytes, a grid far larger than W1,
    // or a bad cell.
    const std::string w1 = Matriz(2, 3, {20, 0, -10, 0, 20, -10}), w2 = Matriz(27, 3, std::vector<double>(81, 0.0));
    const struct {
        const char *caso, *param;
        std::string pesos;
        const char* linea0;
    } casos[] = {
        {"sin PARAM", nullptr, w1 + w2, "A|"},
        {"sin PESOS", "1 2 2 27", "", "A|"},
        {"NF·NC no casa con W1", "2 2 2 27", w1 + w2, "A|"},
        {"NH no casa con W1", "1 2 3 27", w1 + w2, "A|"},
        {"NS no casa con W2", "1 2 2 26", w1 + w2, "A|"},
        {"W2 cortada", "1 2 2 27", w1 + w2.substr(0, 100), "A|"},
        {"rejilla enorme", "100000 100000 2 27", w1 + w2, "A|"},
        {"celda de otro tamaño", "1 2 2 27", w1 + w2, "AQ|"},
        {"celda sin datos", "1 2 2 27", w1 + w2, "AV|"},
    };
    for (const auto& c : casos) {
        // PARAM.txt is removed each round so that the first case really lacks it.
        fs::remove(dir_ / "PARAM.txt");
        if (c.param != nullptr) Escribir("PARAM.txt", c.param);
        Escribir("PESOS.dat", c.pesos);
        Linea(c.linea0, celdas_[0]);
        // The second cell gets 3 × 1 data where the grid calls for 2 × 1.
        if (c.linea0[1] == 'Q') ReservarMatriz(3, 1, &celdas_[0][1]);
        // This cell claims 2 × 1 but has no data block.
        if (c.linea0[1] == 'V') celdas_[0][1] = TCaracter{2, 1, nullptr};
        Linea("N|", celdas_[1]);
        Linea("A|", celdas_[2]);
        const TNombre n = ReconocerNombre(celdas_, carpeta_.c_str());
        // Any unusable parameters, weights or cell leave the name unread with empty texts, and the
        // cells are still freed.
        EXPECT_EQ(n.leido, 0) << c.caso;
        EXPECT_STREQ(n.apellidos, "") << c.caso;
        EXPECT_STREQ(n.nombre, "") << c.caso;
        for (auto& linea : celdas_)
            for (auto& celda : linea) EXPECT_EQ(celda.datos, nullptr) << c.caso;
    }
}

}  // namespace
