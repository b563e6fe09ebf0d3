/*
 * Information box on the records under review, tied to its help file aCMasDatos.txt.
 */
#include "CMasDatos.h"

#include "Ventana.h"

TmasDatF* masDatF = nullptr;

TmasDatF::TmasDatF(QWidget* parent) : TCajaInfo("aCMasDatos.txt", parent) {
    setupUi(this);
    AjustarMarcos(this);
    Preparar(cierra, ayuda);
}
