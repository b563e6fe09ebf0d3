/*
 * Fuzzy comparison of identity texts. Coincidencia upper-cases both texts through the Windows-1252
 * table in Mayuscula, slides the shorter one along the longer, and keeps CompCad's best share of
 * equal positions.
 */
#include "alumnos.h"

#include <algorithm>

#include "libfun.h"

namespace {

// Windows-1252 upper case: a-z, the accented letters à-þ (not ÷), š, œ, ž, ÿ.
unsigned char Mayuscula(unsigned char c) {
    // Lower-case letters sit 0x20 above their capitals; 0xF7 (÷) has no capital and is left as it
    // is.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

std::string Mayusculas(std::string_view texto) {
    std::string m(texto);
    for (char& c : m) c = static_cast<char>(Mayuscula(static_cast<unsigned char>(c)));
    return m;
}

}  // namespace

std::string CogerCar(std::string_view texto) {
    std::string letras;
    std::copy_if(texto.begin(), texto.end(), std::back_inserter(letras), EsLetra);
    return letras;
}

double CompCad(int desp, const char* corta, int lCorta, const char* larga, int lLarga) {
    if (lLarga <= 0) return 1.0;
    int iguales = 0;
    for (int k = 0; k < lCorta; ++k) iguales += larga[k + desp] == corta[k];
    // Dividing by the longer length penalises a difference in length: "ANA" against "ANAS" scores
    // at best 3/4 = 0.75.
    return static_cast<double>(iguales) / lLarga;
}

double Coincidencia(std::string_view a, std::string_view b) {
    const bool aLarga = a.size() >= b.size();
    const std::string larga = Mayusculas(aLarga ? a : b), corta = Mayusculas(aLarga ? b : a);
    const int lLarga = static_cast<int>(larga.size()), lCorta = static_cast<int>(corta.size());
    double mejor = 0.0;
    // For two empty texts the loop runs once, at desp 0, and CompCad returns 1.0 because lLarga is
    // 0.
    for (int desp = 0; desp <= lLarga - lCorta; ++desp)
        mejor = std::max(mejor, CompCad(desp, corta.data(), lCorta, larga.data(), lLarga));
    return mejor;
}
