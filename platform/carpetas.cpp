#include "carpetas.h"
#include "ficheros.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string ConBarraFinal(std::string carpeta) {
    if (!carpeta.empty() && !carpeta.ends_with('/')) carpeta += '/';
    return carpeta;
}
}  // namespace

std::string CarpetaEjecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return {};
    return ConBarraFinal(exe.parent_path().string());
}

std::string CarpetaInstalacion(const std::vector<std::string>& ficherosDatos) {
    if (const char* entorno = std::getenv("ZEL_INSTALACION"); entorno && *entorno)
        return ConBarraFinal(entorno);
    std::string carpeta = CarpetaEjecutable();
    if (carpeta.empty()) return {};
    for (const std::string& fichero : ficherosDatos)
        if (!SePuedeLeer((carpeta + fichero).c_str())) return {};
    return carpeta;
}
