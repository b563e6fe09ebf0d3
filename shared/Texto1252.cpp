#include "Texto1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString DesdeWin1252(const QByteArray& bytes) {
    QStringDecoder decodificador("windows-1252");
    return decodificador(bytes);
}

QByteArray AWin1252(const QString& texto) {
    QStringEncoder codificador("windows-1252");
    return codificador(texto);
}
