// Feeds arbitrary bytes to the letter network's readers: the bytes up to the
// first line end become "PARAM.txt", the rest "PESOS.dat"; then a full name block
// of cells goes through ReconocerNombre, which must refuse what does not agree.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "libfun.h"
#include "reconoce.h"
#include "redletras.h"

namespace {

void Escribir(const std::string& ruta, const uint8_t* datos, size_t tam) {
    FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return;
    std::fwrite(datos, 1, tam, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const std::string carpeta = "/tmp/zel_fuzz_red_" + std::to_string(getpid()) + "_";
    const uint8_t* fin = static_cast<const uint8_t*>(std::memchr(datos, '\n', tam));
    const size_t corte = fin ? static_cast<size_t>(fin - datos) + 1 : tam;
    Escribir(carpeta + "PARAM.txt", datos, corte);
    Escribir(carpeta + "PESOS.dat", datos + corte, tam - corte);

    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r[3];
    LeerParam((carpeta + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r[0], &r[1], &r[2]);
    TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE];
    if (EsRejillaCaracter(nf, nc))
        for (auto& linea : celdas)
            for (TCaracter& c : linea) {
                ReservarMatriz(nf * nc, 1, &c);
                for (int i = 0; i < nf * nc; ++i) c.datos[i] = (i % 3) == 0 ? 1.0 : 0.0;
            }
    const TNombre nombre = ReconocerNombre(celdas, carpeta.c_str());
    if (std::strlen(nombre.apellidos) > 39 || std::strlen(nombre.nombre) > 19) __builtin_trap();
    for (auto& linea : celdas)
        for (TCaracter& c : linea)
            if (c.datos != nullptr) __builtin_trap();  // ReconocerNombre frees every cell
    return 0;
}
