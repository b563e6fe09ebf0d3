/*
 * Search box: each opening focuses the text field, relabels the field and the title for the kind
 * in tipoBusqueda, and clears aceptado. Buscar refuses empty text; otherwise it sets aceptado to 1
 * and accepts.
 */
#include "CBusAuto.h"

#include "CMsj1Lin.h"
#include "Ventana.h"

TbusAutoF* busAutoF = nullptr;

TbusAutoF::TbusAutoF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    connect(buscar, &QPushButton::clicked, this, &TbusAutoF::buscarClick);
    CerrarAlPulsar(cancela, this);
}

void TbusAutoF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    cad->setFocus();
    struct Tipo { const char* etiqueta; const char* titulo; };
    static const Tipo tipos[] = {{"DNI:", "Búsqueda por DNI"},
                                 {"Apellido:", "Búsqueda por Apellido"},
                                 {"Nombre:", "Búsqueda por Nombre"}};
    // Values outside 1 to 3 leave the previous label and title unchanged.
    if (tipoBusqueda >= 1 && tipoBusqueda <= 3) {
        etiqueta->setText(tipos[tipoBusqueda - 1].etiqueta);
        setWindowTitle(tipos[tipoBusqueda - 1].titulo);
    }
    aceptado = 0;
}

void TbusAutoF::buscarClick() {
    if (BloqueadaPorModal(this)) return;
    if (cad->text().isEmpty()) {
        // The box stays open so the user can type again.
        msj1linF->MostrarMsj("¡ Debe introducir algún carácter !");
        return;
    }
    aceptado = 1;
    accept();
}
