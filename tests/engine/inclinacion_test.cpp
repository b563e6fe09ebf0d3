// Noise filter, skew estimate and rotation on small hand-made images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "imagen_texto.h"
#include "lgbmp.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

std::string Texto(const ImagenPrueba& im) {
    std::string t;
    for (int f = 0; f < im.filas; ++f) {
        for (int c = 0; c < im.columnas; ++c) t += im.pixeles[static_cast<size_t>(f) * im.columnas + c] ? '.' : 'X';
        t += '\n';
    }
    return t;
}

void Filtrar(ImagenPrueba* im, int f0, int f1, int c0, int c1) {
    TImagenBin vista{im->filas, im->columnas, im->pixeles.data()};
    FiltrarRuido(&vista, f0, f1, c0, c1, 3, 3);
}

// ------------------------------------------------------------ noise filter

struct CasoFiltro {
    const char* nombre;
    const char* antes;
    int f0, f1, c0, c1;  // the rectangle filtered
    const char* despues;
};

TEST(FiltrarRuido, Casos) {
    const CasoFiltro casos[] = {
        // Window cells outside the image count as light: the corners always turn light.
        {"esquinas", "XXX\nXXX\nXXX", 0, 2, 0, 2, ".X.\nXXX\n.X.\n"},
        // Stray dots go, but only inside the rectangle.
        {"puntos sueltos", "......\n.X..X.\n......\nXXXXXX\nXXXXXX\nXXXXXX", 0, 4, 0, 2,
         "......\n....X.\n......\n.XXXXX\nXXXXXX\nXXXXXX\n"},
        // Each pixel sees the new values of the pixels filtered before it: once the
        // top row has turned light the rows below follow (over a copy the result
        // would be ".X." / "XXX" / ".X.").
        {"en el sitio", "X.X\nXXX\nXXX", 0, 2, 0, 2, "...\n.X.\n...\n"},
    };
    for (const CasoFiltro& c : casos) {
        ImagenPrueba im = ImagenPrueba::DesdeTexto(c.antes);
        Filtrar(&im, c.f0, c.f1, c.c0, c.c1);
        EXPECT_EQ(Texto(im), c.despues) << c.nombre;
    }
}

// ------------------------------------------------------------ skew estimate

// A 60-column image: the band is columns 18..42, samples every 2 columns from
// 18, the blank row is searched upwards from row 19.
ImagenPrueba Banda() { return ImagenPrueba::Blanca(30, 60); }

double Inclinacion(ImagenPrueba& im) { return CalcularInclinacion(im.filas, im.columnas, im.pixeles.data()); }

TEST(CalcularInclinacion, HojaRectaDaCero) {
    ImagenPrueba im = Banda();
    im.Rellenar(6, 0, 8, 59);
    EXPECT_EQ(Inclinacion(im), 0.0);
}

TEST(CalcularInclinacion, LineaQueBajaHaciaLaDerechaDaAnguloPositivo) {
    ImagenPrueba im = Banda();
    for (int c = 0; c < 60; ++c) im.Rellenar(4 + c / 4, c, 6 + c / 4, c);
    EXPECT_NEAR(Inclinacion(im), std::atan(0.25), 0.03);
}

// Two stretches of slope 0 with a step of 4 rows between them: merged into one
// run from the first stretch's start to the second's end. Unmerged, the first
// stretch would win the tie and give 0.
TEST(CalcularInclinacion, UneTramosDeLaMismaPendiente) {
    ImagenPrueba im = Banda();
    im.Rellenar(6, 0, 8, 29);
    im.Rellenar(10, 30, 12, 59);
    EXPECT_DOUBLE_EQ(Inclinacion(im), std::atan2(4, 20));
}

TEST(CalcularInclinacion, SinFilaEnBlancoNoHayAngulo) {
    ImagenPrueba im = Banda();
    im.Rellenar(0, 0, 29, 59);
    EXPECT_EQ(Inclinacion(im), SIN_ANGULO);
}

TEST(CalcularInclinacion, SinLineaQuedaElTramoInicialYDaCero) {
    ImagenPrueba im = Banda();
    EXPECT_EQ(Inclinacion(im), 0.0);
}

// 67 samples, each its own run (the line jumps 50 rows at every sample): more runs
// than a table of 60 holds. All runs count 1, so the zero-extent start wins.
TEST(CalcularInclinacion, MuchasMuestrasSueltasCabenYDanCero) {
    ImagenPrueba im = ImagenPrueba::Blanca(320, 1000);
    for (int k = 0, x = 300; x < 700; ++k, x += 6) {
        const int arriba = k % 2 == 0 ? 10 : 60;
        im.Rellenar(arriba, x, arriba + 5, x + 5);
    }
    EXPECT_EQ(Inclinacion(im), 0.0);
}

