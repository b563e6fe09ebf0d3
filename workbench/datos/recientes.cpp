/*
 * Reads and writes the recent-sessions list as CR LF-ended lines. LeerRecientes loads the bytes
 * and DecodificarRecientes splits them. GuardarRecientes encodes the lines with CodificarRecientes
 * and hands them to EscribirFicheroAtomico.
 */
#include "recientes.h"

#include "ficheros.h"
#include "lineas.h"

std::vector<std::string> DecodificarRecientes(const char* bytes, std::size_t n) {
    std::vector<std::string> lineas = PartirLineas(bytes, n, MAX_LINEAS_RECIENTES);
    // With at most eight lines taken, an odd count means an unpaired last line.
    if (lineas.size() % 2 != 0) lineas.pop_back();
    return lineas;
}

std::string CodificarRecientes(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const std::string& linea : lineas) texto += linea + "\r\n";
    return texto;
}

std::vector<std::string> LeerRecientes(const char* ruta) {
    std::string bytes;
    if (!LeerFicheroEntero(ruta, &bytes)) return {};
    return DecodificarRecientes(bytes.data(), bytes.size());
}

bool GuardarRecientes(const char* ruta, const std::vector<std::string>& lineas) {
    const std::string texto = CodificarRecientes(lineas);
    // The negation turns EscribirFicheroAtomico's failure result into false.
    return !EscribirFicheroAtomico(ruta, texto.data(), texto.size());
}
