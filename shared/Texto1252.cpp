/*
 * Converts between Windows-1252 bytes and QString: decoding goes through Qt's codec, encoding goes
 * character by character through ByteWin1252.
 */
#include "Texto1252.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

#include "win1252.h"

QString DesdeWin1252(const QByteArray& bytes) {
    QStringDecoder decodificador("windows-1252");
    return decodificador(bytes);
}

QByteArray AWin1252(const QString& texto) {
    QByteArray bytes;
    for (char32_t c : texto.toUcs4()) bytes += ByteWin1252(c);
    return bytes;
}

bool CabeEnWin1252(const QString& texto) {
    const QList<uint> caracteres = texto.toUcs4();
    return std::all_of(caracteres.begin(), caracteres.end(), [](uint c) { return EnWin1252(c); });
}

QString DesdeTextoUsuario(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(bytes);
    // Any invalid UTF-8 sequence sets hasError, and the whole buffer is then decoded again as
    // Windows-1252.
    return utf8.hasError() ? DesdeWin1252(bytes) : texto;
}
