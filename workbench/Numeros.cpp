/*
 * Number text for the windows. Decimals are written in the user's locale and read back in it or in
 * the C locale. The test-size reader reports the first bad input through the message window.
 */
#include "Numeros.h"

#include <QLocale>

#include <cmath>

#include "CMsj1Lin.h"

QString TextoDecimal(double valor, int cifras) { return QLocale().toString(valor, 'g', cifras); }

bool LeerDecimal(const QString& texto, double* valor) {
    // Group separators are refused, so "1.000" is never a thousand.
    for (QLocale local : {QLocale(), QLocale::c()}) {
        local.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = local.toDouble(texto, &ok);
        // Infinite or NaN results are refused and leave `valor` untouched.
        if (ok && std::isfinite(v)) {
            *valor = v;
            return true;
        }
    }
    return false;
}

bool LeerEntero(const QString& texto, int* valor) {
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (ok) *valor = v;
    return ok;
}

bool LeerTamTest(const QString& preguntas, const QString& respuestas, int* nPreg, int* nResp) {
    // Emptiness is checked first, so an empty edit gets its own message rather than a format
    // error.
    if (preguntas.isEmpty() || respuestas.isEmpty()) {
        msj1linF->MostrarMsj("¡ Ningún valor en las preguntas y/o respuestas !");
        return false;
    }
    if (!LeerEntero(preguntas, nPreg)) {
        msj1linF->MostrarMsj("¡ Error en el número de preguntas: '" + preguntas + "' no es un formato correcto !");
        return false;
    }
    if (!LeerEntero(respuestas, nResp)) {
        msj1linF->MostrarMsj("¡ Error en el número de respuestas: '" + respuestas + "' no es un formato correcto !");
        return false;
    }
    return true;
}
