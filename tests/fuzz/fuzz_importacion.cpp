// Configuration import reader on arbitrary bytes: whatever it reads, the settings
// it fills stay a session file's (paths terminated, a key within the capacities),
// and it never reads past its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "importacion.h"
#include "lineas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    TDatosConf conf;
    std::vector<std::string> errores;
    if (LeerImportacion(PartirLineas(texto.data(), texto.size()), &conf, &errores) != ResultadoImportacion::Leido) return 0;
    const TRejillaTest& clave = conf.referencia;
    if (clave.nPreg < 0 || clave.nPreg > MAX_PREGUNTAS || clave.nResp < 0 || clave.nResp > MAX_RESPUESTAS)
        std::abort();
    if (conf.ficheroRef[TAM_RUTA_CONF - 1] != '\0' || conf.ficheroBase[TAM_RUTA_CONF - 1] != '\0') std::abort();
    if (conf.formato.escala > MAX_ESCALA || conf.formato.letras > 1) std::abort();
    return 0;
}
