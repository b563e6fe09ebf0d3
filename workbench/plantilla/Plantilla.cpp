/*
 * Draws the printed answer sheet as images in sheet units. MontarPlantilla composes it:
 * DibujarFondo gives the frames and bottom strip, the header image goes at (1, 1), and
 * CalcularDisposicion places the DNI block, the name block and the answer grid built from small
 * cell images. The exported geometry functions give every divider, guide dot and line position
 * that the block drawings use. RepartirCabecera splits the header into text and logo areas for
 * DibujarCabecera.
 */
#include "Plantilla.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "segmenta.h"

namespace {

const QColor TINTA = Qt::black;

// Fonts: the nearest Debian fonts to the ones the sheet was laid out with, at
// the same pixel heights; no antialiasing, so that the printed sheet is crisp.
QFont Fuente(int pixeles, bool estrecha = false, bool negrita = false) {
    QFont f(estrecha ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    // Pixel size, not point size, so the height in sheet units does not depend on the screen's
    // resolution.
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QImage Blanca(int ancho, int alto) {
    QImage im(ancho, alto, QImage::Format_RGB32);
    im.fill(Qt::white);
    return im;
}

// Dark rectangle from (x0, y0) to (x1, y1), both corners included.
void Rellenar(QPainter& p, int x0, int y0, int x1, int y1) {
    // QRect from two points includes both, so Rellenar(p, 5, 5, 5, 5) fills a single unit.
    p.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), TINTA);
}

// A rectangle outline `grosor` units thick inside (x0, y0)–(x1, y1).
void Recuadro(QPainter& p, int x0, int y0, int x1, int y1, int grosor) {
    // Each side is drawn inward from the given edge, so the outer size stays x0..x1 by y0..y1
    // whatever the thickness.
    Rellenar(p, x0, y0, x1, y0 + grosor - 1);
    Rellenar(p, x0, y1 - grosor + 1, x1, y1);
    Rellenar(p, x0, y0, x0 + grosor - 1, y1);
    Rellenar(p, x1 - grosor + 1, y0, x1, y1);
}

// Text laid out in `caja`, cut to `recorte` (to `caja` when none is given).
void Escribir(QPainter& p, const QRect& caja, int alineacion, const QString& texto, const QFont& fuente,
              const QRect& recorte = QRect()) {
    // save/restore keeps the clip, font and pen from reaching later drawing on the same painter.
    p.save();
    // A default QRect is null, which selects `caja` as the clip.
    p.setClipRect(recorte.isNull() ? caja : recorte);
    p.setFont(fuente);
    p.setPen(TINTA);
    p.drawText(caja, alineacion, texto);
    p.restore();
}

// ------------------------------------------------------------ small cells

constexpr int ANCHO_CELDA = PASO_CELDA_X + 1;
// One unit larger than the step, so cells placed PASO_CELDA apart share their border line.
constexpr int ALTO_CELDA = PASO_CELDA_Y + 1;

QImage CeldaEnmarcada() {
    QImage im = Blanca(ANCHO_CELDA, ALTO_CELDA);
    QPainter p(&im);
    Recuadro(p, 0, 0, ANCHO_CELDA - 1, ALTO_CELDA - 1, 1);
    return im;
}

// `ncas`: a label cell, the caption centred on its 19 × 14 inside.
QImage DibujarNcas(const QString& rotulo) {
    QImage im = CeldaEnmarcada();
    QPainter p(&im);
    Escribir(p, QRect(1, 1, ANCHO_CELDA - 2, ALTO_CELDA - 2), Qt::AlignCenter, rotulo, Fuente(11, true));
    return im;
}

// `casilla`: an answer box with its dotted centre line.
QImage DibujarCasilla() {
    QImage im = CeldaEnmarcada();
    QPainter p(&im);
    // Four single-unit dots in column 10, at rows 3, 6, 9 and 12.
    for (int y = 3; y <= 12; y += 3) Rellenar(p, 10, y, 10, y);
    return im;
}

// The product's small mark: a "Z" of single-unit strokes in a w × h box at (x, y).
void MarcaZel(QPainter& p, int x, int y, int w, int h) {
    // Top and bottom rows run full width; each inner row gets one dot stepping from right to left.
    // For w 9, h 8 at x 6: row 1 gives column 14 − 8/7 = 13, row 6 gives 14 − 48/7 = 8.
    Rellenar(p, x, y, x + w - 1, y);
    Rellenar(p, x, y + h - 1, x + w - 1, y + h - 1);
    for (int i = 1; i < h - 1; ++i) {
        const int c = x + w - 1 - (i * (w - 1)) / (h - 1);
        Rellenar(p, c, y + i, c, y + i);
    }
}

// `logozel`: the corner cell of every block.
QImage DibujarLogoZel() {
    QImage im = CeldaEnmarcada();
    QPainter p(&im);
    MarcaZel(p, 6, 4, 9, 8);
    return im;
}

// ------------------------------------------------------------- DNI block

// A stroke between two guide dots, as thick as a dot.
void TrazarEntrePuntos(QPainter& p, QPoint a, QPoint b) {
    // The +1 makes the stroke two units wide, matching the 2 × 2 guide dots.
    Rellenar(p, std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()) + 1,
             std::max(a.y(), b.y()) + 1);
}

