// Feeds arbitrary bytes to CargarBmp through a file, as a scan would arrive.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "lgbmp.h"
#include "libfun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const std::string ruta = "/tmp/zel_fuzz_bmp_" + std::to_string(getpid()) + ".bmp";
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(datos, 1, tam, f);
    std::fclose(f);
    TImagenBin imagen;
    unsigned char umbral = 0;
    CargarBmp(ruta.c_str(), &imagen, &umbral);
    if (imagen.datos) {
        // Touch every pixel so that a wrong size shows under ASan.
        unsigned suma = 0;
        for (int64_t i = 0, n = int64_t{imagen.filas} * imagen.columnas; i < n; ++i) suma += imagen.datos[i];
        if (suma > static_cast<unsigned>(imagen.filas) * static_cast<unsigned>(imagen.columnas)) __builtin_trap();
    }
    LiberarImagen(&imagen);
    return 0;
}
