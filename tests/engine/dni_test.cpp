#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "describe.h"
#include "imagen_texto.h"
#include "segmenta.h"

namespace {

// Probe codes (a b c d e) of the digits 0 to 9, as the boxes are read.
const char* const CODIGO[10] = {"11011", "01000", "11110", "11100", "01101",
                                "10101", "10111", "11000", "11111", "11101"};

// One entry per box: a digit, '?' an unreadable code, ' ' an empty box.
std::vector<unsigned char> Bits(const std::string& cajas) {
    std::vector<unsigned char> bits(BITS_DNI, 0);
    for (size_t d = 0; d < cajas.size(); ++d) {
        const char* codigo = cajas[d] == '?' ? "10110" : cajas[d] == ' ' ? "00000" : CODIGO[cajas[d] - '0'];
        for (int i = 0; i < BITS_CAJA_DNI; ++i) bits[d * BITS_CAJA_DNI + i] = codigo[i] == '1';
    }
    return bits;
}

TEST(DecodificarDni, TablaYCerosDelante) {
    const struct {
        const char* cajas;
        const char* digitos;
        unsigned char leido;
    } casos[] = {
        {"0001234567", "1234567", 1},
        {"1234567890", "1234567890", 1},
        {"9876543210", "9876543210", 1},
        {"0000000000", "0", 0},
        {"          ", "0", 0},
        {"??????????", "0", 0},
        {"0?0 0?    ", "0", 0},
        {"1?0       ", "10", 1},
        {"0?0 5 0?0 ", "500", 1},
        {"   7      ", "7", 1},
        {"?????????8", "8", 1},
    };
    for (const auto& c : casos) {
        const std::vector<unsigned char> bits = Bits(c.cajas);
        TDni dni;
        std::memset(&dni, 0x55, sizeof dni);  // what was there before must not show through
        const TDni devuelto = DecodificarDni(&dni, bits.data());
        EXPECT_STREQ(dni.digitos, c.digitos) << '"' << c.cajas << '"';
        EXPECT_EQ(dni.leido, c.leido) << '"' << c.cajas << '"';
        EXPECT_EQ(std::memcmp(&devuelto, &dni, sizeof dni), 0);
    }
}

TEST(DecodificarDni, CodigosFueraDeLaTablaSeSaltan) {
    // Every 5-bit code not in the table, in a box between a 3 and a 0.
    int saltados = 0;
    for (int codigo = 0; codigo < 32; ++codigo) {
        std::vector<unsigned char> bits = Bits("3 0");
        for (int i = 0; i < BITS_CAJA_DNI; ++i) bits[BITS_CAJA_DNI + i] = (codigo >> (4 - i)) & 1;
        TDni dni{};
        DecodificarDni(&dni, bits.data());
        if (std::strlen(dni.digitos) == 2) {
            EXPECT_STREQ(dni.digitos, "30") << codigo;
            ++saltados;
        }
    }
    EXPECT_EQ(saltados, 32 - 10);
}

// ------------------------------------------------------------ SegmentarDni

// A DNI block at scale 1: bars at columns 3 and 643, the block's 3-pixel frame
// at rows 10..124 and columns 54..591, as on the sheet.
constexpr int IZQ = 3, DER = 643, ARRIBA = 10, IZQ_BLOQUE = 54;

ImagenPrueba BloqueDni(int anchoBloque = 538) {
    ImagenPrueba im = ImagenPrueba::Blanca(140, 660);
    im.Marco(ARRIBA, IZQ_BLOQUE, ARRIBA + 114, IZQ_BLOQUE + anchoBloque - 1, 3);
    return im;
}

// Top left pixel of guide point (columna 0..1, fila 0..2) of a box: 14 and 28
// right of the box's divider (124 + 41 d), rows 15, 29 and 43 of the block.
int XGuia(int casilla, int columna) { return IZQ_BLOQUE + 124 + 41 * casilla + 14 * (columna + 1); }
int YGuia(int fila) { return ARRIBA + 15 + 14 * fila; }

// A stroke 3 pixels wide from guide point (c0, f0) to (c1, f1), straight.
void Trazo(ImagenPrueba& im, int casilla, int c0, int f0, int c1, int f1) {
    im.Rellenar(YGuia(std::min(f0, f1)), XGuia(casilla, std::min(c0, c1)), YGuia(std::max(f0, f1)) + 2,
                XGuia(casilla, std::max(c0, c1)) + 2);
}

TEST(SegmentarDni, LineasDeSondeoAlrededorDeLosPuntosGuia) {
    const ImagenPrueba im = BloqueDni();
    int cursor = 0;
    const TCajasDni c = SegmentarDni(im.filas, im.columnas, im.datos(), &cursor, IZQ, DER, 1.0, false);
    ASSERT_EQ(c.encontrado, 1);
    EXPECT_EQ(cursor, ARRIBA + 122);
    // Rows: the upper bar's guide dots lie at 25, the middle ones at 39.
    EXPECT_EQ(c.y4, 19);
    EXPECT_EQ(c.y11, 31);
    EXPECT_EQ(c.y13, 34);
    EXPECT_EQ(c.y19, 44);
    EXPECT_EQ(c.y21, 48);
    // Columns: xa left of the left dots, xb..xc between the dots, xd right of
    // the right dots (box 0: dots at 192 and 206; box 9: 561 and 575).
    const TColumnasDni primera = c.cajas[0], ultima = c.cajas[9];
    EXPECT_EQ(primera.xa, 186);
    EXPECT_EQ(primera.xb, 198);
    EXPECT_EQ(primera.xc, 201);
    EXPECT_EQ(primera.xd, 213);
    EXPECT_EQ(ultima.xa, 554);
    EXPECT_EQ(ultima.xb, 566);
    EXPECT_EQ(ultima.xc, 569);
    EXPECT_EQ(ultima.xd, 581);
}

TEST(SegmentarDni, MarcoAusenteOdeOtroTamanoNoSeEncuentra) {
    const ImagenPrueba estrecho = BloqueDni(520);
    int cursor = 0;
    EXPECT_EQ(SegmentarDni(estrecho.filas, estrecho.columnas, estrecho.datos(), &cursor, IZQ, DER, 1.0, false)
                  .encontrado,
              0);
    EXPECT_EQ(cursor, ARRIBA + 122);  // moved past the rejected frame all the same

    const ImagenPrueba blanca = ImagenPrueba::Blanca(140, 660);
    cursor = 0;
    EXPECT_EQ(SegmentarDni(blanca.filas, blanca.columnas, blanca.datos(), &cursor, IZQ, DER, 1.0, false).encontrado,
              0);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(SegmentarDni(0, 0, nullptr, &cursor, IZQ, DER, 1.0, false).encontrado, 0);
}

TEST(SegmentarDni, VolcadoEnDniSeg) {
    namespace fs = std::filesystem;
    const fs::path antes = fs::current_path();
    const fs::path carpeta = fs::temp_directory_path() / ("zel_dni_seg_" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    fs::current_path(carpeta);
    const ImagenPrueba im = BloqueDni();
    int cursor = 0;
    SegmentarDni(im.filas, im.columnas, im.datos(), &cursor, IZQ, DER, 1.0, true);
    const bool volcado = fs::exists("DNI.seg");
    fs::current_path(antes);
    fs::remove_all(carpeta);
    EXPECT_TRUE(volcado);
}

// ------------------------------------------------------------ DescribirDni

std::string BitsDeCaja(const unsigned char* bits, int casilla) {
    std::string s;
    for (int i = 0; i < BITS_CAJA_DNI; ++i) s += bits[casilla * BITS_CAJA_DNI + i] != 0 ? '1' : '0';
    return s;
}

TEST(DescribirDni, TrazosGruesosPorLosPuntosGuia) {
    ImagenPrueba im = BloqueDni();
    Trazo(im, 0, 0, 0, 0, 1);  // 4: upper left side, middle bar, right side
    Trazo(im, 0, 0, 1, 1, 1);
    Trazo(im, 0, 1, 0, 1, 2);
    Trazo(im, 1, 0, 0, 1, 0);  // 7: upper bar, right side
    Trazo(im, 1, 1, 0, 1, 2);
    for (int columna = 0; columna < 2; ++columna)  // box 2: only the printed guide dots
        for (int fila = 0; fila < 3; ++fila) im.Rellenar(YGuia(fila), XGuia(2, columna), YGuia(fila) + 1, XGuia(2, columna) + 1);
    Trazo(im, 9, 0, 0, 1, 0);  // 8: every side and bar
    Trazo(im, 9, 0, 1, 1, 1);
    Trazo(im, 9, 0, 2, 1, 2);
    Trazo(im, 9, 0, 0, 0, 2);
    Trazo(im, 9, 1, 0, 1, 2);
    int cursor = 0;
    const TCajasDni cajas = SegmentarDni(im.filas, im.columnas, im.datos(), &cursor, IZQ, DER, 1.0, false);
    ASSERT_EQ(cajas.encontrado, 1);
    unsigned char bits[BITS_DNI];
    DescribirDni(im.filas, im.columnas, im.pixeles.data(), cajas, bits);
    EXPECT_EQ(BitsDeCaja(bits, 0), "01101");
    EXPECT_EQ(BitsDeCaja(bits, 1), "11000");
    EXPECT_EQ(BitsDeCaja(bits, 2), "00000");
    EXPECT_EQ(BitsDeCaja(bits, 9), "11111");
    TDni dni{};
    DecodificarDni(&dni, bits);
    EXPECT_STREQ(dni.digitos, "478");
    EXPECT_EQ(dni.leido, 1);
}

TEST(DescribirDni, CajasRarasDejanLosBitsACero) {
    ImagenPrueba im = ImagenPrueba::Blanca(40, 40);
    unsigned char bits[BITS_DNI];
    TCajasDni cajas{};
    cajas.encontrado = 1;
    // Probe rows so close that 0.4 × (y13 − y11 + 1) rounds to 0: an empty box
    // must still read as empty, not as an 8.
    cajas.y4 = 2, cajas.y11 = 5, cajas.y13 = 5, cajas.y19 = 8, cajas.y21 = 9;
    for (TColumnasDni& x : cajas.cajas) x = {2, 5, 6, 9};
    // Box 1 leaves the image, box 2 has its columns out of order.
    cajas.cajas[1] = {30, 35, 38, 45};
    cajas.cajas[2] = {9, 6, 5, 2};
    std::memset(bits, 7, sizeof bits);
    DescribirDni(im.filas, im.columnas, im.pixeles.data(), cajas, bits);
    for (int i = 0; i < BITS_DNI; ++i) EXPECT_EQ(bits[i], 0) << i;

    cajas.encontrado = 0;
    im.Rellenar(0, 0, 39, 39);
    std::memset(bits, 7, sizeof bits);
    DescribirDni(im.filas, im.columnas, im.pixeles.data(), cajas, bits);
    for (int i = 0; i < BITS_DNI; ++i) EXPECT_EQ(bits[i], 0) << i;
    EXPECT_EQ(im.pixeles[0], 0);  // not found: the image is left alone
}

}  // namespace
