/*
 * Places scans in session subfolders and decides when a scan still being written is finished.
 * Numbered names "<stem>_<n><ext>" are tried from the second candidate on, up to 9999 candidates.
 * DestinoLibre only reports a name that is free at the moment it looks, while MoverEscaneo claims
 * one by renaming without replacing and moves to the next number on file_exists. TSellosEscaneos
 * keeps, per path, the size and time seen at the last look, so Completo gives its answer over
 * repeated calls on the same path.
 */
#include "escaneos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "ficheros.h"
#include "jpeg.h"
#include "lineas.h"

namespace fs = std::filesystem;

namespace {

// "<stem>_<n><ext>" of a file name; the extension is the part from the last '.'.
std::string NombreNumerado(const std::string& nombre, int n) {
    // A name with no dot, or whose only dot comes first, gets the number at its end: ".bmp" with n
    // = 2 gives ".bmp_2", while "a.b.jpg" with n = 3 gives "a.b_3.jpg".
    const std::size_t punto = nombre.rfind('.');
    const std::size_t corte = punto == std::string::npos || punto == 0 ? nombre.size() : punto;
    return nombre.substr(0, corte) + "_" + std::to_string(n) + nombre.substr(corte);
}

// The n-th name a scan may take in `carpeta`: its own first, then numbered.
std::string Candidato(const std::string& carpeta, const std::string& nombre, int n) {
    return carpeta + "/" + (n == 1 ? nombre : NombreNumerado(nombre, n));
}

// The loops run n = 1 … 9999, so at most 9999 names are tried before giving up.
constexpr int kMaxNombres = 10000;

// `carpeta` is a folder (links followed) in which new entries can be made.
bool Escribible(const fs::path& carpeta) {
    std::error_code ec;
    // access needs both write and search permission, since both are required to add an entry; the
    // error_code makes a missing path false instead of throwing.
    return fs::is_directory(carpeta, ec) && ::access(carpeta.c_str(), W_OK | X_OK) == 0;
}

// The folder exists and takes new entries, or was made now (one level).
bool HayCarpeta(const std::string& carpeta) {
    std::error_code ec;
    // An existing folder without write permission is not remade: create_directory then returns
    // false. A missing parent also gives false.
    return Escribible(carpeta) || fs::create_directory(carpeta, ec);
}

bool EsExtensionEscaneo(const std::string& nombre) {
    const std::size_t punto = nombre.rfind('.');
    if (punto == std::string::npos) return false;
    std::string ext = nombre.substr(punto + 1);
    // Only ASCII letters are lowered, so "JPG" and "Jpeg" match.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == "bmp" || ext == "jpg" || ext == "jpeg";
}

}  // namespace

bool NoEsFichero(const std::string& ruta) {
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    // A missing path is not reported here, so a scan that has not appeared yet is still waited
    // for.
    return !ec && fs::exists(estado) && !fs::is_regular_file(estado);
}

std::vector<std::string> EscaneosNoUtf8(const std::string& carpeta) {
    std::vector<std::string> nombres;
    std::error_code ec;
    fs::directory_iterator it(carpeta, ec), fin;
    // A listing error ends the loop, keeping the names gathered so far.
    for (; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        std::error_code ecTipo;
        // If the type cannot be read, is_directory gives false and the entry is kept.
        if (!EsUtf8(nombre.data(), nombre.size()) && EsExtensionEscaneo(nombre) && !it->is_directory(ecTipo))
            nombres.push_back(nombre);
    }
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

bool SePuedeMoverA(const std::string& carpeta) {
    std::error_code ec;
    // symlink_status makes a dangling link count as taking the name; for an existing name,
    // Escribible follows links, so a file or dangling link gives false.
    if (fs::symlink_status(carpeta, ec).type() != fs::file_type::not_found) return Escribible(carpeta);
    const fs::path padre = fs::path(carpeta).parent_path();
    // "a/b" checks "a"; a bare "sub" has no parent and checks the current folder.
    return Escribible(padre.empty() ? fs::path(".") : padre);
}

std::string DestinoLibre(const std::string& carpeta, const std::string& nombre) {
    if (!HayCarpeta(carpeta)) return {};
    for (int n = 1; n < kMaxNombres; ++n) {
        const std::string destino = Candidato(carpeta, nombre, n);
        std::error_code ec;
        // A dangling link takes its name too.
        const fs::file_status estado = fs::symlink_status(destino, ec);
        if (estado.type() == fs::file_type::not_found) return destino;
        if (ec) return {};
    }
    return {};
}

bool TSellosEscaneos::Completo(const std::string& ruta) {
    if (!SePuedeLeer(ruta.c_str())) return false;
    std::error_code ec1, ec2;
    const std::uintmax_t tam = fs::file_size(ruta, ec1);
    const fs::file_time_type tiempo = fs::last_write_time(ruta, ec2);
    if (ec1 || ec2) return false;
    const TSello sello{tam, tiempo.time_since_epoch().count()};
    const auto visto = vistos_.find(ruta);
    const bool igual = visto != vistos_.end() && visto->second == sello;
    // Stored even on the first look, so that the next call can compare against it.
    vistos_[ruta] = sello;
    // With a tick of 2000 ms, a file first seen 500 ms after its last write gives false; a later
    // call with the same size and time, or any call 2 s after the write, gives true.
    return igual || fs::file_time_type::clock::now() - tiempo >= tick_;
}

std::string MoverEscaneo(const std::string& origen, const std::string& carpeta, const std::string& nombre) {
    if (!HayCarpeta(carpeta)) return {};
    for (int n = 1; n < kMaxNombres; ++n) {
        const std::string destino = Candidato(carpeta, nombre, n);
        const std::error_code ec = RenombrarSinReemplazar(origen.c_str(), destino.c_str());
        if (!ec) return destino;
        // Any failure other than a taken name gives up at once instead of trying further numbers.
        if (ec != std::errc::file_exists) return {};
    }
    return {};
}

bool LeerEscaneoComoBmp(const std::string& escaneo, const std::string& carpeta,
                        const std::function<void(const char*)>& leer, std::string* temporal, bool* noEscrito) {
    // The prefix is appended directly, so `carpeta` must already end in '/'.
    return LeerComoBmp(escaneo.c_str(), (carpeta + PREFIJO_TEMPORAL_JPEG).c_str(), leer, temporal, noEscrito);
}