QImage DibujarDni() {
    QImage im = Blanca(ANCHO_DNI, ALTO_DNI);
    QPainter p(&im);
    const int g = GROSOR_MARCO_BLOQUE;
    Recuadro(p, 0, 0, ANCHO_DNI - 1, ALTO_DNI - 1, g);
    Rellenar(p, g, FILA_LINEA_DNI, ANCHO_DNI - 1 - g, FILA_LINEA_DNI);
    for (int d = 0; d < CASILLAS_DNI; ++d) {
        const int x = ColumnaDivisorDni(d);
        // A two-unit divider at the left of each box, between the frame's inner edges.
        Rellenar(p, x, g, x + 1, ALTO_DNI - 1 - g);
        for (int columna = 0; columna < 2; ++columna)
            for (int fila = 0; fila < 3; ++fila) {
                const QPoint punto = PuntoGuiaDni(d, columna, fila);
                Rellenar(p, punto.x(), punto.y(), punto.x() + 1, punto.y() + 1);
            }
        // Box d shows the model of digit d, moved down by DESPLAZAMIENTO_MODELO_DNI;
        // TrazosDigitoDni gives no strokes for a number above 9.
        TrazarDigitoDni(p, QPoint(0, DESPLAZAMIENTO_MODELO_DNI), d, d);
    }
    // Labels take the space from the frame to one unit left of the first divider.
    const int finRotulo = ColumnaDivisorDni(0) - 1;
    Escribir(p, QRect(g, 8, finRotulo - g, 24), Qt::AlignCenter, QStringLiteral("D.N.I."), Fuente(18, false, true));
    Escribir(p, QRect(g, 32, finRotulo - g, 24), Qt::AlignCenter, QStringLiteral("un número por casilla"),
             Fuente(10, true));
    Escribir(p, QRect(g, FILA_LINEA_DNI + 4, finRotulo - g, 46), Qt::AlignCenter,
             QStringLiteral("Escriba los\nnúmeros así"), Fuente(12, true));
    return im;
}

// ------------------------------------------------------------ name block

