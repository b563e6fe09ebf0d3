// The temporary bitmaps that JPEG readings make in the session folder
// (PREFIJO_TEMPORAL_JPEG: a prefix and six random letters and digits).
#pragma once

#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// `texto` with each temporary bitmap's six random characters as "XXXXXX", so
// that a message naming one compares as plain text.
inline QString SinAzar(QString texto) {
    static const QRegularExpression nombre("TEMPORAL_JPEG_A_BMP\\.[A-Za-z0-9]{6}");
    return texto.replace(nombre, "TEMPORAL_JPEG_A_BMP.XXXXXX");
}

// The temporary bitmaps left in `carpeta`.
inline QStringList TemporalesEn(const QString& carpeta) {
    return QDir(carpeta).entryList({"TEMPORAL_JPEG_A_BMP.??????"}, QDir::Files | QDir::System | QDir::Hidden);
}
