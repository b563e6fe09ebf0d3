#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "DiscoLleno.h"
#include "lgbmp.h"
#include "libfun.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

void PonerU32(Bytes& b, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Builds a BMP file in memory. `valor(r, c)` is the pixel of image row r (0 = top):
// a grey level for 24/32 bits, a palette index for 4/8 bits, the bit for 1 bit.
// 4- and 8-bit files get a grey palette (entry i = i × 17 or i).
Bytes HacerBmp(int bits, int ancho, int alto, const std::function<int(int, int)>& valor) {
    const int filas = alto < 0 ? -alto : alto;
    const int paleta = bits == 8 ? 256 : bits == 4 ? 16 : bits == 1 ? 2 : 0;
    const int paso = ((bits * ancho + 7) / 8 + 3) / 4 * 4;
    const size_t inicio = 54 + 4 * static_cast<size_t>(paleta);
    Bytes b(inicio + static_cast<size_t>(paso) * filas, 0);
    b[0] = 'B';
    b[1] = 'M';
    PonerU32(b, 2, static_cast<uint32_t>(b.size()));
    PonerU32(b, 10, static_cast<uint32_t>(inicio));
    PonerU32(b, 14, 40);
    PonerU32(b, 18, static_cast<uint32_t>(ancho));
    PonerU32(b, 22, static_cast<uint32_t>(alto));
    b[26] = 1;
    b[28] = static_cast<unsigned char>(bits);
    for (int i = 0; i < paleta; ++i) {
        // 1-bit palettes are inverted on purpose: the reader must ignore them.
        const int g = bits == 4 ? i * 17 : bits == 8 ? i : 255 * (1 - i);
        b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<unsigned char>(g);
    }
    for (int r = 0; r < filas; ++r) {
        const int filaFichero = alto < 0 ? r : filas - 1 - r;
        unsigned char* p = &b[inicio + static_cast<size_t>(filaFichero) * paso];
        for (int c = 0; c < ancho; ++c) {
            const int v = valor(r, c);
            switch (bits) {
                case 32: p[4 * c] = p[4 * c + 1] = p[4 * c + 2] = static_cast<unsigned char>(v); break;
                case 24: p[3 * c] = p[3 * c + 1] = p[3 * c + 2] = static_cast<unsigned char>(v); break;
                case 8: p[c] = static_cast<unsigned char>(v); break;
                case 4: p[c / 2] |= static_cast<unsigned char>(c % 2 == 0 ? v << 4 : v); break;
                case 1: p[c / 8] |= static_cast<unsigned char>(v << (7 - c % 8)); break;
            }
        }
    }
    return b;
}

// Named after the process too: CTest runs every test in a process of its own, in
// parallel, and other builds on the machine may run them at the same time.
class FicheroTemporal {
  public:
    explicit FicheroTemporal(const Bytes& contenido) : ruta_(Nombre()) {
        FILE* f = std::fopen(ruta_.c_str(), "wb");
        std::fwrite(contenido.data(), 1, contenido.size(), f);
        std::fclose(f);
    }
    FicheroTemporal() : ruta_(Nombre()) {}
    ~FicheroTemporal() { fs::remove(ruta_); }
    const char* ruta() const { return ruta_.c_str(); }

  private:
    static fs::path Nombre() {
        return fs::temp_directory_path() /
               ("zel_lgbmp_" + std::to_string(getpid()) + "_" + std::to_string(++cuenta_) + ".bmp");
    }
    static inline int cuenta_ = 0;
    fs::path ruta_;
};

struct Carga {
    TImagenBin imagen;
    unsigned char umbral = 0;
    explicit Carga(const char* ruta) { CargarBmp(ruta, &imagen, &umbral); }
    ~Carga() { LiberarImagen(&imagen); }
    int en(int r, int c) const { return imagen.datos[r * imagen.columnas + c]; }
};

// A 5 × 3 checker-like pattern of ink: dark where (r + 2c) % 3 == 0.
bool Tinta(int r, int c) { return (r + 2 * c) % 3 == 0; }

struct CasoProfundidad {
    int bits;
    int oscuro, claro;  // pixel values written for ink and paper
};

TEST(CargarBmp, CadaProfundidadYOrdenDeFilasDaLaMismaImagen) {
    const CasoProfundidad casos[] = {{32, 20, 230}, {24, 20, 230}, {8, 20, 230}, {4, 1, 14}, {1, 0, 1}};
    for (const auto& caso : casos)
        for (int signo : {1, -1}) {
            SCOPED_TRACE(testing::Message() << caso.bits << " bits, alto " << signo * 3);
            FicheroTemporal f(HacerBmp(caso.bits, 5, signo * 3,
                                       [&](int r, int c) { return Tinta(r, c) ? caso.oscuro : caso.claro; }));
            Carga carga(f.ruta());
            ASSERT_NE(carga.imagen.datos, nullptr);
            EXPECT_EQ(carga.imagen.filas, 3);
            EXPECT_EQ(carga.imagen.columnas, 5);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 5; ++c) EXPECT_EQ(carga.en(r, c), Tinta(r, c) ? 0 : 1) << r << "," << c;
            if (caso.bits == 1)
                EXPECT_EQ(carga.umbral, 0) << "1-bit files leave the threshold alone";
            else
                EXPECT_GT(carga.umbral, 0);
        }
}

