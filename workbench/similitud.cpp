/*
 * Scores how alike two identity texts are. CogerCar strips a text to its letters, and Coincidencia
 * compares the upper-cased texts position by position.
 */
#include "similitud.h"

#include <QString>
#include <algorithm>

#include "Texto1252.h"
#include "libfun.h"

QByteArray CogerCar(const QByteArray& texto) {
    QByteArray letras;
    for (char c : texto)
        if (EsLetra(c)) letras += c;
    return letras;
}

double Coincidencia(const QByteArray& a, const QByteArray& b) {
    const bool aMasLarga = a.size() >= b.size();
    const QString larga = DesdeWin1252(aMasLarga ? a : b).toUpper();
    const QString corta = DesdeWin1252(aMasLarga ? b : a).toUpper();
    // If only the shorter text is empty, the loop runs once with no matches and gives 0.0.
    if (larga.isEmpty()) return 1.0;
    double mejor = 0.0;
    for (qsizetype desplazamiento = 0; desplazamiento + corta.size() <= larga.size(); ++desplazamiento) {
        int iguales = 0;
        for (qsizetype k = 0; k < corta.size(); ++k)
            if (larga[desplazamiento + k] == corta[k]) ++iguales;
        // Dividing by the longer length penalises a difference in length: "ANA" against "JUANA"
        // matches 3 of 5 at offset 2, giving 0.6.
        mejor = std::max(mejor, double(iguales) / double(larga.size()));
    }
    return mejor;
}
