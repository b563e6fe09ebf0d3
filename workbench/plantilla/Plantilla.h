// Plantilla.h — composes the printable answer sheet, without any window.
//
//   CabeceraInicial, RepartirCabecera, DibujarCabecera   the header panel (645 × 70)
//   DibujarLogoCabecera   one logo panel (70 × 70), as the designer window shows it
//   CalcularDisposicion   where the blocks and the answer grid go on the sheet
//   MontarPlantilla       the whole sheet, 647 × 942 sheet units (one unit a pixel)
//   PuntoGuiaDni, TrazosDigitoDni, TrazarDigitoDni   DNI guide dots and digit strokes
//
// The sheet drawn here is the one the engine reads: every position is in sheet
// units and the reader's frame sizes and scale (segmenta.h) follow from them.
// Drawing text needs a QGuiApplication (offscreen is enough).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

#include "tipos.h"

class QPainter;

constexpr int ANCHO_PLANTILLA = 647;
constexpr int ALTO_PLANTILLA = 942;
// The sheet's resolution: one unit is a screen pixel at 96 dpi, and the saved
// template says so (BMP and JPEG alike), so it prints at one size everywhere.
constexpr int PPP_PLANTILLA = 96;
constexpr int ANCHO_CABECERA = 645;  // header panel, drawn at (1, 1) inside a 1-unit frame
constexpr int ALTO_CABECERA = 70;

// Blocks as pictures (top-left corner, size) relative to their own origin.
constexpr int ANCHO_DNI = 538;
constexpr int ALTO_DNI = 115;
constexpr int ANCHO_NOMBRE = 557;
constexpr int ALTO_NOMBRE = 113;
constexpr int GROSOR_MARCO_BLOQUE = 3;

// DNI block: ten boxes between 2-unit dividers at 124 + 41 d; in the upper half
// (rows 3 to 56) each box has six 2 × 2 guide dots; the lower half (rows 58 to
// 111) shows the model digits through the same points, 55 rows lower.
constexpr int CASILLAS_DNI = 10;
constexpr int FILA_LINEA_DNI = 57;
constexpr int DESPLAZAMIENTO_MODELO_DNI = 55;
int ColumnaDivisorDni(int casilla);
// Top-left unit of the guide dot `columna` (0 left, 1 right), `fila` (0 top,
// 1 middle, 2 bottom) of box `casilla`, relative to the DNI block.
QPoint PuntoGuiaDni(int casilla, int columna, int fila);

// A digit as strokes between guide points: each stroke is a polyline of
// (columna, fila) guide-point indices, as in PuntoGuiaDni. Digits 0 to 9.
using TTrazoGuia = std::vector<QPoint>;
std::vector<TTrazoGuia> TrazosDigitoDni(int digito);
// Draws `digito` in box `casilla` of a DNI block whose top-left corner is at
// `origenBloque`, as strokes through the guide dots, as thick as a dot. The
// block draws its model digits with it; a test filler writes a student's DNI.
void TrazarDigitoDni(QPainter& p, QPoint origenBloque, int casilla, int digito);

// Name block: three lines of 19 letter boxes; lines at rows 29, 56 and 83,
// 2-unit dividers at 97 + 24 k; printed instructions in rows 84 to 109.
// (LINEAS_NOMBRE and CASILLAS_NOMBRE come from the engine's tipos.h.)
int FilaLineaNombre(int linea);  // the line under letter line `linea` (0..2)
int ColumnaDivisorNombre(int casilla);

// Answer grid: cells 21 × 16 at a pitch of 20 × 15 (neighbours share a line),
// a heading row and column per block, a 2-unit dark frame around it all.
constexpr int PASO_CELDA_X = 20;
constexpr int PASO_CELDA_Y = 15;
constexpr int MARCO_REJILLA = 2;

// ------------------------------------------------------------------ header

// Blank between a header text's box and its first line and column, on screen and
// on the sheet alike.
constexpr int MARGEN_TEXTO_CABECERA = 1;

struct TTextoCabecera {
    QString texto;
    QFont fuente;
    Qt::Alignment alineacion = Qt::AlignHCenter;
    QColor fondo = Qt::white;
};

struct TLogoCabecera {
    QImage imagen;        // null: the placeholder picture
    bool ajustado = true;  // stretched to the panel keeping proportions, else natural size
    QColor fondo = Qt::white;
};

struct TCabecera {
    int tipo = 1;  // "Cabecera 1" … "Cabecera 8"
    TTextoCabecera texto1;
    TTextoCabecera texto2;
    TLogoCabecera logo1;  // left
    TLogoCabecera logo2;  // right
    bool lineas = true;   // division lines shown
};

// "Texto 1" and "Texto 2", 19 and 16 pixels high, centred, white; header type 1.
TCabecera CabeceraInicial();

// Places of the header items for a header type, in panel coordinates. An item
// not in the type has an empty rectangle (false for the logos and lines).
struct TRepartoCabecera {
    QRect texto1;
    QRect texto2;
    bool logo1 = false;
    bool logo2 = false;
    QRect logo1Rect;  // 0..69
    QRect logo2Rect;  // 575..644
    QRect lineaTextos;  // lin1: y 27 across texto1; empty when not shown
    QRect lineaLogo1;   // lin2: x 70
    QRect lineaLogo2;   // lin3: x 574
};
TRepartoCabecera RepartirCabecera(int tipo, bool lineas);

// The header panel as it looks on screen, 645 × 70.
QImage DibujarCabecera(const TCabecera& cabecera);

// A logo panel, ALTO_CABECERA units square: its background and its picture (or
// the placeholder) stretched keeping proportions, or at natural size from the
// top-left corner and clipped.
QImage DibujarLogoCabecera(const TLogoCabecera& logo);

// ------------------------------------------------------------------- sheet

struct TDisenoPlantilla {
    bool incluirDni = true;
    bool incluirNombre = true;
    int preguntas = 1;
    int respuestas = 1;
    bool respuestasLetras = true;  // answer labels a, b, c …; else 1, 2, 3 …
};

struct TDisposicionPlantilla {
    QPoint dni{-1, -1};     // top-left of the DNI block, (−1, −1) when not chosen
    QPoint nombre{-1, -1};  // top-left of the name block
    QRect rejilla;          // the answer grid with its 2-unit frame (`fondotest`)
    int bloques = 0;        // blocks of questions stacked vertically
    int porBloque = 0;      // questions per block
};

// Needs 1 ≤ preguntas and 1 ≤ respuestas (sizes the test-size rule accepts).
TDisposicionPlantilla CalcularDisposicion(const TDisenoPlantilla& diseno);

// The composed sheet, 647 × 942, RGB32: the blank sheet, `cabecera` (the
// 645 × 70 header panel, e.g. from DibujarCabecera) at (1, 1), the chosen
// blocks and the answer grid. The size must pass ComprobarTamTest.
QImage MontarPlantilla(const QImage& cabecera, const TDisenoPlantilla& diseno);
