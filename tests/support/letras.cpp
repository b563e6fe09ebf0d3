/*
 * Draws capital letters as a student might write them. The base shape is either a hand-drawn
 * stroke form in a unit square, parsed from path strings with per-point jitter, or a glyph outline
 * from a loaded font. DibujarLetra passes that shape through Deformar and then Elastica, scales it
 * by the style's height and aspect, slants and rotates it, and shrinks it to fit the box grown by
 * `fuera`. It then places the letter by posX/posY, strokes or fills it, and adds white gaps and
 * black specks. Every random choice is drawn from the caller's mt19937 in a fixed order, so the
 * same generator state gives the same drawing. Letter numbers 0..26 come from LetraNumero, with Ñ
 * at 14, and a font's glyph vector follows the same order.
 */
#include "letras.h"

#include <QFileInfo>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRawFont>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "GeometriaHoja.h"

namespace {

// Pen strokes of each letter in a unit square, as path commands (M move, L line,
// Q quadratic, C cubic, absolute coordinates); '|' separates its usual shapes.
const std::map<unsigned char, std::string>& Formas() {
    // The map is built once, on the first call, and shared after that. There is no entry for Ñ:
    // TrazosLetra uses N's forms plus a tilde from kTildes. Each string holds several
    // '|'-separated forms, which TrazosLetra picks from modulo their count.
    static const std::map<unsigned char, std::string> formas = {
        {'A', "M 0 1 L 0.5 0 L 1 1 M 0.22 0.62 L 0.78 0.62"
              "|M 0 1 L 0.42 0 L 0.58 0 L 1 1 M 0.2 0.6 L 0.8 0.6"
              "|M 0.05 1 L 0.5 0 L 0.95 1 M 0.15 0.68 L 0.9 0.58"},
        {'B', "M 0 0 L 0 1 M 0 0 L 0.6 0 C 0.85 0 0.92 0.12 0.92 0.24 C 0.92 0.36 0.82 0.47 0.55 0.47 L 0 0.47"
              " M 0.55 0.47 C 0.88 0.47 1 0.6 1 0.73 C 1 0.88 0.88 1 0.6 1 L 0 1"
              "|M 0 1 L 0 0 C 1 0 1 0.45 0.05 0.47 C 1.15 0.5 1.1 1 0 1"},
        {'C', "M 0.92 0.18 C 0.8 0.05 0.65 0 0.52 0 C 0.22 0 0 0.22 0 0.5 C 0 0.78 0.22 1 0.52 1"
              " C 0.65 1 0.8 0.95 0.92 0.82"
              "|M 0.95 0.12 C 0.7 -0.05 0.05 0 0.02 0.5 C 0 1 0.7 1.05 1 0.88"
              "|M 0.72 0.22 C 0.82 0.26 0.96 0.16 0.9 0.06 C 0.8 -0.02 0.62 0 0.5 0 C 0.2 0 0 0.25 0 0.5"
              " C 0 0.8 0.22 1 0.52 1 C 0.7 1 0.85 0.93 0.95 0.8"
              "|M 0.9 0.3 C 0.86 0.06 0.62 0 0.5 0 C 0.2 0 0 0.25 0 0.5 C 0 0.8 0.22 1 0.52 1 C 0.75 1 0.9 0.9 0.96 0.7"},
        {'D', "M 0 0 L 0 1 M 0 0 L 0.4 0 C 0.8 0 1 0.22 1 0.5 C 1 0.78 0.8 1 0.4 1 L 0 1"
              "|M 0 1 L 0 0 C 0.6 0 1 0.2 1 0.5 C 1 0.8 0.6 1 0 1"},
        {'E', "M 0.95 0 L 0 0 L 0 1 L 1 1 M 0 0.5 L 0.75 0.5"
              "|M 0 0 L 0 1 M 0 0 L 0.9 0 M 0 0.48 L 0.7 0.48 M 0 1 L 0.95 1"
              "|M 0.92 0.12 C 0.65 -0.04 0.1 -0.02 0.1 0.25 C 0.1 0.42 0.35 0.48 0.62 0.49 C 0.3 0.5 0 0.58 0 0.76"
              " C 0 1.02 0.62 1.05 0.96 0.86"
              "|M 0.9 0.02 L 0.05 0 L 0 1 L 0.95 1.02 M 0.02 0.46 L 0.9 0.5"},
        {'F', "M 1 0 L 0 0 L 0 1 M 0 0.48 L 0.72 0.48"
              "|M 0 0 L 0 1 M 0 0 L 0.95 0 M 0 0.5 L 0.7 0.5"},
        {'G', "M 0.92 0.18 C 0.8 0.05 0.65 0 0.52 0 C 0.22 0 0 0.22 0 0.5 C 0 0.78 0.22 1 0.52 1"
              " C 0.75 1 0.95 0.85 0.95 0.6 L 0.55 0.6"
              "|M 0.92 0.18 C 0.8 0.05 0.65 0 0.52 0 C 0.22 0 0 0.22 0 0.5 C 0 0.78 0.22 1 0.52 1"
              " C 0.7 1 0.9 0.92 0.92 0.82 L 0.92 0.55 L 0.6 0.55 M 0.92 0.55 L 0.92 1"
              "|M 0.92 0.18 C 0.8 0.05 0.65 0 0.52 0 C 0.22 0 0 0.22 0 0.5 C 0 0.78 0.22 1 0.52 1"
              " C 0.78 1 0.96 0.84 0.96 0.64 C 0.96 0.5 0.8 0.46 0.58 0.52"
              "|M 0.9 0.15 C 0.78 0.04 0.64 0 0.5 0 C 0.2 0 0 0.25 0 0.5 C 0 0.8 0.22 1 0.5 1"
              " C 0.72 1 0.9 0.85 0.92 0.6 L 0.92 1.12 M 0.6 0.6 L 1 0.6"},
        {'H', "M 0 0 L 0 1 M 1 0 L 1 1 M 0 0.5 L 1 0.5"
              "|M 0.05 0 L 0 1 M 0.95 0 L 1 1 M 0 0.45 L 1 0.5"
              "|M 0 0 L 0.05 1 M 0.92 0 L 1 1 M 0.02 0.38 L 0.97 0.42"},
        {'I', "M 0.5 0 L 0.5 1"
              "|M 0.5 0 L 0.5 1 M 0.15 0 L 0.85 0 M 0.15 1 L 0.85 1"
              "|M 0.5 0 L 0.5 1 M 0.3 0 L 0.7 0 M 0.3 1 L 0.7 1"},
        {'J', "M 0.8 0 L 0.8 0.7 C 0.8 0.9 0.65 1 0.45 1 C 0.25 1 0.1 0.9 0.05 0.72"
              "|M 0.3 0 L 1 0 M 0.7 0 L 0.7 0.72 C 0.7 0.9 0.55 1 0.38 1 C 0.2 1 0.08 0.9 0.02 0.75"
              "|M 0.62 0 L 0.62 0.85 C 0.62 1 0.5 1.02 0.38 0.94"
              "|M 0.6 0 L 0.6 0.9 C 0.6 1.1 0.45 1.15 0.35 1.05"
              "|M 0 0 L 1 0 M 0.6 0 L 0.6 0.75 C 0.6 0.95 0.45 1 0.3 1 C 0.15 1 0.05 0.9 0.02 0.8"
              "|M 0.65 0 L 0.65 1 C 0.65 1.22 0.45 1.28 0.25 1.15"
              "|M 0.35 0 L 0.95 0 M 0.68 0 L 0.68 0.8 C 0.68 1.05 0.45 1.12 0.22 1.02 C 0.1 0.97 0.05 0.9 0.08 0.85"
              "|M 0.5 0 L 0.85 0 M 0.7 0 L 0.7 0.9 C 0.7 1.02 0.6 1.05 0.5 1"},
        {'K', "M 0 0 L 0 1 M 0.95 0 L 0 0.58 M 0.3 0.4 L 1 1"
              "|M 0 0 L 0 1 M 0.95 0 L 0.05 0.52 L 1 1"},
        {'L', "M 0 0 L 0 1 L 0.9 1"
              "|M 0.05 0 L 0 1 L 1 0.97"
              "|M 0.2 0 C 0.18 0.4 0.16 0.75 0.08 0.92 C 0.02 1.04 0.22 0.86 0.32 0.94 C 0.45 1.03 0.7 1 1 0.94"
              "|M 0.1 0 L 0.06 0.88 C 0.05 1 0.2 1 1 0.98"},
        {'M', "M 0 1 L 0 0 L 0.5 0.65 L 1 0 L 1 1"
              "|M 0 1 L 0.12 0 L 0.5 0.75 L 0.88 0 L 1 1"
              "|M 0 1 L 0 0 L 0.5 1 L 1 0 L 1 1"
              "|M 0 1 L 0.2 0 L 0.5 0.45 L 0.8 0 L 1 1"
              "|M 0 1 L 0.02 0 L 0.5 0.38 L 0.98 0 L 1 1"},
        {'N', "M 0 1 L 0 0 L 1 1 L 1 0"
              "|M 0 1 L 0.05 0 L 0.95 1 L 1 0"},
        {'O', "M 0.5 0 C 0.78 0 1 0.22 1 0.5 C 1 0.78 0.78 1 0.5 1 C 0.22 1 0 0.78 0 0.5 C 0 0.22 0.22 0 0.5 0"
              "|M 0.55 0.02 C 0.2 -0.02 0 0.25 0 0.5 C 0 0.8 0.25 1 0.5 1 C 0.78 1 1 0.78 1 0.48"
              " C 1 0.2 0.75 0 0.45 0.05"
              "|M 0.65 0.02 C 0.3 -0.05 0 0.2 0 0.5 C 0 0.8 0.25 1 0.5 1 C 0.8 1 1 0.8 1 0.5 C 1 0.3 0.92 0.15 0.8 0.08"
              "|M 0.5 0 C 0.15 0 0 0.3 0 0.52 C 0 0.82 0.25 1 0.52 1 C 0.8 1 1 0.76 1 0.46 C 1 0.18 0.8 0 0.52 0.02"
              " C 0.4 0.03 0.3 0.08 0.25 0.16"},
        {'P', "M 0 1 L 0 0 L 0.55 0 C 0.85 0 1 0.12 1 0.28 C 1 0.44 0.85 0.55 0.55 0.55 L 0 0.55"
              "|M 0 1 L 0 0 C 1.2 0 1.2 0.55 0 0.55"
              "|M 0 1 L 0 0 C 1.1 -0.05 1.1 0.52 0.15 0.5"},
        {'Q', "M 0.5 0 C 0.78 0 1 0.22 1 0.5 C 1 0.78 0.78 1 0.5 1 C 0.22 1 0 0.78 0 0.5 C 0 0.22 0.22 0 0.5 0"
              " M 0.6 0.72 L 1 1.08"
              "|M 0.5 0 C 0.78 0 1 0.22 1 0.5 C 1 0.78 0.78 1 0.5 1 C 0.22 1 0 0.78 0 0.5 C 0 0.22 0.22 0 0.5 0"
              " M 0.45 0.85 L 0.8 1.1"
              "|M 0.5 0 C 0.78 0 1 0.22 1 0.5 C 1 0.78 0.78 1 0.5 1 C 0.22 1 0 0.78 0 0.5 C 0 0.22 0.22 0 0.5 0"
              " M 0.35 0.98 C 0.55 1.12 0.8 1.02 1 1.12"
              "|M 0.65 0.02 C 0.3 -0.05 0 0.2 0 0.5 C 0 0.8 0.25 1 0.5 1 C 0.8 1 1 0.8 1 0.5 C 1 0.3 0.92 0.15 0.8 0.08"
              " M 0.55 0.62 L 1 1.06"},
        {'R', "M 0 1 L 0 0 L 0.55 0 C 0.85 0 1 0.12 1 0.28 C 1 0.44 0.85 0.55 0.55 0.55 L 0 0.55"
              " M 0.45 0.55 L 1 1"
              "|M 0 1 L 0 0 C 1.2 0 1.2 0.55 0 0.55 L 1 1"
              "|M 0 1 L 0 0 L 0.55 0 C 0.85 0 1 0.12 1 0.28 C 1 0.44 0.85 0.55 0.5 0.55 L 0 0.55"
              " M 0.45 0.55 C 0.7 0.6 0.75 0.95 1 1"},
        {'S', "M 0.95 0.1 C 0.7 -0.05 0.1 -0.05 0.1 0.25 C 0.1 0.55 0.9 0.4 0.9 0.72 C 0.9 1.05 0.2 1.05 0.02 0.9"
              "|M 0.92 0.15 C 0.8 0.03 0.65 0 0.5 0 C 0.25 0 0.05 0.1 0.05 0.27 C 0.05 0.45 0.3 0.48 0.5 0.5"
              " C 0.75 0.53 0.95 0.6 0.95 0.75 C 0.95 0.92 0.75 1 0.5 1 C 0.3 1 0.12 0.95 0.02 0.85"
              "|M 0.9 0.1 C 0.6 -0.05 0.05 0 0.05 0.25 C 0.05 0.5 0.95 0.45 0.95 0.72 C 0.95 1.02 0.3 1.05 0 0.88"},
        {'T', "M 0 0 L 1 0 M 0.5 0 L 0.5 1"
              "|M 0 0.02 L 1 0 M 0.45 0 L 0.5 1"},
        {'U', "M 0 0 L 0 0.65 C 0 0.88 0.2 1 0.5 1 C 0.8 1 1 0.88 1 0.65 L 1 0"
              "|M 0 0 L 0 0.65 C 0 0.88 0.2 1 0.5 1 C 0.8 1 0.95 0.88 0.95 0.65 L 0.95 0 M 0.95 0 L 1 1"
              "|M 0 0 L 0 0.5 C 0 1.05 1 1.05 1 0.5 L 1 0"
              "|M 0 0 L 0.12 0.72 C 0.2 1.02 0.8 1.02 0.88 0.72 L 1 0"
              "|M 0 0 C 0 0.6 0.1 1 0.45 1 C 0.8 1 0.95 0.6 1 0.1"
              "|M 0.05 0 L 0 0.6 C 0 0.9 0.25 1 0.5 1 C 0.75 1 0.9 0.9 0.92 0.65 L 0.95 0 M 0.93 0.7 L 1 1"},
        {'V', "M 0 0 L 0.5 1 L 1 0"
              "|M 0 0 L 0.45 1 L 1 0.02"},
        {'W', "M 0 0 L 0.25 1 L 0.5 0.3 L 0.75 1 L 1 0"
              "|M 0 0 L 0.22 1 L 0.5 0 L 0.78 1 L 1 0"
              "|M 0 0 C 0 0.7 0.1 1 0.25 1 C 0.4 1 0.5 0.7 0.5 0.35 C 0.5 0.7 0.6 1 0.75 1 C 0.9 1 1 0.7 1 0"},
        {'X', "M 0 0 L 1 1 M 1 0 L 0 1"
              "|M 0.05 0 L 0.95 1 M 1 0.05 L 0 0.95"},
        {'Y', "M 0 0 L 0.5 0.5 L 1 0 M 0.5 0.5 L 0.5 1"
              "|M 0 0 L 0.55 0.5 M 1 0 L 0.3 1"
              "|M 0 0 L 0.5 0.38 L 1 0 M 0.5 0.38 L 0.5 1"
              "|M 0.05 0 L 0.5 0.62 M 1 0 L 0.5 0.62 L 0.5 1"
              "|M 0 0 L 0.45 0.55 M 1 0 L 0.55 0.5 L 0.2 1"},
        {'Z', "M 0 0 L 1 0 L 0 1 L 1 1"
              "|M 0 0 L 1 0 L 0 1 L 1 1 M 0.25 0.5 L 0.75 0.5"
              "|M 0 0.04 L 1 0 L 0.02 1 C 0.3 0.9 0.7 1.05 1 0.94"
              "|M 0.05 0.02 C 0.4 -0.03 0.7 0.04 0.95 0 L 0.05 1 L 1 0.96 M 0.3 0.46 L 0.8 0.52"},
    };
    return formas;
}

// The tilde of Ñ above an N: a wave or a flat bar.
const char* const kTildes[] = {
    "M 0.15 -0.18 C 0.3 -0.35 0.42 -0.3 0.5 -0.22 C 0.58 -0.14 0.7 -0.1 0.85 -0.27",
    "M 0.15 -0.2 L 0.85 -0.2",
};

// getline gives no trailing empty piece after a final separator. For example "a|b|" gives
// {"a","b"}, "|a" gives {"","a"}, and an empty text gives an empty vector.
std::vector<std::string> Partir(const std::string& texto, char separador) {
    std::vector<std::string> partes;
    std::stringstream ss(texto);
    for (std::string parte; std::getline(ss, parte, separador);) partes.push_back(parte);
    return partes;
}

// Parses path commands, moving every point by a normal jitter of `temblor`.
QPainterPath Trazar(const std::string& orden, double temblor, std::mt19937& azar) {
    // Each coordinate gets its own independent draw, x first and then y, so a path consumes two
    // draws per point in the order the points appear.
    std::normal_distribution<double> ruido(0.0, temblor);
    std::istringstream ss(orden);
    QPainterPath camino;
    // Reads the next two numbers from the same stream as x and y; a command's points are therefore
    // read in the order they are written.
    auto punto = [&] {
        double x = 0, y = 0;
        ss >> x >> y;
        return QPointF(x + ruido(azar), y + ruido(azar));
    };
    // Commands are whitespace-separated tokens. A token that is not M, L, Q or C (including a
    // stray number) is skipped.
    for (std::string c; ss >> c;) {
        if (c == "M") {
            camino.moveTo(punto());
        } else if (c == "L") {
            camino.lineTo(punto());
        } else if (c == "Q") {
            // The control point is read in its own statement because the order in which function
            // arguments are evaluated is unspecified; reading both inside quadTo could swap
            // control and end point.
            const QPointF a = punto();
            camino.quadTo(a, punto());
        } else if (c == "C") {
            // Declarators in one declaration are initialised in order, so a and b are read before
            // the end point, which is the last argument.
            const QPointF a = punto(), b = punto();
            camino.cubicTo(a, b, punto());
        }
    }
    return camino;
}

// The byte is taken as a Unicode code point; Latin-1 agrees with Windows-1252 for A–Z and 0xD1. An
// empty path means the font has no glyph for it (no index, or index 0), and callers rely on that
// to detect a missing letter.
QPainterPath Glifo(const QRawFont& fuente, unsigned char letra) {
    const QString texto(QChar(static_cast<char16_t>(letra)));
    const QList<quint32> indices = fuente.glyphIndexesForString(texto);
    if (indices.size() != 1 || indices[0] == 0) return {};
    return fuente.pathForGlyph(indices[0]);
}

// Ñ for a font that lacks it: its N with its own '~' above, as wide as 60 % of the N.
QPainterPath EnyeCompuesta(const QRawFont& fuente) {
    // Both N and '~' are needed; without either, the empty result makes CargarFuentes drop the
    // font.
    const QPainterPath n = Glifo(fuente, 'N'), tilde = Glifo(fuente, '~');
    if (n.isEmpty() || tilde.isEmpty()) return {};
    const QRectF bn = n.boundingRect(), bt = tilde.boundingRect();
    // Scales the tilde uniformly to 60 % of the N's width. For example, an N 100 px wide and a '~'
    // 50 px wide give k = 1.2.
    const double k = 0.6 * bn.width() / bt.width();
    QPainterPath t = QTransform::fromScale(k, k).map(tilde);
    const QRectF b = t.boundingRect();
    // Centres the tilde over the N and puts its bottom a gap of 12 % of the N's height above the
    // N's top (y grows downward). For an N with top −140 and height 140, the tilde's bottom lands
    // at −156.8.
    t.translate(bn.center().x() - b.center().x(), bn.top() - 0.12 * bn.height() - b.bottom());
    QPainterPath enye = n;
    enye.addPath(t);
    return enye;
}

// A fresh distribution per call giving a value in [a, b); each call consumes draws from `azar`.
double Uniforme(std::mt19937& azar, double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); }

