#include "escaneos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ficheros.h"
#include "libfun.h"

namespace fs = std::filesystem;

namespace {

char Minuscula(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool AntesSinCaso(const std::string& a, const std::string& b) {
    const auto menor = [](char x, char y) { return Minuscula(x) < Minuscula(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), menor)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), menor)) return false;
    return a < b;
}

bool EsEscaneo(const std::string& nombre) {
    return nombre != TEMPORAL_JPEG && (EsFichBMP(nombre.c_str()) || EsFichJPG(nombre.c_str()));
}

// "<stem>_<n><ext>" of a file name; the extension is the part from the last '.'.
std::string NombreNumerado(const std::string& nombre, int n) {
    const std::size_t punto = nombre.rfind('.');
    const std::size_t corte = punto == std::string::npos || punto == 0 ? nombre.size() : punto;
    return nombre.substr(0, corte) + "_" + std::to_string(n) + nombre.substr(corte);
}

}  // namespace

std::vector<std::string> ListarEscaneos(const std::string& carpeta) {
    std::vector<std::string> nombres;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string nombre = it->path().filename().string();
        if (EsEscaneo(nombre) && it->is_regular_file(ec)) nombres.push_back(std::move(nombre));
    }
    std::sort(nombres.begin(), nombres.end(), AntesSinCaso);
    return nombres;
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
    vistos_[ruta] = sello;
    return igual || fs::file_time_type::clock::now() - tiempo >= tick_;
}

std::string MoverEscaneo(const std::string& origen, const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec) && !fs::create_directory(carpeta, ec)) return {};
    for (int n = 1; n < 10000; ++n) {
        const std::string destino = carpeta + "/" + (n == 1 ? nombre : NombreNumerado(nombre, n));
        ec = RenombrarSinReemplazar(origen.c_str(), destino.c_str());
        if (!ec) return destino;
        if (ec != std::errc::file_exists) return {};
    }
    return {};
}