TEST(CargarBmp, UnSoloNivelDeGrisUsaElUmbral135) {
    for (int gris : {255, 0, 135, 136}) {
        FicheroTemporal f(HacerBmp(24, 3, 2, [&](int, int) { return gris; }));
        Carga carga(f.ruta());
        ASSERT_NE(carga.imagen.datos, nullptr);
        EXPECT_EQ(carga.umbral, 135);
        EXPECT_EQ(carga.en(1, 2), gris > 135 ? 1 : 0) << gris;
    }
}

TEST(CargarBmp, GrisPonderaRojoVerdeYAzul) {
    // Pure blue 255 → grey Redondear(0.11 × 255) = 28; pure red → 77; with white around.
    Bytes b = HacerBmp(24, 3, 1, [](int, int) { return 255; });
    unsigned char* p = &b[54];
    p[0] = 255, p[1] = 0, p[2] = 0;  // blue
    p[3] = 0, p[4] = 0, p[5] = 255;  // red
    FicheroTemporal f(b);
    Carga carga(f.ruta());
    ASSERT_NE(carga.imagen.datos, nullptr);
    // Peaks 28 and 255 over [28, 255]: mid 142 (m1 28, m2 255), T = Redondear(11.35 + 141.5) = 153.
    EXPECT_EQ(carga.umbral, 153);
    EXPECT_EQ(carga.en(0, 0), 0);
    EXPECT_EQ(carga.en(0, 1), 0);
    EXPECT_EQ(carga.en(0, 2), 1);
}

// The loader as the file format defines it, pixel by pixel: grey levels from
// the B, G, R of each pixel or palette entry, a histogram, CalcularUmbral, then
// light above the threshold; a 1-bit file's bits as they are.
struct Lectura {
    std::vector<unsigned char> pixeles;
    int umbral = 0;
};

int GrisDeReferencia(const unsigned char* bgr) { return Redondear(0.3 * bgr[2] + 0.59 * bgr[1] + 0.11 * bgr[0]); }

