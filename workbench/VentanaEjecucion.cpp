/*
 * Stop flag and status lines for a run's window. reject, reached by the stop button, Esc or
 * closing, sets parar for the run to read. MostrarEstado paints the two labels at once.
 */
#include "VentanaEjecucion.h"

#include <QLabel>
#include <QPushButton>

#include "Ventana.h"

void TVentanaEjecucion::Preparar(QLabel* aviso, QLabel* avisoRes, QPushButton* boton) {
    FijarBorde(this, Iconos::Ninguno);
    aviso_ = aviso;
    avisoRes_ = avisoRes;
    for (QLabel* l : {aviso, avisoRes}) {
        FondoAmarillo(l);
        l->setTextFormat(Qt::PlainText);  // paths and results, never markup
    }
    connect(boton, &QPushButton::clicked, this, &TVentanaEjecucion::reject);
}

void TVentanaEjecucion::reject() {
    // While a modal window opened over this one is showing, stop requests are ignored: parar stays
    // 0 and the window stays open.
    if (BloqueadaPorModal(this)) return;
    parar = 1;
    QDialog::reject();
}

void TVentanaEjecucion::MostrarEstado(const QString& aviso, const QString& resultado) {
    aviso_->setText(aviso);
    avisoRes_->setText(resultado);
    repaint();
}

void TVentanaEjecucion::Avisar(const QString& ruta, const QString& resultado) {
    MostrarEstado(ruta + " ......  ", resultado);
}
