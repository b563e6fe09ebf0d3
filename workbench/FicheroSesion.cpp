/*
 * Helpers for a session's files: finding a file whatever the case of its extension, spotting line
 * breaks in names, and adding the read-only cause to a save-failure message.
 */
#include "FicheroSesion.h"

#include <QDir>
#include <QFile>

#include "ficheros.h"

QString FicheroSesion(const QString& carpeta, const QString& nombre, const QString& ext) {
    const QString exacto = carpeta + nombre + ext;
    if (SePuedeLeer(QFile::encodeName(exacto).constData())) return exacto;
    // Hidden files are listed too, in name order, so the first case variant by name wins. The size
    // test makes the match exact, and the name part is compared with its case.
    for (const QString& f : QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (f.size() == nombre.size() + ext.size() && f.startsWith(nombre) && f.endsWith(ext, Qt::CaseInsensitive))
            return carpeta + f;
    return exacto;
}

bool TieneSaltoDeLinea(const QString& texto) { return texto.contains('\n') || texto.contains('\r'); }

QString ConMotivoProtegido(const QString& mensaje, const QString& ruta) {
    if (!ProtegidoContraEscritura(QFile::encodeName(ruta).constData())) return mensaje;
    QString dicho = mensaje.trimmed();
    // A final '.' is added so the cause reads as a new sentence; a message already ending in '!'
    // or '.' keeps its ending.
    if (!dicho.endsWith('!') && !dicho.endsWith('.')) dicho += '.';
    return dicho + " El fichero " + ruta +
           " está protegido contra escritura (es de solo lectura): quítele esa protección para que ZEL pueda "
           "guardar en él.";
}
