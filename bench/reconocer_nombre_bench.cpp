// ReconocerNombre on a full name block (3 lines × 19 letters) with the shipped
// network: reading both data files and 57 forward passes, as once per sheet.
#include <benchmark/benchmark.h>

#include <random>

#include "libfun.h"
#include "reconoce.h"
#include "redletras.h"

namespace {

void BM_ReconocerNombre57Letras(benchmark::State& estado) {
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r[3];
    LeerParam(ZEL_DATOS "PARAM.txt", &nf, &nc, &nh, &ns, &r[0], &r[1], &r[2]);
    std::mt19937 azar(1);
    TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE];
    for (auto _ : estado) {
        estado.PauseTiming();
        for (auto& linea : celdas)
            for (TCaracter& c : linea) {
                ReservarMatriz(nf * nc, 1, &c);
                for (int i = 0; i < nf * nc; ++i) c.datos[i] = static_cast<double>(azar() % 2);
            }
        estado.ResumeTiming();
        const TNombre nombre = ReconocerNombre(celdas, ZEL_DATOS);
        benchmark::DoNotOptimize(nombre);
    }
    estado.SetItemsProcessed(estado.iterations() * LINEAS_NOMBRE * CASILLAS_NOMBRE);
}
BENCHMARK(BM_ReconocerNombre57Letras)->Unit(benchmark::kMillisecond);

}  // namespace
