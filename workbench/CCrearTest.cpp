#include "CCrearTest.h"

#include "Ventana.h"

TcreaTstF* creaTstF = nullptr;

TcreaTstF::TcreaTstF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Todos);
}
