// similitud.h — the approximate comparison of identities.
//
//   CogerCar      keeps the letters (EsLetra) of a Windows-1252 text
//   Coincidencia  positional similarity of two texts, 0.0 … 1.0
//
// Both compare Windows-1252 bytes as the records hold them; the letters are
// upper-cased by Qt (accented letters and Ñ included) before comparing.
#pragma once

#include <QByteArray>

QByteArray CogerCar(const QByteArray& texto);

// The shorter text slides along the longer (a is the longer when both are as
// long); at each offset the share of the longer text's length whose characters
// match; the best share. Two empty texts give 1.0, one empty text 0.0.
double Coincidencia(const QByteArray& a, const QByteArray& b);
