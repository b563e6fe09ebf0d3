/*
 * Draws handwritten-looking DNI digits onto a sheet. EscribirDniAMano sets one antialiased
 * round-capped pen, then gives each box its own random generator and passes it to EscribirDigito.
 * EscribirDigito takes six jittered, leant corners from Esquinas and draws each model stroke of
 * TrazosDigitoDni as a chain of slightly bowed quadratic curves. Every random draw comes from that
 * per-box generator in a fixed order, so the same seed and box give the same strokes. Adding,
 * removing or reordering a draw changes every drawing.
 */
#include "EscrituraDni.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <numbers>
#include <random>

#include "GeometriaHoja.h"

namespace {

// Uniform in [−amplitud, amplitud].
double Azar(std::mt19937& azar, double amplitud) {
    return std::uniform_real_distribution<double>(-amplitud, amplitud)(azar);
}

// The six corners of one handwritten digit: guide dot centres, moved together
// and each on its own, then leant about the middle row.
struct TEsquinas {
    QPointF punto[2][3];
};

TEsquinas Esquinas(const TDisenoPlantilla& diseno, int casilla, const TPluma& pluma, std::mt19937& azar) {
    const QPointF desplazamiento(Azar(azar, pluma.desvio), Azar(azar, pluma.desvio));
    // The lean is drawn from [−inclinacion/3, inclinacion] degrees, e.g. −3.33 to 10 for the
    // default 10.
    const double grados = std::uniform_real_distribution<double>(-pluma.inclinacion / 3, pluma.inclinacion)(azar);
    const double inclinacion = std::tan(grados * std::numbers::pi / 180.0);
    // A 2 × 2 dot at (x, y) covers x..x+2 in continuous sheet coordinates.
    const double filaMedia = PuntoGuiaDniHoja(diseno, casilla, 0, 1).y() + 1.0;
    TEsquinas e;
    for (int columna = 0; columna < 2; ++columna)
        for (int fila = 0; fila < 3; ++fila) {
            QPointF p = QPointF(PuntoGuiaDniHoja(diseno, casilla, columna, fila)) + QPointF(1.0, 1.0);
            p += desplazamiento + QPointF(Azar(azar, pluma.desvio / 2), Azar(azar, pluma.desvio / 2));
            // Shear about the middle row. Points above it (smaller y) move right by (filaMedia −
            // y)·tan, and points below move left, so a positive angle tips the top to the right
            // while the middle row stays put.
            p.rx() += (filaMedia - p.y()) * inclinacion;
            e.punto[columna][fila] = p;
        }
    return e;
}

void EscribirDigito(QPainter& p, const TDisenoPlantilla& diseno, int casilla, int digito, const TPluma& pluma,
                    std::mt19937& azar) {
    const TEsquinas e = Esquinas(diseno, casilla, pluma, azar);
    for (const TTrazoGuia& trazo : TrazosDigitoDni(digito)) {
        QPainterPath camino(e.punto[trazo[0].x()][trazo[0].y()]);
        for (size_t i = 1; i < trazo.size(); ++i) {
            const QPointF a = camino.currentPosition();
            const QPointF b = e.punto[trazo[i].x()][trazo[i].y()];
            // Bow the stroke sideways by a fraction of the allowed offset.
            const QPointF lado(-(b - a).y(), (b - a).x());
            const double largo = std::hypot(lado.x(), lado.y());
            // lado is the segment turned 90° and scaled to unit length, so the control point sits
            // up to desvio/2 to either side of the midpoint; a zero-length segment has a zero lado
            // and gets no bow.
            const QPointF medio = (a + b) / 2 + lado / (largo > 0 ? largo : 1.0) * Azar(azar, pluma.desvio / 2);
            camino.quadTo(medio, b);
        }
        p.drawPath(camino);
    }
}

}  // namespace

void EscribirDniAMano(QImage& hoja, const TDisenoPlantilla& diseno, const char* digitos, const TPluma& pluma) {
    QPainter p(&hoja);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, pluma.grosor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Stops at the string's end or after CASILLAS_DNI boxes; a non-digit still uses up its box.
    for (int casilla = 0; casilla < CASILLAS_DNI && digitos[casilla] != '\0'; ++casilla) {
        // Seeding per box (semilla·7919 + box, in wrapping unsigned arithmetic) keeps a box's
        // strokes independent of the draws made for earlier boxes; e.g. semilla 1, box 3 seeds
        // 7922.
        std::mt19937 azar(pluma.semilla * 7919u + static_cast<uint32_t>(casilla));
        const char c = digitos[casilla];
        if (c >= '0' && c <= '9') EscribirDigito(p, diseno, casilla, c - '0', pluma, azar);
    }
}