Lectura LeerComoElFormato(const Bytes& b) {
    const auto u32 = [&](size_t pos) { return b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 | uint32_t{b[pos + 3]} << 24; };
    const int ancho = static_cast<int>(u32(18)), alto = static_cast<int>(u32(22)), bits = b[28];
    const int filas = std::abs(alto), paso = ((bits * ancho + 7) / 8 + 3) / 4 * 4;
    Lectura l;
    int32_t histograma[256] = {};
    for (int r = 0; r < filas; ++r) {
        const unsigned char* fila = &b[u32(10) + static_cast<size_t>(alto < 0 ? r : filas - 1 - r) * paso];
        for (int c = 0; c < ancho; ++c) {
            int v = 0;
            if (bits == 1) v = fila[c / 8] >> (7 - c % 8) & 1;
            else if (bits >= 24) v = GrisDeReferencia(fila + c * bits / 8);
            else {
                const int indice = bits == 8 ? fila[c] : c % 2 == 0 ? fila[c / 2] >> 4 : fila[c / 2] & 15;
                v = GrisDeReferencia(&b[54 + 4 * static_cast<size_t>(indice)]);
            }
            l.pixeles.push_back(static_cast<unsigned char>(v));
            ++histograma[v];
        }
    }
    if (bits == 1) return l;
    l.umbral = CalcularUmbral(histograma);
    for (auto& p : l.pixeles) p = p > l.umbral ? 1 : 0;
    return l;
}

// Random pages in every depth and row order, odd and even widths, random bytes
// in the row padding and palettes in colour: ink and paper of random colours
// with noise, or bytes taken at random. Among the colours are those whose grey
// level lies exactly halfway between two levels, where only the formula's own
// doubles tell which way it rounds.
TEST(CargarBmp, DaLosMismosBytesYUmbralQueElFormatoPixelAPixel) {
    std::mt19937 azar(28);
    std::vector<std::array<unsigned char, 3>> mitades;  // B, G, R with 30 R + 59 G + 11 B ending in 50
    for (int r = 0; r < 256; r += 3)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; ++b)
                if ((30 * r + 59 * g + 11 * b) % 100 == 50)
                    mitades.push_back({static_cast<unsigned char>(b), static_cast<unsigned char>(g),
                                       static_cast<unsigned char>(r)});
    for (const int bits : {1, 4, 8, 24, 32})
        for (const auto& [ancho, alto] : {std::pair{1, 1}, std::pair{7, -3}, std::pair{33, 17}, std::pair{258, -41},
                                          std::pair{611, 29}})
            for (const bool bimodal : {true, false}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, " << ancho << " × " << alto
                                                << (bimodal ? ", tinta y papel" : ", al azar"));
                Bytes b = HacerBmp(bits, ancho, alto, [](int, int) { return 0; });
                const size_t inicio = b[10] | b[11] << 8;
                std::array<unsigned char, 3> tinta{}, papel{};
                for (auto& v : tinta) v = static_cast<unsigned char>(azar() % 90);
                for (auto& v : papel) v = static_cast<unsigned char>(170 + azar() % 86);
                const auto byte = [&](size_t i) {
                    if (!bimodal) return static_cast<unsigned char>(azar());
                    if (azar() % 50 == 0) return mitades[azar() % mitades.size()][i % 3];
                    const int base = (azar() % 4 == 0 ? tinta : papel)[i % 3];
                    return static_cast<unsigned char>(std::clamp(base + static_cast<int>(azar() % 21) - 10, 0, 255));
                };
                for (size_t i = 54; i < b.size(); ++i)
                    if (i >= inicio || i % 4 != 1) b[i] = byte(i - (i < inicio ? 54 : inicio));
                FicheroTemporal f(b);
                Carga carga(f.ruta());
                const Lectura esperada = LeerComoElFormato(b);
                ASSERT_NE(carga.imagen.datos, nullptr);
                EXPECT_EQ(carga.umbral, esperada.umbral);
                EXPECT_EQ(std::vector<unsigned char>(carga.imagen.datos,
                                                     carga.imagen.datos + esperada.pixeles.size()),
                          esperada.pixeles);
            }
}

