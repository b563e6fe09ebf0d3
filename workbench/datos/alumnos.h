// alumnos.h — the student list and the matching of a sheet's identity to it.
//
//   TBaseAlumnos     the list's lines and, per line, its surnames, name and DNI
//   RepartirBase     splits the lines into the three field lists
//   LeerListaAlumnos a student list file's lines, or why there are none
//   LeerBaseDat      loads a student list file and splits it
//   CorDniNom        puts the best-matching student's identity into a record
//   CogerCar         the letters of a text
//   LetrasDeHoja     the letters of a name as a sheet carries them
//   LetrasToleradas  how many letters a misreading of a name may change
//   LetrasDistintas  how many letters two names differ in, as a sheet carries them
//   CogerNum         the digits 0-9 of a text
//   CompCad          positional match ratio of a short text at an offset of a long one
//   Coincidencia     best positional similarity of two texts, ignoring case
//
// Texts are Windows-1252 bytes, as in the records. A missing field is "?".
// Plain C++ (no Qt) so that the fuzz build and the benchmarks can use it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tipos.h"

struct TBaseAlumnos {
    std::vector<std::string> lista;   // the file's lines as loaded
    std::vector<std::string> lisAp;   // surnames of line i (with the name flag)
    std::vector<std::string> lisNom;  // name of line i (with the name flag)
    std::vector<std::string> lisDni;  // DNI of line i (with the DNI flag)
};

// Empties the three field lists and fills the ones the flags ask for from
// `lista`: both flags surnames, name and DNI; only hayNombre surnames and name;
// only hayDni the DNI. Each line is split at ";" or ",".
void RepartirBase(TBaseAlumnos* base, bool hayDni, bool hayNombre);

enum class EstadoLista {
    Leida,
    Ilegible,  // the file cannot be read, or is no text: it holds a NUL byte (a picture does)
    Vacia,     // no line holds a letter or a digit (nothing, blanks, separators, a byte-order mark)
};
// The file's lines (UTF-8 or Windows-1252) in Windows-1252, each control
// character made a blank; `lineas` is emptied unless the list is Leida.
EstadoLista LeerListaAlumnos(const char* ruta, std::vector<std::string>* lineas);

// Loads the file with LeerListaAlumnos into `lista` and splits it. False, with
// every list empty, when that found no student list.
bool LeerBaseDat(const char* ruta, bool hayDni, bool hayNombre, TBaseAlumnos* base);

// Replaces the record's DNI, surnames and name by those of the best-matching
// student and marks with state 2 a missing list entry. Only a student whose
// every compared part agrees with the sheet as a misreading would is matched:
// the surnames and the name each within LetrasToleradas letters of the entry's
// (or the DNI, of 7 digits or more, read exactly as listed), the DNI differing
// from the entry's digits in fewer than half of them. Of the students scoring
// half the maximum or more, the best who agrees is taken. A doubtful match (no
// such student) copies nothing: the record keeps what was read, marked as for
// a missing entry (the surnames and name behind "?_").
// Longer texts are cut to the record's fields. A record with nothing to match,
// or an empty list, is left unchanged.
void CorDniNom(const TBaseAlumnos& base, TRegistro* registro);

std::string CogerCar(std::string_view texto);

// The capitals A–Z and Ñ of a name, upper-cased and without accents (Á is A, Ü
// is U), everything else dropped: what a sheet's boxes can carry of it.
std::string LetrasDeHoja(std::string_view texto);

// The letters a misreading may change in a name of `letras` letters (the letter
// network misreads about one in twenty; a segmenting slip adds or drops one):
// more is another person's name.
std::size_t LetrasToleradas(std::size_t letras);

// Letters inserted, deleted or replaced between LetrasDeHoja of the two texts.
std::size_t LetrasDistintas(std::string_view a, std::string_view b);
std::string CogerNum(std::string_view texto);

// Positions k = 1 … lCorta where larga[k + desp] equals corta[k] (counted from
// 1), divided by lLarga; 1.0 when lLarga <= 0. The caller keeps
// desp + lCorta <= lLarga.
double CompCad(int desp, const char* corta, int lCorta, const char* larga, int lLarga);

// In [0, 1]: the best CompCad of the shorter text sliding along the longer one,
// both upper-cased (accented letters too). Two empty texts give 1.0.
double Coincidencia(std::string_view a, std::string_view b);
