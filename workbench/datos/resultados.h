// resultados.h — the session's results file "<name>.dat" while a recognition run
// appends to it; plain C++, shared by both runs.
//
//   AbrirResultados   opens it for appending, making sure it begins with the magic
//   AnadirRegistro    appends one record whole under the lock and finds it in the file
//                     that bears the name, or says why not
//   ComprobarResultados  whether the file is still there as the run left it
//   CerrarResultados  closes it, deleting a file this run made and left without records
//
// The file is the 6-byte magic "DATZEL" followed by whole records. A file that
// is not a results file is never modified; a file the run did not make is never
// deleted, nor is a link, nor a file its user protected.
//
// Another ZEL (on this computer or on another one sharing the folder) may
// append to the file or replace it ("Aceptar" in the results window) at any
// time: every change the run makes happens under the file's lock (cerrojos.h),
// which the results window holds from its read until its new file has the name.
// Where the file system has no such locks, the run goes on without them.
// While a run has the file open it holds the file's "in use" lock shared, so
// that a run that made the file never deletes it from under another run.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>

#include "tipos.h"

enum class AperturaRes {
    Abierto,        // the file is open for appending, unbuffered
    NoSePudoAbrir,  // it cannot be created, opened, read or written
    Ajeno,          // it exists and does not begin with the magic: left untouched
    Ocupado,        // another ZEL held its lock for all of kEsperaCerrojo: left untouched
};

// How long opening, closing and the results window's rewrite wait for the
// lock another ZEL holds (the run's record, or a rewrite, takes far less).
constexpr std::chrono::milliseconds kEsperaCerrojo{5000};

// The results file open during a run.
struct TResultados {
    std::FILE* fichero = nullptr;
    long fin = 0;         // its size as this run last left it
    bool creado = false;  // this run made it, at the path itself (never through a link)
};

// Opens `ruta` for appending (O_APPEND: every write lands at the file's end,
// whatever another ZEL appended): a missing file is made by this call (O_EXCL:
// only when nothing, not even a dangling link, takes the name); otherwise the
// regular file there is opened, without making anything, so that a dangling
// link is NoSePudoAbrir and nothing appears at its end. A new or empty file
// gets the magic; a file of 1 to 6 bytes that begin the magic is rewritten as
// the magic alone; a longer one with the magic is appended to, after cutting
// off a record left incomplete at its end (by a crash), so that new records
// stay aligned. Those changes are made under the lock (waiting for it up to
// kEsperaCerrojo, else Ocupado), so that a record another ZEL is writing is
// never cut; a file that needs none is opened without the lock. The stream is
// unbuffered: each record reaches the file as it is written. Only a regular
// file is opened (AbrirFichero): a FIFO or a device is NoSePudoAbrir at once.
// The open holds the file's "in use" lock shared until it is closed (waiting
// up to kEsperaCerrojo, else Ocupado, while the run that made the file deletes
// it; a file deleted so is looked for again, or made anew).
// A file this call made and could not make a results file is removed again.
AperturaRes AbrirResultados(const char* ruta, TResultados* res);

enum class EstadoRes {
    Intacto,     // where and as the run left it
    Perdido,     // deleted, renamed away or replaced (SigueEnSuRuta)
    Modificado,  // still there, but another program emptied, cut or wrote it
    Protegido,   // still there, but its user protected it against writing
    Ocupado,     // another ZEL holds its lock right now (AnadirRegistro only)
    NoEscrito,   // the record could not be written whole (AnadirRegistro only)
    SinComprobar,  // written, but it could not be read back to check (AnadirRegistro only)
};

// What became of the open results file since the run last wrote it. A file its
// user made read-only (ProtegidoContraEscritura) is Protegido: it is never
// written again.
EstadoRes ComprobarResultados(const TResultados& res, const char* ruta);

// Takes the lock without waiting (Ocupado: nothing done, to be tried again),
// checks the file (ComprobarResultados: anything but Intacto is returned and
// nothing written), appends the record (EscribirReg), notes the new end, reads
// the record back through a fresh open of `ruta` and releases the lock: Intacto
// only when the record is whole at its place in the file that now bears that
// name. Else Perdido: the file was replaced unseen (on a network share inode
// numbers may follow the name, not the file, and the identity check passes),
// and the record went to a file no name reaches; or Modificado: the file was
// found cut short. A read back that cannot be made (no descriptor left, a
// share's passing error) is tried again a few times, 100 ms apart, then
// SinComprobar: the record was written, whether it is there is not known.
// When the record is not written whole (full disk,
// size limit) the file is cut back to its previous end, never below a record
// another ZEL appended meanwhile, and NoEscrito is returned; every earlier
// record stays intact.
EstadoRes AnadirRegistro(TResultados* res, const char* ruta, const TRegistro& registro);

// Closes the stream (nothing for a file already closed); when this run made the file, it holds the magic alone,
// `ruta` itself (not a link) is still that file and its user did not protect
// it, deletes it, under the lock (a file whose lock stays taken is kept, and so
// is one another run has open: its "in use" lock is held shared). The
// file is first moved aside to a name of this run's own and checked again
// there: one that got a record meanwhile, or another file, is put back.
void CerrarResultados(TResultados* res, const char* ruta);

// Test seam: called by AnadirRegistro once the file passed its checks, before
// the record is written.
extern std::function<void()> antesDeEscribirRegistro;

// Test seam: opens the file bearing the name when AnadirRegistro reads a
// record back (AbrirFichero(ruta, "rb") when empty).
extern std::function<std::FILE*(const char* ruta)> abrirParaReleer;

// Test seam: reads bytes at a position when AnadirRegistro reads a record back
// (pread when empty); a read through a share may bring fewer bytes than asked.
extern std::function<ssize_t(int fd, void* bytes, std::size_t cuantos, off_t desde)> leerParaReleer;

// Test seam: called by CerrarResultados on a file it is about to delete,
// between its size check and its move aside.
extern std::function<void()> antesDeApartarResultados;
