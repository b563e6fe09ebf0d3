/*
 * Turns a user's text file into lines of Windows-1252 bytes. LeerLineasTexto reads the whole file.
 * TextoAWin1252 then decides whether the bytes are UTF-8 and recodes them through LeerUtf8 and
 * ByteWin1252. PartirLineas cuts the result at CR LF, LF or CR. EsUtf8 and TextoAWin1252 share one
 * decoder, so they accept and refuse the same sequences.
 */
#include "lineas.h"

#include <cstdint>

#include "ficheros.h"
#include "win1252.h"

namespace {

// Decodes one UTF-8 character at bytes[i]; its length goes to *largo. Returns
// false (and *largo = 1) for a broken, overlong or surrogate sequence.
bool LeerUtf8(const unsigned char* b, std::size_t n, std::size_t i, char32_t* c, std::size_t* largo) {
    *largo = 1;
    const unsigned char p = b[i];
    std::size_t extra;
    char32_t minimo;
    if (p < 0x80) {
        *c = p;
        return true;
    } else if ((p & 0xE0) == 0xC0) {
        extra = 1, minimo = 0x80, *c = p & 0x1F;
    } else if ((p & 0xF0) == 0xE0) {
        extra = 2, minimo = 0x800, *c = p & 0x0F;
    } else if ((p & 0xF8) == 0xF0) {
        extra = 3, minimo = 0x10000, *c = p & 0x07;
    } else {
        return false;
    }
    // n - i is the number of bytes from the lead byte onwards and must exceed `extra`. A
    // three-byte lead with only two bytes left fails, and *largo stays 1.
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((b[i + k] & 0xC0) != 0x80) return false;
        *c = (*c << 6) | (b[i + k] & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below minimo 0x80), values past 0x10FFFF and
    // surrogates. *largo is set only after this check, so a refused sequence advances a caller by
    // one byte.
    if (*c < minimo || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) return false;
    *largo = extra + 1;
    return true;
}

// True only when the whole buffer decodes and at least one character is 0x80 or above. Pure ASCII
// gives false, which TextoAWin1252 takes to mean the text is already Windows-1252.
bool EsUtf8ConNoAscii(const unsigned char* b, std::size_t n) {
    bool noAscii = false;
    for (std::size_t i = 0, largo; i < n; i += largo) {
        char32_t c;
        if (!LeerUtf8(b, n, i, &c, &largo)) return false;
        noAscii = noAscii || c >= 0x80;
    }
    return noAscii;
}

}  // namespace

bool EsUtf8(const char* bytes, std::size_t n) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] >= 0x80) return EsUtf8ConNoAscii(b + i, n - i);
    return true;
}

std::vector<std::string> PartirLineas(const char* bytes, std::size_t n, std::size_t maxLineas) {
    std::vector<std::string> lineas;
    std::size_t i = 0;
    // The loop stops once i reaches n, so an ending at the very end adds no empty line. Lines past
    // maxLineas are never read.
    while (i < n && lineas.size() < maxLineas) {
        std::size_t fin = i;
        while (fin < n && bytes[fin] != '\r' && bytes[fin] != '\n') ++fin;
        lineas.emplace_back(bytes + i, fin - i);
        if (fin < n) {
            // A CR directly followed by LF is one ending; a lone CR or LF is one byte. For
            // example, "a\r\r\nb" gives "a", "", "b".
            if (bytes[fin] == '\r' && fin + 1 < n && bytes[fin + 1] == '\n') ++fin;
            ++fin;
        }
        i = fin;
    }
    return lineas;
}

std::string TextoAWin1252(const char* bytes, std::size_t n) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    const bool marca = n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF;
    // Without a mark, plain ASCII or bytes that fail UTF-8 come back unchanged.
    if (!marca && !EsUtf8ConNoAscii(b, n)) return std::string(bytes, n);
    std::string texto;
    for (std::size_t i = marca ? 3 : 0, largo; i < n; i += largo) {
        char32_t c;
        // A broken sequence, which can occur here only after a mark, becomes '?', and decoding
        // resumes one byte later because LeerUtf8 left largo at 1.
        texto += LeerUtf8(b, n, i, &c, &largo) ? ByteWin1252(c) : '?';
    }
    return texto;
}

bool LeerLineasTexto(const char* ruta, std::vector<std::string>* lineas) {
    std::string bytes;
    const bool leido = LeerFicheroEntero(ruta, &bytes);
    const std::string texto = TextoAWin1252(bytes.data(), bytes.size());
    *lineas = PartirLineas(texto.data(), texto.size());
    // The lines are built even when the read failed, from whatever `bytes` then holds. Only the
    // return value tells the caller of the failure.
    return leido;
}
