// Accesoreg.h — process and registry helpers shared by the main program and the
// setup programs.
//
//   ExisteProceso                is a program of that executable name running?
//   ExisteClave, CrearClave, BorrarClave   keys under HKEY_CLASSES_ROOT
//   CrearEntradaDesinstalacion   the program's entry in the list of installed programs
//   BorrarEntradaDesinstalacion  removes that entry
//   VincularSes                  ".ses" files open in the main program
//   DesvincularSes               removes that association
//
// Every helper returns whether it did its work; none throws.
#pragma once

#include <string>

// True when a running process has the executable file name `nombre` (no folder;
// letter case ignored). With `segundaCopia` set, true only when at least two do,
// so that a program looking for its own name finds another copy, not itself.
// A process list that cannot be read counts as no match. Never throws.
bool ExisteProceso(const char* nombre, bool segundaCopia);

bool ExisteClave(const std::string& ruta);
// True when the key was created or already existed.
bool CrearClave(const std::string& ruta);
// A key that still has subkeys is not deleted.
bool BorrarClave(const std::string& ruta);

// Writes the key ZEL of HKEY_LOCAL_MACHINE's Uninstall list
// (SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall) with its six values;
// true when all six were written.
bool CrearEntradaDesinstalacion(const std::string& desinstalador, const std::string& icono);
// True when the key "ZEL" of the Uninstall list was deleted.
bool BorrarEntradaDesinstalacion();

// Drops any earlier ".ses" association and associates ".ses" with the ProgID
// ZEL.CORRECTOR, whose open command is `programa` + ` "%1"`; on the desktop, the
// same through a file type and its default entry (escritorio.h), the icon being
// "ZEL_icono.ico" beside `programa`. True when the command value and the
// desktop's type were written.
bool VincularSes(const std::string& programa);
// Removes the association (registry and desktop); true when the "command" key
// was deleted.
bool DesvincularSes();
