// Session file reader on arbitrary bytes: it must refuse or accept without
// reading outside the buffer, and what it accepts must code back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sesion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    TDatosConf conf;
    if (DecodificarSes(datos, n, &conf) == 0) {
        TBytesSes otra = CodificarSes(conf);
        if (std::memcmp(otra.data(), datos, n) != 0) std::abort();
    }
    return 0;
}
