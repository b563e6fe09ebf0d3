/*
 * Status window of the live run, handing its two message labels and its stop button to the shared
 * base.
 */
#include "CInforme.h"

TinformeF* informeF = nullptr;

TinformeF::TinformeF(QWidget* parent) : TVentanaEjecucion(parent) {
    setupUi(this);
    Preparar(aviso, avisoRes, salir);
}
