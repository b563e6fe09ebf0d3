// Recent-sessions reader on arbitrary bytes: it must keep whole pairs, at most
// four, and what it reads must code back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "recientes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const auto lineas = DecodificarRecientes(reinterpret_cast<const char*>(datos), n);
    if (lineas.size() % 2 != 0 || lineas.size() > MAX_LINEAS_RECIENTES) std::abort();
    const std::string texto = CodificarRecientes(lineas);
    if (DecodificarRecientes(texto.data(), texto.size()) != lineas) std::abort();
    return 0;
}
