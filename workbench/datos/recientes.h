// recientes.h — the recent-sessions file "ULTIMASES.ust".
//
//   DecodificarRecientes   file bytes → list lines (pairs of name and folder)
//   CodificarRecientes     list lines → file bytes
//   LeerRecientes          reads the file; missing or unreadable gives no lines
//   GuardarRecientes       writes the file through a temporary file
//
// Plain text, one list line per text line, each ended by CR LF; no header, no
// count. Lines go in pairs, session name then its folder, newest first.
// Plain C++ (no Qt) so that the fuzz build can exercise the reader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t MAX_LINEAS_RECIENTES = 8;  // four pairs

// Lines end at CR LF, LF or CR; a last line without an ending counts, an ending
// at the very end adds no empty line. A last line without its partner (a file
// edited by hand) is dropped, and only the first four pairs are kept.
std::vector<std::string> DecodificarRecientes(const char* bytes, std::size_t n);

std::string CodificarRecientes(const std::vector<std::string>& lineas);

std::vector<std::string> LeerRecientes(const char* ruta);

// True when the file was written; on failure an existing file keeps its content.
bool GuardarRecientes(const char* ruta, const std::vector<std::string>& lineas);
