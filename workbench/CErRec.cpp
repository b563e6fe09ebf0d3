#include "CErRec.h"

TerRecF* erRecF = nullptr;

TerRecF::TerRecF(QWidget* parent) : TCajaInfo("aCErRec.txt", parent) {
    setupUi(this);
    Preparar(cierra, ayuda);
}
