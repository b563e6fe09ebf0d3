#include "CErroresConf.h"

#include "Ventana.h"

TeConfigF* eConfigF = nullptr;

TeConfigF::TeConfigF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    connect(cerrar, &QPushButton::clicked, this, &TeConfigF::cerrarClick);
}

void TeConfigF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    listaLabel->setText(QString("Lista de errores (%1):").arg(listaFallidos->count()));
    listaFallidos->setEnabled(listaFallidos->count() > 0);
    cerrar->setFocus();
}

void TeConfigF::cerrarClick() { reject(); }
