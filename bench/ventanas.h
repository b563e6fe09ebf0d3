// The program's windows for the benchmarks that drive them, created once per
// process however many benchmarks need them.
#pragma once

#include "VentanasPrograma.h"

inline void CrearVentanasUnaVez() {
    static const bool creadas = (CrearVentanas(), true);
    (void)creadas;
}