// ----------------------------------------------------------------- rotation

// The rotation done the simple way: an accumulator of the whole image, every dark
// pixel spread over four neighbours in input order, grey levels, threshold.
std::vector<unsigned char> RotarReferencia(double a, const ImagenPrueba& im, unsigned char umbral) {
    const int H = im.filas, W = im.columnas;
    std::vector<double> acc(static_cast<size_t>(H) * W, 1.0);
    const double cx = W * 0.5, cy = H * 0.5;
    auto restar = [&](int col, int h, double peso) {
        const int fila = H - 1 - h;
        if (col >= 0 && col < W && fila >= 0 && fila < H) acc[static_cast<size_t>(fila) * W + col] -= peso;
    };
    for (int r = 0; r < H; ++r)
        for (int j = 0; j < W; ++j) {
            if (im.pixeles[static_cast<size_t>(r) * W + j] != 0) continue;
            const double u = j - cx, v = (H - 1 - r) - cy;
            const double xs = u * std::cos(a) - v * std::sin(a) + cx;
            const double ys = u * std::sin(a) + v * std::cos(a) + cy;
            const double fx = xs - std::floor(xs), fy = ys - std::floor(ys);
            const int x0 = static_cast<int>(std::floor(xs)), x1 = static_cast<int>(std::ceil(xs));
            const int y0 = static_cast<int>(std::floor(ys)), y1 = static_cast<int>(std::ceil(ys));
            restar(x0, y0, (1 - fx) * (1 - fy));
            restar(x0, y1, (1 - fx) * fy);
            restar(x1, y0, fx * (1 - fy));
            restar(x1, y1, fx * fy);
        }
    int32_t hist[256] = {};
    std::vector<unsigned char> gris(acc.size());
    for (size_t i = 0; i < acc.size(); ++i) {
        gris[i] = acc[i] <= 0 ? 0 : acc[i] >= 1 ? 255 : static_cast<unsigned char>(Redondear(acc[i] * 255));
        ++hist[gris[i]];
    }
    if (umbral == 0) umbral = CalcularUmbral(hist);
    for (auto& g : gris) g = g > umbral ? 1 : 0;
    return gris;
}

std::vector<unsigned char> Rotar(double a, const ImagenPrueba& im, unsigned char umbral) {
    TImagenBin imagen;
    ReservarImagen(im.filas, im.columnas, &imagen);
    std::copy(im.pixeles.begin(), im.pixeles.end(), imagen.datos);
    RotarImagen(a, imagen.filas, imagen.columnas, imagen.datos, &imagen, umbral);
    std::vector<unsigned char> salida(imagen.datos, imagen.datos + static_cast<size_t>(imagen.filas) * imagen.columnas);
    EXPECT_EQ(imagen.filas, im.filas);
    EXPECT_EQ(imagen.columnas, im.columnas);
    LiberarImagen(&imagen);
    return salida;
}

// Random ink on tall and wide images, at angles up to the reader's limit and
// beyond: the same pixels as the plain rotation, whatever the accumulator's layout.
// Each limit at its boundary and one step of a double either side of it.
TEST(LimitesDeInclinacion, FronterasExactas) {
    const double arriba = std::nextafter(ANGULO_MAXIMO, 1.0), abajo = std::nextafter(ANGULO_MAXIMO, 0.0);
    const double rArriba = std::nextafter(ANGULO_RECTO, 1.0), rAbajo = std::nextafter(ANGULO_RECTO, 0.0);
    const struct {
        double angulo;
        bool leida, enderezada;
    } casos[] = {
        {-arriba, false, true}, {-ANGULO_MAXIMO, true, true}, {-abajo, true, true},
        {abajo, true, true},    {ANGULO_MAXIMO, false, true}, {arriba, false, true},
        {-rArriba, true, true}, {-ANGULO_RECTO, true, true},  {-rAbajo, true, false},
        {0.0, true, false},     {rAbajo, true, false},        {ANGULO_RECTO, true, false},
        {rArriba, true, true},  {SIN_ANGULO, false, true},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(InclinacionAceptable(c.angulo), c.leida) << c.angulo;
        EXPECT_EQ(HayQueEnderezar(c.angulo), c.enderezada) << c.angulo;
    }
}

