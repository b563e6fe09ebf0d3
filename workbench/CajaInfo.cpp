/*
 * Shared behaviour of the information boxes. Preparar, called once the form is built, sets the
 * border, turns every line edit yellow and wires the two buttons. done closes the help viewer,
 * since every way of closing the box ends there.
 */
#include "CajaInfo.h"

#include <QLineEdit>
#include <QPushButton>

#include "CAyuda.h"
#include "Ventana.h"

TCajaInfo::TCajaInfo(const QString& ficheroAyuda, QWidget* parent)
    : QDialog(parent), ficheroAyuda_(ficheroAyuda) {}

void TCajaInfo::Preparar(QPushButton* cierra, QPushButton* ayuda) {
    FijarBorde(this, Iconos::Minimizar);
    for (QLineEdit* campo : findChildren<QLineEdit*>()) FondoAmarillo(campo);
    connect(cierra, &QPushButton::clicked, this, &TCajaInfo::cierraClick);
    connect(ayuda, &QPushButton::clicked, this, &TCajaInfo::ayudaClick);
}

void TCajaInfo::cierraClick() { close(); }

void TCajaInfo::ayudaClick() { ayudaF->Mostrar(ficheroAyuda_, this); }

void TCajaInfo::done(int resultado) {
    // This closes the viewer whichever way the box is closed: button, Esc or title bar.
    ayudaF->close();
    QDialog::done(resultado);
}
