// muestras.h — letters as the reader sees them: written in the name boxes of a
// composed sheet, scanned to BMP, then loaded, located, segmented, cropped and
// scaled by the engine's own stages (CargarBmp … DescribirNombre).
//
//   TConjunto     where the letters' styles come from (fonts and/or pen strokes)
//   GenerarDatos  training or validation samples, deterministic for a seed
//   LeerNombres   whole names written on sheets and read back by the network
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "letras.h"
#include "red.h"

struct TConjunto {
    const std::vector<TFuente>* manos = nullptr;    // hand-writing faces; null or empty: none
    double pMano = 0.0;                             // share of letters written with one of them
    const std::vector<TFuente>* fuentes = nullptr;  // other faces; may be empty: pen strokes only
    double pFuente = 0.0;                           // share of the other letters written with one of these
    uint32_t semilla = 1;
    std::string carpeta;  // holds the "PARAM.txt" that DescribirNombre reads (NF, NC)
    std::vector<double> pesos;  // how often each class is written, relative; empty: all alike
    bool variado = false;       // the wider variation of EstiloVariado (training); else as students write
};

// About `cantidad` samples from sheets of 57 random letters, each letter in its own
// random style. Lines whose boxes the reader does not all find (a letter taken for
// an empty box) are left out, so slightly fewer may come back.
TDatos GenerarDatos(const TConjunto& conjunto, int cantidad, int nf, int nc);

// Sheets by how many letters (LetrasDistintas) a reading differs from a name,
// 0 … kMaxDistancia − 1 and kMaxDistancia or more; and how many of them differ
// in more than LetrasToleradas of that name's letters.
constexpr int kMaxDistancia = 6;
struct TDistancias {
    std::array<int, kMaxDistancia + 1> hojas{};
    int fuera = 0;
    void Anotar(const std::string& leido, const std::string& nombre);
    void Sumar(const TDistancias& otras);
};

struct TResultadoNombres {
    int hojas = 0, exactas = 0;  // sheets, and sheets whose surnames and name came back exactly
    int letras = 0, letrasBien = 0;  // letters written and read right in their place (blanks not counted)
    std::vector<std::string> fallos;  // "written → read" of the first few misread sheets
    // The reading against the surnames and the name written, and against those of
    // another person: the first surname with another second one, another given name.
    TDistancias apellidos, nombre, otroSegundo, otroNombre;
};

// Sheets with a random surname on each of the first two lines and a given name on
// the third, each sheet in one writer's style and scanned up to 3° askew, read by
// ReconocerImagen with the network in `carpeta`.
TResultadoNombres LeerNombres(const TConjunto& conjunto, int hojas, const std::string& carpeta);
