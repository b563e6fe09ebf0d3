#include "CCrearPlan.h"

#include "Ventana.h"

TcreaPlanF* creaPlanF = nullptr;

TcreaPlanF::TcreaPlanF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
