// cerrojos.h — the locks two ZELs sharing a folder take on a file they both write.
//
//   TomarCerrojo          takes the write lock at once, or says who holds it
//   TomarCerrojoEsperando tries again for a while
//   SoltarCerrojo         releases it
//   TomarUso              takes the "in use" lock, shared or exclusive, at once
//   TomarUsoEsperando     tries again for a while
//
// Each lock is an advisory lock on one byte far past any data, held by the open
// file (an open-file-description lock): two opens of one file exclude each
// other even inside one process, and the lock goes when the open file is
// closed. Bytes no one reads are locked so that a share that enforces
// byte-range locks (a Windows share) never blocks reading the data.
//
// The write lock guards every change to the file. The "in use" lock, on the
// next byte, is held shared by every open that works with the file for a
// while (a run), so that an open may take it exclusive only while no other
// has the file open.
#pragma once

#include <chrono>

enum class Cerrojo {
    Tomado,      // held by this open file until SoltarCerrojo or its closing
    Ocupado,     // another open file holds it (or holds it shared, for an exclusive one)
    NoAdmitido,  // the file system has no such locks: the caller goes on without
};

// Takes the write lock on the file open in `fd` (opened for writing) without waiting.
Cerrojo TomarCerrojo(int fd);

// TomarCerrojo every 50 ms until it is no longer Ocupado or `plazo` has passed.
Cerrojo TomarCerrojoEsperando(int fd, std::chrono::milliseconds plazo);

// Releases the write lock this open file holds; nothing when it holds none.
void SoltarCerrojo(int fd);

enum class Uso { Compartido, Exclusivo };

// Takes the "in use" lock on the file open in `fd` (opened for reading and
// writing) without waiting; this open's own shared lock becomes exclusive.
Cerrojo TomarUso(int fd, Uso uso);

// TomarUso every 50 ms until it is no longer Ocupado or `plazo` has passed.
Cerrojo TomarUsoEsperando(int fd, Uso uso, std::chrono::milliseconds plazo);
