// FicheroQt.h — files named by path, for the windows, through AbrirFichero
// (ficheros.h): regular files only, and never waiting on a FIFO or a device.
//
//   AbrirQFile    a QFile opened on a path, with an fopen mode
//   LeerFichero   a file's whole content
//   LeerImagen    a picture file, decoded
//   RutaLocal, DeRutaLocal   a path as the system names it, and back
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <string>

// Opens `ruta` with AbrirFichero(…, `modo`) ("rb", "wb" or "ab") into the closed
// QFile `f`, which closes the handle. False, with `f` still closed, when
// AbrirFichero refuses it or it does not open.
bool AbrirQFile(QFile* f, const QString& ruta, const char* modo);

// The whole file (LeerFicheroEntero); false when it cannot be opened or read.
bool LeerFichero(const QString& ruta, QByteArray* bytes);

// The picture in `ruta`, in `formato` ("BMP", "JPEG") or, with none, the one
// its content shows; a null image when it cannot be opened or decoded.
QImage LeerImagen(const QString& ruta, const char* formato = nullptr);

// `ruta` in the system's encoding of file names (QFile::encodeName), for the
// plain C++ layers; DeRutaLocal turns such a path back into text.
std::string RutaLocal(const QString& ruta);
QString DeRutaLocal(const std::string& ruta);
