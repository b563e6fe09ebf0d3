/*
 * Builds the statistics window for tests not graded, handing its help file and its controls to the
 * shared per-question base.
 */
#include "CDatNoCor.h"

#include "Ventana.h"

TdatNoCorF* datNoCorF = nullptr;

TdatNoCorF::TdatNoCorF(QWidget* parent) : TDatosPregunta("aCDatNoCor.txt", parent) {
    setupUi(this);
    AjustarMarcos(this);
    Preparar({_npreg, _nresp, pre, preMov, datPregG, modaL, moda, frecModaL, frecModa, cierra, ayuda});
}
