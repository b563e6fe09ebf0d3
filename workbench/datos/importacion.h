// importacion.h — the configuration import file, read into session settings.
//
//   LeerCelda         the next value cell of a line
//   LeerImportacion   the 31 lines into a TDatosConf and a list of rejected values
//
// The file is 31 lines of a free label followed by cells separated by ';' or ','.
// Lines 1 to 16 hold the settings, line 17 is free, lines 18 to 31 the answer-key
// rows ("X" marks a correct answer). Lines (split by PartirLineas, lineas.h) are given in UTF-8, so the two paths
// (lines 13 and 16) come out in the file system's encoding. Plain C++ (no Qt) so
// that the fuzz build can exercise it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "sesion.h"

constexpr std::size_t LINEAS_IMPORTACION = 31;

// Reads the cell after the separator at or after `pos` (0-based) and leaves `pos`
// on the separator that ends it, or at the end of the line. `ok` is false when no
// separator was found (no such cell). The cell loses its leading and trailing
// characters below code 33. Called first with pos 0, it skips the label.
std::string LeerCelda(const std::string& linea, std::size_t& pos, bool& ok);

enum class ResultadoImportacion {
    Leido,            // `datos` filled; `errores` lists every rejected value
    FaltanLineas,     // the key needs a line the file lacks (15 answers)
    FormatoIncorrecto // not 31 lines
};

// Fills `datos` (which holds the settings to start from; a rejected value keeps
// its setting) from the file's lines and appends one message per rejected value
// to `errores`, in line order. Only a Leido result leaves anything usable in `datos`.
// Penalties take a decimal point, or a decimal comma (which splits the cell, so
// "0" followed by the cell "25" is read as 0.25); no range is checked for the
// counts and the penalties here. A path longer than TAM_RUTA_CONF − 1 bytes is
// refused with a message.
ResultadoImportacion LeerImportacion(const std::vector<std::string>& lineas, TDatosConf* datos,
                                     std::vector<std::string>* errores);
