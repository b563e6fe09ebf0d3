/*
 * Builds the setup programs' process and registry helpers on the lower layers of procesos.h,
 * registro.h and escritorio.h. The ".ses" association lives under HKEY_CLASSES_ROOT, while the
 * uninstall entry lives under HKEY_LOCAL_MACHINE and is reached only after each level of its path
 * has been checked. VincularSes builds the association top down, creating each key and checking
 * that it opens before creating the next. DesvincularSes deletes the keys from the deepest up.
 */
#include "Accesoreg.h"

#include <optional>

#include <QString>

#include "escritorio.h"
#include "procesos.h"
#include "registro.h"

namespace {

constexpr RaizReg kClases = RaizReg::ClasesRaiz;
constexpr RaizReg kMaquina = RaizReg::MaquinaLocal;
constexpr const char* kDesinstalar = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
// Bounds the walk; kDesinstalar has six backslashes, so it uses six of the fourteen levels.
constexpr int kMaxNiveles = 14;
constexpr const char* kProgId = "ZEL.CORRECTOR";

// Opens `ruta` (ending in '\') one level at a time, as the registry is walked
// from the root; the path without its last '\' when every level (at most 14) opens.
std::optional<std::string> AbrirPorNiveles(RaizReg raiz, const std::string& ruta) {
    std::string abierta;
    std::size_t inicio = 0;
    for (int nivel = 0; nivel < kMaxNiveles; ++nivel) {
        std::size_t barra = ruta.find('\\', inicio);
        // Text after the last backslash is never checked nor returned, which is why ruta must end
        // in one.
        if (barra == std::string::npos) break;
        abierta = ruta.substr(0, barra);
        if (!ExisteClaveReg(raiz, abierta)) return std::nullopt;
        inicio = barra + 1;
    }
    return abierta;
}

// Creates `ruta` under HKEY_CLASSES_ROOT and checks that it opens.
bool CrearYAbrir(const std::string& ruta) {
    return CrearClaveReg(kClases, ruta) && ExisteClaveReg(kClases, ruta);
}

std::string CarpetaDe(const std::string& programa) {
    const std::size_t barra = programa.rfind('/');
    return barra == std::string::npos ? std::string() : programa.substr(0, barra + 1);
}

}  // namespace

bool ExisteProceso(const char* nombre, bool segundaCopia) {
    const QString buscado = QString::fromLocal8Bit(nombre);
    int vistos = 0;
    for (const std::string& proceso : ListarProcesos()) {
        if (QString::fromLocal8Bit(proceso).compare(buscado, Qt::CaseInsensitive) != 0) continue;
        // Without segundaCopia the first match answers; with it, the first match only raises
        // vistos to 1 and the second returns true.
        if (!segundaCopia || vistos >= 1) return true;
        ++vistos;
    }
    return false;
}

bool ExisteClave(const std::string& ruta) { return ExisteClaveReg(kClases, ruta); }
bool CrearClave(const std::string& ruta) { return CrearClaveReg(kClases, ruta); }
bool BorrarClave(const std::string& ruta) { return BorrarClaveReg(kClases, ruta); }

bool CrearEntradaDesinstalacion(const std::string& desinstalador, const std::string& icono) {
    const auto lista = AbrirPorNiveles(kMaquina, kDesinstalar);
    if (!lista) return false;
    // For kDesinstalar this is "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\ZEL".
    const std::string clave = *lista + "\\ZEL";
    // The chain stops at the first failed step, leaving the values already written in place.
    return CrearClaveReg(kMaquina, clave) && ExisteClaveReg(kMaquina, clave) &&
           EscribirCadenaReg(kMaquina, clave, "DisplayName", "ZEL") &&
           EscribirCadenaReg(kMaquina, clave, "UninstallString", desinstalador) &&
           EscribirCadenaReg(kMaquina, clave, "DisplayIcon", icono) &&
           EscribirCadenaReg(kMaquina, clave, "Publisher", "Equipo ZEL") &&
           EscribirDwordReg(kMaquina, clave, "NoModify", 1) &&
           EscribirDwordReg(kMaquina, clave, "NoRepair", 1);
}

bool BorrarEntradaDesinstalacion() {
    const auto lista = AbrirPorNiveles(kMaquina, kDesinstalar);
    return lista && BorrarClaveReg(kMaquina, *lista + "\\ZEL");
}

bool VincularSes(const std::string& programa) {
    // The old key is deleted first so no value of an earlier association survives; its result is
    // not checked, CrearYAbrir decides.
    if (ExisteClave(".ses")) BorrarClave(".ses");
    if (!CrearYAbrir(".ses") || !EscribirCadenaReg(kClases, ".ses", "", kProgId)) return false;
    std::string clave = kProgId;
    // The empty first element makes the loop create the ProgID key itself, then shell, open and
    // command, each under the one before.
    for (const char* nivel : {"", "shell", "open", "command"}) {
        if (*nivel) clave = clave + "\\" + nivel;
        if (!CrearYAbrir(clave)) return false;
    }
    // For programa "/opt/zel/ZEL" the command is /opt/zel/ZEL "%1", and CarpetaDe gives the icon
    // "/opt/zel/ZEL_icono.ico".
    return EscribirCadenaReg(kClases, clave, "", programa + " \"%1\"") &&
           InstalarTipoSes(programa, CarpetaDe(programa) + "ZEL_icono.ico");
}

bool DesvincularSes() {
    if (ExisteClave(".ses")) BorrarClave(".ses");
    const std::string abrir = std::string(kProgId) + "\\shell\\open";
    // Only this deletion decides the result; the parent keys and the desktop type are removed
    // whatever it returns.
    const bool hecho = BorrarClave(abrir + "\\command");
    BorrarClave(abrir);
    BorrarClave(std::string(kProgId) + "\\shell");
    BorrarClave(kProgId);
    QuitarTipoSes();
    return hecho;
}
