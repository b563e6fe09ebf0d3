// Texto1252.h — Windows-1252 bytes ↔ QString, at the window boundary.
//
// Text inside records and files is Windows-1252; the windows work in QString.
// Characters Windows-1252 lacks are written as '?'.
#pragma once

#include <QByteArray>
#include <QString>

QString DesdeWin1252(const QByteArray& bytes);
QByteArray AWin1252(const QString& texto);

// A text file from a user: UTF-8 (a leading BOM dropped) when its bytes are
// valid UTF-8, else Windows-1252.
QString DesdeUtf8OWin1252(const QByteArray& bytes);
