/*
 * Works out the folders the programs use: the executable's folder, the installation folder, and
 * the home, XDG and setup folders. Each special folder is a fixed default under the home folder
 * that an environment variable can replace. Only the executable and installation folders get a
 * trailing '/', through ConBarraFinal. CarpetaInstalacion tries three sources in turn and returns
 * the first that yields a folder.
 */
#include "carpetas.h"
#include "ficheros.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "instalacion.h"

namespace {
std::string ConBarraFinal(std::string carpeta) {
    // An empty folder stays empty, so "not found" still reads as empty after this call.
    if (!carpeta.empty() && !carpeta.ends_with('/')) carpeta += '/';
    return carpeta;
}

// The environment variable's value when set and not empty, else `omision`.
std::string Entorno(const char* variable, const std::string& omision) {
    const char* valor = std::getenv(variable);
    return valor && *valor ? std::string(valor) : omision;
}
}  // namespace

std::string CarpetaEjecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A link with no parent part gives empty rather than "/".
    if (ec || !exe.has_parent_path()) return {};
    return ConBarraFinal(exe.parent_path().string());
}

std::string CarpetaInstalacion(const std::vector<std::string>& ficherosDatos) {
    // The variable wins even when the data files are not there.
    if (const char* entorno = std::getenv("ZEL_INSTALACION"); entorno && *entorno)
        return ConBarraFinal(entorno);
    if (std::string registrada = CarpetaInstalacionCompleta(); !registrada.empty())
        return ConBarraFinal(registrada);
    std::string carpeta = CarpetaEjecutable();
    if (carpeta.empty()) return {};
    // Any one unreadable data file rules out the executable's folder, and then no folder is
    // returned at all.
    for (const std::string& fichero : ficherosDatos)
        if (!SePuedeLeer((carpeta + fichero).c_str())) return {};
    return carpeta;
}

std::string CarpetaPersonal() {
    // An empty $HOME counts as unset and falls through to the password database.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* pw = ::getpwuid(::getuid());
    // With no entry either, the result is empty and the XDG defaults become "/.config" and
    // "/.local/share".
    return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

std::string CarpetaConfigUsuario() {
    return Entorno("XDG_CONFIG_HOME", CarpetaPersonal() + "/.config");
}

std::string CarpetaDatosUsuario() {
    return Entorno("XDG_DATA_HOME", CarpetaPersonal() + "/.local/share");
}

// $XDG_DESKTOP_DIR, else the desktop named in user-dirs.dirs (a line
// XDG_DESKTOP_DIR="$HOME/..." or with an absolute path), else ~/Desktop.
std::string CarpetaEscritorio() {
    const std::string personal = CarpetaPersonal();
    std::string carpeta = personal + "/Desktop";
    std::string texto;
    // The read's result is not checked; a line can only match in what `texto` holds.
    LeerFicheroEntero((CarpetaConfigUsuario() + "/user-dirs.dirs").c_str(), &texto);
    std::istringstream f(texto);
    const std::string clave = "XDG_DESKTOP_DIR=\"";
    for (std::string linea; std::getline(f, linea);) {
        if (!linea.starts_with(clave) || !linea.ends_with('"')) continue;
        std::string valor = linea.substr(clave.size(), linea.size() - clave.size() - 1);
        // substr(5) keeps the slash: "$HOME/Escritorio" with home "/home/u" gives
        // "/home/u/Escritorio".
        if (valor.starts_with("$HOME/")) valor = personal + valor.substr(5);
        // Only an absolute result is taken, so a value naming another variable is skipped; the
        // last matching line wins.
        if (valor.starts_with('/')) carpeta = valor;
    }
    return Entorno("XDG_DESKTOP_DIR", carpeta);
}

std::string CarpetaMenuProgramas() { return CarpetaDatosUsuario() + "/applications"; }

std::string CarpetaMenuComun() { return Entorno("ZEL_MENU_COMUN", "/usr/share/applications"); }

std::string CarpetaSistema() { return Entorno("ZEL_SISTEMA", CarpetaPersonal() + "/.local/bin"); }

std::string CarpetaArchivosProgramas() {
    return Entorno("ZEL_PROGRAMAS", CarpetaPersonal() + "/.local/opt");
}
