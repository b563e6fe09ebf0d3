// tipos.h — the engine's plain records.
//
//   TRejillaTest   answer grid (also the answer key)
//   TDni, TNombre  identity blocks of a sheet
//   TLectura       what one sheet read returns
//   TRegistro      one student's result, stored raw in "<name>.dat"
//   TFormatoSalida the look of the exports, stored in the session file
//   TCeldaResp, TCeldasTest, TPerfilCelda, TPerfilesTest   answer cells and their counts
//   TImagenBin     binary image (0 dark, 1 light), TMatriz matrix of doubles
//   TMarco         a located region frame, in image pixels
//   TCajasNombre   the name block's character boxes, word gaps and line ends
//   TCaracter      one name box as the letter network's input
//   TCajasDni      probe lines of the DNI block's ten boxes, in image pixels
//
// The layouts of the first six are the stored file layouts (little-endian,
// natural alignment, padding included): they are pinned below so that a results
// or session file written by one build is read by any other.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MAX_PREGUNTAS = 100;  // questions of a test (grid columns)
constexpr int MAX_RESPUESTAS = 15;  // answers per question (grid rows, a … o)

// Magic of the results file, 6 bytes without terminator.
constexpr char MAGIA_DAT[6] = {'D', 'A', 'T', 'Z', 'E', 'L'};

struct TRejillaTest {
    unsigned char estado;  // 0 nothing read, 1 read or defined, 2 read but not valid
    int32_t nPreg;         // used columns
    int32_t nResp;         // used rows
    // marcas[r * MAX_PREGUNTAS + q]: answer r of question q, 1 = marked
    unsigned char marcas[MAX_RESPUESTAS * MAX_PREGUNTAS];
};

struct TDni {
    unsigned char leido;  // 1 = read from the sheet
    char digitos[16];     // NUL-terminated, leading zeros dropped
};

struct TNombre {
    unsigned char leido;  // 1 = surnames and name read
    char apellidos[40];   // first and second letter line joined by a blank
    char nombre[40];      // third letter line
};

struct TLectura {
    unsigned char localizada;  // 1 = the sheet was located on the scan
    TDni dni;
    TNombre nombre;
    TRejillaTest rejilla;
};

struct TRegistro {
    TLectura lectura;
    char imagen[700];                 // full path of the scanned image
    unsigned char multirrespuesta;    // several answers per question
    unsigned char coincidenciaTotal;  // several answers graded by total coincidence
    unsigned char corregido;          // 0 not graded, 1 graded, 2 graded again
    double nota;                      // grade as a fraction
    unsigned char aciertos[2 * MAX_PREGUNTAS];
    unsigned char nAciertos;
    unsigned char fallos[2 * MAX_PREGUNTAS];
    unsigned char nFallos;
    unsigned char blancos[2 * MAX_PREGUNTAS];
    unsigned char nBlancos;
    unsigned char estadoDni;     // 0 no block, 1 expected, 2 not matched in the student list
    unsigned char estadoNombre;  // the same for the name block
};

struct TFormatoSalida {
    unsigned char columnas[3];  // identity column at positions 1-3: 0 none, 1 DNI, 2 surnames, 3 name
    unsigned char escala;       // 0 = grade words; N >= 1 = grades from 0 to N
    unsigned char letras;       // 1 = answers as letters a, b …; 0 = as numbers 1, 2 …
};

// One answer cell in image pixels: the left band spans izquierda..interiorIzq,
// the right band interiorDer..derecha, both from arriba to abajo.
struct TCeldaResp {
    int32_t arriba;
    int32_t izquierda;
    int32_t abajo;
    int32_t derecha;
    int32_t interiorIzq;
    int32_t interiorDer;
};

// The answer grid as laid over the image; `celdas` holds nResp × nPreg cells,
// answer r of question q at r × nPreg + q, and belongs to the caller.
struct TCeldasTest {
    unsigned char encontrado;  // 1 = the grid's frame was found and accepted
    int32_t nResp;
    int32_t nPreg;
    TCeldaResp* celdas;
};

// Dark and light pixels of one sub-area of a band.
struct TCuentaZona {
    int32_t oscuros;
    int32_t claros;
};

// Sub-areas of a band: 0 to 7 clockwise round the border from the top left
// (0 top left, 1 top middle, 2 top right, 3 middle right … 7 middle left), 8 centre.
constexpr int ZONAS_BANDA = 9;
constexpr int ZONAS_BORDE = 8;

// The counts of one cell: band 0 left, band 1 right.
struct TPerfilCelda {
    TCuentaZona bandas[2][ZONAS_BANDA];
};

// The counts of every cell, in the order of TCeldasTest; `perfiles` belongs to the caller.
struct TPerfilesTest {
    int32_t nResp;
    int32_t nPreg;
    TPerfilCelda* perfiles;
};

