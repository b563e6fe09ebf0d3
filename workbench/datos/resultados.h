// resultados.h — the session's results file "<name>.dat" while a recognition run
// appends to it; plain C++, shared by both runs.
//
//   AbrirResultados   opens it for appending, making sure it begins with the magic
//   AnadirRegistro    appends one record whole, or leaves the file as it was
//   CerrarResultados  closes it, deleting a file left without any record
//
// The file is the 6-byte magic "DATZEL" followed by whole records. A file that
// is not a results file is never modified.
#pragma once

#include <cstdio>

#include "tipos.h"

enum class AperturaRes {
    Abierto,        // *fichero is open for appending, unbuffered
    NoSePudoAbrir,  // it cannot be created, opened, read or written
    Ajeno,          // it exists and does not begin with the magic: left untouched
};

// Opens `ruta` for appending: a missing or empty file gets the magic; a file of
// 1 to 6 bytes that begin the magic is rewritten as the magic alone; a longer
// one with the magic is appended to, after cutting off a record left incomplete
// at its end (by a crash), so that new records stay aligned. The stream is
// unbuffered: each record reaches the file as it is written. Only a regular
// file is opened (AbrirFichero): a FIFO or a device is NoSePudoAbrir at once. A
// file this call created and could not make a results file is removed again.
AperturaRes AbrirResultados(const char* ruta, std::FILE** fichero);

// Appends the record (EscribirReg). When it is not written whole (full disk,
// size limit), the file is cut back to its previous end and false is returned;
// every earlier record stays intact.
bool AnadirRegistro(std::FILE* fichero, const TRegistro& registro);

// Closes the stream; when the file holds no more than the magic and `ruta`
// still names it, deletes it.
void CerrarResultados(std::FILE* fichero, const char* ruta);
