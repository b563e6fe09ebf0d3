// win1252.h — the Windows-1252 code page, one character to one byte.
//
//   EnWin1252     whether the code page holds a character
//   ByteWin1252   a character's byte, '?' for one the code page lacks
//
// The one conversion every writer of Windows-1252 text goes through.
#pragma once

bool EnWin1252(char32_t c);
char ByteWin1252(char32_t c);
