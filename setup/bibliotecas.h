// bibliotecas.h — the runtime libraries the installer puts in the system folder
// beside the uninstaller, and the record that tells ZEL's copies from others' files.
//
//   kRegistroBibliotecas  the record's name in the system folder
//   kComprobarArranque    the uninstaller's argument that only checks that it loads
//   CopiarBibliotecas     copies kBibliotecas where the name is free or the file is ZEL's
//   DesinstaladorArranca  whether an installed uninstaller loads and ends well in check mode
//
// Record: one line per library ZEL wrote there, "<SHA-256 in hex>  <name>\n", as
// sha256sum writes ("<hash> *<name>" is read too); a line of any other shape is
// skipped. A library is ZEL's while it is a regular file (not a link) whose
// content still has the recorded hash; anything else at its name (another
// program's file, or ZEL's copy changed since) is left as it is. The record
// stays with the libraries when ZEL is uninstalled, so that a later
// installation replaces the copies an earlier one left. A link at the record's
// name is not ZEL's record: it is read as an empty one and replaced, the link
// itself, never the file it leads to.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kRegistroBibliotecas = "bibliotecas_ZEL.sha256";
inline constexpr const char* kComprobarArranque = "--comprobar";

struct CopiaBibliotecas {
    bool copiadas = true;             // every library ZEL may write there was written, and the record
    std::vector<std::string> ajenas;  // paths of the libraries left because they are not ZEL's
};

// Copies each library of kBibliotecas from `origen` (ending in '/') into the
// folder `sistema` where its name is free or holds ZEL's copy, each through a
// temporary file and a rename; then rewrites the record (the same way) with
// what is ZEL's there now. A free name is taken with a rename that never
// replaces: a file another program put there meanwhile stays, and counts as
// not ZEL's.
CopiaBibliotecas CopiarBibliotecas(const std::string& origen, const std::string& sistema);

// Whether the uninstaller at `ruta` loads with the libraries it finds and ends
// well, run with kComprobarArranque, which opens no window. It runs as the
// menu starts it: without the loader's variables the installer may have been
// given (LD_LIBRARY_PATH, LD_PRELOAD…), which would find libraries the
// uninstaller will not find there. LD_BIND_NOW makes the loader resolve every
// symbol at once, so that a library missing one fails here too. One that has
// not ended within 15 s is killed and fails.
bool DesinstaladorArranca(const QString& ruta);

// Test seam: called by CopiarBibliotecas with a library's path once its name
// was found free and the copy is written, before the copy takes the name.
extern std::function<void(const std::string& destino)> antesDeOcuparBiblioteca;
