#include "Numeros.h"

#include <QLocale>

#include <cmath>

QString TextoDecimal(double valor, int cifras) { return QLocale().toString(valor, 'g', cifras); }

bool LeerDecimal(const QString& texto, double* valor) {
    // Group separators are refused, so "1.000" is never a thousand.
    for (QLocale local : {QLocale(), QLocale::c()}) {
        local.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = local.toDouble(texto, &ok);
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
