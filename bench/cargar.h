// What the loader benchmarks time: one CargarBmp of the file, and freeing it.
#pragma once

#include <benchmark/benchmark.h>

#include "lgbmp.h"
#include "libfun.h"

inline void CargarYLiberar(const char* ruta) {
    TImagenBin imagen;
    unsigned char umbral = 0;
    CargarBmp(ruta, &imagen, &umbral);
    benchmark::DoNotOptimize(imagen.datos);
    LiberarImagen(&imagen);
}
