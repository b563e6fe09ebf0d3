// resultados.h — the session's results file "<name>.dat" while a recognition run
// appends to it; plain C++, shared by both runs.
//
//   AbrirResultados   opens it for appending, making sure it begins with the magic
//   AnadirRegistro    appends one record whole, or leaves the file as it was
//   ComprobarResultados  whether the file is still there as the run left it
//   CerrarResultados  closes it, deleting a file this run made and left without records
//
// The file is the 6-byte magic "DATZEL" followed by whole records. A file that
// is not a results file is never modified; a file the run did not make is never
// deleted, nor is a link.
#pragma once

#include <cstdio>

#include "tipos.h"

enum class AperturaRes {
    Abierto,        // the file is open for appending, unbuffered
    NoSePudoAbrir,  // it cannot be created, opened, read or written
    Ajeno,          // it exists and does not begin with the magic: left untouched
};

// The results file open during a run.
struct TResultados {
    std::FILE* fichero = nullptr;
    long fin = 0;         // its size as this run last left it
    bool creado = false;  // this run made it, at the path itself (never through a link)
};

// Opens `ruta` for appending: a missing file is made by this call (O_EXCL:
// only when nothing, not even a dangling link, takes the name); otherwise the
// regular file there is opened, without making anything, so that a dangling
// link is NoSePudoAbrir and nothing appears at its end. A new or empty file
// gets the magic; a file of 1 to 6 bytes that begin the magic is rewritten as
// the magic alone; a longer one with the magic is appended to, after cutting
// off a record left incomplete at its end (by a crash), so that new records
// stay aligned. The stream is unbuffered: each record reaches the file as it
// is written. Only a regular file is opened (AbrirFichero): a FIFO or a device
// is NoSePudoAbrir at once. A file this call made and could not make a results
// file is removed again.
AperturaRes AbrirResultados(const char* ruta, TResultados* res);

// Appends the record (EscribirReg) and notes the new end. When it is not
// written whole (full disk, size limit), the file is cut back to its previous
// end and false is returned; every earlier record stays intact.
bool AnadirRegistro(TResultados* res, const TRegistro& registro);

enum class EstadoRes {
    Intacto,     // where and as the run left it
    Perdido,     // deleted, renamed away or replaced (SigueEnSuRuta)
    Modificado,  // still there, but another program emptied, cut or wrote it
};

// What became of the open results file since the run last wrote it.
EstadoRes ComprobarResultados(const TResultados& res, const char* ruta);

// Closes the stream; when this run made the file, it holds the magic alone
// and `ruta` itself (not a link) is still that file, deletes it.
void CerrarResultados(TResultados* res, const char* ruta);
