// EscrituraDni.h — writes DNI digits as a student's hand would, for reading tests.
//
//   TPluma            the pen and the hand: width, how far the strokes stray, slant
//   EscribirDniAMano  writes digits in the DNI boxes of a composed sheet
//
// The digits keep the shapes of the printed model (TrazosDigitoDni): strokes
// from guide dot to guide dot, but each corner strays a little from its dot, the
// whole digit sits a little off centre and leans, and the strokes bow slightly.
#pragma once

#include <QImage>
#include <cstdint>

#include "Plantilla.h"

struct TPluma {
    double grosor = 2.0;        // pen width, sheet units (one unit is about 0.29 mm)
    double desvio = 1.0;        // largest offset of the digit and of each corner, sheet units
    double inclinacion = 10.0;  // largest lean to the right, degrees (to the left a third of it)
    uint32_t semilla = 1;       // the same seed writes the same strokes
};

// Digits '0'…'9' from box 0 on, antialiased in dark ink on the 647 × 942 sheet;
// any other character leaves its box empty. At most 10 boxes.
void EscribirDniAMano(QImage& hoja, const TDisenoPlantilla& diseno, const char* digitos, const TPluma& pluma);
