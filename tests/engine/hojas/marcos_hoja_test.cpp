// Composed sheets, filled and "scanned", located by the reference bars and the
// region frames: the sheet the composer draws is the one the reader expects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Plantilla.h"
#include "Relleno.h"
#include "libfun.h"
#include "segmenta.h"

namespace {

struct Marcos {
    int sup = -1, izq = -1, der = -1;
    double escala = 0.0;
    TMarco dni{-1, -1, -1, -1}, nombre{-1, -1, -1, -1}, test{-1, -1, -1, -1};
    bool dniBien = false, nombreBien = false, testBien = false;
};

// The frame search of one region as the reader does it: the window narrowed to
// the region's outer width, then the size check.
TMarco BuscarRegion(const TImagenBin& im, const Marcos& m, int alto, int anchoExterior, int* cursor) {
    const double margen = ((m.der - m.izq - 1) - anchoExterior * m.escala) / 4;
    return BuscarMarco(im.filas, im.columnas, im.datos, alto, cursor, Redondear(m.izq + margen),
                       Redondear(m.der - margen), m.escala);
}

// References, then the DNI, name and answer frames in the reader's order.
Marcos LocalizarMarcos(const TImagenBin& im, const TDisenoPlantilla& d) {
    Marcos m;
    LocalizarReferencias(im.filas, im.columnas, im.datos, &m.sup, &m.izq, &m.der);
    if (m.sup == -1) return m;
    m.escala = (m.der - m.izq - 1) / 639.0;
    int cursor = m.sup;
    if (d.incluirDni) {
        m.dni = BuscarRegion(im, m, 115, 538, &cursor);
        m.dniBien = ComprobarMarco(m.dni, MARCO_DNI, d.preguntas, d.respuestas, m.escala);
    }
    if (d.incluirNombre) {
        m.nombre = BuscarRegion(im, m, 113, 557, &cursor);
        m.nombreBien = ComprobarMarco(m.nombre, MARCO_NOMBRE, d.preguntas, d.respuestas, m.escala);
    }
    const int bloques = BloquesTest(d.preguntas);
    const int alto = (d.respuestas + 1) * bloques * 15 + 6;
    const int ancho = (PreguntasPorBloque(d.preguntas) + 1) * 20 + 5;
    m.test = BuscarRegion(im, m, alto, ancho, &cursor);
    m.testBien = ComprobarMarco(m.test, MARCO_TEST, d.preguntas, d.respuestas, m.escala);
    return m;
}

QImage HojaRellena(const TDisenoPlantilla& d) {
    TCabecera cabecera = CabeceraInicial();
    cabecera.tipo = 8;
    cabecera.texto1.texto = QStringLiteral("Examen de prueba");
    QImage hoja = MontarPlantilla(DibujarCabecera(cabecera), d);
    for (int q = 0; q < d.preguntas; ++q)
        MarcarRespuesta(hoja, d, q, q % d.respuestas, q % 2 == 0 ? Mitad::Izquierda : Mitad::Derecha);
    if (d.preguntas > 1) AnularRespuesta(hoja, d, 1, 0);
    if (d.incluirDni) EscribirDni(hoja, d, "0123456789");
    if (d.incluirNombre) EscribirNombre(hoja, d, 2, QStringLiteral("ANA MARIA"));
    return hoja;
}

// The frame found on a straight scan against where the sheet's inside lies.
void CompararMarco(const TMarco& hallado, const QRect& interior, const TEscaneo& e, const char* region) {
    const QPointF a = PuntoEnEscaneo(interior.topLeft(), e);
    const QPointF b = PuntoEnEscaneo(interior.bottomRight() + QPoint(1, 1), e);
    const double tol = 1.5;
    EXPECT_NEAR(hallado.arriba, a.y(), tol) << region;
    EXPECT_NEAR(hallado.izquierda, a.x(), tol) << region;
    EXPECT_NEAR(hallado.abajo, b.y() - 1, tol) << region;
    EXPECT_NEAR(hallado.derecha, b.x() - 1, tol) << region;
}

struct CasoHoja {
    const char* nombre;
    TDisenoPlantilla diseno;
    int dpi;
    int bits;
};

// Test names in CTest show the case's name instead of its bytes.
void PrintTo(const CasoHoja& c, std::ostream* os) { *os << c.nombre; }

class HojaDerecha : public ::testing::TestWithParam<CasoHoja> {};

TEST_P(HojaDerecha, LocalizaLasBarrasYLosMarcosALaEscalaDelEscaneo) {
    const CasoHoja& c = GetParam();
    const TEscaneo e = Escaneo(c.dpi, 0.0, 20);
    TImagenBin im = EscanearYCargar(HojaRellena(c.diseno), e, c.bits, c.bits == 8);
    ASSERT_NE(im.datos, nullptr);
    const Marcos m = LocalizarMarcos(im, c.diseno);
    LiberarImagen(&im);

    const double escala = EscalaEscaneo(c.dpi);
    ASSERT_NE(m.sup, -1);
    EXPECT_NEAR(m.escala, escala, 0.01 * escala);
    EXPECT_NEAR(m.izq, PuntoEnEscaneo({4, 500}, e).x() - 1, 1.5);
    EXPECT_NEAR(m.der, PuntoEnEscaneo({643, 500}, e).x(), 1.5);
    // The top row lies in the blank gap between the top line and the first region.
    const int primera = c.diseno.incluirDni ? MarcoDni(c.diseno).top()
                        : c.diseno.incluirNombre ? MarcoNombre(c.diseno).top()
                                                 : MarcoRejilla(c.diseno).top();
    EXPECT_GT(m.sup, PuntoEnEscaneo({300, 77}, e).y());
    EXPECT_LT(m.sup, PuntoEnEscaneo({300, primera - 3.0}, e).y());

    if (c.diseno.incluirDni) {
        EXPECT_TRUE(m.dniBien);
        CompararMarco(m.dni, MarcoDni(c.diseno), e, "DNI");
    }
    if (c.diseno.incluirNombre) {
        EXPECT_TRUE(m.nombreBien);
        CompararMarco(m.nombre, MarcoNombre(c.diseno), e, "nombre");
    }
    EXPECT_TRUE(m.testBien);
    CompararMarco(m.test, MarcoRejilla(c.diseno), e, "rejilla");
}

INSTANTIATE_TEST_SUITE_P(
    Disenos, HojaDerecha,
    ::testing::Values(CasoHoja{"todo_40x5_200_24", Diseno(true, true, 40, 5), 200, 24},
                      CasoHoja{"todo_40x5_200_1", Diseno(true, true, 40, 5), 200, 1},
                      CasoHoja{"todo_40x5_200_4", Diseno(true, true, 40, 5), 200, 4},
                      CasoHoja{"todo_40x5_200_8_de_arriba_abajo", Diseno(true, true, 40, 5), 200, 8},
                      CasoHoja{"todo_40x5_200_32", Diseno(true, true, 40, 5), 200, 32},
                      CasoHoja{"nada_100x4_150", Diseno(false, false, 100, 4), 150, 24},
                      CasoHoja{"nada_100x4_300", Diseno(false, false, 100, 4, false), 300, 8},
                      CasoHoja{"dni_28x4_250", Diseno(true, false, 28, 4), 250, 24},
                      CasoHoja{"nombre_54x15_200", Diseno(false, true, 54, 15), 200, 4},
                      CasoHoja{"todo_27x15_150", Diseno(true, true, 27, 15), 150, 1},
                      CasoHoja{"todo_1x2_300", Diseno(true, true, 1, 2, false), 300, 32}),
    [](const ::testing::TestParamInfo<CasoHoja>& caso) { return std::string(caso.param.nombre); });

// Two degrees askew and not straightened: the bars still give the sheet's top
// and scale, but no region's frame passes the size check, so nothing crooked is
// read as a frame.
TEST(HojaGirada, DosGradosSinEnderezarNingunMarcoPasaLaComprobacion) {
    const TDisenoPlantilla d = Diseno(true, true, 100, 5);
    for (const double grados : {2.0, -2.0}) {
        const TEscaneo e = Escaneo(200, grados, 10);
        TImagenBin im = EscanearYCargar(HojaRellena(d), e, 24);
        ASSERT_NE(im.datos, nullptr);
        const Marcos m = LocalizarMarcos(im, d);
        LiberarImagen(&im);
        EXPECT_NE(m.sup, -1) << grados;
        EXPECT_NEAR(m.escala, EscalaEscaneo(200), 0.02 * EscalaEscaneo(200)) << grados;
        EXPECT_FALSE(m.dniBien) << grados;
        EXPECT_FALSE(m.nombreBien) << grados;
        EXPECT_FALSE(m.testBien) << grados;
    }
}

TEST(HojaGirada, PaginaEnBlancoNoSeLocaliza) {
    QImage blanca(ANCHO_PLANTILLA, ALTO_PLANTILLA, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    const TEscaneo e = Escaneo(200, 0.0, 10);
    TImagenBin im = EscanearYCargar(blanca, e, 8);
    ASSERT_NE(im.datos, nullptr);
    const Marcos m = LocalizarMarcos(im, Diseno(true, true, 10, 4));
    LiberarImagen(&im);
    EXPECT_EQ(m.sup, -1);
}

}  // namespace
