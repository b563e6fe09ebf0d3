// procesos.h — the running processes of this machine.
//
//   ListarProcesos   executable file name (no folder) of every running process
#pragma once

#include <string>
#include <vector>

// One entry per process readable in /proc: the file name of /proc/<pid>/exe, or
// the process's `comm` when its executable link cannot be read (another user's
// process, a kernel thread). Processes that have ended but were not reaped yet
// (zombies) are not running and are left out. An unreadable /proc gives an empty
// list. Never throws.
std::vector<std::string> ListarProcesos();
