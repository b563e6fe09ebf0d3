#include "instalacion.h"

#include "registro.h"

namespace {
constexpr RaizReg kRaiz = RaizReg::UsuarioActual;
constexpr const char* kClave = "Software\\ZEL";
}  // namespace

bool GuardarCarpetaInstalacion(const std::string& carpeta) {
    return CrearClaveReg(kRaiz, kClave) && EscribirCadenaReg(kRaiz, kClave, "Carpeta", carpeta) &&
           EscribirDwordReg(kRaiz, kClave, "Completa", 0);
}

bool MarcarInstalacionCompleta() {
    return ExisteClaveReg(kRaiz, kClave) && EscribirDwordReg(kRaiz, kClave, "Completa", 1);
}

bool HayInstalacion() { return ExisteClaveReg(kRaiz, kClave); }

// Only an absolute folder counts, so that names appended to it never land
// beside it or in the current folder.
std::string CarpetaInstalada() {
    std::string carpeta = LeerCadenaReg(kRaiz, kClave, "Carpeta").value_or("");
    if (!carpeta.starts_with('/')) return {};
    if (!carpeta.ends_with('/')) carpeta += '/';
    return carpeta;
}

std::string CarpetaInstalacionCompleta() {
    if (LeerDwordReg(kRaiz, kClave, "Completa").value_or(0) != 1) return {};
    return CarpetaInstalada();
}

bool OlvidarInstalacion() { return BorrarClaveReg(kRaiz, kClave); }
