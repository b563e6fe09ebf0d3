/*
 * Builds the run progress window, passes its notices and close button to Preparar, and empties the
 * bar whenever it opens.
 */
#include "CBarraProg.h"

#include "Ventana.h"

TbarraProgF* barraProgF = nullptr;

TbarraProgF::TbarraProgF(QWidget* parent) : TVentanaEjecucion(parent) {
    setupUi(this);
    Preparar(aviso, avisoRes, cerrar);
}

void TbarraProgF::showEvent(QShowEvent* e) {
    TVentanaEjecucion::showEvent(e);
    if (!EsApertura(e)) return;
    barra->setValue(barra->minimum());
}
