// CargarBmp on an A4 page at 300 dpi (2480 × 3508, 24 bits).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cargar.h"
#include "lgbmp.h"
#include "libfun.h"

namespace {

// A white page with grey text-like bars, written as a bottom-up 24-bit BMP.
std::string EscribirPaginaA4() {
    // paso is the row length in bytes rounded up to a multiple of 4, as BMP rows are padded; here
    // 2480 × 3 = 7440 is already a multiple of 4, so paso = 7440.
    const int ancho = 2480, alto = 3508, paso = (ancho * 3 + 3) / 4 * 4;
    // 54 bytes hold the 14-byte file header and the 40-byte info header; the buffer starts zeroed,
    // so every header field not set below, such as compression, stays 0.
    std::vector<unsigned char> fichero(54 + static_cast<size_t>(paso) * alto, 0);
    auto u32 = [&](size_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i) fichero[pos + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    fichero[0] = 'B';
    fichero[1] = 'M';
    u32(2, static_cast<uint32_t>(fichero.size()));
    u32(10, 54);
    u32(14, 40);
    u32(18, ancho);
    // A positive height makes the rows bottom-up.
    u32(22, alto);
    fichero[26] = 1;
    fichero[28] = 24;
    for (int f = 0; f < alto; ++f)
        for (int c = 0; c < ancho; ++c) {
            // Ink covers the first 6 rows of every 60-row band, in runs of 7 columns with every
            // fourth run left blank, which gives lines of word-like bars.
            const bool tinta = (f / 20) % 3 == 0 && (c / 7) % 4 != 0 && f % 20 < 6;
            const unsigned char v = tinta ? 40 : 245;
            unsigned char* p = &fichero[54 + static_cast<size_t>(f) * paso + 3 * c];
            p[0] = v;
            p[1] = v;
            // Bytes go blue, green, red; red gets c % 5 added (at most 249), so the channels are
            // not all equal.
            p[2] = static_cast<unsigned char>(v + (c % 5));
        }
    const std::string ruta = (std::filesystem::temp_directory_path() / "zel_bench_a4.bmp").string();
    FILE* f = std::fopen(ruta.c_str(), "wb");
    std::fwrite(fichero.data(), 1, fichero.size(), f);
    std::fclose(f);
    return ruta;
}

void BM_CargarBmpA4_24bits(benchmark::State& estado) {
    const std::string ruta = EscribirPaginaA4();
    for (auto _ : estado) CargarYLiberar(ruta.c_str());
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(ruta));
    estado.SetBytesProcessed(estado.iterations() * bytes);
    std::filesystem::remove(ruta);
}
BENCHMARK(BM_CargarBmpA4_24bits)->Unit(benchmark::kMillisecond);

}  // namespace
