#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "describe.h"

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

}  // namespace
