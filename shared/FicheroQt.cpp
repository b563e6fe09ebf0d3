/*
 * Wraps AbrirFichero and LeerFicheroEntero from ficheros.h for Qt callers. Paths are turned into
 * the system's bytes with QFile::encodeName before they reach that layer, and a FILE* opened there
 * is handed over to a QFile. LeerImagen opens its file through AbrirQFile.
 */
#include "FicheroQt.h"

#include <QImageReader>

#include <cstdio>
#include <string>

#include "ficheros.h"

bool AbrirQFile(QFile* f, const QString& ruta, const char* modo) {
    std::FILE* fichero = AbrirFichero(QFile::encodeName(ruta).constData(), modo);
    if (!fichero) return false;
    // Only the first letter of the mode is read: "rb" gives ReadOnly, "ab" Append, and anything
    // else, such as "wb", WriteOnly.
    const QIODevice::OpenMode abrir = modo[0] == 'r'   ? QIODevice::ReadOnly
                                      : modo[0] == 'a' ? QIODevice::Append
                                                       : QIODevice::WriteOnly;
    if (f->open(fichero, abrir, QFileDevice::AutoCloseHandle)) return true;
    std::fclose(fichero);  // a QFile that failed to open leaves the handle to its caller
    return false;
}

bool LeerFichero(const QString& ruta, QByteArray* bytes) {
    std::string leidos;
    if (!LeerFicheroEntero(QFile::encodeName(ruta).constData(), &leidos)) return false;
    *bytes = QByteArray::fromStdString(leidos);
    return true;
}

QImage LeerImagen(const QString& ruta, const char* formato) {
    QFile f;
    if (!AbrirQFile(&f, ruta, "rb")) return {};
    QImageReader lector(&f, formato);
    return lector.read();
}

std::string RutaLocal(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

QString DeRutaLocal(const std::string& ruta) { return QFile::decodeName(QByteArray::fromStdString(ruta)); }