TEST(RotarImagen, DaLoMismoQueLaRotacionDirecta) {
    std::mt19937 azar(7);
    for (const auto& [filas, columnas] : {std::pair{120, 40}, std::pair{37, 150}, std::pair{1, 9}}) {
        ImagenPrueba im = ImagenPrueba::Blanca(filas, columnas);
        for (auto& p : im.pixeles) p = azar() % 7 == 0 ? 0 : 1;
        for (const double a : {0.0, 0.003, -0.05, 0.2617, -0.262, 1.0, 3.0})
            for (const int umbral : {0, 200}) {
                EXPECT_EQ(Rotar(a, im, static_cast<unsigned char>(umbral)),
                          RotarReferencia(a, im, static_cast<unsigned char>(umbral)))
                    << filas << "x" << columnas << " angulo " << a << " umbral " << static_cast<int>(umbral);
            }
    }
}

// FNV-1a of the bytes, so that a whole rotated page fits in a table.
uint64_t Huella(const std::vector<unsigned char>& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// A filled sheet scanned at 150 dpi, 2° askew, saved as 1 bit (1240 × 1754):
// turned back and further at the reader's angles and beyond it, with a new
// threshold and with a loader's one. The fingerprints were taken from the
// rotation before it was rewritten for speed: the bytes it gives must not change.
TEST(RotarImagen, HojaEscaneadaDaLosMismosBytesDeSiempre) {
    TImagenBin hoja;
    unsigned char sinUmbral = 0;
    CargarBmp(ZEL_TEST_DATA "/hojas/alumno_150ppp_2grados.bmp", &hoja, &sinUmbral);
    ASSERT_NE(hoja.datos, nullptr);
    ImagenPrueba im;
    im.filas = hoja.filas;
    im.columnas = hoja.columnas;
    im.pixeles.assign(hoja.datos, hoja.datos + static_cast<size_t>(hoja.filas) * hoja.columnas);
    LiberarImagen(&hoja);
    const struct {
        double angulo;
        unsigned char umbral;
        uint64_t huella;
    } casos[] = {
        {0.0349, 0, 18353521075360036988ull},  {-0.0349, 0, 12154357889480022163ull},
        {0.0349, 150, 13410135793836407232ull}, {0.0052, 0, 3281060419111412056ull},
        {-0.0174, 118, 4768941586615145405ull}, {0.0785, 0, 14766163654607314212ull},
        {-0.3, 0, 12851346715170625174ull},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Huella(Rotar(c.angulo, im, c.umbral)), c.huella)
            << "angulo " << c.angulo << " umbral " << static_cast<int>(c.umbral);
}

TEST(RotarImagen, AnguloCeroDejaLaImagenIgual) {
    ImagenPrueba im = ImagenPrueba::Blanca(9, 12);
    im.Rellenar(2, 1, 3, 10);
    im.Rellenar(0, 0, 8, 0);
    EXPECT_EQ(Rotar(0.0, im, 0), im.pixeles);
}

// A horizontal line turned by a positive angle rises to the right.
TEST(RotarImagen, AnguloPositivoSubeElLadoDerecho) {
    ImagenPrueba im = ImagenPrueba::Blanca(41, 41);
    im.Rellenar(20, 0, 20, 40);
    const std::vector<unsigned char> girada = Rotar(0.2, im, 0);
    auto filaOscura = [&](int col) {
        for (int f = 0; f < 41; ++f)
            if (girada[static_cast<size_t>(f) * 41 + col] == 0) return f;
        return -1;
    };
    EXPECT_GT(filaOscura(5), filaOscura(35));
    EXPECT_NEAR(filaOscura(5) - filaOscura(35), 30 * std::tan(0.2), 1.5);
}

TEST(RotarImagen, UmbralDadoSeUsaTalCual) {
    ImagenPrueba im = ImagenPrueba::Blanca(30, 30);
    im.Rellenar(10, 5, 12, 25);
    auto oscuros = [](const std::vector<unsigned char>& v) { return std::count(v.begin(), v.end(), 0); };
    // Partly covered pixels (grey between 1 and 254) are dark only under the high threshold.
    EXPECT_GT(oscuros(Rotar(0.1, im, 254)), oscuros(Rotar(0.1, im, 1)));
}

TEST(RotarImagen, SinPixelesDejaLaImagenVacia) {
    TImagenBin imagen;
    ReservarImagen(4, 4, &imagen);
    RotarImagen(0.1, 4, 4, nullptr, &imagen, 0);
    EXPECT_EQ(imagen.datos, nullptr);
    EXPECT_EQ(imagen.filas, 0);
}

}  // namespace
