// Names written by hand in the name block of a composed sheet, scanned, and read
// back with the shipped network: segmentation, character cells and letters together.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <string>

#include "Escaner.h"
#include "LecturaNombre.h"
#include "Plantilla.h"
#include "letras.h"

namespace {

TDisenoPlantilla DisenoConNombre() {
    TDisenoPlantilla d;
    d.incluirDni = false;
    d.incluirNombre = true;
    d.preguntas = 20;
    d.respuestas = 4;
    return d;
}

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

// Writes the three lines, scans the sheet at `dpi` into an 8-bit BMP and reads the name.
TNombre EscribirYLeer(const Escrito& e, const TEstiloLetra& estilo, int dpi, const char* carpeta) {
    const TDisenoPlantilla d = DisenoConNombre();
    const QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
    std::mt19937 azar(7);
    TEscaneo escaneo;
    escaneo.dpi = dpi;
    escaneo.ruido = 20;
    const QImage pagina = Escanear(hoja, escaneo, [&](QPainter& p) {
        for (int l = 0; l < LINEAS_NOMBRE; ++l) EscribirNombreAMano(p, d, l, e.lineas[l], estilo, azar);
    });
    QTemporaryDir dir;
    const std::string ruta = dir.filePath(QStringLiteral("hoja.bmp")).toStdString();
    EXPECT_TRUE(GuardarBmpEscaneo(pagina, ruta, 8));
    return LeerNombreDeHoja(ruta.c_str(), carpeta);
}

const Escrito kNombres[] = {
    {{"GARCIA", "MU\xD1OZ", "ANA"}, "GARCIA MU\xD1OZ", "ANA"},
    {{"DE LA FUENTE", "QUINTANA", "JOSE MIGUEL"}, "DE LA FUENTE QUINTANA", "JOSE MIGUEL"},
    {{"", "YA\xD1\x45Z", "XAVIER"}, "YA\xD1\x45Z", "XAVIER"},  // empty first line: no leading blank
    {{"VELAZQUEZ", "", "KEVIN"}, "VELAZQUEZ ", "KEVIN"},       // the separating blank stays
    {{"BOUZA", "WALKER", "HORTENSIA"}, "BOUZA WALKER", "HORTENSIA"},
};

class NombreEnHoja : public ::testing::TestWithParam<int> {};

TEST_P(NombreEnHoja, TrazosAManoSeLeenTalCual) {
    for (const Escrito& e : kNombres) {
        const TNombre n = EscribirYLeer(e, Cuidadoso(nullptr), GetParam(), ZEL_DATOS);
        EXPECT_EQ(n.leido, 1) << e.apellidos;
        EXPECT_STREQ(n.apellidos, e.apellidos);
        EXPECT_STREQ(n.nombre, e.nombre);
    }
}

// DejaVu Sans is a family the network never saw in training.
TEST_P(NombreEnHoja, UnaFuenteNoVistaSeLeeTalCual) {
    const std::vector<TFuente> fuente = CargarFuentes({QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")});
    ASSERT_EQ(fuente.size(), 1u);
    for (const Escrito& e : kNombres) {
        const TNombre n = EscribirYLeer(e, Cuidadoso(&fuente[0]), GetParam(), ZEL_DATOS);
        EXPECT_EQ(n.leido, 1) << e.apellidos;
        EXPECT_STREQ(n.apellidos, e.apellidos);
        EXPECT_STREQ(n.nombre, e.nombre);
    }
}

INSTANTIATE_TEST_SUITE_P(Resoluciones, NombreEnHoja, ::testing::Values(150, 200, 300));

TEST(NombreEnHoja, UnaLineaLlenaYHojaSinEscribir) {
    const Escrito lleno{{"ABCDEFGHIJKLMN\xD1OPQR", "STUVWXYZ", ""}, "ABCDEFGHIJKLMN\xD1OPQR STUVWXYZ", ""};
    const TNombre n = EscribirYLeer(lleno, Cuidadoso(nullptr), 200, ZEL_DATOS);
    EXPECT_EQ(n.leido, 1);
    EXPECT_STREQ(n.apellidos, lleno.apellidos);
    EXPECT_STREQ(n.nombre, "");

    const TNombre vacio = EscribirYLeer({{"", "", ""}, "", ""}, Cuidadoso(nullptr), 200, ZEL_DATOS);
    EXPECT_EQ(vacio.leido, 0);
    EXPECT_STREQ(vacio.apellidos, "");
}

TEST(NombreEnHoja, SinDatosDeLaRedElNombreQuedaSinLeer) {
    QTemporaryDir vacia;
    const std::string carpeta = vacia.path().toStdString() + "/";
    const TNombre n = EscribirYLeer(kNombres[0], Cuidadoso(nullptr), 200, carpeta.c_str());
    EXPECT_EQ(n.leido, 0);
    EXPECT_STREQ(n.apellidos, "");
    EXPECT_STREQ(n.nombre, "");
}

}  // namespace