// Every one of the 16 777 216 colours, in pixels of 3 and of 4 bytes, at every
// offset of a 16-pixel step: the level of the format's own doubles.
TEST(GrisesBgr, CadaColorDaElNivelDeLaFormula) {
    for (const int bytesPixel : {3, 4}) {
        std::vector<unsigned char> fila(static_cast<size_t>(bytesPixel) * (65536 + 5));
        std::vector<unsigned char> grises(65536 + 5);
        for (int rojo = 0; rojo < 256; ++rojo) {
            const int desfase = rojo % 5;  // the row starts mid-step for the vector code
            for (int i = 0; i < 65536; ++i) {
                unsigned char* p = &fila[static_cast<size_t>(bytesPixel) * (i + desfase)];
                p[0] = static_cast<unsigned char>(i);
                p[1] = static_cast<unsigned char>(i >> 8);
                p[2] = static_cast<unsigned char>(rojo);
            }
            GrisesBgr(fila.data(), bytesPixel, 65536 + desfase, grises.data());
            int distintos = 0;
            for (int i = 0; i < 65536; ++i)
                distintos += grises[static_cast<size_t>(i + desfase)] !=
                             GrisDeReferencia(&fila[static_cast<size_t>(bytesPixel) * (i + desfase)]);
            ASSERT_EQ(distintos, 0) << "rojo " << rojo << ", " << bytesPixel << " bytes";
        }
    }
}

// Every vector set the processor has gives, on every colour and at every row
// length around its steps, the levels of the plain code.
TEST(GrisesBgr, CadaJuegoVectorialDaLosMismosNivelesQueElCodigoSinVectores) {
    const TJuegoVectorial disponible = JuegoVectorialDisponible();
    std::vector<unsigned char> fila(3 * (65536 + 31));
    std::vector<unsigned char> esperados(65536 + 31), grises(65536 + 31);
    for (const TJuegoVectorial juego : {TJuegoVectorial::Ssse3, TJuegoVectorial::Avx2}) {
        if (juego > disponible) continue;
        for (int rojo = 0; rojo < 256; ++rojo) {
            const int n = 65536 + rojo % 32;  // the row ends anywhere within a step
            for (int i = 0; i < n; ++i) {
                fila[3 * static_cast<size_t>(i)] = static_cast<unsigned char>(i);
                fila[3 * static_cast<size_t>(i) + 1] = static_cast<unsigned char>(i >> 8);
                fila[3 * static_cast<size_t>(i) + 2] = static_cast<unsigned char>(rojo + i / 65536);
            }
            GrisesBgrCon(TJuegoVectorial::Ninguno, fila.data(), 3, n, esperados.data());
            GrisesBgrCon(juego, fila.data(), 3, n, grises.data());
            ASSERT_EQ(grises, esperados) << "set " << static_cast<int>(juego) << ", rojo " << rojo;
        }
    }
}

TEST(Umbral, PicosYEmpates) {
    int32_t h[256] = {};
    EXPECT_EQ(CalcularUmbral(h), 135);
    h[10] = 5;
    h[200] = 7;
    // mid = 105, peaks 10 and 200: Redondear(9.5 + 105) = 115.
    EXPECT_EQ(CalcularUmbral(h), 115);
    int nivel = -1;
    h[40] = 5;
    CalcularPicoHist(h, 0, 105, &nivel);
    EXPECT_EQ(nivel, 10) << "ties go to the lower level";
    int32_t vacio[256] = {};
    CalcularPicoHist(vacio, 17, 60, &nivel);
    EXPECT_EQ(nivel, 17);
}

