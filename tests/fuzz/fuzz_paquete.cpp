// Installation package reader on arbitrary bytes: it must stop cleanly on any
// input, and every name it hands over must stay inside the installation folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "paquete.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    if (n == 0) return 0;
    std::FILE* f = fmemopen(const_cast<uint8_t*>(datos), n, "rb");
    if (!f) return 0;
    const int r = LeerPaquete(f, [](const std::string& nombre, const char*, std::size_t tam) {
        if (!NombreFicheroSeguro(nombre) || tam == 0) std::abort();
        return true;
    });
    std::fclose(f);
    if (r < kPaqueteBien || r > kPaqueteIlegible) std::abort();
    return 0;
}
