#include "B5_Principal.h"

#include <QCloseEvent>

#include "CInicio.h"
#include "Ventana.h"

TZELF* ZELF = nullptr;

TZELF::TZELF(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}

void TZELF::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    CentrarEnPantalla(this);
}

void TZELF::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    inicioF->close();
}
