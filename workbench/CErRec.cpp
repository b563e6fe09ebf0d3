/*
 * Information box on records not read, tied to its help file aCErRec.txt.
 */
#include "CErRec.h"

#include "Ventana.h"

TerRecF* erRecF = nullptr;

TerRecF::TerRecF(QWidget* parent) : TCajaInfo("aCErRec.txt", parent) {
    setupUi(this);
    AjustarMarcos(this);
    Preparar(cierra, ayuda);
}
