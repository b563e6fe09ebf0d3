// The letter writer the network trains on, and the count of letters read back
// that its whole-name figures rest on.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>

#include "LecturaNombre.h"
#include "letras.h"

namespace {

struct CasoLetras {
    const char* escrito;
    const char* leido;
    int escritas, bien;
};

class Conteo : public ::testing::TestWithParam<CasoLetras> {};

TEST_P(Conteo, SoloCuentanLasLetras) {
    const CasoLetras& c = GetParam();
    const TLetrasLeidas r = ContarLetras(c.escrito, c.leido);
    EXPECT_EQ(r.escritas, c.escritas);
    EXPECT_EQ(r.bien, c.bien);
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, Conteo,
    ::testing::Values(CasoLetras{"DE LA FUENTE|ANA BELEN", "DE LA FUENTE|ANA BELEN", 18, 18},  // blanks and '|' are no letters
                      CasoLetras{"DE LA|ANA", "DEXLA|ANA", 7, 7},     // a letter read in a gap costs no letter
                      CasoLetras{"DE LA|ANA", "D  LA|ANA", 7, 6},     // a letter read as a gap does
                      CasoLetras{"GARCIA|ZOE", "GARCIA|Z", 9, 7},     // letters never read back are wrong
                      CasoLetras{"", "ABC", 0, 0}));

// Ink (dark pixels) of a 60 × 60 image in which one letter was drawn in the
// 20 × 24 box at (20, 18).
struct Tinta {
    int fuera = 0;                   // dark pixels outside the box
    int izquierda = 60, derecha = -1;  // columns of the ink
};

const QRectF kCaja(20, 18, 20, 24);

Tinta Dibujar(unsigned char letra, const TEstiloLetra& estilo, uint32_t semilla) {
    QImage im(60, 60, QImage::Format_Grayscale8);
    im.fill(255);
    QPainter p(&im);
    std::mt19937 azar(semilla);
    DibujarLetra(p, kCaja, letra, estilo, azar);
    p.end();
    Tinta t;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (im.scanLine(y)[x] < 128) {
                t.fuera += !kCaja.contains(QPointF(x + 0.5, y + 0.5));
                t.izquierda = std::min(t.izquierda, x);
                t.derecha = std::max(t.derecha, x);
            }
    return t;
}

TEstiloLetra Grande(double fuera) {
    TEstiloLetra e;
    e.grosor = 2.0;
    e.alto = 0.95;
    e.temblor = 0.0;
    e.fuera = fuera;
    e.posX = 0.0;  // against the left line
    return e;
}

TEST(Letras, SoloConFueraLaLetraPasaLasLineas) {
    EXPECT_EQ(Dibujar('H', Grande(0.0), 1).fuera, 0);
    const Tinta t = Dibujar('H', Grande(0.2), 1);
    EXPECT_GT(t.fuera, 20);
    EXPECT_LT(t.izquierda, kCaja.left() - 2);
}

// A straight stroke (the first I is a single upright line) bends under the
// elastic distortion, and does not without it.
TEST(Letras, LaDistorsionElasticaDoblaLosTrazosRectos) {
    TEstiloLetra e;
    e.temblor = 0.0;
    e.grosor = 1.0;
    const Tinta recta = Dibujar('I', e, 3);
    EXPECT_LE(recta.derecha - recta.izquierda, 2);
    e.elastica = 0.1;
    int dobladas = 0;
    for (uint32_t semilla = 1; semilla <= 10; ++semilla) {
        const Tinta t = Dibujar('I', e, semilla);
        dobladas += t.derecha - t.izquierda > recta.derecha - recta.izquierda;
    }
    EXPECT_GE(dobladas, 7);
}

}  // namespace
