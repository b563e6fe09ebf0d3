#include "win1252.h"

#include <array>
#include <cstddef>

namespace {

// Code points of the Windows-1252 bytes 0x80 … 0x9F; 0 where the byte is unused.
constexpr std::array<char32_t, 32> kBloque80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of `c`, or 0 when the code page lacks it (U+0000 is byte 0 too).
char Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kBloque80.size(); ++i)
        if (c != 0 && kBloque80[i] == c) return static_cast<char>(0x80 + i);
    return 0;
}

}  // namespace

bool EnWin1252(char32_t c) { return c == 0 || Byte(c) != 0; }

char ByteWin1252(char32_t c) { return EnWin1252(c) ? Byte(c) : '?'; }
