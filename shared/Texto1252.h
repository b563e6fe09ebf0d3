// Texto1252.h — Windows-1252 bytes ↔ QString, at the window boundary.
//
// Text inside records and files is Windows-1252; the windows work in QString.
// Characters Windows-1252 lacks are written as '?' (ByteWin1252, win1252.h).
#pragma once

#include <QByteArray>
#include <QString>

QString DesdeWin1252(const QByteArray& bytes);
// A user's text file: UTF-8 when its bytes are valid UTF-8 (a byte-order mark is
// dropped), otherwise Windows-1252.
QString DesdeTextoUsuario(const QByteArray& bytes);
QByteArray AWin1252(const QString& texto);
// Whether AWin1252 keeps every character of `texto` (none becomes '?').
bool CabeEnWin1252(const QString& texto);
