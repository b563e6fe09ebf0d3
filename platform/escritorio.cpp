/*
 * Writes the freedesktop files for launchers and for the session type. Entrada builds a desktop
 * entry, escaping each value with ValorEntrada and the program with ArgumentoExec.
 * FijarPredeterminado rewrites mimeapps.list through CambiarPredeterminado. InstalarTipoSes writes
 * the type XML, refreshes the database, then writes the entry and the default line. QuitarTipoSes
 * removes the type XML and the entry, drops the default line and refreshes the database. When the
 * user's packages folder is left empty, it also deletes the whole type database.
 */
#include "escritorio.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "carpetas.h"
#include "ficheros.h"

namespace fs = std::filesystem;

// The process environment, passed on unchanged to update-mime-database.
extern char** environ;

namespace {

constexpr const char* kTipo = "application/x-zel-sesion";
constexpr const char* kEntrada = "zel-sesion.desktop";
constexpr const char* kSeccion = "[Default Applications]";

std::string CarpetaMime() { return CarpetaDatosUsuario() + "/mime"; }
std::string FicheroTipo() { return CarpetaMime() + "/packages/zel-sesion.xml"; }
std::string FicheroEntrada() { return CarpetaMenuProgramas() + "/" + kEntrada; }
std::string FicheroMimeapps() { return CarpetaConfigUsuario() + "/mimeapps.list"; }

// A value of a desktop entry: its backslashes, line breaks and tabs escaped.
std::string ValorEntrada(const std::string& texto) {
    std::string salida;
    for (char c : texto) {
        if (c == '\\') salida += "\\\\";
        else if (c == '\n') salida += "\\n";
        else if (c == '\t') salida += "\\t";
        else salida += c;
    }
    return salida;
}

// One argument of an Exec line: quoted, with the characters the quoting
// reserves escaped, and '%' doubled (it starts field codes).
std::string ArgumentoExec(const std::string& argumento) {
    std::string salida = "\"";
    for (char c : argumento) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') salida += '\\';
        if (c == '%') salida += '%';
        salida += c;
    }
    return salida + "\"";
}

// Writes the whole file, making its folder first when `crearCarpeta`.
bool Escribir(const std::string& ruta, const std::string& datos, bool crearCarpeta = true) {
    std::error_code ec;
    if (crearCarpeta) fs::create_directories(fs::path(ruta).parent_path(), ec);
    // Success is a zero return from EscribirFicheroAtomico.
    return !EscribirFicheroAtomico(ruta.c_str(), datos.data(), datos.size());
}

std::optional<std::string> LeerTodo(const std::string& ruta) {
    std::string texto;
    if (!LeerFicheroEntero(ruta.c_str(), &texto)) return std::nullopt;
    return texto;
}

std::string Entrada(const std::string& programa, const std::string& nombre,
                    const std::string& icono, const std::string& extra) {
    // The program goes through both escapes, so a backslash is doubled twice. For example, /a$b
    // becomes "/a\$b" and then "/a\\$b" in the file. `extra` is appended unescaped.
    return "[Desktop Entry]\nType=Application\nName=" + ValorEntrada(nombre) +
           "\nComment=Acceso directo a ZEL\nExec=" + ValorEntrada(ArgumentoExec(programa)) + extra +
           "\nIcon=" + ValorEntrada(icono) + "\nTerminal=false\n";
}

// Runs update-mime-database over the user's type database; a missing tool is
// no failure (a desktop without it reads no type databases either).
void ActualizarTipos() {
    const std::string carpeta = CarpetaMime();
    char* args[] = {const_cast<char*>("update-mime-database"), const_cast<char*>(carpeta.c_str()),
                    nullptr};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // The tool's output and errors go to /dev/null.
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the tool up in PATH; when it cannot start, there is nothing to wait for.
    if (posix_spawnp(&pid, args[0], &acciones, nullptr, args, environ) == 0) {
        int estado = 0;
        // The wait is retried when a signal interrupts it, so the database is refreshed before the
        // caller goes on.
        while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {}
    }
    posix_spawn_file_actions_destroy(&acciones);
}

std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> lineas;
    std::istringstream f(texto);
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    return lineas;
}

bool EsLineaDelTipo(const std::string& linea) { return linea.starts_with(std::string(kTipo) + "="); }

