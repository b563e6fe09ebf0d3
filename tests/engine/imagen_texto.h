// Tiny binary images for engine tests, drawn as text or as filled rectangles.
#pragma once

#include <string>
#include <vector>

struct ImagenPrueba {
    int filas = 0;
    int columnas = 0;
    std::vector<unsigned char> pixeles;  // 0 dark, 1 light

    const unsigned char* datos() const { return pixeles.data(); }

    // Rows separated by '\n', all of the same length: 'X' is dark, anything else light.
    static ImagenPrueba DesdeTexto(const std::string& texto) {
        ImagenPrueba im;
        size_t inicio = 0;
        while (inicio < texto.size()) {
            size_t fin = texto.find('\n', inicio);
            if (fin == std::string::npos) fin = texto.size();
            im.columnas = static_cast<int>(fin - inicio);
            for (size_t i = inicio; i < fin; ++i) im.pixeles.push_back(texto[i] == 'X' ? 0 : 1);
            ++im.filas;
            inicio = fin + 1;
        }
        return im;
    }

    static ImagenPrueba Blanca(int filas, int columnas) {
        ImagenPrueba im;
        im.filas = filas;
        im.columnas = columnas;
        im.pixeles.assign(static_cast<size_t>(filas) * columnas, 1);
        return im;
    }

    // Darkens rows f0..f1 and columns c0..c1, both included.
    void Rellenar(int f0, int c0, int f1, int c1) {
        for (int f = f0; f <= f1; ++f)
            for (int c = c0; c <= c1; ++c) pixeles[static_cast<size_t>(f) * columnas + c] = 0;
    }

    // A rectangle outline `grosor` pixels thick, outer corners (f0, c0) and (f1, c1).
    void Marco(int f0, int c0, int f1, int c1, int grosor) {
        Rellenar(f0, c0, f0 + grosor - 1, c1);
        Rellenar(f1 - grosor + 1, c0, f1, c1);
        Rellenar(f0, c0, f1, c0 + grosor - 1);
        Rellenar(f0, c1 - grosor + 1, f1, c1);
    }
};
