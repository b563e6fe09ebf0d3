// Accesoreg.h — process helpers shared by the main program and the setup programs.
//
//   ExisteProceso   is a program of that executable name running?
#pragma once

// True when a running process has the executable file name `nombre` (no folder;
// letter case ignored). With `segundaCopia` set, true only when at least two do,
// so that a program looking for its own name finds another copy, not itself.
// A process list that cannot be read counts as no match. Never throws.
bool ExisteProceso(const char* nombre, bool segundaCopia);
