// cerrojos.h — the lock two ZELs sharing a folder take on a file they both write.
//
//   TomarCerrojo          takes the lock at once, or says who holds it
//   TomarCerrojoEsperando tries again for a while
//   SoltarCerrojo         releases it
//
// The lock is an advisory write lock on one byte far past any data, held by the
// open file (an open-file-description lock): two opens of one file exclude each
// other even inside one process, and the lock goes when the open file is closed.
// A byte no one reads is locked so that a share that enforces byte-range locks
// (a Windows share) never blocks reading the data.
#pragma once

#include <chrono>

enum class Cerrojo {
    Tomado,      // held by this open file until SoltarCerrojo or its closing
    Ocupado,     // another open file holds it
    NoAdmitido,  // the file system has no such locks: the caller goes on without
};

// Takes the lock on the file open in `fd` (opened for writing) without waiting.
Cerrojo TomarCerrojo(int fd);

// TomarCerrojo every 50 ms until it is no longer Ocupado or `plazo` has passed.
Cerrojo TomarCerrojoEsperando(int fd, std::chrono::milliseconds plazo);

// Releases the lock this open file holds; nothing when it holds none.
void SoltarCerrojo(int fd);