bool EsSeccion(const std::string& linea) { return linea.starts_with("["); }

// mimeapps.list with the type's default line removed from its section, and put
// back there pointing at our entry when `poner`.
std::vector<std::string> CambiarPredeterminado(const std::vector<std::string>& lineas, bool poner) {
    std::vector<std::string> salida;
    bool enSeccion = false, puesta = false;
    const std::string nuestra = std::string(kTipo) + "=" + kEntrada + ";";
    for (const std::string& l : lineas) {
        if (EsSeccion(l)) enSeccion = l == kSeccion;
        // When setting, every line of the type in the section is dropped. When removing, only our
        // exact line goes, so another program's default for the type stays.
        if (enSeccion && EsLineaDelTipo(l) && (poner || l == nuestra)) continue;
        salida.push_back(l);
        // Our line goes right after the first [Default Applications] header. Lines of the type in
        // other sections are kept.
        if (enSeccion && poner && !puesta && l == kSeccion) {
            salida.push_back(nuestra);
            puesta = true;
        }
    }
    // With no such section in the file, a new one is appended at its end.
    if (poner && !puesta) {
        salida.push_back(kSeccion);
        salida.push_back(nuestra);
    }
    return salida;
}

bool SoloCabeceras(const std::vector<std::string>& lineas) {
    for (const std::string& l : lineas)
        if (!l.empty() && !EsSeccion(l)) return false;
    return true;
}

bool FijarPredeterminado(bool poner) {
    const std::string ruta = FicheroMimeapps();
    auto actual = LeerTodo(ruta);
    std::error_code ec;
    // A file there that cannot be read holds the user's other defaults: it is
    // left alone, never rewritten with our line alone.
    if (!actual && fs::exists(fs::symlink_status(ruta, ec))) return false;
    // With no file and nothing to set, there is nothing to remove.
    if (!actual && !poner) return true;
    const std::vector<std::string> lineas = CambiarPredeterminado(Lineas(actual.value_or("")), poner);
    // A file left with only headers and blank lines is deleted, and the result is that of
    // fs::remove.
    if (!poner && SoloCabeceras(lineas)) return fs::remove(ruta, ec);
    std::string texto;
    for (const std::string& l : lineas) texto += l + "\n";
    return Escribir(ruta, texto);
}

bool CarpetaVacia(const std::string& carpeta) {
    std::error_code ec;
    // A folder that is missing or cannot be read counts as not empty, so nothing is removed.
    return fs::is_empty(carpeta, ec) && !ec;
}

}  // namespace

bool CrearLanzador(const std::string& lanzador, const std::string& programa,
                   const std::string& nombre, const std::string& icono) {
    // The folder is not created here: Escribir is called with `crearCarpeta` false.
    return Escribir(lanzador, Entrada(programa, nombre, icono, ""), false) &&
           ::chmod(lanzador.c_str(), 0755) == 0;
}

bool InstalarTipoSes(const std::string& programa, const std::string& icono) {
    const std::string tipo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + std::string(kTipo) + "\">\n"
        "    <comment>Sesión de ZEL</comment>\n"
        "    <magic priority=\"50\"><match type=\"string\" offset=\"0\" value=\"SESZEL\"/></magic>\n"
        "    <glob pattern=\"*.ses\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
    const std::string entrada = Entrada(programa, "ZEL", icono,
                                        " %f\nMimeType=" + std::string(kTipo) + ";\nNoDisplay=true");
    // When the entry cannot be written, the default line is never set; the type file already
    // written stays.
    if (!Escribir(FicheroTipo(), tipo)) return false;
    ActualizarTipos();
    return Escribir(FicheroEntrada(), entrada) && FijarPredeterminado(true);
}

bool QuitarTipoSes() {
    std::error_code ec;
    // fs::remove is false when the file was not there, and that makes the result false.
    const bool tipo = fs::remove(FicheroTipo(), ec);
    const bool entrada = fs::remove(FicheroEntrada(), ec);
    // The result is not checked: the default line does not affect the return value.
    FijarPredeterminado(false);
    // The database is refreshed only when a type file was actually removed.
    if (tipo) ActualizarTipos();
    // With no type of the user's left, the database holds only what the tool made.
    if (CarpetaVacia(CarpetaMime() + "/packages")) fs::remove_all(CarpetaMime(), ec);
    return tipo && entrada;
}
