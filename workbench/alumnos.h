// alumnos.h — the approximate comparison of identities (the search of the
// results window; the student list matching uses the same functions).
//
//   CogerCar         the letters of a text
//   CompCad          positional match ratio of a short text at an offset of a long one
//   Coincidencia     best positional similarity of two texts, ignoring case
//
// Texts are Windows-1252 bytes, as in the records.
// Plain C++ (no Qt) so that the fuzz build and the benchmarks can use it.
#pragma once

#include <string>
#include <string_view>

std::string CogerCar(std::string_view texto);

// Positions k = 1 … lCorta where larga[k + desp] equals corta[k] (counted from
// 1), divided by lLarga; 1.0 when lLarga <= 0. The caller keeps
// desp + lCorta <= lLarga.
double CompCad(int desp, const char* corta, int lCorta, const char* larga, int lLarga);

// In [0, 1]: the best CompCad of the shorter text sliding along the longer one,
// both upper-cased (accented letters too). Two empty texts give 1.0.
double Coincidencia(std::string_view a, std::string_view b);
