// Whole sheets read back: composed, filled like a student, "scanned" straight
// and skewed, and read with ReconocerImagen and ReconocerRespuestas.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Plantilla.h"
#include "Relleno.h"
#include "jpeg.h"
#include "lgbmp.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

// One whole-sheet reading case: the design, the scan's resolution and angle in degrees, and the
// bits per pixel of the BMP the scan is saved as (1, 4, 8, 24 or 32 among the cases below).
struct CasoLectura {
    const char* nombre;
    TDisenoPlantilla diseno;
    int dpi;
    double grados;
    int bits;
};
// GoogleTest prints a parameter through this overload, so failure messages show the case's name
// instead of its raw bytes.
void PrintTo(const CasoLectura& c, std::ostream* os) { *os << c.nombre; }

class LecturaHoja : public ::testing::TestWithParam<CasoLectura> {};

// The sheet is filled with the sample marks, scanned, saved as a BMP and read twice: whole by
// ReconocerImagen and grid-only by ReconocerRespuestas. Both readings must give back exactly the
// marks that were filled.
TEST_P(LecturaHoja, LeeExactamenteLasMarcasRellenadas) {
    const CasoLectura& c = GetParam();
    const TRellenoHoja relleno = RellenoDeEjemplo(c.diseno);
    const TEscaneo e = Escaneo(c.dpi, c.grados, 12);
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(QStringLiteral("hoja.bmp")).toStdString();
    ASSERT_TRUE(GuardarBmpEscaneo(Escanear(HojaDeAlumno(c.diseno, relleno), e), ruta, c.bits));

    const TDisenoPlantilla& d = c.diseno;
    // The false asks for no TEST.seg dump (see VolcadoHoja). The network folder is "", so the name
    // is expected to stay unread even on designs with a name block, while the DNI digits must come
    // back exact.
    const TLectura l = ReconocerImagen(ruta.c_str(), d.incluirDni, d.incluirNombre, d.preguntas, d.respuestas,
                                       false, "");
    EXPECT_EQ(l.localizada, 1);
    EXPECT_EQ(l.dni.leido, d.incluirDni ? 1 : 0);
    EXPECT_STREQ(l.dni.digitos, d.incluirDni ? DNI_ESCRITO : "");
    EXPECT_EQ(l.nombre.leido, 0);
    EXPECT_EQ(l.rejilla.estado, 1);
    EXPECT_EQ(l.rejilla.nPreg, d.preguntas);
    EXPECT_EQ(l.rejilla.nResp, d.respuestas);
    // Grids are compared as text, so one assertion covers every question and every answer, and a
    // mismatch prints both grids.
    EXPECT_EQ(TextoRejilla(l.rejilla), TextoRejilla(relleno.marcas));

    // The grid-only entry point must agree with the full reading of the same file, not merely with
    // the filled marks.
    const TRejillaTest soloRespuestas =
        ReconocerRespuestas(ruta.c_str(), d.incluirDni, d.incluirNombre, d.preguntas, d.respuestas);
    EXPECT_EQ(soloRespuestas.estado, 1);
    EXPECT_EQ(TextoRejilla(soloRespuestas), TextoRejilla(l.rejilla));
}

INSTANTIATE_TEST_SUITE_P(
    Disenos, LecturaHoja,
    ::testing::Values(CasoLectura{"todo_1x2_recta", Diseno(true, true, 1, 2), 200, 0.0, 24},
                      CasoLectura{"dni_27x4_mas1", Diseno(true, false, 27, 4), 150, 1.0, 8},
                      CasoLectura{"nombre_28x4_menos1", Diseno(false, true, 28, 4), 200, -1.0, 24},
                      CasoLectura{"nada_100x4_mas3", Diseno(false, false, 100, 4), 200, 3.0, 24},
                      CasoLectura{"todo_100x4_menos3", Diseno(true, true, 100, 4), 200, -3.0, 1},
                      CasoLectura{"todo_27x15_recta", Diseno(true, true, 27, 15), 200, 0.0, 4},
                      CasoLectura{"nombre_54x15_mas10", Diseno(false, true, 54, 15), 200, 10.0, 24},
                      CasoLectura{"todo_20x5_menos10", Diseno(true, true, 20, 5), 200, -10.0, 32},
                      // The last band holds fewer questions than the others (14 of 15,
                      // 17 of 19, 19 of 21): the reader must not run past the test.
                      CasoLectura{"todo_29x4_recta", Diseno(true, true, 29, 4), 200, 0.0, 24},
                      CasoLectura{"dni_55x5_mas1", Diseno(true, false, 55, 5), 200, 1.0, 8},
                      CasoLectura{"nada_82x3_menos1", Diseno(false, false, 82, 3), 150, -1.0, 24}),
    [](const ::testing::TestParamInfo<CasoLectura>& caso) { return std::string(caso.param.nombre); });


