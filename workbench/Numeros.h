// Numeros.h — numbers as the user reads and types them in the windows.
//
//   TextoDecimal   the shortest text of a value in the user's locale (0,25 for a
//                  Spanish user), with up to `cifras` significant digits; by
//                  default as many as reading it back gives the same value
//   LeerDecimal    reads what TextoDecimal writes back, and also a decimal point
//   LeerEntero     a whole number in decimal
//   LeerTamTest    the number of questions and answers typed in two edits
#pragma once

#include <QLocale>
#include <QString>

QString TextoDecimal(double valor, int cifras = QLocale::FloatingPointShortest);
// False (and `valor` untouched) when the text is not a finite number.
bool LeerDecimal(const QString& texto, double* valor);
// False (and `valor` untouched) when the text is not an integer.
bool LeerEntero(const QString& texto, int* valor);
// Both texts as integers. Otherwise shows the first problem in the message
// window (an empty text, then questions, then answers that are no integer) and
// returns false.
bool LeerTamTest(const QString& preguntas, const QString& respuestas, int* nPreg, int* nResp);
