// Where the composer puts each part of the sheet, checked on the drawn pixels
// against numbers worked out by hand from the sheet's layout rules (blocks at
// fixed places, bands of at most 27 questions, the grid centred), so that a
// placement wrong in the composer and in the reader alike still shows.
#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>

#include "GeometriaHoja.h"
#include "Plantilla.h"

namespace {

bool Oscuro(const QImage& hoja, int x, int y) { return qGray(hoja.pixel(x, y)) < 128; }

// A dark outer frame exactly at `marco`: its corners are dark, the units just
// outside the middle of each side are not.
void ComprobarMarcoExterior(const QImage& hoja, const QRect& marco, const char* parte) {
    EXPECT_TRUE(Oscuro(hoja, marco.left(), marco.top())) << parte;
    EXPECT_TRUE(Oscuro(hoja, marco.right(), marco.bottom())) << parte;
    const QPoint c = marco.center();
    EXPECT_FALSE(Oscuro(hoja, marco.left() - 1, c.y())) << parte;
    EXPECT_FALSE(Oscuro(hoja, marco.right() + 1, c.y())) << parte;
    EXPECT_FALSE(Oscuro(hoja, c.x(), marco.top() - 1)) << parte;
    EXPECT_FALSE(Oscuro(hoja, c.x(), marco.bottom() + 1)) << parte;
}

struct CasoColocacion {
    const char* nombre;
    TDisenoPlantilla diseno;
    QRect rejilla;  // the grid with its 2-unit frame
    int bloques, porBloque;
};
void PrintTo(const CasoColocacion& c, std::ostream* os) { *os << c.nombre; }

class Colocacion : public ::testing::TestWithParam<CasoColocacion> {};

TEST_P(Colocacion, BloquesYRejillaDondeLosPoneLaDisposicion) {
    const CasoColocacion& c = GetParam();
    const TDisenoPlantilla& d = c.diseno;
    const QImage hoja = MontarPlantilla(DibujarCabecera(CabeceraInicial()), d);
    ASSERT_EQ(hoja.size(), QSize(647, 942));

    const TDisposicionPlantilla disp = CalcularDisposicion(d);
    EXPECT_EQ(disp.rejilla, c.rejilla);
    EXPECT_EQ(disp.bloques, c.bloques);
    EXPECT_EQ(disp.porBloque, c.porBloque);
    ComprobarMarcoExterior(hoja, c.rejilla, "rejilla");
    if (d.incluirDni) ComprobarMarcoExterior(hoja, QRect(54, 173, 538, 115), "DNI");
    if (d.incluirNombre) ComprobarMarcoExterior(hoja, QRect(45, d.incluirDni ? 303 : 175, 557, 113), "nombre");
    if (!d.incluirDni && !d.incluirNombre) {  // the blocks' place stays blank
        for (int y = 90; y < 300; y += 7) ASSERT_FALSE(Oscuro(hoja, 323, y)) << y;
    }
}

// Grid width ((P + 1) × 20 + 1) + 4 and height ((R + 1) × B × 15 + 1) + 4, with
// B = ceil(Q / 27) bands of P = ceil(Q / B); x = ceil((647 − width) / 2); y 431
// below both blocks, else 303.
INSTANTIATE_TEST_SUITE_P(
    Disenos, Colocacion,
    ::testing::Values(
        CasoColocacion{"todo_40x5", Diseno(true, true, 40, 5), QRect(111, 431, 425, 185), 2, 20},
        CasoColocacion{"nada_100x4", Diseno(false, false, 100, 4), QRect(61, 303, 525, 305), 4, 25},
        CasoColocacion{"dni_27x4_una_banda", Diseno(true, false, 27, 4), QRect(41, 303, 565, 80), 1, 27},
        CasoColocacion{"nombre_28x4_dos_de_14", Diseno(false, true, 28, 4), QRect(171, 303, 305, 155), 2, 14},
        CasoColocacion{"todo_29x4_ultima_corta", Diseno(true, true, 29, 4), QRect(161, 431, 325, 155), 2, 15},
        CasoColocacion{"todo_1x2", Diseno(true, true, 1, 2), QRect(301, 431, 45, 50), 1, 1}),
    [](const ::testing::TestParamInfo<CasoColocacion>& caso) { return std::string(caso.param.nombre); });

// Division lines of the header, in sheet units (the panel lies at (1, 1)): between
// the texts at row 28 (two-text types 5 to 8), at the left logo's edge column 71
// (types 2, 4, 6, 8), at the right logo's edge column 575 (types 3, 4, 7, 8);
// none when the lines are hidden.
TEST(Cabecera, LineasDeDivisionDeCadaTipo) {
    for (int tipo = 1; tipo <= 8; ++tipo)
        for (const bool lineas : {true, false}) {
            TCabecera cabecera = CabeceraInicial();
            cabecera.tipo = tipo;
            cabecera.lineas = lineas;
            const QImage hoja = MontarPlantilla(DibujarCabecera(cabecera), Diseno(false, false, 10, 3));
            const bool dosTextos = tipo >= 5, logoIzq = tipo % 2 == 0, logoDer = (tipo - 1) % 4 >= 2;
            const int izqTexto = logoIzq ? 71 : 1;
            EXPECT_EQ(Oscuro(hoja, izqTexto + 10, 28), lineas && dosTextos) << tipo << " " << lineas;
            EXPECT_EQ(Oscuro(hoja, 71, 40), lineas && logoIzq) << tipo << " " << lineas;
            EXPECT_EQ(Oscuro(hoja, 575, 40), lineas && logoDer) << tipo << " " << lineas;
        }
}

}  // namespace