QImage DibujarNombre() {
    QImage im = Blanca(ANCHO_NOMBRE, ALTO_NOMBRE);
    QPainter p(&im);
    const int g = GROSOR_MARCO_BLOQUE;
    Recuadro(p, 0, 0, ANCHO_NOMBRE - 1, ALTO_NOMBRE - 1, g);
    const int ultimaFila = FilaLineaNombre(LINEAS_NOMBRE - 1);
    for (int l = 0; l < LINEAS_NOMBRE; ++l)
        Rellenar(p, g, FilaLineaNombre(l), ANCHO_NOMBRE - 1 - g, FilaLineaNombre(l));
    // One divider more than boxes closes the last box; the min keeps it from reaching past the
    // right frame's inner edge.
    for (int k = 0; k <= CASILLAS_NOMBRE; ++k) {
        const int x = ColumnaDivisorNombre(k);
        Rellenar(p, x, g, std::min(x + 1, ANCHO_NOMBRE - 1 - g), ultimaFila);
    }
    const QString rotulos[LINEAS_NOMBRE] = {QStringLiteral("1er apellido"), QStringLiteral("2º apellido"),
                                            QStringLiteral("Nombre")};
    int arriba = g;
    for (int l = 0; l < LINEAS_NOMBRE; ++l) {
        Escribir(p, QRect(g + 2, arriba, ColumnaDivisorNombre(0) - g - 2, FilaLineaNombre(l) - arriba),
                 Qt::AlignVCenter | Qt::AlignLeft, rotulos[l], Fuente(12, true, true));
        // Each label is centred between the line above (plus one) and its own line.
        arriba = FilaLineaNombre(l) + 1;
    }
    Escribir(p, QRect(g + 4, ultimaFila + 1, ANCHO_NOMBRE - 2 * g - 8, ALTO_NOMBRE - g - ultimaFila - 1),
             Qt::AlignCenter,
             QStringLiteral("Escriba en MAYÚSCULAS, una letra en cada casilla, sin tocar las líneas.\n"
                            "Deje una casilla en blanco entre dos palabras."),
             Fuente(11, true));
    return im;
}

// ------------------------------------------------------------ blank sheet

constexpr int FILA_LINEA_SUPERIOR = 73;  // rows 73 to 76
constexpr int GROSOR_LINEA_SUPERIOR = 4;
constexpr int GROSOR_BARRA = 4;          // columns 0 to 3 and 643 to 646
constexpr int FILA_FRANJA_INFERIOR = 856;
constexpr int ALTO_MARCO_CABECERA = 72;  // the header frame, rows 0 to 71

// The printed strip under the answer area: instructions, the product's mark and
// an example of an empty, a marked and a cancelled box.
void DibujarFranjaInferior(QPainter& p) {
    const int arriba = FILA_FRANJA_INFERIOR + 1;
    // The strip lies between its top line and the sheet's bottom line at ALTO_PLANTILLA − 1.
    const int abajo = ALTO_PLANTILLA - 2;
    MarcaZel(p, 14, arriba + 28, 24, 24);
    Escribir(p, QRect(50, arriba + 8, 380, abajo - arriba - 16), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Marque cada respuesta rellenando la mitad izquierda o la mitad\n"
                            "derecha de su casilla. Para anular una marca, rellene la casilla entera.\n"
                            "Use bolígrafo negro o azul oscuro y no doble la hoja."),
             Fuente(11, true));
    const QImage casilla = DibujarCasilla();
    const QString rotulos[3] = {QStringLiteral("En blanco"), QStringLiteral("Marcada"), QStringLiteral("Anulada")};
    for (int i = 0; i < 3; ++i) {
        // Three examples at x = 455, 517 and 579, each box drawn 20 units in.
        const int x = 455 + 62 * i;
        const int y = arriba + 22;
        p.drawImage(x + 20, y, casilla);
        // "Marcada" fills the left half of the inside; "Anulada" fills all of it, x+21..x+39 by
        // y+1..y+14, inside the box's one-unit frame.
        if (i == 1) Rellenar(p, x + 22, y + 2, x + 29, y + 13);
        if (i == 2) Rellenar(p, x + 21, y + 1, x + 39, y + 14);
        Escribir(p, QRect(x, y + 20, 62, 16), Qt::AlignCenter, rotulos[i], Fuente(11, true));
    }
}

