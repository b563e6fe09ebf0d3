// instalacion.h — the record of the installation, in the registry, shared by the
// installer (writes it), the uninstaller (reads and forgets it) and ZEL (reads it).
//
//   GuardarCarpetaInstalacion   records the folder of an installation under way
//   MarcarInstalacionCompleta   the files are in place
//   HayInstalacion              some installation (complete or not) is recorded
//   CarpetaInstalada            the recorded folder, complete or not
//   CarpetaInstalacionCompleta  the recorded folder of a complete installation
//   OlvidarInstalacion          removes the record
//
// The record is the key HKEY_CURRENT_USER\Software\ZEL with the string "Carpeta"
// (ending in '/') and the number "Completa" (0 while installing, 1 when done).
#pragma once

#include <string>

bool GuardarCarpetaInstalacion(const std::string& carpeta);
bool MarcarInstalacionCompleta();
bool HayInstalacion();
// Ending in '/'; empty when none (or no absolute folder) is recorded.
std::string CarpetaInstalada();
std::string CarpetaInstalacionCompleta();
// True when the record was there and is gone.
bool OlvidarInstalacion();