TEST(GuardarBmp, IdaYVueltaPorCargarBmp) {
    const int filas = 10, columnas = 9;
    std::vector<unsigned char> pixeles(filas * columnas);
    for (int i = 0; i < filas * columnas; ++i) pixeles[i] = (i * 7 % 5) < 2 ? 0 : 1;
    FicheroTemporal f;
    ASSERT_TRUE(GuardarBmp(f.ruta(), filas, columnas, pixeles.data()));
    EXPECT_EQ(fs::file_size(f.ruta()), 62u + 10 * 4);
    Carga carga(f.ruta());
    ASSERT_NE(carga.imagen.datos, nullptr);
    ASSERT_EQ(carga.imagen.filas, filas);
    ASSERT_EQ(carga.imagen.columnas, columnas);
    EXPECT_EQ(0, std::memcmp(carga.imagen.datos, pixeles.data(), pixeles.size()));
    EXPECT_FALSE(GuardarBmp("/sin/carpeta/x.bmp", filas, columnas, pixeles.data()));
}

// A file-size limit stands for a full disk: the header fits, the pixels do not.
TEST(GuardarBmp, EscrituraIncompletaEsUnFallo) {
    TImagenBin imagen;
    ReservarImagen(64, 64, &imagen);
    DiscoLleno lleno(100);
    ASSERT_TRUE(lleno.puesto());
    FicheroTemporal bmp, region;
    const bool guardado = GuardarBmp(bmp.ruta(), imagen.filas, imagen.columnas, imagen.datos);
    const bool guardadaRegion = GuardarRegion(region.ruta(), imagen, TMarco{0, 0, 63, 63});
    lleno.quitar();
    EXPECT_FALSE(guardado);
    EXPECT_FALSE(guardadaRegion);
    EXPECT_TRUE(GuardarRegion(region.ruta(), imagen, TMarco{0, 0, 63, 63}));
    LiberarImagen(&imagen);
}

TEST(CodificarBmp24, ColoresEnOrdenAzulVerdeRojoYFilasDeAbajoArriba) {
    const int filas = 2, columnas = 3;  // top row: red, green, blue; bottom row: black, white, grey
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 7,  // one byte of padding ends each row
                                 0, 0, 0, 255, 255, 255, 128, 128, 128, 7};
    const Bytes b = CodificarBmp24(filas, columnas, rgb, 10);
    const size_t paso = 12;  // 9 bytes padded to 4
    ASSERT_EQ(b.size(), 54 + paso * filas);
    EXPECT_EQ(b[28], 24);
    const Bytes fondoFichero(b.begin() + 54, b.begin() + 54 + 9);   // the bottom image row comes first
    const Bytes altoFichero(b.begin() + 54 + paso, b.begin() + 54 + paso + 9);
    EXPECT_EQ(fondoFichero, (Bytes{0, 0, 0, 255, 255, 255, 128, 128, 128}));
    EXPECT_EQ(altoFichero, (Bytes{0, 0, 255, 0, 255, 0, 255, 0, 0}));

    FicheroTemporal f(b);
    Carga carga(f.ruta());
    ASSERT_NE(carga.imagen.datos, nullptr);
    EXPECT_EQ(carga.en(1, 0), 0);
    EXPECT_EQ(carga.en(1, 1), 1);

    EXPECT_TRUE(CodificarBmp24(0, columnas, rgb, 10).empty());
    EXPECT_TRUE(CodificarBmp24(filas, -1, rgb, 10).empty());
    EXPECT_TRUE(CodificarBmp24(filas, columnas, rgb, 8).empty());
}

TEST(GuardarRegion, CortaElMarcoRedondeado) {
    TImagenBin imagen;
    ReservarImagen(30, 30, &imagen);
    for (int i = 0; i < 900; ++i) imagen.datos[i] = static_cast<unsigned char>((i / 30 + i % 30) % 2);
    FicheroTemporal f;
    GuardarRegion(f.ruta(), imagen, TMarco{4.6, 2.4, 14.4, 10.5});  // rows 5 … 14, columns 2 … 11
    Carga carga(f.ruta());
    ASSERT_NE(carga.imagen.datos, nullptr);
    EXPECT_EQ(carga.imagen.filas, 10);
    EXPECT_EQ(carga.imagen.columnas, 10);
    EXPECT_EQ(carga.en(0, 0), imagen.datos[5 * 30 + 2]);
    EXPECT_EQ(carga.en(9, 9), imagen.datos[14 * 30 + 11]);

    FicheroTemporal fuera;
    GuardarRegion(fuera.ruta(), imagen, TMarco{-1, -1, -1, -1});
    EXPECT_FALSE(fs::exists(fuera.ruta()));
    LiberarImagen(&imagen);
}

