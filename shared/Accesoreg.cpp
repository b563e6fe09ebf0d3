#include "Accesoreg.h"

#include <QString>

#include "procesos.h"

bool ExisteProceso(const char* nombre, bool segundaCopia) {
    const QString buscado = QString::fromLocal8Bit(nombre);
    int vistos = 0;
    for (const std::string& proceso : ListarProcesos()) {
        if (QString::fromLocal8Bit(proceso).compare(buscado, Qt::CaseInsensitive) != 0) continue;
        if (!segundaCopia || vistos >= 1) return true;
        ++vistos;
    }
    return false;
}
