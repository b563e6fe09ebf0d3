// Names written by hand in the name block of a composed sheet, scanned, and read
// back with the shipped network: segmentation, character cells and letters together.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Plantilla.h"
#include "letras.h"
#include "reconoce.h"

namespace {

TDisenoPlantilla DisenoConNombre() { return Diseno(false, true, 20, 4); }

// A careful student: upright capitals of even size, a firm pen, no breaks or specks.
TEstiloLetra Cuidadoso(const TFuente* fuente) {
    TEstiloLetra e;
    e.fuente = fuente;
    e.grosor = fuente != nullptr ? 0.3 : 1.4;
    e.temblor = 0.02;
    e.alto = 0.7;
    return e;
}

struct Escrito {
    const char* lineas[LINEAS_NOMBRE];
    const char *apellidos, *nombre;
};

struct TEscaneoNombre {
    int dpi;
    double grados;
};

// Scans the sheet with `encima` drawn over it into an 8-bit BMP and reads it whole.
TLectura EscanearYLeer(const std::function<void(QPainter&)>& encima, TEscaneoNombre como, const char* carpeta) {
    const TDisenoPlantilla d = DisenoConNombre();
    const QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
    const TEscaneo escaneo = Escaneo(como.dpi, como.grados, 20);
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(QStringLiteral("hoja.bmp")).toStdString();
    EXPECT_TRUE(GuardarBmpEscaneo(Escanear(hoja, escaneo, encima), ruta, 8));
    const TLectura lectura = ReconocerImagen(ruta.c_str(), false, true, d.preguntas, d.respuestas, false, carpeta);
    EXPECT_EQ(lectura.localizada, 1);
    EXPECT_EQ(lectura.rejilla.estado, 1);  // whatever happens to the name, the grid is read
    return lectura;
}

// Writes the three lines in `estilo` and reads the sheet's name.
TNombre EscribirYLeer(const Escrito& e, const TEstiloLetra& estilo, TEscaneoNombre como, const char* carpeta) {
    std::mt19937 azar(7);
    const TDisenoPlantilla d = DisenoConNombre();
    return EscanearYLeer(
               [&](QPainter& p) {
                   for (int l = 0; l < LINEAS_NOMBRE; ++l) EscribirNombreAMano(p, d, l, e.lineas[l], estilo, azar);
               },
               como, carpeta)
        .nombre;
}

const Escrito kNombres[] = {
    {{"GARCIA", "MU\xD1OZ", "ANA"}, "GARCIA MU\xD1OZ", "ANA"},
    {{"DE LA FUENTE", "QUINTANA", "JOSE MIGUEL"}, "DE LA FUENTE QUINTANA", "JOSE MIGUEL"},
    {{"", "YA\xD1\x45Z", "XAVIER"}, "YA\xD1\x45Z", "XAVIER"},  // empty first line: no leading blank
    {{"VELAZQUEZ", "", "KEVIN"}, "VELAZQUEZ ", "KEVIN"},       // the separating blank stays
    {{"BOUZA", "WALKER", "HORTENSIA"}, "BOUZA WALKER", "HORTENSIA"},
};

// Letters that differ between what was written and what was read, or −1 when the
// two texts differ in length or in where their blanks are (the segmentation's part,
// which must be exact).
int LetrasMalLeidas(const char* escrito, const char* leido) {
    if (std::strlen(escrito) != std::strlen(leido)) return -1;
    int mal = 0;
    for (size_t i = 0; escrito[i] != '\0'; ++i) {
        if ((escrito[i] == ' ') != (leido[i] == ' ')) return -1;
        mal += escrito[i] != leido[i];
    }
    return mal;
}

// Misread letters a table of some 90 letters may hold. The shipped weights read
// every table here with at most two letters wrong (the pen's U of MIGUEL and
// FUENTE is taken for J at some resolutions); a network that misses more must say
// so by raising this. The words, blanks and lengths must always come back exactly.
constexpr int kMalLeidasPermitidas = 2;

void LeerTabla(const TEstiloLetra& estilo, TEscaneoNombre como) {
    int mal = 0;
    std::string leidos;  // what was read, for the failure message
    for (const Escrito& e : kNombres) {
        const TNombre n = EscribirYLeer(e, estilo, como, ZEL_DATOS);
        EXPECT_EQ(n.leido, 1) << e.apellidos;
        const int malApellidos = LetrasMalLeidas(e.apellidos, n.apellidos);
        const int malNombre = LetrasMalLeidas(e.nombre, n.nombre);
        EXPECT_GE(malApellidos, 0) << e.apellidos << " → " << n.apellidos;
        EXPECT_GE(malNombre, 0) << e.nombre << " → " << n.nombre;
        mal += std::max(malApellidos, 0) + std::max(malNombre, 0);
        leidos += std::string(n.apellidos) + "|" + n.nombre + "  ";
    }
    EXPECT_LE(mal, kMalLeidasPermitidas) << leidos;
}

class NombreEnHoja : public ::testing::TestWithParam<TEscaneoNombre> {};

std::string NombreEscaneo(const ::testing::TestParamInfo<TEscaneoNombre>& caso) {
    const int decimas = static_cast<int>(caso.param.grados * 10);
    return std::to_string(caso.param.dpi) + "ppp_" + (decimas < 0 ? "menos" : "") + std::to_string(std::abs(decimas)) +
           "decimas";
}

TEST_P(NombreEnHoja, TrazosAManoSeLeen) { LeerTabla(Cuidadoso(nullptr), GetParam()); }

// DejaVu Sans is a family the network never saw in training.
TEST_P(NombreEnHoja, UnaFuenteNoVistaSeLee) {
    const std::vector<TFuente> fuente = CargarFuentes({QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")});
    ASSERT_EQ(fuente.size(), 1u);
    LeerTabla(Cuidadoso(&fuente[0]), GetParam());
}

// Straight at three resolutions, and skewed scans that the reader straightens first.
INSTANTIATE_TEST_SUITE_P(Escaneos, NombreEnHoja,
                         ::testing::Values(TEscaneoNombre{150, 0.0}, TEscaneoNombre{200, 0.0}, TEscaneoNombre{300, 0.0},
                                           TEscaneoNombre{200, 2.0}, TEscaneoNombre{300, -3.0}),
                         NombreEscaneo);

TEST(NombreEnHoja, UnaLineaLlenaYHojaSinEscribir) {
    const Escrito lleno{{"ABCDEFGHIJKLMN\xD1OPQR", "STUVWXYZ", ""}, "ABCDEFGHIJKLMN\xD1OPQR STUVWXYZ", ""};
    const TNombre n = EscribirYLeer(lleno, Cuidadoso(nullptr), {200, 0.0}, ZEL_DATOS);
    EXPECT_EQ(n.leido, 1);
    const int mal = LetrasMalLeidas(lleno.apellidos, n.apellidos);
    EXPECT_TRUE(mal >= 0 && mal <= kMalLeidasPermitidas) << n.apellidos;
    EXPECT_STREQ(n.nombre, "");

    const TNombre vacio = EscribirYLeer({{"", "", ""}, "", ""}, Cuidadoso(nullptr), {200, 0.0}, ZEL_DATOS);
    EXPECT_EQ(vacio.leido, 0);
    EXPECT_STREQ(vacio.apellidos, "");
}

TEST(NombreEnHoja, SinDatosDeLaRedElNombreQuedaSinLeer) {
    QTemporaryDir vacia;
    const std::string carpeta = vacia.path().toStdString() + "/";
    const TNombre n = EscribirYLeer(kNombres[0], Cuidadoso(nullptr), {200, 0.0}, carpeta.c_str());
    EXPECT_EQ(n.leido, 0);
    EXPECT_STREQ(n.apellidos, "");
    EXPECT_STREQ(n.nombre, "");
}

}  // namespace

namespace {

TEST(NombreEnHoja, BloqueEntintadoNoSeLeePeroLaRejillaSi) {
    const QPoint o = CalcularDisposicion(DisenoConNombre()).nombre;
    const TLectura lectura = EscanearYLeer(
        [&](QPainter& p) { p.fillRect(QRect(o, QSize(ANCHO_NOMBRE, ALTO_NOMBRE)), Qt::black); }, {200, 0.0}, ZEL_DATOS);
    EXPECT_EQ(lectura.nombre.leido, 0);
    EXPECT_STREQ(lectura.nombre.apellidos, "");
}

}  // namespace