// `fondo`: the blank sheet without header texts, blocks or answer grid.
QImage DibujarFondo() {
    QImage im = Blanca(ANCHO_PLANTILLA, ALTO_PLANTILLA);
    QPainter p(&im);
    const int derecha = ANCHO_PLANTILLA - 1;
    const int abajo = ALTO_PLANTILLA - 1;
    // Header frame rows 0 to 71; the top line and both side bars start at row 73 and run to the
    // bottom.
    Recuadro(p, 0, 0, derecha, ALTO_MARCO_CABECERA - 1, 1);
    Rellenar(p, 0, FILA_LINEA_SUPERIOR, derecha, FILA_LINEA_SUPERIOR + GROSOR_LINEA_SUPERIOR - 1);
    Rellenar(p, 0, FILA_LINEA_SUPERIOR, GROSOR_BARRA - 1, abajo);
    Rellenar(p, derecha - GROSOR_BARRA + 1, FILA_LINEA_SUPERIOR, derecha, abajo);
    Rellenar(p, 0, FILA_FRANJA_INFERIOR, derecha, FILA_FRANJA_INFERIOR);
    Rellenar(p, 0, abajo, derecha, abajo);
    DibujarFranjaInferior(p);
    return im;
}

// ------------------------------------------------------------ answer grid

QString RotuloRespuesta(int r, bool letras) {
    // With letras, 1 gives "a", 2 gives "b"; otherwise the number itself.
    return letras ? QString(QChar(96 + r)) : QString::number(r);
}

// `fondotest`: the dark panel with the answer grid image `imfondo` at (2, 2).
QImage DibujarRejilla(const TDisenoPlantilla& diseno, const TDisposicionPlantilla& disp) {
    // Filled dark so that, once the white grid is drawn MARCO_REJILLA in, a frame of that width
    // stays around it.
    QImage fondotest(disp.rejilla.size(), QImage::Format_RGB32);
    fondotest.fill(TINTA);
    QImage imfondo = Blanca(disp.rejilla.width() - 2 * MARCO_REJILLA, disp.rejilla.height() - 2 * MARCO_REJILLA);
    {
        QPainter p(&imfondo);
        const QImage logozel = DibujarLogoZel();
        const QImage casilla = DibujarCasilla();
        for (int b = 0; b < disp.bloques; ++b) {
            // Each block is respuestas + 1 cell rows: numbers, then one row per answer. With 4
            // answers block b starts at b × 5 × PASO_CELDA_Y.
            const int y0 = b * (diseno.respuestas + 1) * PASO_CELDA_Y;
            const int primera = b * disp.porBloque + 1;
            // The last block stops at the final question: 50 questions at 20 per block leave block
            // 2 with 41 to 50.
            const int ultima = std::min(diseno.preguntas, (b + 1) * disp.porBloque);
            p.drawImage(0, y0, logozel);
            for (int q = primera; q <= ultima; ++q)
                p.drawImage((q - primera + 1) * PASO_CELDA_X, y0, DibujarNcas(QString::number(q)));
            for (int r = 1; r <= diseno.respuestas; ++r) {
                const int y = y0 + PASO_CELDA_Y * r;
                p.drawImage(0, y, DibujarNcas(RotuloRespuesta(r, diseno.respuestasLetras)));
                for (int q = primera; q <= ultima; ++q) p.drawImage((q - primera + 1) * PASO_CELDA_X, y, casilla);
            }
        }
    }
    // The inner painter ended with its scope, so imfondo is finished before being drawn here.
    QPainter p(&fondotest);
    p.drawImage(MARCO_REJILLA, MARCO_REJILLA, imfondo);
    return fondotest;
}

// --------------------------------------------------------------- header

void DibujarTexto(QPainter& p, const QRect& caja, const TTextoCabecera& t) {
    // The background covers the whole box, margin included, before the text.
    p.fillRect(caja, t.fondo);
    const int m = MARGEN_TEXTO_CABECERA;
    // Laid out inside the margin, cut at the box as on screen: a glyph that
    // leans out of its place (the tail of a serif J) still shows in the margin.
    Escribir(p, caja.adjusted(m, m, -m, -m), static_cast<int>(t.alineacion | Qt::AlignTop), t.texto, t.fuente, caja);
}

}  // namespace

// ----------------------------------------------------------------- public

int ColumnaDivisorDni(int casilla) { return 124 + 41 * casilla; }