// What a sheet that cannot be read gives: never a crash, and no grid read.
struct CasoIlegible {
    const char* nombre;
    double grados;
    // When set, the filled sheet is painted white before scanning, so neither bars, frames nor
    // marks reach the reader.
    bool enBlanco;
    bool puedeLocalizarse;  // false: localizada must be 0; true: only the grid must stay unread
};
void PrintTo(const CasoIlegible& c, std::ostream* os) { *os << c.nombre; }

class HojaIlegible : public ::testing::TestWithParam<CasoIlegible> {};

// Each unreadable case uses a 40×5 design with DNI and name at 150 ppp, saved as an 8-bit BMP.
TEST_P(HojaIlegible, NoSeLee) {
    const CasoIlegible& c = GetParam();
    const TDisenoPlantilla d = Diseno(true, true, 40, 5);
    QImage hoja = HojaDeAlumno(d, RellenoDeEjemplo(d));
    if (c.enBlanco) hoja.fill(Qt::white);
    const TEscaneo e = Escaneo(150, c.grados, 12);
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(QStringLiteral("hoja.bmp")).toStdString();
    ASSERT_TRUE(GuardarBmpEscaneo(Escanear(hoja, e), ruta, 8));

    const TLectura l = ReconocerImagen(ruta.c_str(), true, true, d.preguntas, d.respuestas, false, "");
    // An upside-down sheet may still have its bars found, so localizada is checked only for the
    // cases that must not be located.
    if (!c.puedeLocalizarse) {
        EXPECT_EQ(l.localizada, 0);
    }
    EXPECT_EQ(l.rejilla.estado, 0);
    // Even with no grid read, nPreg still carries the design's question count.
    EXPECT_EQ(l.rejilla.nPreg, d.preguntas);
    EXPECT_EQ(ReconocerRespuestas(ruta.c_str(), true, true, d.preguntas, d.respuestas).estado, 0);
}

// ±16° lies beyond the skew the reader accepts, even though InclinacionHoja shows that 16° is
// still measured correctly.
INSTANTIATE_TEST_SUITE_P(Casos, HojaIlegible,
                         ::testing::Values(CasoIlegible{"girada_16", 16.0, false, false},
                                           CasoIlegible{"girada_menos_16", -16.0, false, false},
                                           CasoIlegible{"en_blanco", 0.0, true, false},
                                           CasoIlegible{"boca_abajo", 180.0, false, true}),
                         [](const ::testing::TestParamInfo<CasoIlegible>& caso) {
                             return std::string(caso.param.nombre);
                         });


// The skew measured on a scanned sheet is the angle it was scanned at, 16° included
// (which the reader then refuses).
TEST(InclinacionHoja, EsElAnguloDelEscaneo) {
    const TDisenoPlantilla d = Diseno(true, true, 40, 5);
    const QImage hoja = HojaDeAlumno(d, RellenoDeEjemplo(d));
    for (const double grados : {0.0, 0.5, -1.0, 3.0, -10.0, 16.0}) {
        const TEscaneo e = Escaneo(150, grados, 12);
        TImagenBin im = EscanearYCargar(hoja, e, 24);
        // The angle comes back in radians. The 0.003 tolerance is about 0.17°, which holds for
        // every angle in the list, 16° included.
        const double angulo = CalcularInclinacion(im.filas, im.columnas, im.datos);
        LiberarImagen(&im);
        EXPECT_NEAR(angulo, grados * M_PI / 180, 0.003) << grados << " grados";
    }
}


// A scanned page printed in coloured ink on tinted paper: grey level g becomes
// the colour between `tinta` (g = 0) and `papel` (g = 255), R, G, B.
QImage EnColor(const QImage& gris, const int tinta[3], const int papel[3]) {
    // Each grey row is read as one byte per pixel, so `gris` must be an 8-bit image. Integer
    // division truncates: with g = 128, tinta 20 and papel 250, the channel is 20 + 230·128/255 =
    // 20 + 115 = 135.
    QImage color(gris.width(), gris.height(), QImage::Format_RGB888);
    for (int y = 0; y < gris.height(); ++y) {
        const uchar* g = gris.constScanLine(y);
        uchar* c = color.scanLine(y);
        for (int x = 0; x < gris.width(); ++x)
            for (int k = 0; k < 3; ++k) c[3 * x + k] = static_cast<uchar>(tinta[k] + (papel[k] - tinta[k]) * g[x] / 255);
    }
    return color;
}

// The character arrays are compared through std::string, so contents are compared rather than
// pointers. The leido flags are not compared, only the texts, and grids are compared as text.
bool MismaLectura(const TLectura& a, const TLectura& b) {
    return a.localizada == b.localizada && std::string(a.dni.digitos) == b.dni.digitos &&
           std::string(a.nombre.apellidos) == b.nombre.apellidos && std::string(a.nombre.nombre) == b.nombre.nombre &&
           a.rejilla.estado == b.rejilla.estado && TextoRejilla(a.rejilla) == TextoRejilla(b.rejilla);
}

