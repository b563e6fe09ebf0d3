#include "describe.h"

#include <cstring>

namespace {

// Probe code of a box as a b c d e, bit a the highest.
int CodigoCaja(const unsigned char* bits) {
    int codigo = 0;
    for (int i = 0; i < BITS_CAJA_DNI; ++i) codigo = codigo * 2 + (bits[i] != 0 ? 1 : 0);
    return codigo;
}

// The digit a probe code stands for, or −1.
int DigitoDeCodigo(int codigo) {
    switch (codigo) {
        case 0b01000: return 1;
        case 0b11110: return 2;
        case 0b11100: return 3;
        case 0b01101: return 4;
        case 0b10101: return 5;
        case 0b10111: return 6;
        case 0b11000: return 7;
        case 0b11111: return 8;
        case 0b11101: return 9;
        case 0b11011: return 0;
        default: return -1;
    }
}

}  // namespace

TDni DecodificarDni(TDni* dni, const unsigned char* bits) {
    std::memset(dni->digitos, 0, sizeof dni->digitos);
    int largo = 0;
    bool cerosDelante = true;
    for (int d = 0; d < CAJAS_DNI; ++d) {
        const int digito = DigitoDeCodigo(CodigoCaja(bits + d * BITS_CAJA_DNI));
        if (digito < 0 || (digito == 0 && cerosDelante)) continue;
        dni->digitos[largo++] = static_cast<char>('0' + digito);
        cerosDelante = false;
    }
    dni->leido = cerosDelante ? 0 : 1;
    if (cerosDelante) dni->digitos[0] = '0';
    return *dni;
}
