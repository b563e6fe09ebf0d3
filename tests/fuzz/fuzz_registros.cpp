// Results file loader on arbitrary bytes, and what the results window reads of
// every record it loads (list lines, question lists, sizes, statistics): none
// may read outside a record, whatever its counts, sizes and texts hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "registros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    TListaRegistros registros;
    LeerRegistros(std::string(reinterpret_cast<const char*>(datos), n), 16, &registros);
    size_t total = 0;
    for (size_t i = 0; i < registros.size(); ++i) {
        const TRegistro& r = *registros[i];
        for (int orden = 1; orden <= 3; ++orden) total += LineaLista(r, int(i), orden, orden == 3).size();
        total += ListaPreguntas(r.aciertos, r.nAciertos).size() + ListaPreguntas(r.blancos, r.nBlancos).size();
        total += CogerAlfaNum(Campo(r.lectura.dni.digitos)).size() + Campo(r.imagen).size();
        const TDatosTests d = CalcularDatos(registros, r.corregido != 0, r.lectura.rejilla.nPreg,
                                            r.lectura.rejilla.nResp);
        total += size_t(d.nTests + PreguntasDe(r.lectura.rejilla) + RespuestasDe(r.lectura.rejilla));
    }
    total += ListaNumeros(registros, [](const TRegistro& r) { return r.corregido != 0; }).texto.size();
    return total == size_t(-1);
}