// Moves every point of the path by a smooth wave across the shape (a hand that
// does not draw the font's exact lines), of amplitude `cuanto` letter heights.
QPainterPath Deformar(QPainterPath camino, double cuanto, std::mt19937& azar) {
    // A flat or zero-strength path returns unchanged without drawing any numbers, which also
    // avoids dividing by a zero height. The wave amplitude is a = cuanto × height.
    const QRectF b = camino.boundingRect();
    if (cuanto <= 0 || b.height() <= 0) return camino;
    const double a = cuanto * b.height(), fx = Uniforme(azar, 0.5, 1.5), fy = Uniforme(azar, 0.5, 1.5);
    const double px = Uniforme(azar, 0, 2 * M_PI), py = Uniforme(azar, 0, 2 * M_PI);
    // Control points are moved too, so curves bend along with them. The x shift depends on the
    // point's height v and the y shift on its horizontal place u, both measured in letter heights,
    // with 0.5–1.5 cycles per height and random phases.
    for (int i = 0; i < camino.elementCount(); ++i) {
        const QPointF p = camino.elementAt(i);
        const double u = (p.x() - b.left()) / b.height(), v = (p.y() - b.top()) / b.height();
        camino.setElementPositionAt(i, p.x() + a * std::sin(2 * M_PI * fy * v + py),
                                    p.y() + a * std::sin(2 * M_PI * fx * u + px));
    }
    return camino;
}

