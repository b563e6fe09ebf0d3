// Reading a filled A4 sheet scanned at 300 dpi (2480 × 3508, 24 bits; 100
// questions × 5 answers, DNI and name blocks), straight and skewed by 2°, beside
// loading the same file alone and reading its bytes alone; and the same straight
// sheet saved as JPEG (quality 90, colour and grey), read as a run reads it:
// converted into a temporary BMP, then read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "Escaner.h"
#include "Relleno.h"
#include "cargar.h"
#include "jpeg.h"
#include "lgbmp.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

const TDisenoPlantilla DISENO = {true, true, 100, 5, true};

// The files this process wrote into the temporary folder, removed at exit.
struct Escaneos {
    std::map<std::string, std::string> rutas;
    ~Escaneos() {
        for (const auto& [nombre, ruta] : rutas) std::filesystem::remove(ruta);
    }
};

// The path of the temporary file `nombre`, and whether it still has to be written.
std::string RutaTemporal(const std::string& nombre, bool* escribir) {
    static Escaneos escaneos;
    std::string& ruta = escaneos.rutas[nombre];
    *escribir = ruta.empty();
    if (ruta.empty())
        ruta = (std::filesystem::temp_directory_path() / ("zel_bench_" + std::to_string(getpid()) + "_" + nombre))
                   .string();
    return ruta;
}

QImage Pagina(double grados) {
    TEscaneo e;
    e.dpi = 300;
    e.grados = grados;
    e.ruido = 12;
    return Escanear(HojaDeAlumno(DISENO, RellenoDeEjemplo(DISENO)), e);
}

// The scan at `grados` as a 24-bit BMP, written once per process.
std::string Hoja(double grados) {
    bool escribir = false;
    const std::string ruta = RutaTemporal("hoja_" + std::to_string(grados) + ".bmp", &escribir);
    if (escribir) GuardarBmpEscaneo(Pagina(grados), ruta, 24);
    return ruta;
}

// The straight scan as a JPEG of quality 90, written once per process.
std::string HojaJpeg(bool color) {
    bool escribir = false;
    const std::string ruta = RutaTemporal(color ? "hoja_color.jpg" : "hoja_gris.jpg", &escribir);
    if (escribir) GuardarJpegEscaneo(Pagina(0.0), ruta, color, 90);
    return ruta;
}

void BM_CargarBmpHoja300(benchmark::State& estado) {
    const std::string ruta = Hoja(0.0);
    for (auto _ : estado) CargarYLiberar(ruta.c_str());
}
BENCHMARK(BM_CargarBmpHoja300)->Unit(benchmark::kMillisecond);

// The same file read whole into memory and nothing else: what the loader is
// measured against.
void BM_LeerFicheroHoja300(benchmark::State& estado) {
    const std::string ruta = Hoja(0.0);
    const auto tamano = static_cast<size_t>(std::filesystem::file_size(ruta));
    for (auto _ : estado) {
        std::unique_ptr<char[]> bytes(new char[tamano]);
        std::ifstream f(ruta, std::ios::binary);
        if (!f.read(bytes.get(), static_cast<std::streamsize>(tamano))) estado.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(bytes.get());
    }
}
BENCHMARK(BM_LeerFicheroHoja300)->Unit(benchmark::kMillisecond);

// One ReconocerImagen of the sheet at `ruta`, which must yield its grid.
void Leer(benchmark::State& estado, const std::string& ruta) {
    const TLectura l = ReconocerImagen(ruta.c_str(), true, true, DISENO.preguntas, DISENO.respuestas, false, "");
    if (l.rejilla.estado != 1) estado.SkipWithError("the grid was not read");
    benchmark::DoNotOptimize(l.rejilla.marcas);
}

void BM_ReconocerImagen300(benchmark::State& estado) {
    const std::string ruta = Hoja(static_cast<double>(estado.range(0)));
    for (auto _ : estado) Leer(estado, ruta);
}
BENCHMARK(BM_ReconocerImagen300)->ArgName("grados")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A JPEG scan as the runs read it (LeerComoBmp): converted into a new temporary
// BMP beside it, read, the temporary file deleted. Compare with
// BM_ReconocerImagen300/grados:0.
void BM_JpegReconocerImagen300(benchmark::State& estado) {
    const std::string jpeg = HojaJpeg(estado.range(0) != 0);
    const std::string prefijo = jpeg + ".TEMPORAL_JPEG_A_BMP.";
    std::string temporal;
    for (auto _ : estado) {
        if (!LeerComoBmp(jpeg.c_str(), prefijo.c_str(), [&](const char* bmp) { Leer(estado, bmp); }, &temporal))
            estado.SkipWithError("the JPEG was not converted");
    }
}
BENCHMARK(BM_JpegReconocerImagen300)->ArgName("color")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The conversion alone.
void BM_JpegABmp300(benchmark::State& estado) {
    const std::string jpeg = HojaJpeg(estado.range(0) != 0);
    bool escribir = false;
    const std::string temporal = RutaTemporal("conversion.bmp", &escribir);
    for (auto _ : estado) {
        if (!JpegABmp(jpeg.c_str(), temporal.c_str())) estado.SkipWithError("the JPEG was not converted");
        std::filesystem::remove(temporal);
    }
}
BENCHMARK(BM_JpegABmp300)->ArgName("color")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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
