// The letter network's data files: "PARAM.txt" and "PESOS.dat" as the reader takes them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_prueba.h"
#include "libfun.h"
#include "pesos_prueba.h"
#include "redletras.h"

namespace {

using LeerDatos = CarpetaPrueba;

// Every slot starts at 9, so the test can tell which outputs the reader overwrote. The first file
// holds four integers, three reals and trailing text that must be ignored.
TEST_F(LeerDatos, ParamCompletoParcialYAusente) {
    int32_t n[4] = {9, 9, 9, 9};
    double r[3] = {9, 9, 9};
    // Line breaks and leading spaces between values do not matter: the seven numbers are taken in
    // order, and the words after them are left unread.
    Escribir("PARAM.txt", "16 12\n 80 27 0.5 1e-3 7 y más\n");
    LeerParam((carpeta_ + "PARAM.txt").c_str(), &n[0], &n[1], &n[2], &n[3], &r[0], &r[1], &r[2]);
    EXPECT_EQ(std::vector<int32_t>(n, n + 4), (std::vector<int32_t>{16, 12, 80, 27}));
    EXPECT_EQ(std::vector<double>(r, r + 3), (std::vector<double>{0.5, 1e-3, 7}));

    int32_t m[4] = {9, 9, 9, 9};
    // "doce" is not a number, so only the first integer is stored. The other three keep their 9s:
    // a failed field stops the reading without clearing what came before.
    Escribir("PARAM.txt", "16 doce 80");
    LeerParam((carpeta_ + "PARAM.txt").c_str(), &m[0], &m[1], &m[2], &m[3], &r[0], &r[1], &r[2]);
    EXPECT_EQ(std::vector<int32_t>(m, m + 4), (std::vector<int32_t>{16, 9, 9, 9}));

    // A file that cannot be opened zeroes all seven outputs, unlike the partial case, so the
    // caller gets 0 rather than stale values.
    LeerParam((carpeta_ + "no_existe.txt").c_str(), &m[0], &m[1], &m[2], &m[3], &r[0], &r[1], &r[2]);
    EXPECT_EQ(std::vector<int32_t>(m, m + 4), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<double>(r, r + 3), (std::vector<double>{0, 0, 0}));
}

// Each case pairs a byte string with whether W1 and W2 should come back allocated. Truncated,
// empty, zero or negative sizes, and sizes promising far more values than the file holds (2^30 ×
// 2^30, or 1000 × 1000 with three values), must leave the matrix unreserved.
TEST_F(LeerDatos, PesosSanosSeLeenYLosDefectuososNoReservan) {
    const std::string w1 = Matriz(2, 3, {1, 2, 3, 4, 5, 6}), w2 = Matriz(1, 3, {7, 8, 9});
    const struct {
        const char* caso;
        std::string bytes;
        bool w1Leida, w2Leida;
    } casos[] = {
        {"sanos", w1 + w2, true, true},
        {"W2 cortada", w1 + w2.substr(0, 20), true, false},
        {"W2 sin tamaño", w1 + w2.substr(0, 6), true, false},
        {"W1 cortada", w1.substr(0, 40), false, false},
        {"vacío", "", false, false},
        {"filas absurdas", Matriz(1 << 30, 1 << 30, {1, 2}) + w2, false, false},
        {"más datos que fichero", Matriz(1000, 1000, {1, 2, 3}), false, false},
        {"tamaño negativo", Matriz(-2, -3, {1, 2, 3, 4, 5, 6}) + w2, false, false},
        {"tamaño cero", Matriz(0, 3, {}) + w2, false, false},
    };
    for (const auto& c : casos) {
        Escribir("PESOS.dat", c.bytes);
        // Fresh matrices for each case, so an allocation left by the previous case cannot make a
        // failed read look like a success.
        TMatriz a, b;
        LeerPesos((carpeta_ + "PESOS.dat").c_str(), &a, &b);
        EXPECT_EQ(a.datos != nullptr, c.w1Leida) << c.caso;
        EXPECT_EQ(b.datos != nullptr, c.w2Leida) << c.caso;
        if (c.w1Leida) {
            EXPECT_EQ(std::vector<double>(a.datos, a.datos + 6), (std::vector<double>{1, 2, 3, 4, 5, 6}));
        } else {
            // A rejected W1 also leaves its row count at 0, not the size found in the file.
            EXPECT_EQ(a.filas, 0) << c.caso;
        }
        if (c.w2Leida) {
            EXPECT_EQ(std::vector<double>(b.datos, b.datos + 3), (std::vector<double>{7, 8, 9}));
        }
        // Both are freed whatever was read, so LiberarMatriz is called here on matrices whose
        // datos may be null.
        LiberarMatriz(&a);
        LiberarMatriz(&b);
    }
    TMatriz a, b;
    LeerPesos((carpeta_ + "no_existe.dat").c_str(), &a, &b);
    EXPECT_EQ(a.datos, nullptr);
    EXPECT_EQ(b.datos, nullptr);
}

// The network shipped in data/: sizes the reader accepts, and weights that agree
// with them to the last byte.
TEST(DatosEntregados, ParamYPesosConcuerdan) {
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r[3];
    LeerParam(ZEL_DATOS "PARAM.txt", &nf, &nc, &nh, &ns, &r[0], &r[1], &r[2]);
    EXPECT_TRUE(EsRejillaCaracter(nf, nc)) << nf << " × " << nc;
    EXPECT_EQ(ns, 27);
    TMatriz w1, w2;
    LeerPesos(ZEL_DATOS "PESOS.dat", &w1, &w2);
    ASSERT_NE(w1.datos, nullptr);
    ASSERT_NE(w2.datos, nullptr);
    // Each layer's matrix has one column more than the values feeding it: nf × nc + 1 for W1 and
    // nh + 1 for W2.
    EXPECT_EQ(w1.filas, nh);
    EXPECT_EQ(w1.columnas, nf * nc + 1);
    EXPECT_EQ(w2.filas, ns);
    EXPECT_EQ(w2.columnas, nh + 1);
    const auto bytes = static_cast<long long>(std::filesystem::file_size(ZEL_DATOS "PESOS.dat"));
    // 16 bytes plus 8 per double. For example, a 2 × 3 and a 1 × 3 matrix would make 16 + 8 × 9 =
    // 88 bytes, so the file can hold no trailing bytes.
    EXPECT_EQ(bytes, 16 + 8LL * (w1.filas * w1.columnas + w2.filas * w2.columnas));
    EXPECT_LT(bytes, 2LL * 1024 * 1024);  // shipped beside the program: kept under 2 MB
    // ASSERT stops at the first NaN or infinity instead of reporting every bad weight.
    for (const TMatriz* w : {&w1, &w2})
        for (int i = 0; i < w->filas * w->columnas; ++i) ASSERT_TRUE(std::isfinite(w->datos[i]));
    LiberarMatriz(&w1);
    LiberarMatriz(&w2);
}

}  // namespace
