// Relleno.h — fills a composed sheet as a student would, in dark ink.
//
//   MarcarRespuesta   fills one half of an answer box (a marked answer)
//   AnularRespuesta   fills the whole box (a cancelled answer)
//   RellenarRejilla   marks every answer set in a grid
//   EscribirDni       writes digits through the DNI guide dots
//   EscribirNombre    writes capital letters in one line of the name block
//   RellenoDeEjemplo, RellenarComoAlumno, HojaDeAlumno   a whole sheet filled as a student would
//   TextoRejilla      a grid's marks as text, for comparing what was read
//
// Positions come from GeometriaHoja.h; the sheet is the 647 × 942 image of
// MontarPlantilla, changed in place.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "Plantilla.h"
#include "tipos.h"

enum class Mitad { Izquierda, Derecha };

// The reader looks at a narrow band inside each half; the fill covers the half
// up to a unit from the frame and the centre line, as a careful pen would.
void MarcarRespuesta(QImage& hoja, const TDisenoPlantilla& diseno, int pregunta, int respuesta, Mitad mitad);
void AnularRespuesta(QImage& hoja, const TDisenoPlantilla& diseno, int pregunta, int respuesta);

// Marks [r][q] = 1 of `marcas` within the design's size: even questions in the
// left half, odd ones in the right.
void RellenarRejilla(QImage& hoja, const TDisenoPlantilla& diseno, const TRejillaTest& marcas);

// Digits '0'…'9' from box 0 on; any other character leaves its box empty.
void EscribirDni(QImage& hoja, const TDisenoPlantilla& diseno, const char* digitos);

// One letter per box from box 0 on, blanks leave a box empty; at most 19.
void EscribirNombre(QImage& hoja, const TDisenoPlantilla& diseno, int linea, const QString& texto);

// What a student put on a sheet: the marked answers and the cancelled ones.
struct TRellenoHoja {
    TRejillaTest marcas;
    TRejillaTest anuladas;
};

// One answer per question, a second one on every third question, and a
// cancelled answer (read as not marked) on every fifth when there is room.
TRellenoHoja RellenoDeEjemplo(const TDisenoPlantilla& diseno);

// The DNI HojaDeAlumno writes.
constexpr const char* DNI_ESCRITO = "4815162342";

// The surname and name HojaDeAlumno writes (first surname line and name line).
constexpr const char* APELLIDO_ESCRITO = "GARCIA";
constexpr const char* NOMBRE_ESCRITO = "ANA";

// Fills `hoja` with `relleno`, and writes DNI_ESCRITO, APELLIDO_ESCRITO and
// NOMBRE_ESCRITO when the design has those blocks.
void RellenarComoAlumno(QImage& hoja, const TDisenoPlantilla& diseno, const TRellenoHoja& relleno);

// The composed sheet (header "Examen final") filled by RellenarComoAlumno.
QImage HojaDeAlumno(const TDisenoPlantilla& diseno, const TRellenoHoja& relleno);

// The marks question by question as letters, "a c bd …", so that a failure shows where.
std::string TextoRejilla(const TRejillaTest& rejilla);
