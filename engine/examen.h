// examen.h — grading of a student result record and its writing to files.
//
//   ComprobarMarcas    validates the marks read from a sheet
//   IniciarCorreccion  clears the grading fields before a grading
//   PreguntasSinMarcar the questions of an answer key with no answer marked
//   CorregirReg        grades a record against the answer key
//   EscribirReg        appends one raw record to the results file "<name>.dat"
//   EscribirCalifTxt   one row of the fixed-width grade table
//   EscribirCalifCsv   one row of the ";"-separated grade table
//   EscribirRegCsv     one row of the ";"-separated record list
//   EscribirRegTxt     the detailed report of one record
//   CifrasNota         a grade's digits as every export writes them
//
// The export writers end every line with CR LF and ignore write errors; the
// caller opens and closes the file. Sizes read from a record or a key are
// never trusted to lie within MAX_PREGUNTAS × MAX_RESPUESTAS.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tipos.h"

// Only for a grid in state 1: state 2 when a one-answer question holds two
// marks, when a question has every option marked or when the sheet holds no
// mark at all; `localizada` := 1 when some mark was counted. Counting stops at
// the first question that makes the grid invalid. Other states are left alone.
void ComprobarMarcas(TRegistro* registro);

// Clears the three lists, their counts and `nota`; `corregido` is kept.
// Must run before every CorregirReg, which appends to the lists.
void IniciarCorreccion(TRegistro* registro);

// The numbers (from 1) of the questions of `clave` without any marked answer,
// within its size cut to the capacities. Graded per question, such a question
// is right on a sheet that leaves it blank and wrong on one that marks it.
std::vector<int> PreguntasSinMarcar(const TRejillaTest& clave);

// Grades the record's marks against `clave`, whose nPreg and nResp are the test
// size. Per question (one answer, or several with total coincidence) or per
// option (several answers otherwise); penalties mode or default formula; a
// negative grade becomes 0. Sets `corregido` to 1.
// Refuses to grade (corregido := 0, nothing else touched) a key with nPreg
// outside 1 … MAX_PREGUNTAS or nResp outside 1 … MAX_RESPUESTAS, and the
// default formula of per-question grading with nResp = 1 (it divides by
// nResp − 1). Option totals of per-option grading stop at 255.
void CorregirReg(bool condicionesDefecto, double penFallada, double penBlanco, TRegistro* registro,
                 TRejillaTest clave);

// Writes the record's bytes (padding included) with one write call.
// Returns 1, or 0 when the record was not written in full.
int EscribirReg(FILE* fichero, TRegistro registro);

// The writers below write the file's header first when `indice` (the record's
// position in the caller's list, from 0) is 0.
void EscribirCalifTxt(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice);
void EscribirCalifCsv(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice);
void EscribirRegCsv(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice);
// Writes its own title in front of every record.
void EscribirRegTxt(FILE* fichero, TRegistro registro, const TFormatoSalida* formato);

// A grade on its scale (escala × nota) with three decimals, rounded as printf
// rounds the binary value ("%.3f": 4.0625 gives "4.062"), with the decimal point
// of the C library's locale; NaN and infinity as printf writes them. The exports
// write this text, and the results window shows these same digits.
std::string CifrasNota(double valor);