// Bends the shape by a smooth random field: a few bumps, each pushing the points
// near it its own way (a hand that bends some strokes and not others), of about
// `cuanto` letter heights. Curves are flattened and long segments cut first, so
// that straight strokes bend too.
QPainterPath Elastica(const QPainterPath& camino, double cuanto, std::mt19937& azar) {
    // As in Deformar, zero strength or a flat path draws nothing and returns the path as it is.
    const QRectF b = camino.boundingRect();
    if (cuanto <= 0 || b.height() <= 0) return camino;
    const double alto = b.height();
    struct TBulto {
        QPointF centro, empuje;
        double dosRadios2;
    };
    // Four Gaussian bumps, each with radius 0.2–0.45 letter heights. A point is moved by the sum
    // of empuje × exp(−|p−centro|² / (2 radio²)); at a distance of one radius it gets exp(−0.5) ≈
    // 0.61 of a bump's push.
    std::vector<TBulto> bultos(4);
    std::normal_distribution<double> empuje(0.0, cuanto * alto);
    for (TBulto& u : bultos) {
        u.centro = QPointF(Uniforme(azar, b.left(), b.right()), Uniforme(azar, b.top(), b.bottom()));
        u.empuje = QPointF(empuje(azar), empuje(azar));
        const double radio = Uniforme(azar, 0.2, 0.45) * alto;
        u.dosRadios2 = 2 * radio * radio;
    }
    const auto mover = [&](QPointF p) {
        QPointF d;
        for (const TBulto& u : bultos) d += u.empuje * std::exp(-QPointF::dotProduct(p - u.centro, p - u.centro) / u.dosRadios2);
        return p + d;
    };
    // Flattened at 1000 units a letter height, whatever the path's own scale.
    const double escala = 1000.0 / alto, paso = 0.04 * alto;
    QPainterPath salida;
    // Keeps the fill rule because DibujarLetra fills font outlines, and their holes depend on it.
    salida.setFillRule(camino.fillRule());
    // Every subpath becomes its own polyline, started with its own moveTo, so separate strokes are
    // not joined.
    for (const QPolygonF& poligono : camino.toSubpathPolygons(QTransform::fromScale(escala, escala))) {
        if (poligono.isEmpty()) continue;
        salida.moveTo(mover(poligono[0] / escala));
        for (qsizetype i = 1; i < poligono.size(); ++i) {
            const QPointF a = poligono[i - 1] / escala, c = poligono[i] / escala;
            const int partes = std::max(1, static_cast<int>(std::ceil(QLineF(a, c).length() / paso)));
            for (int j = 1; j <= partes; ++j) salida.lineTo(mover(a + (c - a) * (static_cast<double>(j) / partes)));
        }
    }
    return salida;
}

