// letras.h — capital letters written like a student, for test sheets and for
// the letter network's trainer.
//
//   CargarFuentes      outline fonts from files (only those that hold A–Z and Ñ)
//   TrazosLetra        a letter as pen strokes, in one of its hand-written forms
//   EstiloAleatorio    a random writing style (pen, slant, size, place, breaks, specks)
//   EstiloVariado      a style made more varied (distortion, warp, pen width, size, past the lines)
//   DibujarLetra       draws one letter in a box with a style
//   EscribirLetra      one letter in a box of the name block of a composed sheet
//   EscribirNombreAMano  a line of the name block written letter by letter
//
// Letters are Windows-1252 bytes: 'A' … 'Z' and 'Ñ' (0xD1). Coordinates are those
// of the painter (the callers draw in sheet units, one unit = 1/647 of the width).
// Drawing needs a QGuiApplication (offscreen is enough).
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <random>
#include <vector>

class QPainter;
struct TDisenoPlantilla;

// The 27 letters in class order: A … N, Ñ, O … Z.
constexpr int NUM_LETRAS = 27;
unsigned char LetraNumero(int numero);

// One outline font: the 27 glyph outlines, in font pixels with y downwards, and
// the height of its capital H (the size every letter of the font is scaled by).
struct TFuente {
    QString nombre;  // file name without folder and extension
    std::vector<QPainterPath> glifos;  // NUM_LETRAS outlines in class order
    double altoMayuscula = 0.0;
};

// Loads every file that holds all 27 letters; the others are skipped.
std::vector<TFuente> CargarFuentes(const std::vector<QString>& ficheros);

// Pen strokes of a hand-written letter in a unit square (x right, y down; the
// capital's body spans 0..1, a tilde may rise above 0 and a tail fall below 1).
// `forma` picks one of the letter's usual shapes (taken modulo their number);
// every point is moved by a normal jitter of `temblor` units.
QPainterPath TrazosLetra(unsigned char letra, int forma, double temblor, std::mt19937& azar);

// How a letter is written: everything but the letter's shape.
struct TEstiloLetra {
    const TFuente* fuente = nullptr;  // null: pen strokes
    int forma = 0;                     // pen strokes: which shape
    double temblor = 0.03;             // pen strokes: jitter of every point, in letter heights
    double grosor = 1.5;               // pen width in painter units (added around a font's outline)
    double inclinacion = 0.0;          // slant: x += inclinacion × (height above the baseline)
    double giro = 0.0;                 // rotation in degrees
    double alto = 0.7;                 // capital height as a fraction of the box height
    double aspecto = 1.0;              // width stretch
    double deformacion = 0.0;          // smooth random warp of the shape, in letter heights
    double elastica = 0.0;             // local elastic distortion of the shape, in letter heights
    double fuera = 0.0;                // how far the letter may reach past the box lines, in box heights
    double posX = 0.5, posY = 0.5;     // place in the free room of the box, 0..1
    int cortes = 0;                    // gaps cut across the strokes
    int motas = 0;                     // small specks of ink in the box
};

// A random style within the ranges that students' writing shows; `fuentes` may be
// empty (then always pen strokes), else a font is chosen with probability `pFuente`.
TEstiloLetra EstiloAleatorio(const std::vector<TFuente>& fuentes, double pFuente, std::mt19937& azar);

// `estilo` with the wider variation of many writers: an elastic distortion and a
// smooth warp of the whole letter, a pen from a fine ballpoint to a thick marker,
// a smaller, wider or narrower letter, and now and then one that touches or
// crosses the box lines.
TEstiloLetra EstiloVariado(TEstiloLetra estilo, std::mt19937& azar);

// Draws `letra` in black inside `caja` grown by `fuera` on every side (the letter
// never leaves that room, shrinking if it must); `azar` drives the jitter,
// distortions, breaks and specks.
void DibujarLetra(QPainter& p, const QRectF& caja, unsigned char letra, const TEstiloLetra& estilo,
                  std::mt19937& azar);

// Draws `letra` in box `casilla` (0..18) of letter line `linea` (0..2) of the
// sheet's name block; `p` draws in sheet units (on the 647 × 942 sheet, or over
// it at scan resolution through Escanear's `encima`).
void EscribirLetra(QPainter& p, const TDisenoPlantilla& diseno, int linea, int casilla, unsigned char letra,
                   const TEstiloLetra& estilo, std::mt19937& azar);

// Writes `texto` (Windows-1252 capitals; a blank leaves its box empty) from box 0
// of line `linea`, every letter in `estilo`; at most 19 letters.
void EscribirNombreAMano(QPainter& p, const TDisenoPlantilla& diseno, int linea, const char* texto,
                         const TEstiloLetra& estilo, std::mt19937& azar);
