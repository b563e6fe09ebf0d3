#include "CDatPrev.h"

#include "Ventana.h"

TdatPrevF* datPrevF = nullptr;

TdatPrevF::TdatPrevF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