QPoint PuntoGuiaDni(int casilla, int columna, int fila) {
    // Box 0, column 0, row 0 gives (138, 15); column 1 moves to 152, row 2 to 43.
    return {ColumnaDivisorDni(casilla) + 14 * (columna + 1), 15 + 14 * fila};
}

std::vector<TTrazoGuia> TrazosDigitoDni(int digito) {
    // Guide points as (column, row) on a 2 × 3 grid; each inner list is one stroke joined point to
    // point, so digit 0 returns to its start to close the loop.
    const QPoint si(0, 0), sd(1, 0), mi(0, 1), md(1, 1), ii(0, 2), id(1, 2);
    switch (digito) {
        case 0: return {{si, sd, id, ii, si}};
        case 1: return {{sd, id}};
        case 2: return {{si, sd, md, mi, ii, id}};
        case 3: return {{si, sd, id, ii}, {mi, md}};
        case 4: return {{si, mi, md}, {sd, id}};
        case 5: return {{sd, si, mi, md, id, ii}};
        case 6: return {{sd, si, ii, id, md, mi}};
        case 7: return {{si, sd, id}};
        case 8: return {{si, sd, id, ii, si}, {mi, md}};
        case 9: return {{md, mi, si, sd, id, ii}};
        default: return {};
    }
}

// Consecutive points of each stroke are joined, relative to the block's origin.
void TrazarDigitoDni(QPainter& p, QPoint origenBloque, int casilla, int digito) {
    for (const TTrazoGuia& trazo : TrazosDigitoDni(digito))
        for (size_t i = 1; i < trazo.size(); ++i)
            TrazarEntrePuntos(p, origenBloque + PuntoGuiaDni(casilla, trazo[i - 1].x(), trazo[i - 1].y()),
                              origenBloque + PuntoGuiaDni(casilla, trazo[i].x(), trazo[i].y()));
}

int FilaLineaNombre(int linea) { return 29 + 27 * linea; }
int ColumnaDivisorNombre(int casilla) { return 97 + 24 * casilla; }

TCabecera CabeceraInicial() {
    TCabecera c;
    c.texto1.texto = QStringLiteral("Texto 1");
    c.texto1.fuente = Fuente(19);
    c.texto2.texto = QStringLiteral("Texto 2");
    c.texto2.fuente = Fuente(16);
    return c;
}

TRepartoCabecera RepartirCabecera(int tipo, bool lineas) {
    constexpr int W = ANCHO_CABECERA;
    constexpr int H = ALTO_CABECERA;
    constexpr int ALTO_TEXTO2 = 43;
    TRepartoCabecera r;
    // Types 1 to 4 have one text, 5 to 8 two; (t − 1) % 4 picks the logos, so type 7 gives two
    // texts and a right logo only.
    const int t = std::clamp(tipo, 1, 8);
    const bool dosTextos = t >= 5;
    const int forma = (t - 1) % 4;  // 0 no logo, 1 left, 2 right, 3 both
    r.logo1 = forma == 1 || forma == 3;
    r.logo2 = forma == 2 || forma == 3;
    const int izquierda = r.logo1 ? H : 0;
    // Logos are H × H squares and the text takes the rest: type 8 leaves W − 2H.
    const int ancho = W - (r.logo1 ? H : 0) - (r.logo2 ? H : 0);
    // The second text takes the bottom ALTO_TEXTO2 rows and the first text the rows above.
    r.texto1 = QRect(izquierda, 0, ancho, dosTextos ? H - ALTO_TEXTO2 : H);
    if (dosTextos) r.texto2 = QRect(izquierda, H - ALTO_TEXTO2, ancho, ALTO_TEXTO2);
    r.logo1Rect = QRect(0, 0, H, H);
    r.logo2Rect = QRect(W - H, 0, H, H);
    if (lineas && dosTextos) r.lineaTextos = QRect(izquierda, H - ALTO_TEXTO2, ancho, 1);
    // One-unit lines: just right of the left logo at x = H, just left of the right logo at W − H −
    // 1.
    if (lineas && r.logo1) r.lineaLogo1 = QRect(H, 0, 1, H);
    if (lineas && r.logo2) r.lineaLogo2 = QRect(W - H - 1, 0, 1, H);
    return r;
}

