// GeometriaHoja.h — where things lie on a composed sheet (647 × 942 sheet units),
// for tests that fill a sheet and check what the reader finds.
//
//   Diseno             a sheet design in one line
//   CasillaRespuesta   inside of an answer box
//   CasillaDni         inside of a DNI writing box; PuntoGuiaDniHoja its guide dots
//   CasillaNombre      inside of a letter box of the name block
//   MarcoDni, MarcoNombre, MarcoRejilla   inside of each region's frame, as the
//                      reader's TMarco gives it at scale 1 (both ends included)
#pragma once

#include <QPoint>
#include <QRect>

#include "Plantilla.h"

// The sheet design of a test case, in one line.
inline TDisenoPlantilla Diseno(bool dni, bool nombre, int preguntas, int respuestas, bool letras = true) {
    return {dni, nombre, preguntas, respuestas, letras};
}

// Question and answer counted from 0. The 19 × 14 units inside the box's frame
// lines; the dotted centre line is its column 9 (sheet column left() + 9).
QRect CasillaRespuesta(const TDisenoPlantilla& diseno, int pregunta, int respuesta);

// Box 0..9, upper half, between its dividers.
QRect CasillaDni(const TDisenoPlantilla& diseno, int casilla);
QPoint PuntoGuiaDniHoja(const TDisenoPlantilla& diseno, int casilla, int columna, int fila);

// Letter line 0..2 (surnames on 0 and 1, name on 2), box 0..18.
QRect CasillaNombre(const TDisenoPlantilla& diseno, int linea, int casilla);

QRect MarcoDni(const TDisenoPlantilla& diseno);
QRect MarcoNombre(const TDisenoPlantilla& diseno);
QRect MarcoRejilla(const TDisenoPlantilla& diseno);
