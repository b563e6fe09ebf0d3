// The bytes of a hand-made "PESOS.dat", for the tests of its reader and of the network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds the bytes of one matrix of "PESOS.dat".
inline std::string Matriz(int32_t filas, int32_t columnas, const std::vector<double>& datos) {
    std::string s(reinterpret_cast<const char*>(&filas), 4);
    s.append(reinterpret_cast<const char*>(&columnas), 4);
    s.append(reinterpret_cast<const char*>(datos.data()), datos.size() * sizeof(double));
    return s;
}
