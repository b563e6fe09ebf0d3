#include "CDatCor.h"

#include "Ventana.h"

TdatCorF* datCorF = nullptr;

TdatCorF::TdatCorF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