QImage DibujarLogoCabecera(const TLogoCabecera& logo) {
    QImage im(ALTO_CABECERA, ALTO_CABECERA, QImage::Format_RGB32);
    im.fill(logo.fondo);
    QPainter p(&im);
    // No image gives a "Logo" placeholder; ajustado scales it to fit the square keeping its shape,
    // otherwise it is drawn as is, cut by the square.
    if (logo.imagen.isNull())
        Escribir(p, im.rect(), Qt::AlignCenter, QStringLiteral("Logo"), Fuente(14));
    else if (logo.ajustado)
        p.drawImage(0, 0, logo.imagen.scaled(im.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        p.drawImage(0, 0, logo.imagen);
    return im;
}

QImage DibujarCabecera(const TCabecera& cabecera) {
    QImage im = Blanca(ANCHO_CABECERA, ALTO_CABECERA);
    QPainter p(&im);
    const TRepartoCabecera r = RepartirCabecera(cabecera.tipo, cabecera.lineas);
    DibujarTexto(p, r.texto1, cabecera.texto1);
    // A one-text type leaves texto2 an empty rectangle.
    if (!r.texto2.isEmpty()) DibujarTexto(p, r.texto2, cabecera.texto2);
    if (r.logo1) p.drawImage(r.logo1Rect.topLeft(), DibujarLogoCabecera(cabecera.logo1));
    if (r.logo2) p.drawImage(r.logo2Rect.topLeft(), DibujarLogoCabecera(cabecera.logo2));
    // Lines are drawn last, so they stay on top of texts and logos.
    for (const QRect& linea : {r.lineaTextos, r.lineaLogo1, r.lineaLogo2})
        if (!linea.isEmpty()) p.fillRect(linea, TINTA);
    return im;
}

TDisposicionPlantilla CalcularDisposicion(const TDisenoPlantilla& diseno) {
    TDisposicionPlantilla d;
    if (diseno.incluirDni) d.dni = QPoint(54, 173);
    // Without the DNI block the name block moves up to row 175.
    if (diseno.incluirNombre) d.nombre = QPoint(45, diseno.incluirDni ? 303 : 175);
    d.bloques = BloquesTest(diseno.preguntas);
    d.porBloque = PreguntasPorBloque(diseno.preguntas);
    // A label column plus porBloque question columns, one unit for the closing border, and the
    // dark frame on both sides.
    const int ancho = (d.porBloque + 1) * PASO_CELDA_X + 1 + 2 * MARCO_REJILLA;
    const int alto = (diseno.respuestas + 1) * d.bloques * PASO_CELDA_Y + 1 + 2 * MARCO_REJILLA;
    // ceil puts an odd leftover on the left: a difference of 101 gives x = 51.
    const int x = static_cast<int>(std::ceil((ANCHO_PLANTILLA - ancho) * 0.5));
    // Below both blocks at row 431, otherwise at 303.
    const int y = (diseno.incluirDni && diseno.incluirNombre) ? 431 : 303;
    d.rejilla = QRect(x, y, ancho, alto);
    return d;
}

QImage MontarPlantilla(const QImage& cabecera, const TDisenoPlantilla& diseno) {
    QImage plantilla = DibujarFondo();
    QPainter p(&plantilla);
    // At (1, 1), inside the header frame's one-unit outline.
    p.drawImage(1, 1, cabecera);
    const TDisposicionPlantilla disp = CalcularDisposicion(diseno);
    if (diseno.incluirDni) p.drawImage(disp.dni, DibujarDni());
    if (diseno.incluirNombre) p.drawImage(disp.nombre, DibujarNombre());
    p.drawImage(disp.rejilla.topLeft(), DibujarRejilla(diseno, disp));
    return plantilla;
}
