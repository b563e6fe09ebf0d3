// registro.h — a small file-backed registry: keys holding string and 32-bit values.
//
//   CarpetaRegistro    where the store lives ($ZEL_REGISTRO, else $XDG_CONFIG_HOME/zel/registro)
//   ExisteClaveReg     the key opens
//   CrearClaveReg      creates the key and any missing level above it
//   BorrarClaveReg     deletes a key that has no subkeys (its values go with it)
//   EscribirCadenaReg / EscribirDwordReg   set a value of an existing key
//   LeerCadenaReg / LeerDwordReg           read a value of the right kind
//
// A key is a folder under its root's folder; its values live in one file of that
// folder, rewritten through a temporary file. Paths use '\' between levels, as
// the keys are named ("SOFTWARE\Microsoft\..."); the empty path is the root.
// Level names are compared as written (letter case counts). The standing keys a
// system always has (the Uninstall list, "Software" of the user) always exist;
// their folders are made by the first write. Reading never creates anything.
// Every function reports failure through its result, never throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class RaizReg { ClasesRaiz, MaquinaLocal, UsuarioActual };

std::string CarpetaRegistro();

bool ExisteClaveReg(RaizReg raiz, const std::string& ruta);
bool CrearClaveReg(RaizReg raiz, const std::string& ruta);
bool BorrarClaveReg(RaizReg raiz, const std::string& ruta);

// `nombre` empty is the key's default value.
bool EscribirCadenaReg(RaizReg raiz, const std::string& ruta, const std::string& nombre,
                       const std::string& valor);
bool EscribirDwordReg(RaizReg raiz, const std::string& ruta, const std::string& nombre,
                      std::uint32_t valor);
std::optional<std::string> LeerCadenaReg(RaizReg raiz, const std::string& ruta,
                                         const std::string& nombre);
std::optional<std::uint32_t> LeerDwordReg(RaizReg raiz, const std::string& ruta,
                                          const std::string& nombre);
