/*
 * Builds the result window with a yellow log and centres it when EsApertura accepts its show
 * event.
 */
#include "Resultado.h"

#include "Ventana.h"

TresultadoF* resulF = nullptr;

TresultadoF::TresultadoF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    FondoAmarillo(resultado);
}

void TresultadoF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (EsApertura(e)) CentrarEnPantalla(this);
}