// Values beyond ±limite are clamped to it, not redrawn, so the bounds themselves come up somewhat
// more often.
double NormalAcotada(std::mt19937& azar, double sigma, double limite) {
    return std::clamp(std::normal_distribution<double>(0.0, sigma)(azar), -limite, limite);
}

}  // namespace

// 0–13 give A–N, 14 gives Ñ, and 15–26 give O–Z. For example, 15 gives 'A' + 14 = 'O'. Numbers
// outside 0..26 are not checked.
unsigned char LetraNumero(int numero) {
    if (numero < 14) return static_cast<unsigned char>('A' + numero);
    if (numero == 14) return 0xD1;
    return static_cast<unsigned char>('A' + numero - 1);
}

// Every font is loaded at 200 px. Files that fail to load are skipped.
std::vector<TFuente> CargarFuentes(const std::vector<QString>& ficheros) {
    std::vector<TFuente> fuentes;
    for (const QString& fichero : ficheros) {
        const QRawFont raw(fichero, 200.0);
        if (!raw.isValid()) continue;
        TFuente f;
        f.nombre = QFileInfo(fichero).completeBaseName();
        for (int n = 0; n < NUM_LETRAS; ++n) {
            QPainterPath g = Glifo(raw, LetraNumero(n));
            // A font without Ñ gets one built from its own N and '~'. The loop stops at the first
            // letter that is still missing.
            if (g.isEmpty() && LetraNumero(n) == 0xD1) g = EnyeCompuesta(raw);
            if (g.isEmpty()) break;
            f.glifos.push_back(g);
        }
        // The height of the capital H is the reference that DibujarLetra scales every glyph of
        // this font by. A font is kept only with all 27 glyphs and a positive H height.
        f.altoMayuscula = Glifo(raw, 'H').boundingRect().height();
        if (f.glifos.size() == NUM_LETRAS && f.altoMayuscula > 0) fuentes.push_back(f);
    }
    return fuentes;
}

