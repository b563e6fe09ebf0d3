// The DNI stage of the reader on composed sheets with hand-written DNI boxes:
//   BM_EtapaDni    time of SegmentarDni + DescribirDni + DecodificarDni per sheet
//   BM_AciertoDni  share of boxes read as the digit written, per pen width and
//                  resolution (counters "casillas" and "acierto_pct"; one run each)
//   BM_AciertoDniGirado  the same through ReconocerImagen on skewed scans, per pen
//                  width, resolution and skew
#include <benchmark/benchmark.h>

#include <algorithm>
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

QImage HojaEscrita(const char* digitos, const TPluma& pluma) {
    const TDisenoPlantilla d = Diseno();
    QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
    EscribirDniAMano(hoja, d, digitos, pluma);
    return hoja;
}

TEscaneo EscaneoRuidoso(int dpi, double grados, uint32_t semilla) {
    TEscaneo e;
    e.dpi = dpi;
    e.grados = grados;
    e.ruido = 15;
    e.semilla = semilla;
    return e;
}

// The sheet with `digitos` written, scanned straight with noise and loaded as
// the reader loads it. The image is the caller's to free.
TImagenBin HojaEscaneada(const char* digitos, const TPluma& pluma, int dpi, uint32_t semilla) {
    return EscanearYCargar(HojaEscrita(digitos, pluma), EscaneoRuidoso(dpi, 0.0, semilla), 8);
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

// Ten random digits, the first one not 0 when asked (so that none is dropped
// as a leading zero).
std::string DigitosAlAzar(std::mt19937& azar, bool primeroNoCero) {
    std::string digitos(CAJAS_DNI, '0');
    for (char& d : digitos) d = static_cast<char>('0' + azar() % 10);
    if (primeroNoCero) digitos[0] = static_cast<char>('1' + azar() % 9);
    return digitos;
}

// A pen of `grosor` sheet units, the hand straying by up to 1.5 units and
// leaning up to 10 degrees.
TPluma PlumaAlAzar(double grosor, std::mt19937& azar) {
    TPluma pluma;
    pluma.grosor = grosor;
    pluma.desvio = 1.5;
    pluma.semilla = azar();
    return pluma;
}

void ContarAcierto(benchmark::State& estado, int casillas, int aciertos) {
    estado.counters["casillas"] = casillas;
    estado.counters["acierto_pct"] = casillas > 0 ? 100.0 * aciertos / casillas : 0.0;
}

// Sheets with ten random digits each, written with a pen of range(0) / 10
// sheet units at range(1) dpi.
void BM_AciertoDni(benchmark::State& estado) {
    constexpr int HOJAS = 20;
    const double grosor = static_cast<double>(estado.range(0)) / 10;
    const int dpi = static_cast<int>(estado.range(1));
    int casillas = 0, aciertos = 0;
    for (auto _ : estado) {
        std::mt19937 azar(static_cast<uint32_t>(estado.range(0) * 1000 + dpi));
        for (int h = 0; h < HOJAS; ++h) {
            const std::string digitos = DigitosAlAzar(azar, false);
            const TPluma pluma = PlumaAlAzar(grosor, azar);
            TImagenBin im = HojaEscaneada(digitos.c_str(), pluma, dpi, azar());
            unsigned char bits[BITS_DNI];
            LeerDniHoja(im, LocalizarHoja(im), bits);
            LiberarImagen(&im);
            for (int k = 0; k < CAJAS_DNI; ++k) aciertos += DigitoDeCaja(bits, k) == digitos[k] ? 1 : 0;
            casillas += CAJAS_DNI;
        }
    }
    ContarAcierto(estado, casillas, aciertos);
}
BENCHMARK(BM_AciertoDni)
    ->ArgsProduct({{10, 15, 20, 30, 45, 60}, {150, 200, 250, 300}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Boxes misread between the number written and the number read: the fewest
// digits to change, drop or add to turn one into the other (a box misread
// changes a digit, an unreadable one drops it).
int CasillasErradas(const std::string& escrito, const std::string& leido) {
    std::vector<int> anterior(leido.size() + 1), actual(leido.size() + 1);
    for (size_t j = 0; j <= leido.size(); ++j) anterior[j] = static_cast<int>(j);
    for (size_t i = 1; i <= escrito.size(); ++i) {
        actual[0] = static_cast<int>(i);
        for (size_t j = 1; j <= leido.size(); ++j)
            actual[j] = std::min({anterior[j] + 1, actual[j - 1] + 1,
                                  anterior[j - 1] + (escrito[i - 1] == leido[j - 1] ? 0 : 1)});
        std::swap(anterior, actual);
    }
    return anterior[leido.size()];
}

// As BM_AciertoDni, but each sheet is scanned skewed by range(2) / 10 degrees
// and read whole by ReconocerImagen, which straightens it; the first digit is
// never 0, so every box counts.
void BM_AciertoDniGirado(benchmark::State& estado) {
    constexpr int HOJAS = 30;
    const double grosor = static_cast<double>(estado.range(0)) / 10;
    const int dpi = static_cast<int>(estado.range(1));
    const double grados = static_cast<double>(estado.range(2)) / 10;
    int casillas = 0, errores = 0;
    for (auto _ : estado) {
        std::mt19937 azar(static_cast<uint32_t>(estado.range(0) * 1000 + dpi + estado.range(2) * 7));
        for (int h = 0; h < HOJAS; ++h) {
            const std::string digitos = DigitosAlAzar(azar, true);
            const TPluma pluma = PlumaAlAzar(grosor, azar);
            const TEscaneo escaneo = EscaneoRuidoso(dpi, grados, azar());
            const TDni dni = ReconocerDni(HojaEscrita(digitos.c_str(), pluma), Diseno(), escaneo);
            errores += CasillasErradas(digitos, dni.digitos);
            casillas += CAJAS_DNI;
        }
    }
    ContarAcierto(estado, casillas, casillas - errores);
}
BENCHMARK(BM_AciertoDniGirado)
    ->ArgsProduct({{10, 15, 20, 30, 45}, {150, 200, 250, 300}, {-30, -10, 0, 10, 30}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
