// registros.h — the records under review, without windows.
//
//   TListaRegistros     the records of a results file, in list order
//   LeerRegistros       reads the records that follow the magic of a file's bytes
//   CargarRegistros     reads "<name>.dat" and its records, noting what they came from
//   ImagenesRegistradas the scan paths the records of "<name>.dat" name
//   ReescribirRegistros rewrites "<name>.dat" when it is still what was loaded,
//                       keeping the records appended to it since
//   EscribirPorFlujo    writes a whole text file through a temporary file
//   Campo               a text field of a record, never past its array
//   PreguntasDe, RespuestasDe   a grid's size kept inside the capacities
//   LineaLista          the line that shows a record in the results list
//   ListaPreguntas      "3, 7, " from a per-question list
//   ListaNumeros        "1, 4, " of the records that pass a test, and their count
//   CogerAlfaNum        the DNI normaliser of the search
//   CalcularDatos       grade bands, mean and most marked answer per question
//
// Records come from a file the user may have damaged: every reader here keeps
// counts, sizes and texts inside the record's arrays. Plain C++ (no Qt), so that
// the fuzz build exercises the loader and what the window reads of a record.
#pragma once

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tipos.h"

using TListaRegistros = std::vector<std::unique_ptr<TRegistro>>;

// Reads up to `maximo` whole records from `bytes`, the content of a results
// file: the magic first (a file without it holds no record), then the records
// one after the other. A record cut short at the end is not taken. Appends them
// to `destino` and returns how many.
int LeerRegistros(const std::string& bytes, int maximo, TListaRegistros* destino);

// What the records of a results file were loaded from, for rewriting it later
// while another ZEL (on this computer or another one sharing the folder) may be
// appending records to it.
struct TCargaDat {
    std::string tomados;         // the file's first bytes: the magic and the records taken
    std::size_t largoVisto = 0;  // the file's length when last read
};

// LeerRegistros on the file `ruta`, read whole at once; −1 when it cannot be
// read. `carga`, when given, gets what the records were read from.
int CargarRegistros(const char* ruta, int maximo, TListaRegistros* destino, TCargaDat* carga = nullptr);

// The image paths (Windows-1252 bytes, as stored) of the whole records of the
// results file `dat`, in file order; none when it cannot be read or holds no
// results file's magic.
std::vector<std::string> ImagenesRegistradas(const std::string& dat);

enum class TReescritura {
    Hecha,        // the file holds the magic, `registros`, then the records appended since loading
    Cambiada,     // it is no longer what was loaded (shorter, other bytes, gone, not a file): untouched
    Escribiendo,  // a record is being appended to it right now: untouched, to be tried again
    Ocupado,      // another ZEL kept its lock for all of kEsperaCerrojo: untouched, to be tried again
    Fallida,      // it could not be opened for writing (protected too), read or written: untouched
};

// Rewrites the results file `ruta`, whose records were loaded into `carga`, with
// the magic and `registros` (EscribirReg). It is opened for writing (a file its
// user protected is Fallida before anything), its lock taken (waiting up to
// kEsperaCerrojo for a run storing a record), read whole through that opening,
// compared and written through a temporary file and a rename, and only then is
// the lock released: a run, which appends under the lock, never writes into the
// file being replaced. Where the file system has no locks, only the time of that
// write is left for a record appended meanwhile to be lost. The file must still
// begin with carga.tomados; the whole records after them, appended by a run since
// loading, are kept after `registros`. A record cut short after them is either
// being written (the file grew since it was last read: Escribiendo, and
// carga->largoVisto becomes the new length) or was left by a writer that stopped
// (same length as at the last read): it is dropped, as loading does. `*total`
// gets how many records the file holds after Hecha. With no record to write at
// all (none given, none appended), the file is removed instead.
TReescritura ReescribirRegistros(const char* ruta, const TListaRegistros& registros, TCargaDat* carga,
                                 int* total);

// Test seam: called by ReescribirRegistros, under the lock, after its read and
// comparison and before the file is written or removed.
extern std::function<void()> entreLecturaYReemplazo;

// Calls `escribir` on a stream whose bytes become the whole content of `ruta`
// (temporary file and rename). False when `escribir` returns false, a write
// fails or the file cannot be put in place; an existing file is then untouched.
bool EscribirPorFlujo(const char* ruta, const std::function<bool(std::FILE*)>& escribir);

// The text of a NUL-terminated field of `capacidad` bytes; an unterminated field
// ends at its array's end.
std::string Campo(const char* texto, std::size_t capacidad);
template <std::size_t N>
std::string Campo(const char (&texto)[N]) {
    return Campo(texto, N);
}

// Number of questions and answers of a grid, within 0 … MAX_PREGUNTAS and
// 0 … MAX_RESPUESTAS.
int PreguntasDe(const TRejillaTest& rejilla);
int RespuestasDe(const TRejillaTest& rejilla);

// The line of record `indice` (0-based) in the results list, by the sort order:
// 1 surname first, 2 name first, 3 DNI first (then the surname before the name
// when `apellidoPrimero`). Loading lays lines out as order 1.
std::string LineaLista(const TRegistro& registro, int indice, int tipoOrden, bool apellidoPrimero);

// The first `cuenta` entries of a per-question list, each followed by ", ".
std::string ListaPreguntas(const unsigned char (&lista)[2 * MAX_PREGUNTAS], unsigned char cuenta);

// The 1-based positions of the records for which `incluir` holds, each followed
// by ", ", and how many they are.
struct TListaNumeros {
    std::string texto;
    int total = 0;
};
TListaNumeros ListaNumeros(const TListaRegistros& registros,
                           const std::function<bool(const TRegistro&)>& incluir);

// Drops every character but digits and letters (EsLetra), and the zeros before
// the first other digit: "00012345-Z" gives "12345Z", "X0012" gives "X12".
std::string CogerAlfaNum(const std::string& texto);

// Statistics over the records whose graded state matches `corregidos` (graded:
// corregido ≠ 0) and whose grid is nPreg × nResp.
enum TBanda { Suspenso, Aprobado, Notable, Sobresaliente, MatHonor, SinBanda };
// Band of a grade fraction: below 0.5, 0.7, 0.9, 1.0, exactly 1.0; none above.
TBanda BandaNota(double nota);

struct TDatosTests {
    int nTests = 0;                             // records taken
    std::array<int, 5> bandas{};                // per TBanda, graded records only
    double media = 0.0;                         // mean grade fraction, graded records only
    std::array<int, MAX_PREGUNTAS> modaPreg{};  // most marked answer (0-based), the lowest on ties
    std::array<int, MAX_PREGUNTAS> frecPreg{};  // how many records mark it; 0 = none marked
};
// nTests is 0 when no record matches, and for a size outside 1 … the capacities.
TDatosTests CalcularDatos(const TListaRegistros& registros, bool corregidos, int nPreg, int nResp);
