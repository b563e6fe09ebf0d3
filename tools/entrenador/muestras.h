// muestras.h — training samples made the way the reader sees letters: a letter
// written in a name box, located, cropped and scaled by the engine's own stages.
//
//   TConjunto     where the letters' styles come from (fonts and/or pen strokes)
//   GenerarDatos  many samples, in parallel, deterministic for a seed
#pragma once

#include <cstdint>
#include <vector>

#include "letras.h"
#include "red.h"

struct TConjunto {
    const std::vector<TFuente>* fuentes = nullptr;  // may be empty: pen strokes only
    double pFuente = 0.0;                           // share of letters written with a font
    uint32_t semilla = 1;
};

// `cantidad` samples, the letters cycling through the 27 classes; samples that the
// reader would take for an empty box are not kept, so slightly fewer may come back.
TDatos GenerarDatos(const TConjunto& conjunto, int cantidad, int nf, int nc);
