/*
 * Reads and writes the installation package and checks the names of installed files. LeerPaquete
 * checks each record's size against the bytes left in the stream before allocating, then checks
 * the 100-byte name field, then hands the content to the caller's GuardarFichero. EscribirPaquete
 * writes the same layout through the matching little-endian helpers. NombreFicheroSeguro is the
 * one name check used both when reading a package and in BorrarFicheros, and LeerListaFicheros
 * appends FicherosAnadidos so those two files are deleted with the listed ones.
 */
#include "paquete.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "ficheros.h"

namespace {

// Width of every record's name field; the name must leave room for its NUL, so 99 characters is
// the longest.
constexpr std::size_t kLargoNombre = 100;

bool LeerEntero(std::FILE* f, std::int32_t& valor) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    // Joins the bytes least significant first whatever the host's order: 01 00 00 00 gives 1, and
    // FF FF FF FF gives -1 through the cast back to int32.
    valor = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                      static_cast<std::uint32_t>(b[2]) << 16 |
                                      static_cast<std::uint32_t>(b[3]) << 24);
    return true;
}

// Bytes from the current position to the end, or -1 when the stream cannot tell.
long Restante(std::FILE* f) {
    // Seeks to the end and back to the remembered position so reading continues where it was; an
    // unseekable stream such as a pipe gives -1 and the package is refused.
    const long aqui = std::ftell(f);
    if (aqui < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long fin = std::ftell(f);
    if (fin < 0 || std::fseek(f, aqui, SEEK_SET) != 0) return -1;
    return fin - aqui;
}

bool EscribirEntero(std::FILE* f, std::int32_t valor) {
    const auto v = static_cast<std::uint32_t>(valor);
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return std::fwrite(b, 1, 4, f) == 4;
}

}  // namespace

bool NombreFicheroSeguro(const std::string& nombre) {
    return !nombre.empty() && nombre != "." && nombre.find('/') == std::string::npos &&
           nombre.find('\\') == std::string::npos && nombre.find("..") == std::string::npos;
}

int LeerPaquete(std::FILE* f, const GuardarFichero& guardar) {
    std::int32_t cuenta = 0;
    // Zero is a valid empty package: the loop never runs and kPaqueteBien returns without calling
    // guardar.
    if (!LeerEntero(f, cuenta) || cuenta < 0) return kPaqueteIlegible;
    for (std::int32_t i = 0; i < cuenta; ++i) {
        std::int32_t tam = 0;
        if (!LeerEntero(f, tam)) return kPaqueteIlegible;
        if (tam < 1) return kPaqueteVacio;
        const long resto = Restante(f);
        // Name field plus content must fit in what remains: with 150 bytes left, a size of 60
        // needs 160 and is refused before the vector below is allocated.
        if (resto < 0 || static_cast<long>(kLargoNombre) + tam > resto) return kPaqueteIlegible;
        char nombre[kLargoNombre];
        if (std::fread(nombre, 1, kLargoNombre, f) != kLargoNombre) return kPaqueteIlegible;
        const std::size_t largo = strnlen(nombre, kLargoNombre);
        // strnlen stops at the field's end, so 100 non-NUL bytes give 100 here instead of reading
        // past the array.
        if (largo == kLargoNombre) return kPaqueteIlegible;  // no terminator
        const std::string nombreFichero(nombre, largo);
        if (!NombreFicheroSeguro(nombreFichero)) return kPaqueteIlegible;
        std::vector<char> contenido(static_cast<std::size_t>(tam));
        if (std::fread(contenido.data(), 1, contenido.size(), f) != contenido.size())
            return kPaqueteIlegible;
        // Files already handed to guardar before a failure stay with the caller; nothing is
        // undone.
        if (!guardar(nombreFichero, contenido.data(), contenido.size())) return kPaqueteNoGuardado;
    }
    return kPaqueteBien;
}

bool EscribirPaquete(std::FILE* f, const std::vector<std::pair<std::string, std::string>>& ficheros) {
    if (!EscribirEntero(f, static_cast<std::int32_t>(ficheros.size()))) return false;
    for (const auto& [nombre, contenido] : ficheros) {
        char campo[kLargoNombre] = {};
        // Records before this one are already in the stream when a long name fails here.
        if (nombre.size() >= kLargoNombre) return false;
        std::memcpy(campo, nombre.data(), nombre.size());
        if (!EscribirEntero(f, static_cast<std::int32_t>(contenido.size())) ||
            std::fwrite(campo, 1, kLargoNombre, f) != kLargoNombre ||
            std::fwrite(contenido.data(), 1, contenido.size(), f) != contenido.size())
            return false;
    }
    // Flushing makes a buffered write error show in the result.
    return std::fflush(f) == 0;
}

std::vector<std::string> FicherosAnadidos() { return {"ULTIMASES.ust", "ZEL_icono.ico"}; }

std::optional<std::vector<std::string>> LeerListaFicheros(const std::string& ruta) {
    std::string texto;
    if (!LeerFicheroEntero(ruta.c_str(), &texto)) return std::nullopt;
    std::istringstream f(texto);
    std::vector<std::string> nombres;
    for (std::string linea; std::getline(f, linea);) {
        // Drops one CR so a CR LF list gives the same names as an LF one.
        if (linea.ends_with('\r')) linea.pop_back();
        if (!linea.empty()) nombres.push_back(linea);
    }
    const std::vector<std::string> anadidos = FicherosAnadidos();
    nombres.insert(nombres.end(), anadidos.begin(), anadidos.end());
    return nombres;
}

void BorrarFicheros(const std::string& carpeta, const std::vector<std::string>& nombres) {
    for (const std::string& nombre : nombres)
        if (NombreFicheroSeguro(nombre)) ::unlink((carpeta + nombre).c_str());
}
