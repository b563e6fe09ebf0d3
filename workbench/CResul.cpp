#include "CResul.h"

#include "Ventana.h"

TresulF* resulF = nullptr;

TresulF::TresulF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
