// escritorio.h — the desktop's launchers and file types (freedesktop).
//
//   CrearLanzador     writes a .desktop launcher that starts a program
//   InstalarTipoSes   makes ".ses" files a type of their own that opens in a program
//   QuitarTipoSes     removes what InstalarTipoSes wrote
//
// Everything goes under $XDG_DATA_HOME and $XDG_CONFIG_HOME (see carpetas.h).
#pragma once

#include <string>

// Writes `lanzador` (a path ending in ".desktop", replaced when it exists) to
// start `programa` with the icon `icono`; the launcher is executable, as desktops
// want of trusted launchers. False when it cannot be written (its folder must exist).
bool CrearLanzador(const std::string& lanzador, const std::string& programa,
                   const std::string& nombre, const std::string& icono);

// The type "application/x-zel-sesion" (files named *.ses or starting "SESZEL"),
// a hidden desktop entry "zel-sesion.desktop" that opens it with `programa`, and
// that entry as the type's default in mimeapps.list (other lines kept). True
// when all three were written; the type database is refreshed when
// update-mime-database is at hand.
bool InstalarTipoSes(const std::string& programa, const std::string& icono);

// Removes the type, the desktop entry and the default line written above (and
// the user's type database when no other type is left in it). True when the
// type and the entry were there and are gone.
bool QuitarTipoSes();
