// paquete.h — the installation package "ZEL.pkt" and the names of installed files.
//
//   LeerPaquete          hands every file of a package to the caller
//   EscribirPaquete      writes a package (the distribution tool, tests)
//   NombreFicheroSeguro  a file name that stays inside the installation folder
//   FicherosAnadidos     the two names the programs add to the installation folder
//   LeerListaFicheros    the names of "lista_ficheros.lsf" and those two
//   BorrarFicheros       deletes listed files of a folder, never outside it
//   kBibliotecas         the runtime libraries shipped beside the programs
//
// Package: little-endian int32 count, then per file an int32 size (at least 1),
// a 100-byte NUL-terminated name and `size` bytes of content. No magic, no padding.
#pragma once

#include <cstddef>
#include <cstdio>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Every library the three programs link but the C library, in the order they are
// copied into the system folder when missing there.
inline constexpr std::array<const char*, 5> kBibliotecas = {
    "libQt6Widgets.so.6", "libQt6Gui.so.6", "libQt6Core.so.6", "libstdc++.so.6", "libgcc_s.so.1"};

// What LeerPaquete returns.
enum ResultadoPaquete {
    kPaqueteBien = 0,
    kPaqueteNoGuardado = 1,  // `guardar` failed
    kPaqueteVacio = 2,       // a record announces an empty file
    kPaqueteIlegible = 3,    // missing, unreadable or damaged (cut short, a bad name or size)
};

using GuardarFichero = std::function<bool(const std::string& nombre, const char* datos, std::size_t n)>;

// Reads the package from `f` (open for binary reading, positioned at its start)
// and calls `guardar` for each file in order, stopping at the first problem.
// A record whose size exceeds what is left of the package is refused before any
// memory is taken for it; a name that is not NUL-terminated within its 100 bytes
// or that NombreFicheroSeguro refuses makes the package damaged.
int LeerPaquete(std::FILE* f, const GuardarFichero& guardar);

// True for a plain file name: not empty, no '/' or '\', no "..".
bool NombreFicheroSeguro(const std::string& nombre);

// Writes `ficheros` (name, content) as a package; false on a write error or a
// name that does not fit its 100 bytes.
bool EscribirPaquete(std::FILE* f, const std::vector<std::pair<std::string, std::string>>& ficheros);

// "ULTIMASES.ust" and "ZEL_icono.ico": the programs add them to the installation
// folder, so they go with it even when the list cannot be read.
std::vector<std::string> FicherosAnadidos();

// The lines of the installed-files list (LF or CR LF ends, blank lines left
// out), then FicherosAnadidos(); nullopt when the list cannot be read.
std::optional<std::vector<std::string>> LeerListaFicheros(const std::string& ruta);

// Deletes `carpeta` (ending in '/') + each name, failures ignored; names that
// NombreFicheroSeguro refuses are skipped, so nothing outside the folder goes.
void BorrarFicheros(const std::string& carpeta, const std::vector<std::string>& nombres);
