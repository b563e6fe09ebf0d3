/*
 * Information box on records that may have been misread; at each opening it moves the focus to its
 * close button.
 */
#include "CPosibleEr.h"

#include "Ventana.h"

TposibleErF* posibleErF = nullptr;

TposibleErF::TposibleErF(QWidget* parent) : TCajaInfo("aCPosibleEr.txt", parent) {
    setupUi(this);
    AjustarMarcos(this);
    Preparar(cierra, ayuda);
}

void TposibleErF::showEvent(QShowEvent* e) {
    TCajaInfo::showEvent(e);
    if (!EsApertura(e)) return;
    cierra->setFocus();
}
