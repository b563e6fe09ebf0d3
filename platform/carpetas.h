// carpetas.h — folders the programs need to know.
//
//   CarpetaEjecutable   folder of the running program, ending in '/'
//   CarpetaInstalacion  folder of the program and its data files
#pragma once

#include <string>
#include <vector>

// Folder of this process's executable (from /proc/self/exe) with a trailing '/';
// empty when it cannot be read.
std::string CarpetaEjecutable();

// The installation folder, ending in '/': $ZEL_INSTALACION when set (tests and
// moved installations); otherwise the executable's folder when every one of
// `ficherosDatos` can be read there, so that a build tree runs without
// installing; otherwise empty.
std::string CarpetaInstalacion(const std::vector<std::string>& ficherosDatos);
