// carpetas.h — folders the programs need to know.
//
//   CarpetaEjecutable   folder of the running program, ending in '/'
//   CarpetaInstalacion  folder of the program and its data files
//   CarpetaPersonal, CarpetaConfigUsuario, CarpetaDatosUsuario   home and XDG folders
//   CarpetaEscritorio, CarpetaMenuProgramas, CarpetaMenuComun,
//   CarpetaSistema, CarpetaArchivosProgramas   the special folders of the setup programs
//
// The special folders come without a trailing '/'; each can be moved by its
// environment variable, so that tests never touch the real home.
#pragma once

#include <string>
#include <vector>

// Folder of this process's executable (from /proc/self/exe) with a trailing '/';
// empty when it cannot be read.
std::string CarpetaEjecutable();

// The installation folder, ending in '/': $ZEL_INSTALACION when set (tests and
// moved installations); otherwise the folder the installer recorded for a
// completed installation; otherwise the executable's folder when every one of
// `ficherosDatos` can be read there, so that a build tree runs without
// installing; otherwise empty.
std::string CarpetaInstalacion(const std::vector<std::string>& ficherosDatos);

// $HOME, else the user's home from the password database.
std::string CarpetaPersonal();
// $XDG_CONFIG_HOME, else ~/.config.
std::string CarpetaConfigUsuario();
// $XDG_DATA_HOME, else ~/.local/share.
std::string CarpetaDatosUsuario();
// $XDG_DESKTOP_DIR, else the desktop of user-dirs.dirs, else ~/Desktop.
std::string CarpetaEscritorio();
// The user's applications menu: CarpetaDatosUsuario() + "/applications".
std::string CarpetaMenuProgramas();
// The applications menu of every user: $ZEL_MENU_COMUN, else /usr/share/applications.
std::string CarpetaMenuComun();
// Where the uninstaller and the shared libraries go: $ZEL_SISTEMA, else ~/.local/bin.
std::string CarpetaSistema();
// Where programs are installed: $ZEL_PROGRAMAS, else ~/.local/opt.
std::string CarpetaArchivosProgramas();
