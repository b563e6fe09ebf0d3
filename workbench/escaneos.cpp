/*
 * Watches scanned files until they stop changing, then moves each one into a folder under a free
 * name. Completo keeps each path's last size and write time; a file counts as complete once two
 * calls see the same stamp, or once its last write is at least tick_ old. MoverEscaneo makes the
 * folder when needed and tries numbered names, never replacing an existing file.
 */
#include "escaneos.h"

#include <filesystem>
#include <system_error>

#include "ficheros.h"

namespace fs = std::filesystem;

namespace {

// "<stem>_<n><ext>" of a file name; the extension is the part from the last '.'.
std::string NombreNumerado(const std::string& nombre, int n) {
    const std::size_t punto = nombre.rfind('.');
    // "hoja.png", 2 gives "hoja_2.png"; a name without a dot, or whose only dot is first as in
    // ".cfg", gets the number at its end: ".cfg_2".
    const std::size_t corte = punto == std::string::npos || punto == 0 ? nombre.size() : punto;
    return nombre.substr(0, corte) + "_" + std::to_string(n) + nombre.substr(corte);
}

}  // namespace

bool TSellosEscaneos::Completo(const std::string& ruta) {
    if (!SePuedeLeer(ruta.c_str())) return false;
    std::error_code ec1, ec2;
    const std::uintmax_t tam = fs::file_size(ruta, ec1);
    const fs::file_time_type tiempo = fs::last_write_time(ruta, ec2);
    if (ec1 || ec2) return false;
    const TSello sello{tam, tiempo.time_since_epoch().count()};
    const auto visto = vistos_.find(ruta);
    const bool igual = visto != vistos_.end() && visto->second == sello;
    // Stored before returning, so the next call compares with this stamp; on a path's first call
    // only the age test can make it true.
    vistos_[ruta] = sello;
    return igual || fs::file_time_type::clock::now() - tiempo >= tick_;
}

std::string MoverEscaneo(const std::string& origen, const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec) && !fs::create_directory(carpeta, ec)) return {};
    // The first try keeps the name, the rest use _2 to _9999; any error other than an existing
    // name ends with an empty result.
    for (int n = 1; n < 10000; ++n) {
        const std::string destino = carpeta + "/" + (n == 1 ? nombre : NombreNumerado(nombre, n));
        ec = RenombrarSinReemplazar(origen.c_str(), destino.c_str());
        if (!ec) return destino;
        if (ec != std::errc::file_exists) return {};
    }
    return {};
}