// Ñ uses N's forms. Formas().at throws std::out_of_range for a byte that has no entry.
QPainterPath TrazosLetra(unsigned char letra, int forma, double temblor, std::mt19937& azar) {
    const bool enye = letra == 0xD1;
    const std::vector<std::string> formas = Partir(Formas().at(enye ? 'N' : letra), '|');
    const int f = std::abs(forma);
    QPainterPath camino = Trazar(formas[f % formas.size()], temblor, azar);
    // The same `forma` also picks the tilde, through f / (number of forms). With N's 2 forms and 2
    // tildes, forma 0, 1, 2 and 3 give form0+tilde0, form1+tilde0, form0+tilde1 and form1+tilde1.
    // The tilde's jitter is drawn after the N's.
    if (enye) camino.addPath(Trazar(kTildes[(f / formas.size()) % std::size(kTildes)], temblor, azar));
    return camino;
}

TEstiloLetra EstiloAleatorio(const std::vector<TFuente>& fuentes, double pFuente, std::mt19937& azar) {
    TEstiloLetra e;
    // With empty `fuentes` the pFuente draw is never taken, because of short-circuit evaluation,
    // so the whole sequence of draws shifts. A pFuente ≤ 0 never picks a font and one ≥ 1 always
    // does.
    if (!fuentes.empty() && Uniforme(azar, 0, 1) < pFuente) {
        // The style points into `fuentes`, so it is usable only while that vector lives and is not
        // reallocated. The font branch leaves forma and temblor at their defaults.
        e.fuente = &fuentes[std::uniform_int_distribution<size_t>(0, fuentes.size() - 1)(azar)];
        e.grosor = Uniforme(azar, 0.0, 1.0);
    } else {
        // forma 0..7 is later reduced modulo the letter's number of forms. The pen width is
        // log-uniform in 0.9–2.6, so thin pens are as likely per ratio as thick ones.
        e.forma = std::uniform_int_distribution<int>(0, 7)(azar);
        e.temblor = Uniforme(azar, 0.01, 0.05);
        e.grosor = std::exp(Uniforme(azar, std::log(0.9), std::log(2.6)));
    }
    e.deformacion = Uniforme(azar, 0.0, 0.05);
    e.inclinacion = NormalAcotada(azar, 0.12, 0.35);
    e.giro = NormalAcotada(azar, 4.0, 10.0);
    e.alto = Uniforme(azar, 0.45, 0.9);
    e.aspecto = Uniforme(azar, 0.7, 1.25);
    e.posX = Uniforme(azar, 0, 1);
    e.posY = Uniforme(azar, 0, 1);
    const double c = Uniforme(azar, 0, 1);
    // Breaks: 70 % of styles have none, 20 % have one and 10 % have two. Specks: 90 % have none,
    // and the rest have one or two.
    e.cortes = c < 0.7 ? 0 : (c < 0.9 ? 1 : 2);
    e.motas = Uniforme(azar, 0, 1) < 0.9 ? 0 : std::uniform_int_distribution<int>(1, 2)(azar);
    return e;
}