struct TImagenBin {
    int32_t filas = 0;
    int32_t columnas = 0;
    unsigned char* datos = nullptr;  // filas × columnas bytes, row 0 at the top
};

struct TMatriz {
    int32_t filas = 0;
    int32_t columnas = 0;
    double* datos = nullptr;  // filas × columnas doubles, row-major
};

// A located region frame, already moved 3 sheet units inwards on every side;
// all four are −1.0 when no frame was found.
struct TMarco {
    double arriba;
    double izquierda;
    double abajo;
    double derecha;
};

// Boxes of the DNI block and probe bits per box (a, b, c, d, e).
constexpr int CAJAS_DNI = 10;
constexpr int BITS_CAJA_DNI = 5;
constexpr int BITS_DNI = CAJAS_DNI * BITS_CAJA_DNI;

// Probe columns of one DNI box, at 1/6, 11/24, 13/24 and 5/6 of its width.
struct TColumnasDni {
    int32_t xa;
    int32_t xb;
    int32_t xc;
    int32_t xd;
};

// Where DescribirDni probes the DNI block: five rows shared by the ten boxes, at
// 4/64, 11/64, 13/64, 19/64 and 21/64 of the frame height, and each box's four
// columns. Meaningful only when `encontrado` is 1.
struct TCajasDni {
    unsigned char encontrado;
    int32_t y4;
    int32_t y11;
    int32_t y13;
    int32_t y19;
    int32_t y21;
    TColumnasDni cajas[CAJAS_DNI];
};

// The name block: 3 lines of 19 letter boxes (two surname lines, one name line).
constexpr int LINEAS_NOMBRE = 3;
constexpr int CASILLAS_NOMBRE = 19;
// Markers in the top value of a TCajasNombre entry.
constexpr double HUECO_PALABRA = -3.0;  // a run of empty boxes after a character
constexpr double FIN_LINEA = -4.0;      // no further entry of this line

// Character boxes of the name block. Within a line the entries are packed from
// index 0 in reading order: a character (top, left, bottom, right of its ink, in
// image pixels), a word gap or the end of the line (only the top value is set).
// A line with 19 entries has no end entry; entries after the end are not set.
struct TCajasNombre {
    unsigned char encontrado;  // 1 = the name frame was found and accepted
    double cajas[LINEAS_NOMBRE][CASILLAS_NOMBRE][4];
};

// One name box as the network sees it, by its number of rows: −1 end of line,
// 0 a word gap (no data), NF × NC a character (NF × NC rows by 1 column of
// inputs, 1.0 dark and 0.0 light, row-major over the character grid).
using TCaracter = TMatriz;

// Stored layouts. Any change here breaks every results and session file.
static_assert(sizeof(TRejillaTest) == 1512);
static_assert(offsetof(TRejillaTest, estado) == 0);
static_assert(offsetof(TRejillaTest, nPreg) == 4);
static_assert(offsetof(TRejillaTest, nResp) == 8);
static_assert(offsetof(TRejillaTest, marcas) == 12);
static_assert(alignof(TRejillaTest) == 4);

static_assert(sizeof(TDni) == 17);
static_assert(offsetof(TDni, digitos) == 1);
static_assert(sizeof(TNombre) == 81);
static_assert(offsetof(TNombre, apellidos) == 1);
static_assert(offsetof(TNombre, nombre) == 41);

static_assert(sizeof(TLectura) == 1612);
static_assert(offsetof(TLectura, localizada) == 0);
static_assert(offsetof(TLectura, dni) == 1);
static_assert(offsetof(TLectura, nombre) == 18);
static_assert(offsetof(TLectura, rejilla) == 100);

static_assert(sizeof(TRegistro) == 2936);
static_assert(alignof(TRegistro) == 8);
static_assert(offsetof(TRegistro, lectura) == 0);
static_assert(offsetof(TRegistro, imagen) == 1612);
static_assert(offsetof(TRegistro, multirrespuesta) == 2312);
static_assert(offsetof(TRegistro, coincidenciaTotal) == 2313);
static_assert(offsetof(TRegistro, corregido) == 2314);
static_assert(offsetof(TRegistro, nota) == 2320);
static_assert(offsetof(TRegistro, aciertos) == 2328);
static_assert(offsetof(TRegistro, nAciertos) == 2528);
static_assert(offsetof(TRegistro, fallos) == 2529);
static_assert(offsetof(TRegistro, nFallos) == 2729);
static_assert(offsetof(TRegistro, blancos) == 2730);
static_assert(offsetof(TRegistro, nBlancos) == 2930);
static_assert(offsetof(TRegistro, estadoDni) == 2931);
static_assert(offsetof(TRegistro, estadoNombre) == 2932);

static_assert(sizeof(TFormatoSalida) == 5);
static_assert(offsetof(TFormatoSalida, columnas) == 0);
static_assert(offsetof(TFormatoSalida, escala) == 3);
static_assert(offsetof(TFormatoSalida, letras) == 4);
