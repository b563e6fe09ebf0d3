// FicheroSesion.h — a session's files as they lie on disk.
#pragma once

#include <QString>

// carpeta + nombre + ext (".ses" or ".dat") when that file exists; otherwise a
// file of the folder whose name differs from it only in the letter case of the
// extension (EXAMEN.SES, EXAMEN.DAT, as other systems write them); otherwise
// carpeta + nombre + ext. `carpeta` ends in '/'.
QString FicheroSesion(const QString& carpeta, const QString& nombre, const QString& ext);

// True when `texto` holds a line break ('\n' or '\r'): a session name or folder
// with one would garble the recent list, which keeps one of them a line.
bool TieneSaltoDeLinea(const QString& texto);

// `mensaje`, which says the session file `ruta` could not be written, followed
// by the cause when it is that its user protected the file against writing
// (ProtegidoContraEscritura: read-only); as it is for any other cause.
QString ConMotivoProtegido(const QString& mensaje, const QString& ruta);
