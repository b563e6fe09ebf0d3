// rejillas.h — answer grids and records written as text, and grading, for the tests.
#pragma once

#include <cstring>
#include <initializer_list>

#include "examen.h"
#include "tipos.h"

// One string per question holding its marked answers as letters: {"a", "bd", ""}.
inline TRejillaTest Rejilla(std::initializer_list<const char*> preguntas, int nResp) {
    TRejillaTest rejilla;
    std::memset(&rejilla, 0, sizeof rejilla);
    rejilla.estado = 1;
    rejilla.nResp = nResp;
    rejilla.nPreg = 0;
    for (const char* marcas : preguntas) {
        for (const char* c = marcas; *c; ++c) rejilla.marcas[(*c - 'a') * MAX_PREGUNTAS + rejilla.nPreg] = 1;
        ++rejilla.nPreg;
    }
    return rejilla;
}

enum class Tipo { UnaRespuesta, PorOpcion, CoincidenciaTotal };

// A located record with the given sheet marks and nothing else read.
inline TRegistro Registro(TRejillaTest hoja, Tipo tipo = Tipo::UnaRespuesta) {
    TRegistro registro;
    std::memset(&registro, 0, sizeof registro);
    registro.lectura.localizada = 1;
    registro.lectura.rejilla = hoja;
    registro.multirrespuesta = tipo != Tipo::UnaRespuesta;
    registro.coincidenciaTotal = tipo == Tipo::CoincidenciaTotal;
    return registro;
}

// The record as grading against `clave` leaves it.
inline TRegistro Corregido(TRegistro registro, bool defecto, double penFallada, double penBlanco,
                           const TRejillaTest& clave) {
    IniciarCorreccion(&registro);
    CorregirReg(defecto, penFallada, penBlanco, &registro, clave);
    return registro;
}