// Keeps the font, shape, jitter, slant, rotation, place, breaks and specks of `e`, and redraws the
// other fields.
TEstiloLetra EstiloVariado(TEstiloLetra e, std::mt19937& azar) {
    e.alto = Uniforme(azar, 0.35, 0.95);
    // From a fine ballpoint to a marker (0.25 to 1.3 mm), never thicker than a fifth of the letter.
    e.grosor = e.fuente != nullptr ? Uniforme(azar, 0.0, 1.6)
                                   : std::exp(Uniforme(azar, std::log(0.8), std::log(std::min(4.0, 6.0 * e.alto))));
    // The pen's upper bound is min(4, 6 × alto). For alto 0.5 it is 3.0; at the smallest alto of
    // 0.35 it is 2.1, still above the lower bound of 0.8.
    e.elastica = Uniforme(azar, 0.0, 0.2);
    e.deformacion = Uniforme(azar, 0.0, 0.1);
    e.aspecto = Uniforme(azar, 0.6, 1.3);
    // One letter in ten gets 2–12 % of the box height of room past the lines; the rest stay
    // inside.
    e.fuera = Uniforme(azar, 0, 1) < 0.1 ? Uniforme(azar, 0.02, 0.12) : 0.0;  // touching or crossing a line
    return e;
}

