#include "CMasDatos.h"

TmasDatF* masDatF = nullptr;

TmasDatF::TmasDatF(QWidget* parent) : TCajaInfo("aCMasDatos.txt", parent) {
    setupUi(this);
    Preparar(cierra, ayuda);
}
