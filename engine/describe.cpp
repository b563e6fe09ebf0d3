#include "describe.h"

#include <algorithm>
#include <cstring>

#include "libfun.h"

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

// The box's probe lines lie inside the image and in their order, so that every
// probe stays inside the box's probe rectangle.
bool CajaValida(int filas, int columnas, const TCajasDni& cajas, const TColumnasDni& x) {
    return 0 <= cajas.y4 && cajas.y4 <= cajas.y11 && cajas.y11 <= cajas.y13 && cajas.y13 <= cajas.y19 &&
           cajas.y19 <= cajas.y21 && cajas.y21 < filas && 0 <= x.xa && x.xa <= x.xb && x.xb <= x.xc &&
           x.xc <= x.xd && x.xd < columnas;
}

}  // namespace

void DescribirDni(int filas, int columnas, unsigned char* pixeles, TCajasDni cajas, unsigned char* bits) {
    std::memset(bits, 0, BITS_DNI);
    if (pixeles == nullptr || cajas.encontrado == 0) return;
    TImagenBin hoja;
    hoja.filas = filas;
    hoja.columnas = columnas;
    hoja.datos = pixeles;
    // At least one pixel: a needed count of 0 would find every line.
    const int n = std::max(1, Redondear(0.4 * (cajas.y13 - cajas.y11 + 1)));
    for (int d = 0; d < CAJAS_DNI; ++d) {
        const TColumnasDni& x = cajas.cajas[d];
        if (!CajaValida(filas, columnas, cajas, x)) continue;
        AdelgazarTrazos(&hoja, cajas.y4, cajas.y21, x.xa, x.xd);
        DilatarRegion(&hoja, cajas.y4, cajas.y21, x.xa, x.xd, 1, 1);
        unsigned char* b = bits + d * BITS_CAJA_DNI;
        b[0] = BuscarFilaArriba(filas, columnas, pixeles, 0, n, cajas.y11, cajas.y4, x.xb, x.xc) != -1;
        b[1] = BuscarColDerecha(filas, columnas, pixeles, 0, n, x.xc, x.xd, cajas.y11, cajas.y13) != -1;
        b[2] = BuscarFilaAbajo(filas, columnas, pixeles, 0, n, cajas.y13, cajas.y19, x.xb, x.xc) != -1;
        b[3] = BuscarColIzquierda(filas, columnas, pixeles, 0, n, x.xb, x.xa, cajas.y19, cajas.y21) != -1;
        b[4] = BuscarColIzquierda(filas, columnas, pixeles, 0, n, x.xb, x.xa, cajas.y11, cajas.y13) != -1;
    }
}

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
