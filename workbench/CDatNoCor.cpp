#include "CDatNoCor.h"

#include "Ventana.h"

TdatNoCorF* datNoCorF = nullptr;

TdatNoCorF::TdatNoCorF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
