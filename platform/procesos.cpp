#include "procesos.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "ficheros.h"

namespace fs = std::filesystem;

namespace {

// The first line of a small file of /proc, without its end; empty when it cannot be read.
std::string PrimeraLinea(const fs::path& ruta) {
    std::string texto;
    LeerFicheroEntero(ruta.c_str(), &texto);
    return texto.substr(0, texto.find('\n'));
}

bool EsNumero(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// File name of the process's executable; the kernel appends " (deleted)" to the
// link of a program whose file was replaced while it runs.
std::string NombreEjecutable(const fs::path& carpeta) {
    std::error_code ec;
    fs::path exe = fs::read_symlink(carpeta / "exe", ec);
    if (!ec) {
        std::string nombre = exe.filename().string();
        constexpr std::string_view borrado = " (deleted)";
        if (nombre.size() > borrado.size() && nombre.ends_with(borrado))
            nombre.resize(nombre.size() - borrado.size());
        return nombre;
    }
    return PrimeraLinea(carpeta / "comm");
}

// A zombie ('Z') or dead ('X') process has ended and only waits to be reaped.
// The state follows the ')' that closes the name in /proc/<pid>/stat.
bool HaTerminado(const fs::path& carpeta) {
    const std::string linea = PrimeraLinea(carpeta / "stat");
    const std::size_t cierre = linea.rfind(')');
    if (cierre == std::string::npos || cierre + 2 >= linea.size()) return false;
    const char estado = linea[cierre + 2];
    return estado == 'Z' || estado == 'X';
}

}  // namespace

std::vector<std::string> ListarProcesos() {
    std::vector<std::string> nombres;
    std::error_code ec;
    fs::directory_iterator it("/proc", ec), fin;
    for (; !ec && it != fin; it.increment(ec)) {
        if (!EsNumero(it->path().filename().string()) || HaTerminado(it->path())) continue;
        std::string nombre = NombreEjecutable(it->path());
        if (!nombre.empty()) nombres.push_back(std::move(nombre));
    }
    return nombres;
}
