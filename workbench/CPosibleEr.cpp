#include "CPosibleEr.h"

TposibleErF* posibleErF = nullptr;

TposibleErF::TposibleErF(QWidget* parent) : TCajaInfo("aCPosibleEr.txt", parent) {
    setupUi(this);
    Preparar(cierra, ayuda);
}

void TposibleErF::showEvent(QShowEvent* e) {
    TCajaInfo::showEvent(e);
    cierra->setFocus();
}
