/*
 * Keeps the recent-files list as text lines. LeerRecientes loads the file's bytes and
 * DecodificarRecientes splits them into lines. GuardarRecientes joins the lines with
 * CodificarRecientes and writes them atomically. Lines are kept in pairs.
 */
#include "recientes.h"

#include <fstream>
#include <iterator>

#include "ficheros.h"

std::vector<std::string> DecodificarRecientes(const char* bytes, std::size_t n) {
    std::vector<std::string> lineas;
    std::size_t i = 0;
    while (i < n && lineas.size() < MAX_LINEAS_RECIENTES) {
        std::size_t fin = i;
        while (fin < n && bytes[fin] != '\r' && bytes[fin] != '\n') ++fin;
        lineas.emplace_back(bytes + i, fin - i);
        if (fin < n) {
            // CRLF counts as one break, while a lone CR or LF also ends a line, so "a\r\rb" splits
            // into a, an empty line, and b.
            if (bytes[fin] == '\r' && fin + 1 < n && bytes[fin + 1] == '\n') ++fin;
            ++fin;
        }
        i = fin;
    }
    // An unpaired last line is dropped, so the example above keeps a and the empty line.
    if (lineas.size() % 2 != 0) lineas.pop_back();
    return lineas;
}

std::string CodificarRecientes(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const std::string& linea : lineas) texto += linea + "\r\n";
    return texto;
}

std::vector<std::string> LeerRecientes(const char* ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return {};
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (f.bad()) return {};
    return DecodificarRecientes(bytes.data(), bytes.size());
}

bool GuardarRecientes(const char* ruta, const std::vector<std::string>& lineas) {
    const std::string texto = CodificarRecientes(lineas);
    // A zero result from EscribirFicheroAtomico is taken as success.
    return !EscribirFicheroAtomico(ruta, texto.data(), texto.size());
}
