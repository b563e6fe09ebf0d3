// lineas.h — text files written by users, as lines of Windows-1252 bytes.
//
//   PartirLineas        bytes → lines (CR LF, LF or CR)
//   EsUtf8              whether bytes are valid UTF-8
//   TextoAWin1252       UTF-8 or Windows-1252 text → Windows-1252
//   LeerLineasTexto     a user's text file → Windows-1252 lines
//
// Plain C++ (no Qt) so that the fuzz build can exercise the readers.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// Lines end at CR LF, LF or CR; a last line without an ending counts, an ending
// at the very end adds no empty line. At most `maxLineas` lines are taken.
std::vector<std::string> PartirLineas(const char* bytes, std::size_t n,
                                      std::size_t maxLineas = std::numeric_limits<std::size_t>::max());

// True when every sequence is a valid UTF-8 character (no overlong forms, no
// surrogates); ASCII always is.
bool EsUtf8(const char* bytes, std::size_t n);

// Text with a UTF-8 byte-order mark, or valid UTF-8 holding a non-ASCII byte, is
// UTF-8: the mark goes, characters Windows-1252 lacks (and broken sequences
// after a mark) become '?'. Any other text already is Windows-1252.
std::string TextoAWin1252(const char* bytes, std::size_t n);

// The file's lines in Windows-1252; false when it cannot be read (it is read
// with LeerFicheroEntero: a FIFO or a device is no file to read).
bool LeerLineasTexto(const char* ruta, std::vector<std::string>* lineas);
