// zel_distribucion: writes the distribution folder from a build.
//
//   zel_distribucion <folder> <ZEL> <Instalador_ZEL> <Desinstalar_ZEL> <data folder> <conditions>
//
// The folder gets the package "ZEL.pkt" (the main program and every data file
// but the icon), its list "lista_ficheros.lsf", the two setup programs, the
// icon "ZEL_icono.ico", the conditions of use "ZEL_a.ct" and the runtime
// libraries of kBibliotecas, taken from where the dynamic loader finds them for
// ZEL (ldd). Exit status 0 on success, 1 with a message on standard error.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "paquete.h"

namespace fs = std::filesystem;

namespace {

using Ficheros = std::vector<std::pair<std::string, std::string>>;

std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("no se puede leer " + ruta.string());
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The main program first, then the data files in name order; the icon travels
// beside the package.
Ficheros ContenidoPaquete(const fs::path& zel, const fs::path& datos) {
    Ficheros ficheros = {{"ZEL", Leer(zel)}};
    std::vector<fs::path> rutas;
    for (const fs::directory_entry& e : fs::directory_iterator(datos))
        if (e.is_regular_file() && e.path().filename() != "ZEL_icono.ico") rutas.push_back(e.path());
    std::sort(rutas.begin(), rutas.end());
    for (const fs::path& r : rutas) ficheros.emplace_back(r.filename().string(), Leer(r));
    return ficheros;
}

// name => path of every library ldd resolves for `programa`.
std::map<std::string, std::string> BibliotecasResueltas(const fs::path& programa) {
    const std::string orden = "ldd '" + programa.string() + "'";
    std::FILE* p = ::popen(orden.c_str(), "r");
    if (!p) throw std::runtime_error("no se puede ejecutar ldd");
    std::string salida;
    char trozo[4096];
    for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, p)) > 0;) salida.append(trozo, n);
    ::pclose(p);
    std::map<std::string, std::string> resueltas;
    std::istringstream lineas(salida);
    for (std::string nombre, flecha, ruta; lineas >> nombre;) {
        std::string resto;
        std::getline(lineas, resto);
        std::istringstream campos(resto);
        if (campos >> flecha >> ruta && flecha == "=>" && ruta.starts_with('/')) resueltas[nombre] = ruta;
    }
    return resueltas;
}

void Copiar(const fs::path& origen, const fs::path& destino) {
    fs::copy_file(origen, destino, fs::copy_options::overwrite_existing);
}

void EscribirDistribucion(const std::vector<std::string>& args) {
    const fs::path salida = args[1], zel = args[2], instalador = args[3], desinstalador = args[4],
                   datos = args[5], condiciones = args[6];
    fs::create_directories(salida);
    const Ficheros ficheros = ContenidoPaquete(zel, datos);
    const std::string paquete = (salida / "ZEL.pkt").string();
    std::FILE* f = std::fopen(paquete.c_str(), "wb");
    if (!f) throw std::runtime_error("no se puede escribir " + paquete);
    const bool escrito = EscribirPaquete(f, ficheros);
    if (std::fclose(f) != 0 || !escrito) throw std::runtime_error("no se pudo escribir " + paquete);
    std::ofstream lista(salida / "lista_ficheros.lsf", std::ios::binary);
    for (const auto& [nombre, contenido] : ficheros) lista << nombre << '\n';
    if (!lista.flush()) throw std::runtime_error("no se pudo escribir lista_ficheros.lsf");
    Copiar(instalador, salida / "Instalador_ZEL");
    Copiar(desinstalador, salida / "Desinstalar_ZEL");
    Copiar(datos / "ZEL_icono.ico", salida / "ZEL_icono.ico");
    Copiar(condiciones, salida / "ZEL_a.ct");
    const auto resueltas = BibliotecasResueltas(zel);
    for (const char* biblioteca : kBibliotecas) {
        auto it = resueltas.find(biblioteca);
        if (it == resueltas.end()) throw std::runtime_error(std::string("ZEL no enlaza ") + biblioteca);
        Copiar(it->second, salida / biblioteca);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 7) {
        std::cerr << "uso: zel_distribucion <carpeta> <ZEL> <Instalador_ZEL> <Desinstalar_ZEL> "
                     "<carpeta de datos> <condiciones>\n";
        return 1;
    }
    try {
        EscribirDistribucion(std::vector<std::string>(argv, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "zel_distribucion: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
