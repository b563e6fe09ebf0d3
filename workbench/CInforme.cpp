#include "CInforme.h"

#include "Ventana.h"

TinformeF* informeF = nullptr;

TinformeF::TinformeF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Ninguno);
    FondoAmarillo(aviso);
    FondoAmarillo(avisoRes);
    connect(salir, &QPushButton::clicked, this, &TinformeF::salirClick);
}

void TinformeF::salirClick() { reject(); }

void TinformeF::reject() {
    parar = 1;
    QDialog::reject();
}
