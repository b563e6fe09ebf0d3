// Reading a filled A4 sheet scanned at 300 dpi (2480 × 3508, 24 bits; 100
// questions × 5 answers, DNI and name blocks), straight and skewed by 2°, beside
// loading the same file alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "Escaner.h"
#include "Relleno.h"
#include "cargar.h"
#include "lgbmp.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

const TDisenoPlantilla DISENO = {true, true, 100, 5, true};

// The scans this process wrote into the temporary folder, removed at exit.
struct Escaneos {
    std::map<double, std::string> rutas;
    ~Escaneos() {
        for (const auto& [grados, ruta] : rutas) std::filesystem::remove(ruta);
    }
};

// The scan at `grados`, written once per process.
std::string Hoja(double grados) {
    static Escaneos escaneos;
    std::string& ruta = escaneos.rutas[grados];
    if (ruta.empty()) {
        ruta = (std::filesystem::temp_directory_path() /
                ("zel_bench_hoja_" + std::to_string(getpid()) + "_" + std::to_string(grados) + ".bmp"))
                   .string();
        TEscaneo e;
        e.dpi = 300;
        e.grados = grados;
        e.ruido = 12;
        GuardarBmpEscaneo(Escanear(HojaDeAlumno(DISENO, RellenoDeEjemplo(DISENO)), e), ruta, 24);
    }
    return ruta;
}

void BM_CargarBmpHoja300(benchmark::State& estado) {
    const std::string ruta = Hoja(0.0);
    for (auto _ : estado) CargarYLiberar(ruta.c_str());
}
BENCHMARK(BM_CargarBmpHoja300)->Unit(benchmark::kMillisecond);

void BM_ReconocerImagen300(benchmark::State& estado) {
    const std::string ruta = Hoja(static_cast<double>(estado.range(0)));
    for (auto _ : estado) {
        const TLectura l = ReconocerImagen(ruta.c_str(), true, true, DISENO.preguntas, DISENO.respuestas, false, "");
        if (l.rejilla.estado != 1) estado.SkipWithError("the grid was not read");
        benchmark::DoNotOptimize(l.rejilla.marcas);
    }
}
BENCHMARK(BM_ReconocerImagen300)->ArgName("grados")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The rotation alone, on the loaded 2° scan.
void BM_RotarImagen300(benchmark::State& estado) {
    const std::string ruta = Hoja(2.0);
    TImagenBin cargada;
    unsigned char umbral = 0;
    CargarBmp(ruta.c_str(), &cargada, &umbral);
    const size_t n = static_cast<size_t>(cargada.filas) * static_cast<size_t>(cargada.columnas);
    for (auto _ : estado) {
        estado.PauseTiming();
        TImagenBin imagen;
        ReservarImagen(cargada.filas, cargada.columnas, &imagen);
        std::copy(cargada.datos, cargada.datos + n, imagen.datos);
        estado.ResumeTiming();
        RotarImagen(0.0349, imagen.filas, imagen.columnas, imagen.datos, &imagen, umbral);
        benchmark::DoNotOptimize(imagen.datos);
        LiberarImagen(&imagen);
    }
    LiberarImagen(&cargada);
}
BENCHMARK(BM_RotarImagen300)->Unit(benchmark::kMillisecond);

}  // namespace
