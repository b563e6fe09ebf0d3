/*
 * Builds the about box from its form, fills the icon label with the startup image scaled to fit
 * without distortion, and closes through accept on OK.
 */
#include "CAcercaDe.h"

#include "Recursos.h"
#include "Ventana.h"

TacercaDeF* acercaDeF = nullptr;

TacercaDeF::TacercaDeF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    LegibleDeshabilitado(Panel1);
    ProgramIcon->setPixmap(ImagenInicio().scaled(ProgramIcon->size(), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    FijarFuentePx(ProductName, 19, true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}
