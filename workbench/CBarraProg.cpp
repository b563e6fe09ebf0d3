#include "CBarraProg.h"

#include "Ventana.h"

TbarraProgF* barraProgF = nullptr;

TbarraProgF::TbarraProgF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Ninguno);
    FondoAmarillo(aviso);
    FondoAmarillo(avisoRes);
    connect(cerrar, &QPushButton::clicked, this, &TbarraProgF::cerrarClick);
}

void TbarraProgF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    barra->setValue(barra->minimum());
}

void TbarraProgF::cerrarClick() { reject(); }

void TbarraProgF::reject() {
    parar = 1;
    QDialog::reject();
}
