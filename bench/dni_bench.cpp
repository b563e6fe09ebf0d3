// The DNI stage of the reader on composed sheets with hand-written DNI boxes:
//   BM_EtapaDni    time of SegmentarDni + DescribirDni + DecodificarDni per sheet
//   BM_AciertoDni  share of boxes read as the digit written, per pen width and
//                  resolution (counters "casillas" and "acierto_pct"; one run each)
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Escaner.h"
#include "EscrituraDni.h"
#include "LecturaDni.h"
#include "Plantilla.h"
#include "describe.h"
#include "libfun.h"

namespace {

TDisenoPlantilla Diseno() {
    TDisenoPlantilla d;
    d.preguntas = 40;
    d.respuestas = 5;
    return d;
}

// The sheet with `digitos` written, scanned straight with noise and loaded as
// the reader loads it. The image is the caller's to free.
TImagenBin HojaEscaneada(const char* digitos, const TPluma& pluma, int dpi, uint32_t semilla) {
    const TDisenoPlantilla d = Diseno();
    QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
    EscribirDniAMano(hoja, d, digitos, pluma);
    TEscaneo e;
    e.dpi = dpi;
    e.ruido = 15;
    e.semilla = semilla;
    return EscanearYCargar(hoja, e, 8);
}

void BM_EtapaDni(benchmark::State& estado) {
    const int dpi = static_cast<int>(estado.range(0));
    TImagenBin im = HojaEscaneada("0123456789", TPluma{}, dpi, 1);
    const std::vector<unsigned char> original(im.datos, im.datos + static_cast<size_t>(im.filas) * im.columnas);
    const TReferenciasHoja r = LocalizarHoja(im);
    unsigned char bits[BITS_DNI];
    for (auto _ : estado) {
        estado.PauseTiming();
        std::memcpy(im.datos, original.data(), original.size());  // the stage thins strokes in place
        estado.ResumeTiming();
        benchmark::DoNotOptimize(LeerDniHoja(im, r, bits));
    }
    estado.counters["filas"] = im.filas;
    estado.counters["columnas"] = im.columnas;
    LiberarImagen(&im);
}
BENCHMARK(BM_EtapaDni)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond);

// Box d read on its own: behind a box reading 1, so that a 0 is kept and an
// unreadable box shows as nothing. '\0' when unreadable.
char DigitoDeCaja(const unsigned char* bits, int casilla) {
    unsigned char sola[BITS_DNI] = {0, 1, 0, 0, 0};
    std::memcpy(sola + BITS_CAJA_DNI, bits + casilla * BITS_CAJA_DNI, BITS_CAJA_DNI);
    TDni dni{};
    DecodificarDni(&dni, sola);
    return dni.digitos[1];
}

// Sheets with ten random digits each, written with a pen of range(0) / 10
// sheet units at range(1) dpi, the hand straying by up to 1.5 units and
// leaning up to 10 degrees.
void BM_AciertoDni(benchmark::State& estado) {
    constexpr int HOJAS = 20;
    const double grosor = static_cast<double>(estado.range(0)) / 10;
    const int dpi = static_cast<int>(estado.range(1));
    int casillas = 0, aciertos = 0;
    for (auto _ : estado) {
        std::mt19937 azar(static_cast<uint32_t>(estado.range(0) * 1000 + dpi));
        for (int h = 0; h < HOJAS; ++h) {
            char digitos[CAJAS_DNI + 1] = {};
            for (int k = 0; k < CAJAS_DNI; ++k) digitos[k] = static_cast<char>('0' + azar() % 10);
            TPluma pluma;
            pluma.grosor = grosor;
            pluma.desvio = 1.5;
            pluma.semilla = azar();
            TImagenBin im = HojaEscaneada(digitos, pluma, dpi, azar());
            unsigned char bits[BITS_DNI];
            LeerDniHoja(im, LocalizarHoja(im), bits);
            LiberarImagen(&im);
            for (int k = 0; k < CAJAS_DNI; ++k) aciertos += DigitoDeCaja(bits, k) == digitos[k] ? 1 : 0;
            casillas += CAJAS_DNI;
        }
    }
    estado.counters["casillas"] = casillas;
    estado.counters["acierto_pct"] = casillas > 0 ? 100.0 * aciertos / casillas : 0.0;
}
BENCHMARK(BM_AciertoDni)
    ->ArgsProduct({{10, 15, 20, 30, 45, 60}, {150, 200, 250, 300}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
