/*
 * Keeps registry-style keys and values as folders and files: a key path, split at backslashes, is
 * a folder under the registry folder's root subfolder, and all of a key's values live in one
 * "%valores" file inside it. Writing reads and decodes that file, replaces or appends the named
 * value, encodes it again and rewrites it through EscribirFicheroAtomico; reading decodes it and
 * picks the value by name and type. Each root's standing keys count as existing before their
 * folders do, so reading creates nothing and the first write makes them. A key is removed only
 * when it holds no subkey.
 */
#include "registro.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "carpetas.h"
#include "ficheros.h"

namespace fs = std::filesystem;

namespace {

// The file of a key folder that holds its values; no level name may take it.
constexpr const char* kFicheroValores = "%valores";

// A decoded record: `texto` is used only for 'S' and `numero` only for 'D'.
struct Valor {
    std::string nombre;
    char tipo;  // 'S' string, 'D' 32-bit number
    std::string texto;
    std::uint32_t numero = 0;
};
using Valores = std::vector<Valor>;

// A root's folder, and the keys under it that exist on every system (the
// callers open them level by level).
struct DatosRaiz {
    const char* carpeta;
    const char* claveFija;
};

// ClasesRaiz leaves the switch and gets no standing key, so only its root itself counts as
// standing.
DatosRaiz Datos(RaizReg raiz) {
    switch (raiz) {
        case RaizReg::MaquinaLocal:
            return {"HKEY_LOCAL_MACHINE", "SOFTWARE/Microsoft/Windows/CurrentVersion/Uninstall"};
        case RaizReg::UsuarioActual: return {"HKEY_CURRENT_USER", "Software"};
        case RaizReg::ClasesRaiz: break;
    }
    return {"HKEY_CLASSES_ROOT", ""};
}

// Refuses levels that would leave the key's folder or break the path: "." and ".." climb, '/'
// nests, a NUL cuts the path, and a leading '%' could name the values file.
bool NivelValido(const std::string& nivel) {
    return !nivel.empty() && nivel != "." && nivel != ".." && nivel[0] != '%' &&
           nivel.find('/') == std::string::npos && nivel.find('\0') == std::string::npos;
}

// Folder of the key, or nullopt when the path has a level no key can have.
std::optional<fs::path> Carpeta(RaizReg raiz, const std::string& ruta) {
    fs::path carpeta = fs::path(CarpetaRegistro()) / Datos(raiz).carpeta;
    if (ruta.empty()) return carpeta;
    std::size_t inicio = 0;
    while (true) {
        std::size_t fin = ruta.find('\\', inicio);
        // Example: "Software\\ZEL" under UsuarioActual gives
        // <registro>/HKEY_CURRENT_USER/Software/ZEL; a doubled or trailing backslash yields an
        // empty level and so nullopt.
        std::string nivel = ruta.substr(inicio, fin == std::string::npos ? fin : fin - inicio);
        if (!NivelValido(nivel)) return std::nullopt;
        carpeta /= nivel;
        if (fin == std::string::npos) return carpeta;
        inicio = fin + 1;
    }
}

bool EsCarpeta(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The standing keys exist without a folder until something is written: reading
// never creates anything.
bool EsClaveFija(RaizReg raiz, const std::string& ruta) {
    std::string fija = Datos(raiz).claveFija;
    std::replace(fija.begin(), fija.end(), '/', '\\');
    // Matches whole levels only: under MaquinaLocal "SOFTWARE\\Microsoft" counts, since the
    // standing key continues with a backslash, but "SOFT" does not.
    return ruta.empty() || fija == ruta || fija.starts_with(ruta + '\\');
}

// The key's folder, made with the standing keys' folders when missing.
bool CrearCarpetaClave(RaizReg raiz, const fs::path& clave) {
    std::error_code ec;
    // Errors are ignored here; success is judged only by whether the key's folder exists
    // afterwards.
    fs::create_directories(fs::path(CarpetaRegistro()) / Datos(raiz).carpeta / Datos(raiz).claveFija, ec);
    fs::create_directories(clave, ec);
    return EsCarpeta(clave);
}

// "<length>:<bytes>" — read from `linea` at `pos`, which moves past it.
bool LeerTrozo(const std::string& linea, std::size_t& pos, std::string& trozo) {
    std::size_t largo = 0;
    const char* inicio = linea.data() + pos;
    auto [fin, ec] = std::from_chars(inicio, linea.data() + linea.size(), largo);
    // from_chars takes no sign, and the digits must be followed by ':'.
    if (ec != std::errc() || fin == inicio || *fin != ':') return false;
    pos = static_cast<std::size_t>(fin - linea.data()) + 1;
    // Checked against the bytes left, so a damaged length never reads past the end. Example:
    // "3:abc" gives "abc" and leaves `pos` just after the 'c'.
    if (largo > linea.size() - pos) return false;
    trozo = linea.substr(pos, largo);
    pos += largo;
    return true;
}

void EscribirTrozo(std::string& salida, const std::string& trozo) {
    salida += std::to_string(trozo.size()) + ':' + trozo;
}

// One value per record: "S <name> <text>\n" or "D <name> <number>\n", names and
// texts as length-prefixed bytes (they may hold blanks and line breaks).
std::optional<Valores> Decodificar(const std::string& datos) {
    Valores valores;
    std::size_t pos = 0;
    while (pos < datos.size()) {
        Valor v;
        v.tipo = datos[pos];
        // Example record: "D 8:Completa 1\n". An empty file decodes to no values, and any record
        // without its final '\n' rejects the whole file.
        if ((v.tipo != 'S' && v.tipo != 'D') || pos + 1 >= datos.size() || datos[pos + 1] != ' ')
            return std::nullopt;
        pos += 2;
        if (!LeerTrozo(datos, pos, v.nombre) || pos >= datos.size() || datos[pos] != ' ')
            return std::nullopt;
        ++pos;
        if (v.tipo == 'S') {
            if (!LeerTrozo(datos, pos, v.texto)) return std::nullopt;
        } else {
            auto [fin, ec] = std::from_chars(datos.data() + pos, datos.data() + datos.size(), v.numero);
            // A number beyond 32 bits fails with result_out_of_range and rejects the file.
            if (ec != std::errc()) return std::nullopt;
            pos = static_cast<std::size_t>(fin - datos.data());
        }
        if (pos >= datos.size() || datos[pos] != '\n') return std::nullopt;
        ++pos;
        valores.push_back(std::move(v));
    }
    return valores;
}

std::string Codificar(const Valores& valores) {
    std::string salida;
    for (const Valor& v : valores) {
        salida += v.tipo;
        salida += ' ';
        EscribirTrozo(salida, v.nombre);
        salida += ' ';
        if (v.tipo == 'S') EscribirTrozo(salida, v.texto);
        else salida += std::to_string(v.numero);
        salida += '\n';
    }
    return salida;
}

// The values of an existing key: none when it has no values file yet; nullopt
// when the file cannot be read or is damaged.
std::optional<Valores> LeerValores(const fs::path& clave) {
    const fs::path fichero = clave / kFicheroValores;
    std::error_code ec;
    // A missing file is a key without values; an error while looking is treated as unreadable.
    if (!fs::exists(fichero, ec)) return ec ? std::nullopt : std::optional<Valores>(Valores{});
    std::string datos;
    if (!LeerFicheroEntero(fichero.c_str(), &datos)) return std::nullopt;
    return Decodificar(datos);
}

bool Escribir(RaizReg raiz, const std::string& ruta, Valor nuevo) {
    auto clave = Carpeta(raiz, ruta);
    // The key must already exist, as a folder or a standing key, so callers create it first; a
    // standing key gets its folder here.
    if (!clave || !ExisteClaveReg(raiz, ruta) || !CrearCarpetaClave(raiz, *clave)) return false;
    auto valores = LeerValores(*clave);
    if (!valores) return false;
    bool puesto = false;
    // Matching is by name alone, so writing a name with the other type replaces its earlier value.
    for (Valor& v : *valores)
        if (v.nombre == nuevo.nombre) {
            v = nuevo;
            puesto = true;
        }
    if (!puesto) valores->push_back(std::move(nuevo));
    const std::string datos = Codificar(*valores);
    const std::string fichero = (*clave / kFicheroValores).string();
    // EscribirFicheroAtomico returns an empty error_code on success, hence the negation.
    return !EscribirFicheroAtomico(fichero.c_str(), datos.data(), datos.size());
}

std::optional<Valor> Leer(RaizReg raiz, const std::string& ruta, const std::string& nombre,
                          char tipo) {
    auto clave = Carpeta(raiz, ruta);
    // A standing key without a folder has no values, so reading it gives nullopt.
    if (!clave || !EsCarpeta(*clave)) return std::nullopt;
    auto valores = LeerValores(*clave);
    if (!valores) return std::nullopt;
    for (const Valor& v : *valores)
        if (v.nombre == nombre && v.tipo == tipo) return v;
    return std::nullopt;
}

}  // namespace

std::string CarpetaRegistro() {
    // A non-empty ZEL_REGISTRO overrides the folder; an empty one is ignored.
    if (const char* entorno = std::getenv("ZEL_REGISTRO"); entorno && *entorno) return entorno;
    return CarpetaConfigUsuario() + "/zel/registro";
}

bool ExisteClaveReg(RaizReg raiz, const std::string& ruta) {
    auto clave = Carpeta(raiz, ruta);
    return clave && (EsCarpeta(*clave) || EsClaveFija(raiz, ruta));
}

bool CrearClaveReg(RaizReg raiz, const std::string& ruta) {
    auto clave = Carpeta(raiz, ruta);
    return clave && CrearCarpetaClave(raiz, *clave);
}

bool BorrarClaveReg(RaizReg raiz, const std::string& ruta) {
    auto clave = Carpeta(raiz, ruta);
    // The root itself (empty path) is never removed.
    if (ruta.empty() || !clave || !EsCarpeta(*clave)) return false;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(*clave, ec))
        if (e.path().filename() != kFicheroValores) return false;  // a subkey
    if (ec) return false;
    // Removing a values file that is not there reports no error, so a key without values is
    // removed too.
    fs::remove(*clave / kFicheroValores, ec);
    if (ec) return false;
    return fs::remove(*clave, ec) && !ec;
}

bool EscribirCadenaReg(RaizReg raiz, const std::string& ruta, const std::string& nombre,
                       const std::string& valor) {
    return Escribir(raiz, ruta, Valor{nombre, 'S', valor, 0});
}

bool EscribirDwordReg(RaizReg raiz, const std::string& ruta, const std::string& nombre,
                      std::uint32_t valor) {
    return Escribir(raiz, ruta, Valor{nombre, 'D', {}, valor});
}

std::optional<std::string> LeerCadenaReg(RaizReg raiz, const std::string& ruta,
                                         const std::string& nombre) {
    auto v = Leer(raiz, ruta, nombre, 'S');
    if (!v) return std::nullopt;
    return v->texto;
}

std::optional<std::uint32_t> LeerDwordReg(RaizReg raiz, const std::string& ruta,
                                          const std::string& nombre) {
    auto v = Leer(raiz, ruta, nombre, 'D');
    if (!v) return std::nullopt;
    return v->numero;
}