// Hostile files: each must leave the image empty without crashing.
struct CasoHostil {
    const char* nombre;
    std::function<void(Bytes&)> estropear;
};

TEST(CargarBmp, FicherosHostilesDejanLaImagenVacia) {
    const CasoHostil casos[] = {
        {"firma distinta", [](Bytes& b) { b[1] = 'N'; }},
        {"comprimido", [](Bytes& b) { b[30] = 1; }},
        {"16 bits", [](Bytes& b) { b[28] = 16; }},
        {"profundidad desconocida", [](Bytes& b) { b[28] = 7; }},
        {"ancho cero", [](Bytes& b) { PonerU32(b, 18, 0); }},
        {"alto cero", [](Bytes& b) { PonerU32(b, 22, 0); }},
        {"ancho negativo", [](Bytes& b) { PonerU32(b, 18, 0xFFFFFFF0u); }},
        {"alto mínimo entero", [](Bytes& b) { PonerU32(b, 22, 0x80000000u); }},
        {"filas × paso desborda", [](Bytes& b) { PonerU32(b, 18, 0x7FFFFFFF); PonerU32(b, 22, 0x7FFFFFFF); }},
        {"imagen enorme declarada", [](Bytes& b) { PonerU32(b, 18, 30000); PonerU32(b, 22, 30000); }},
        {"datos truncados", [](Bytes& b) { b.resize(b.size() - 1); }},
        {"inicio de datos tras el final", [](Bytes& b) { PonerU32(b, 10, 100000); PonerU32(b, 2, 200000); }},
        {"inicio de datos tras el tamaño declarado", [](Bytes& b) { PonerU32(b, 2, 50); }},
        {"cabecera de información corta", [](Bytes& b) { PonerU32(b, 14, 12); }},
        {"solo la cabecera", [](Bytes& b) { b.resize(30); }},
        {"vacío", [](Bytes& b) { b.clear(); }},
    };
    for (const auto& caso : casos) {
        Bytes b = HacerBmp(24, 7, 5, [](int r, int c) { return (r + c) % 2 ? 30 : 220; });
        caso.estropear(b);
        FicheroTemporal f(b);
        TImagenBin imagen;
        unsigned char umbral = 0;
        CargarBmp(f.ruta(), &imagen, &umbral);
        EXPECT_EQ(imagen.datos, nullptr) << caso.nombre;
        EXPECT_EQ(umbral, 0) << caso.nombre;
        LiberarImagen(&imagen);
    }
    TImagenBin imagen;
    unsigned char umbral = 0;
    CargarBmp("/no/existe.bmp", &imagen, &umbral);
    EXPECT_EQ(imagen.datos, nullptr);
}

TEST(CargarBmp, PaletaTrasUnaCabeceraMayor) {
    // A 124-byte information header moves the palette to offset 138.
    Bytes corta = HacerBmp(8, 4, 2, [](int r, int c) { return (r + c) % 2 ? 10 : 240; });
    Bytes b(corta.begin(), corta.begin() + 54);
    b.resize(138, 0);
    PonerU32(b, 14, 124);
    b.insert(b.end(), corta.begin() + 54, corta.end());
    PonerU32(b, 2, static_cast<uint32_t>(b.size()));
    PonerU32(b, 10, 138 + 1024);
    FicheroTemporal f(b);
    Carga carga(f.ruta());
    ASSERT_NE(carga.imagen.datos, nullptr);
    EXPECT_EQ(carga.en(0, 0), 1);
    EXPECT_EQ(carga.en(0, 1), 0);
}

}  // namespace
