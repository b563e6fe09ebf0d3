/*
 * Base of the statistics windows. The owner fills nPreg, nResp, modaPreg and frecPreg. Each
 * opening show calls Presentar, which resets the selector to question 1 and shows that question.
 * Moving the scroll bar writes its value into the edit and shows the chosen question through
 * MostrarFrec.
 */
#include "DatosPregunta.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

#include "CAyuda.h"
#include "CConfig.h"
#include "Ventana.h"

TDatosPregunta::TDatosPregunta(const QString& ficheroAyuda, QWidget* parent)
    : QDialog(parent), ficheroAyuda_(ficheroAyuda) {}

void TDatosPregunta::Preparar(const Controles& c) {
    c_ = c;
    FijarBorde(this, Iconos::Minimizar);
    connect(c.preMov, &QScrollBar::valueChanged, this, &TDatosPregunta::preMovChangingEx);
    connect(c.cierra, &QPushButton::clicked, this, &TDatosPregunta::cierraClick);
    connect(c.ayuda, &QPushButton::clicked, this, &TDatosPregunta::ayudaClick);
}

void TDatosPregunta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (EsApertura(e)) Presentar();
}

void TDatosPregunta::Presentar() {
    {
        // The blocker keeps setMaximum and setValue from firing preMovChangingEx while the
        // selector is reset. MostrarFrec(0) below then shows question 1 once.
        const QSignalBlocker bloqueo(c_.preMov);
        // With max(1, nPreg) the range stays valid for a test with no questions; with nPreg 0 the
        // selector still spans just 1.
        c_.preMov->setMaximum(std::max(1, nPreg));
        c_.preMov->setValue(1);
    }
    c_.pre->setText("1");
    MostrarFrec(0);
    c_.npreg->setText(QString::number(nPreg) + " preguntas");
    c_.nresp->setText(QString::number(nResp) + " respuestas");
}

void TDatosPregunta::MostrarFrec(int q) {
    c_.datPregG->setTitle(" Datos de la pregunta nº " + QString::number(q + 1) + " ");
    // A frequency of 0 means no test marked this question, so modaPreg names no answer and the
    // mode field is left empty.
    if (frecPreg[std::size_t(q)] != 0) {
        const int r = modaPreg[std::size_t(q)];
        // The 0-based answer r is shown as a letter when the format uses letters (r 2 gives "c"),
        // else counted from 1 (r 2 gives "3").
        const QString nombre = configF->formato.letras ? QString(QChar('a' + r)) : QString::number(r + 1);
        c_.modaL->setText("Respuesta más frecuente (moda):");
        c_.moda->setText(nombre);
        c_.frecModaL->setText("Frecuencia de la respuesta '" + nombre + "':");
    } else {
        c_.modaL->setText("Ninguna respuesta marcada:");
        c_.moda->clear();
        c_.frecModaL->setText("Frecuencia:");
    }
    c_.frecModa->setText(QString::number(frecPreg[std::size_t(q)]));
}

void TDatosPregunta::preMovChangingEx(int valor) {
    c_.pre->setText(QString::number(valor));
    // The value is always echoed, but MostrarFrec runs only within the selector's range and up to
    // MAX_PREGUNTAS. That keeps the index valor − 1 inside modaPreg and frecPreg.
    if (valor >= c_.preMov->minimum() && valor <= c_.preMov->maximum() && valor <= MAX_PREGUNTAS)
        MostrarFrec(valor - 1);
}

void TDatosPregunta::cierraClick() { close(); }

void TDatosPregunta::ayudaClick() { ayudaF->Mostrar(ficheroAyuda_, this); }

void TDatosPregunta::done(int resultado) {
    ayudaF->close();
    QDialog::done(resultado);
}
