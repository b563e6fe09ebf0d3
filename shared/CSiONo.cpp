/*
 * Implements the yes/no window shared through siOnoF. Preguntar clears respuesta and runs
 * Ejecutar, which records the question and schedules any queued test answer before the modal loop
 * starts. The button slots set respuesta and close the window, and Preguntar reads respuesta once
 * the loop ends.
 */
#include "CSiONo.h"

#include <QTimer>

#include "Ventana.h"

TsiOnoF* siOnoF = nullptr;
QStringList TsiOnoF::preguntas;
QQueue<TsiOnoF::Respuesta> TsiOnoF::respuestasPendientes;

TsiOnoF::TsiOnoF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    // No close box: the question is answered with "Sí" or "No".
    FijarBorde(this, Iconos::Ninguno);
    FijarFuentePx(texto, 13);
    // The memo sits in a disabled panel (no focus, no selection) but reads as
    // ordinary text on the window's face colour.
    QPalette p = texto->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, palette().color(QPalette::Active, QPalette::Window));
    texto->setPalette(p);
    LegibleDeshabilitado(texto);
    connect(siBtn, &QPushButton::clicked, this, &TsiOnoF::siBtnClick);
    connect(noBtn, &QPushButton::clicked, this, &TsiOnoF::noBtnClick);
}

bool TsiOnoF::Preguntar(const QString& pregunta, QWidget* dueno) {
    texto->setPlainText(pregunta);
    // Reset on each call because the window keeps respuesta between showings; a close without a
    // button leaves 0, read as "No".
    respuesta = 0;
    Ejecutar(dueno);
    return respuesta == 1;
}

void TsiOnoF::PrepararRespuesta(Respuesta r) { respuestasPendientes.enqueue(r); }

int TsiOnoF::exec() { return Ejecutar(nullptr); }

int TsiOnoF::Ejecutar(QWidget* dueno) {
    preguntas << texto->toPlainText();
    // One queued answer is taken per showing, oldest first; an empty queue leaves the window
    // waiting for a person.
    if (!respuestasPendientes.isEmpty()) {
        Respuesta r = respuestasPendientes.dequeue();
        // Deferred so the click lands inside the modal loop; Cerrar closes without touching
        // respuesta.
        QTimer::singleShot(0, this, [this, r] {
            if (r == Respuesta::Si) siBtn->click();
            else if (r == Respuesta::No) noBtn->click();
            else close();
        });
    }
    const DuenoMientras mientras(this, dueno);
    return QDialog::exec();
}

void TsiOnoF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    siBtn->setFocus();
}

void TsiOnoF::siBtnClick() {
    respuesta = 1;
    close();
}

void TsiOnoF::noBtnClick() {
    respuesta = 0;
    close();
}
