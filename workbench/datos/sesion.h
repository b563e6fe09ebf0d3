// sesion.h — a session's settings and its file "<name>.ses".
//
//   TDatosConf          the settings record (defaults as a new session has them)
//   TAM_FICHERO_SES     length of a session file
//   CodificarSes        settings → file bytes
//   DecodificarSes      file bytes → settings, refusing anything outside the data model
//   LeerFicheroSes      reads and checks a session file
//   GuardarFicheroSes   writes a session file through a temporary file
//   EsEscalaValida      a numeric grade scale the output format accepts
//
// The file is the magic "SESZEL" followed by the settings item by item, in the
// order of TDatosConf, little-endian, without padding between items; the answer
// key goes as the raw bytes of its TRejillaTest record, padding included.
// Plain C++ (no Qt) so that the fuzz build can exercise the reader.
#pragma once

#include <array>
#include <cstddef>

#include "tipos.h"

constexpr int TAM_RUTA_CONF = 800;  // path fields, NUL-terminated, in the file system's encoding
constexpr int MAX_ESCALA = 100;     // largest numeric grade scale (grades from 0 to 1 … 100)
constexpr std::size_t TAM_FICHERO_SES = 1645 + sizeof(TRejillaTest);

// Magic of the session file, 6 bytes without terminator.
constexpr char MAGIA_SES[6] = {'S', 'E', 'S', 'Z', 'E', 'L'};

struct TDatosConf {
    unsigned char hayDni = 0;             // sheets carry the DNI block
    unsigned char hayNombre = 0;          // sheets carry the surnames and name block
    int32_t nPreg = 0;                    // questions of the test
    int32_t nResp = 0;                    // answers per question
    unsigned char multirrespuesta = 0;    // several answers per question
    unsigned char coincidenciaTotal = 0;  // several answers, graded by total coincidence
    unsigned char corregir = 0;           // grade the sheets
    unsigned char condicionesDefecto = 0; // default formula instead of the penalties
    double penFallada = 0.0;              // points off per wrong question (answer), 0 to 1
    double penBlanco = 0.0;               // points off per blank question (answer), 0 to 1
    unsigned char refInterna = 1;         // key typed into the answer-key grid
    unsigned char primerTestRef = 0;      // first sheet of each run is the reference
    char ficheroRef[TAM_RUTA_CONF] = {};  // external reference image
    TFormatoSalida formato = {{0, 0, 0}, 0, 1};
    unsigned char usarBase = 0;           // match identities against the student list
    char ficheroBase[TAM_RUTA_CONF] = {}; // student list file
    TRejillaTest referencia = {};         // the answer key
    unsigned char configurado = 0;        // accepted by the configuration dialog
};

inline bool EsEscalaValida(int escala) { return escala >= 1 && escala <= MAX_ESCALA; }

using TBytesSes = std::array<unsigned char, TAM_FICHERO_SES>;

TBytesSes CodificarSes(const TDatosConf& datos);

// Result 0: `datos` holds the file's settings. Result 2: wrong magic, wrong
// length, or a value outside the data model (a flag other than 0/1, sizes beyond
// MAX_PREGUNTAS/MAX_RESPUESTAS, a path without terminator, a penalty outside
// [0, 1], an identity column above 3, a key state above 2 or a mark other than
// 0/1); `datos` is then left as it was.
int DecodificarSes(const unsigned char* bytes, std::size_t n, TDatosConf* datos);

// Result 0 read, 1 the file cannot be opened for reading, 2 not a valid session
// file (as DecodificarSes). On 1 and 2 `datos` is left as it was.
int LeerFicheroSes(const char* ruta, TDatosConf* datos);

// True when the file was written; on failure an existing file keeps its content.
bool GuardarFicheroSes(const char* ruta, const TDatosConf& datos);