// A colour JPEG goes to the temporary bitmap as its luminance, without its
// colour; the reader takes the same marks, digits and letters from it as from
// the whole colour image in a 24-bit bitmap.
TEST(JpegColorHoja, EnGrisSeLeeComoEnColor) {
    const TDisenoPlantilla d = Diseno(true, true, 40, 5);
    const TRellenoHoja relleno = RellenoDeEjemplo(d);
    const QImage hoja = HojaDeAlumno(d, relleno);
    const struct {
        int dpi;
        double grados;
        int tinta[3], papel[3];
    } casos[] = {{200, 2.0, {20, 30, 120}, {250, 245, 220}}, {150, -1.0, {120, 20, 25}, {235, 240, 250}}};
    QTemporaryDir dir;
    const std::string jpeg = dir.filePath("hoja.jpg").toStdString(), bmp24 = dir.filePath("color.bmp").toStdString(),
                      bmp8 = dir.filePath("gris.bmp").toStdString();
    // Both bitmaps are made from the same decoded JPEG, so the colour and grey readings see
    // identical lossy pixels. Any difference between them can then only come from dropping the
    // colour.
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.dpi << " ppp, " << c.grados << " grados");
        const QImage color = EnColor(Escanear(hoja, Escaneo(c.dpi, c.grados, 12)), c.tinta, c.papel);
        ASSERT_TRUE(EscribirJpeg(jpeg.c_str(), color.constBits(), color.width(), color.height(),
                                 static_cast<int>(color.bytesPerLine()), 3, 85, false));
        TImagenJpeg rgb;
        ASSERT_TRUE(LeerJpeg(jpeg.c_str(), &rgb));
        // The decoded pixels are packed RGB, so each row is ancho·3 bytes with no padding.
        const std::vector<unsigned char> bytes = CodificarBmp24(rgb.alto, rgb.ancho, rgb.pixeles.data(), rgb.ancho * 3);
        std::ofstream(bmp24, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        // This is the path under test: the JPEG becomes an 8-bit bitmap holding only its
        // luminance.
        ASSERT_TRUE(JpegABmp(jpeg.c_str(), bmp8.c_str()));

        // ZEL_DATOS is passed so that the name is recognised too and compared between the two
        // readings.
        const TLectura enColor = ReconocerImagen(bmp24.c_str(), true, true, d.preguntas, d.respuestas, false, ZEL_DATOS);
        const TLectura enGris = ReconocerImagen(bmp8.c_str(), true, true, d.preguntas, d.respuestas, false, ZEL_DATOS);
        EXPECT_TRUE(MismaLectura(enGris, enColor))
            << enGris.dni.digitos << " " << enGris.nombre.apellidos << " | " << enColor.dni.digitos << " "
            << enColor.nombre.apellidos;
        EXPECT_EQ(TextoRejilla(enGris.rejilla), TextoRejilla(relleno.marcas));
        EXPECT_STREQ(enGris.dni.digitos, DNI_ESCRITO);
    }
}


// Asked to, the reader writes the answer grid it found to "TEST.seg" in the
// current folder: the grid's inside, as wide as its frame at the scan's scale.
TEST(VolcadoHoja, EscribeLaRejillaEnTestSeg) {
    // The dump goes to the current folder, so the working directory is switched to the temporary
    // one for the reading. It is restored before any assertion, so a failing ASSERT cannot return
    // early and leave the process in the wrong folder.
    const TDisenoPlantilla d = Diseno(false, false, 10, 3);
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(QStringLiteral("hoja.bmp")).toStdString();
    const TEscaneo e = Escaneo(150, 0.0, 0);
    ASSERT_TRUE(GuardarBmpEscaneo(Escanear(HojaDeAlumno(d, RellenoDeEjemplo(d)), e), ruta, 24));
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::current_path(dir.path().toStdString());
    const TLectura l = ReconocerImagen(ruta.c_str(), false, false, d.preguntas, d.respuestas, true, "");
    TImagenBin volcado;
    IniciarImagen(&volcado);
    unsigned char umbral = 0;
    CargarBmp("TEST.seg", &volcado, &umbral);
    std::filesystem::current_path(antes);
    EXPECT_EQ(l.rejilla.estado, 1);
    ASSERT_NE(volcado.datos, nullptr);
    // The grid's inside measures (P + 1)·20 − 1 by (R + 1)·15 − 1 sheet units. Here that is 10
    // questions in one band, giving 219 × 59 units, multiplied by the 150 ppp scale, within 3
    // pixels.
    EXPECT_NEAR(volcado.columnas, ((10 + 1) * 20 - 1) * EscalaEscaneo(150), 3);
    EXPECT_NEAR(volcado.filas, ((3 + 1) * 15 - 1) * EscalaEscaneo(150), 3);
    LiberarImagen(&volcado);
}

}  // namespace
