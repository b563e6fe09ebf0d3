// Feeds arbitrary bytes to the JPEG reader and to the JPEG-to-BMP conversion,
// whose BMP then goes through the loader, as a JPEG scan would arrive.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "jpeg.h"
#include "lgbmp.h"
#include "libfun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const std::string base = "/tmp/zel_fuzz_jpeg_" + std::to_string(getpid());
    static const std::string jpg = base + ".jpg", bmp = base + ".bmp";
    FILE* f = std::fopen(jpg.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(datos, 1, tam, f);
    std::fclose(f);
    TImagenJpeg leida;
    if (LeerJpeg(jpg.c_str(), &leida) &&
        leida.pixeles.size() != size_t(leida.ancho) * size_t(leida.alto) * size_t(leida.canales))
        __builtin_trap();
    if (JpegABmp(jpg.c_str(), bmp.c_str())) {
        TImagenBin imagen;
        unsigned char umbral = 0;
        CargarBmp(bmp.c_str(), &imagen, &umbral);
        // What the conversion wrote, the loader must take, at the decoded size.
        if (!imagen.datos || imagen.columnas != leida.ancho || imagen.filas != leida.alto) __builtin_trap();
        LiberarImagen(&imagen);
        std::remove(bmp.c_str());
    }
    return 0;
}
