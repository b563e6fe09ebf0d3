#include "CFormatoRes.h"

#include "Ventana.h"

TformatoResF* formatoResF = nullptr;

TformatoResF::TformatoResF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}
