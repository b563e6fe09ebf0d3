// Feeds arbitrary bytes to ReconocerImagen through a BMP file, as a scan would
// arrive: whatever the file holds, the reader must finish without a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "reconoce.h"

namespace {
// Keeps every run short: the reader's cost grows with the pixels, not the bytes' variety.
constexpr size_t MAX_BYTES = 64 * 1024;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    if (tam > MAX_BYTES) return 0;
    static const std::string ruta = "/tmp/zel_fuzz_hoja_" + std::to_string(getpid()) + ".bmp";
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(datos, 1, tam, f);
    std::fclose(f);
    // The first byte picks the blocks, so that every stage order is tried.
    const bool conDni = tam > 0 && (datos[0] & 1);
    const bool conNombre = tam > 0 && (datos[0] & 2);
    const TLectura l = ReconocerImagen(ruta.c_str(), conDni, conNombre, 30, 4, false, "");
    if (l.rejilla.nPreg != 30 || l.rejilla.nResp != 4) __builtin_trap();
    const TRejillaTest r = ReconocerRespuestas(ruta.c_str(), conDni, conNombre, 30, 4);
    if (r.estado > 1) __builtin_trap();
    return 0;
}
