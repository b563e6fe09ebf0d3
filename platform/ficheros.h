// ficheros.h — file operations with error codes, never exceptions.
//
//   SePuedeLeer              the file opens for binary reading
//   ProtegidoContraEscritura the file's user may not write it, root included
//   AbrirFichero             fopen for regular files only, never blocking
//   SigueEnSuRuta            whether a path still names an open file
//   MismaIdentidad           whether two stat results describe one file
//   LeerFicheroEntero        a regular file's bytes, through AbrirFichero
//   LeerHastaElFinal         the rest of a file already open
//   RenombrarSinReemplazar   rename that fails when the target exists
//   RenombrarSinReemplazarDirecto  the same, only where the file system does it itself
//   EscribirFicheroAtomico   whole-file write through a temporary file and rename
//   BorrarTemporales         removes the temporary files a killed write left
//   LetrasAlAzar             six random letters and digits for a name of one's own
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <system_error>

// True when `ruta` opens for binary reading (it is opened without blocking and
// closed again). A FIFO, a socket or a device (links followed) is refused and
// never opened, so none holds the caller up; a folder opens, as with fopen.
bool SePuedeLeer(const char* ruta);

// True when `ruta` (links followed) exists and its user may not write it: access
// for writing is denied, or the file has none of its write bits set (mode 0444,
// as a teacher keeps a finished exam). The second holds for root too, who may
// write any file: what a user protects is never written by ZEL, whoever runs it.
bool ProtegidoContraEscritura(const char* ruta);

// Opens `ruta` as std::fopen would with `modo` ("r", "rb", "wb", "ab", "r+b"…;
// "wx", "a+bx"… only make a new file: EEXIST when the name is taken, a link too),
// but only a regular file (links followed): a FIFO, a socket, a device or a
// folder gives null with errno EINVAL, and is never waited on nor, for a device,
// opened at all. A mode that writes ("w", "a", "+") refuses an existing file its
// user protected (ProtegidoContraEscritura) with EACCES and leaves it untouched,
// also one put at a free name between the door's look at it and its open;
// "w" empties only a file that holds data. Every file the programs open by name
// goes through here.
std::FILE* AbrirFichero(const char* ruta, const char* modo);

// True when `ruta` (links followed) still names the file open in `fichero`:
// same device and inode. False once it was deleted, or renamed away, or
// replaced by another file; what is written to `fichero` then is lost.
bool SigueEnSuRuta(std::FILE* fichero, const char* ruta);

// True when `a` and `b` (from stat, lstat or fstat) are one file: same device
// and inode (on a network share inode numbers may follow the name, not the file).
bool MismaIdentidad(const struct stat& a, const struct stat& b);

// Whether a path that is a symbolic link is followed to its file.
enum class Enlaces { Seguir, NoSeguir };

// The whole content of `ruta`, opened with AbrirFichero. False when it cannot be
// opened (no regular file included) or read; `bytes` then holds nothing. With
// Enlaces::NoSeguir only a regular file at the name itself is read: a link
// there is refused (ELOOP), the file it leads to never opened.
bool LeerFicheroEntero(const char* ruta, std::string* bytes, Enlaces enlaces = Enlaces::Seguir);

// Reads `f` from where it stands to its end into `bytes`; false (and `bytes`
// empty) when a read fails.
bool LeerHastaElFinal(std::FILE* f, std::string* bytes);

// Renames `origen` to `destino`; fails with std::errc::file_exists when
// `destino` already exists, and leaves both names untouched on any failure.
std::error_code RenombrarSinReemplazar(const char* origen, const char* destino);

// RenombrarSinReemplazar only through the file system's own rename that refuses
// to replace (renameat2 RENAME_NOREPLACE); where it has none (some network
// shares) it fails with EINVAL or ENOSYS, where the other falls back to a hard
// link and an unlink of `origen`, which can remove a file put at `origen` meanwhile.
std::error_code RenombrarSinReemplazarDirecto(const char* origen, const char* destino);

// Writes `n` bytes as the whole content of `ruta`: into a temporary file in the
// same folder, flushed to disk, then renamed over `ruta`. On failure the previous
// file (if any) is left as it was and the temporary file is removed. A new file
// gets 0666 less the umask (applied by the kernel, never changed: it is the
// whole program's); a replaced one keeps its permissions and, where the file
// system lets this user give them, its owner and group (root gives both, anyone
// else the group when a member of it; else the file is the writer's, written
// all the same). A file its user protected (ProtegidoContraEscritura) is never
// replaced: EACCES.
// When `ruta` is a symbolic link (or a chain of them) the file at its end is
// written, in its own folder, and the links stay; a dangling link's target is
// created. A FIFO, a device or a folder there is never replaced (EINVAL).
// The temporary file is named after the first 32 bytes of the file name plus
// ".~zel~" and six random letters and digits, so that a file name of any length
// has one; its descriptor is closed in any program started while it is open.
std::error_code EscribirFicheroAtomico(const char* ruta, const void* datos, std::size_t n);

// The first half of EscribirFicheroAtomico: writes `n` bytes into a new
// temporary file beside `destino` (the path itself, no link followed), named
// as above, flushed to disk and closed; with `dueno`, given that file's owner,
// group and permissions first. Its name in *temporal, for the caller to rename;
// nothing is left when it fails.
std::error_code EscribirTemporal(const std::string& destino, const void* datos, std::size_t n,
                                 const struct stat* dueno, std::string* temporal);

// Removes the temporary files that EscribirFicheroAtomico(ruta, …) leaves when
// the program is killed while writing: regular files named as above, beside the
// file at the end of `ruta`'s links. Files named otherwise are never touched.
void BorrarTemporales(const char* ruta);

// Six random letters and digits, as the temporary files' names end: a name
// beside a user's file that no one else uses.
std::string LetrasAlAzar();

// Test seams: called by AbrirFichero and SePuedeLeer between looking at a path
// and opening it; and by EscribirFicheroAtomico while it holds its temporary
// file open, before writing it.
extern std::function<void()> entreMirarYAbrir;
extern std::function<void()> conElTemporalAbierto;
