// RegistrosPrueba.h — student result records composed for tests and benchmarks,
// graded by the engine and written by its own writer.
//
//   Rejilla        a grid from "a c bd -": one token per question, its marked answers
//   TAlumno        what a composed record holds
//   RegistroPrueba the record, its marks checked and (when a key is given) graded
//   CursoPrueba    n records with varied names, DNIs, marks and states
//   EscribirDat    a results file: the magic, then the records (EscribirReg)
#pragma once

#include <string>
#include <vector>

#include "tipos.h"

TRejillaTest Rejilla(const std::string& marcas, int nResp);

struct TAlumno {
    std::string apellidos;  // Windows-1252; both empty with nombreLeido = false: not read
    std::string nombre;
    std::string dni;        // empty: not read
    std::string marcas;     // as Rejilla; empty: grid not read
    int nResp = 4;
    bool multirrespuesta = false;
    bool coincidenciaTotal = false;
    bool nombreLeido = true;
    std::string imagen;
};

TAlumno Alumno(const std::string& apellidos, const std::string& nombre, const std::string& dni,
               const std::string& marcas);

// Graded by the default formula against `clave` when it is given.
TRegistro RegistroPrueba(const TAlumno& alumno, const TRejillaTest* clave);

// `n` records of 5 questions × 4 answers; two in three graded against "a b c d a".
std::vector<TRegistro> CursoPrueba(int n);

bool EscribirDat(const std::string& ruta, const std::vector<TRegistro>& registros);
