// FicheroSesion.h — a session's files as they lie on disk.
#pragma once

#include <QString>

// carpeta + nombre + ext (".ses" or ".dat") when that file exists; otherwise a
// file of the folder whose name differs from it only in the letter case of the
// extension (EXAMEN.SES, EXAMEN.DAT, as other systems write them); otherwise
// carpeta + nombre + ext. `carpeta` ends in '/'.
QString FicheroSesion(const QString& carpeta, const QString& nombre, const QString& ext);
