// Student-list reader on arbitrary bytes: every line gives one entry per list
// the flags ask for, no entry is empty, and matching a record against the list
// (in each of its cases) keeps every text field terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "alumnos.h"
#include "lineas.h"

namespace {

void Comprobar(const std::vector<std::string>& entradas, std::size_t n) {
    if (entradas.size() != n) std::abort();
    for (const std::string& e : entradas)
        if (e.empty()) std::abort();
}

// A field the matcher wrote must hold its terminator.
template <std::size_t N>
void ComprobarCampo(const char (&antes)[N], const char (&despues)[N]) {
    if (std::memcmp(antes, despues, N) != 0 && !std::memchr(despues, 0, N)) std::abort();
}

void Emparejar(const TBaseAlumnos& base, const std::string& texto, unsigned char caso) {
    TRegistro r;
    std::memset(&r, 'x', sizeof r);  // no terminators: the matcher must not rely on them
    r.estadoDni = caso & 1;
    r.estadoNombre = (caso >> 1) & 1;
    r.lectura.dni.leido = (caso >> 2) & 1;
    r.lectura.nombre.leido = (caso >> 3) & 1;
    std::memcpy(r.lectura.nombre.apellidos, texto.data(), std::min(texto.size(), sizeof r.lectura.nombre.apellidos));
    const TRegistro antes = r;
    CorDniNom(base, &r);
    ComprobarCampo(antes.lectura.nombre.apellidos, r.lectura.nombre.apellidos);
    ComprobarCampo(antes.lectura.nombre.nombre, r.lectura.nombre.nombre);
    ComprobarCampo(antes.lectura.dni.digitos, r.lectura.dni.digitos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const std::string texto = TextoAWin1252(reinterpret_cast<const char*>(datos), n);
    TBaseAlumnos base;
    base.lista = PartirLineas(texto.data(), texto.size());
    for (int banderas = 1; banderas <= 3; ++banderas) {
        const bool hayDni = banderas & 1, hayNombre = banderas & 2;
        RepartirBase(&base, hayDni, hayNombre);
        Comprobar(base.lisDni, hayDni ? base.lista.size() : 0);
        Comprobar(base.lisAp, hayNombre ? base.lista.size() : 0);
        Comprobar(base.lisNom, hayNombre ? base.lista.size() : 0);
        Emparejar(base, texto, static_cast<unsigned char>(n == 0 ? 0 : datos[0]));
    }
    return 0;
}
