// entorno.h — a temporary home for one test: HOME, the XDG folders, the registry,
// the system folder, the program-files folder and every user's menu point inside it, so that
// nothing touches the real desktop, menus, type database or registry.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class EntornoPrueba {
public:
    EntornoPrueba() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "zel_setup_XXXXXX").string();
        raiz = ::mkdtemp(plantilla.data());
        Poner("HOME", "casa");
        Poner("XDG_CONFIG_HOME", "casa/.config");
        Poner("XDG_DATA_HOME", "casa/.local/share");
        Poner("XDG_DESKTOP_DIR", "casa/Escritorio");
        Poner("ZEL_REGISTRO", "casa/.config/zel/registro");
        Poner("ZEL_SISTEMA", "casa/.local/bin");
        Poner("ZEL_PROGRAMAS", "casa/.local/opt");
        Poner("ZEL_MENU_COMUN", "sistema/applications");
        std::filesystem::create_directories(raiz / "casa/Escritorio");
        ::unsetenv("ZEL_INSTALACION");
    }
    ~EntornoPrueba() {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
    EntornoPrueba(const EntornoPrueba&) = delete;
    EntornoPrueba& operator=(const EntornoPrueba&) = delete;

    std::string Ruta(const std::string& relativa) const { return (raiz / relativa).string(); }

    std::filesystem::path raiz;
    std::vector<std::string> variables;  // the names set, for a child's own environment

private:
    void Poner(const char* variable, const char* relativa) {
        ::setenv(variable, (raiz / relativa).c_str(), 1);
        variables.push_back(variable);
    }
};

// Every regular file and link under `carpeta`, relative to it, sorted.
inline std::vector<std::string> FicherosBajo(const std::filesystem::path& carpeta) {
    std::vector<std::string> ficheros;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(carpeta, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (std::error_code e; !it->is_directory(e)) ficheros.push_back(it->path().lexically_relative(carpeta).string());
    std::sort(ficheros.begin(), ficheros.end());
    return ficheros;
}

inline std::string LeerFichero(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void EscribirFichero(const std::filesystem::path& ruta, const std::string& bytes) {
    std::filesystem::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary) << bytes;
}