void DibujarLetra(QPainter& p, const QRectF& caja, unsigned char letra, const TEstiloLetra& estilo,
                  std::mt19937& azar) {
    const bool fuente = estilo.fuente != nullptr;
    int numero = 0;
    while (numero < NUM_LETRAS && LetraNumero(numero) != letra) ++numero;
    // A byte outside the 27 letters draws nothing and consumes no random numbers.
    if (numero == NUM_LETRAS) return;
    // Order of the random draws: the stroke jitter (pen strokes only), then Deformar, then
    // Elastica. Font glyphs themselves draw nothing.
    const QPainterPath forma = Elastica(Deformar(fuente ? estilo.fuente->glifos[numero]
                                                        : TrazosLetra(letra, estilo.forma, estilo.temblor, azar),
                                                 estilo.deformacion, azar),
                                        estilo.elastica, azar);
    // Pen strokes span one unit, and font glyphs span their H height, so in both cases the capital
    // comes out at alto × box height. For a box 20 high and alto 0.7 the capital is 14 units; with
    // an H of 140 px, k = 0.1.
    const double referencia = fuente ? estilo.fuente->altoMayuscula : 1.0;
    const double k = estilo.alto * caja.height() / referencia;
    // Applied left to right: scale (x also by aspecto), then shear x' = x − inclinacion·y, which
    // with y downward moves higher points right for positive inclinacion, then rotation by giro
    // degrees.
    const QTransform t = QTransform::fromScale(k * estilo.aspecto, k) *
                         QTransform(1, 0, -estilo.inclinacion, 1, 0, 0) * QTransform().rotate(estilo.giro);
    QPainterPath camino = t.map(forma);

    // Shrink a letter that would not fit, then place it in the free room: the box,
    // grown past its lines by `fuera`.
    const double media = estilo.grosor / 2, f = estilo.fuera * caja.height();
    const QRectF sala = caja.adjusted(-f, -f, f, f);
    QRectF borde = camino.boundingRect();
    // Never enlarges. It fits the outline plus the pen width into the room; the 1e-9 guards a
    // zero-width or zero-height shape. For a room 20 wide, a pen of 2 and a path 24 wide, the
    // factor is (20 − 2) / 24 = 0.75. Scaling about the origin is harmless because the letter is
    // placed afterwards.
    const double encoger = std::min({1.0, (sala.width() - 2 * media) / std::max(borde.width(), 1e-9),
                                     (sala.height() - 2 * media) / std::max(borde.height(), 1e-9)});
    camino = QTransform::fromScale(encoger, encoger).map(camino);
    // Grown by half the pen width, so the ink, not just the centre line, stays within the room.
    borde = camino.boundingRect().adjusted(-media, -media, media, media);
    // posX 0 puts the letter at the room's left edge and 1 at its right edge; posY works the same
    // way vertically.
    const QPointF sitio(sala.left() + (sala.width() - borde.width()) * estilo.posX,
                        sala.top() + (sala.height() - borde.height()) * estilo.posY);
    camino.translate(sitio - borde.topLeft());

    // save/restore leaves the caller's render hints, pen and brush as they were.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A zero-width QPen is cosmetic (one pixel whatever the transform), so the width is kept above
    // zero.
    const QPen pluma(Qt::black, std::max(estilo.grosor, 1e-3), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Font outlines are filled and then widened by the pen only past 0.05; pen strokes are only
    // stroked, never filled.
    if (fuente) p.fillPath(camino, Qt::black);
    if (!fuente || estilo.grosor > 0.05) p.strokePath(camino, pluma);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Each break is a white disc on a random point along the letter, 1.2–2.2 pen widths across,
    // with at least one unit taken as the pen width.
    for (int i = 0; i < estilo.cortes; ++i) {
        const double d = std::max(estilo.grosor, 1.0) * Uniforme(azar, 1.2, 2.2);
        p.drawEllipse(camino.pointAtPercent(Uniforme(azar, 0.05, 0.95)), d / 2, d / 2);
    }
    p.setBrush(Qt::black);
    // Specks fall anywhere in the box itself, not in the grown room, and are 0.3–1.0 units across.
    for (int i = 0; i < estilo.motas; ++i) {
        const double d = Uniforme(azar, 0.3, 1.0);
        p.drawEllipse(QPointF(Uniforme(azar, caja.left(), caja.right()), Uniforme(azar, caja.top(), caja.bottom())),
                      d / 2, d / 2);
    }
    p.restore();
}

void EscribirLetra(QPainter& p, const TDisenoPlantilla& diseno, int linea, int casilla, unsigned char letra,
                   const TEstiloLetra& estilo, std::mt19937& azar) {
    // The box between its lines, pixel (c, f) covering c..c+1; the pen keeps half a unit off them.
    const QRect caja = CasillaNombre(diseno, linea, casilla);
    // The integer box keeps its left, top, width and height and is then inset by 0.5 on every
    // side. For example, QRect(10,20,15,18) becomes QRectF(10.5,20.5,14,17).
    DibujarLetra(p, QRectF(caja.left(), caja.top(), caja.width(), caja.height()).adjusted(0.5, 0.5, -0.5, -0.5),
                 letra, estilo, azar);
}

void EscribirNombreAMano(QPainter& p, const TDisenoPlantilla& diseno, int linea, const char* texto,
                         const TEstiloLetra& estilo, std::mt19937& azar) {
    // Stops at CASILLAS_NOMBRE or at the end of the string. A blank still uses up its box, and a
    // byte that is not one of the letters leaves its box empty. Every letter shares the style but
    // gets fresh draws, so no two letters come out alike.
    for (int k = 0; k < CASILLAS_NOMBRE && texto[k] != '\0'; ++k)
        if (texto[k] != ' ') EscribirLetra(p, diseno, linea, k, static_cast<unsigned char>(texto[k]), estilo, azar);
}
