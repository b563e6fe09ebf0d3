/*
 * Implements the one-line message window shared through msj1linF. MostrarMsj and exec both go
 * through Ejecutar, which records the text, appends it to the test file when one is named, and
 * schedules the automatic press. It then runs the dialog modally under its owner. On the opening
 * show, FormShow pads the text and sizes and centres the window around it.
 */
#include "CMsj1Lin.h"

#include <QFile>
#include <QTimer>

#include "FicheroQt.h"
#include "Ventana.h"

Tmsj1linF* msj1linF = nullptr;
QStringList Tmsj1linF::mensajes;
int Tmsj1linF::respuestasPendientes = 0;

namespace {

// Width in pixels the window never goes below; a shorter message is centred within it.
constexpr int kAnchoMinimo = 145;
constexpr int kIzquierdaBoton = 24;

// File named by ZEL_PRUEBA_MENSAJES, or empty.
QString FicheroPrueba() { return qEnvironmentVariable("ZEL_PRUEBA_MENSAJES"); }

void AnotarEnFichero(const QString& ruta, const QString& texto) {
    QFile f;
    if (AbrirQFile(&f, ruta, "ab")) f.write(texto.toUtf8() + '\n');
}

}  // namespace

Tmsj1linF::Tmsj1linF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Cerrar);
    msj->setTextFormat(Qt::PlainText);  // messages hold paths and typed text, never markup
    connect(acepta, &QPushButton::clicked, this, &QDialog::accept);
}

void Tmsj1linF::MostrarMsj(const QString& texto, QWidget* dueno) {
    msj->setText(texto);
    Ejecutar(dueno);
}

void Tmsj1linF::PrepararRespuesta(int veces) { respuestasPendientes += veces; }

int Tmsj1linF::exec() { return Ejecutar(nullptr); }

int Tmsj1linF::Ejecutar(QWidget* dueno) {
    // Recorded before FormShow pads it, so mensajes holds the caller's text.
    mensajes << msj->text();
    const QString fichero = FicheroPrueba();
    if (!fichero.isEmpty()) AnotarEnFichero(fichero, msj->text());
    if (respuestasPendientes > 0 || !fichero.isEmpty()) {
        if (respuestasPendientes > 0) --respuestasPendientes;
        // A zero timer fires once QDialog::exec's event loop is running; with the test file named,
        // every message is answered even when no answer was prepared.
        QTimer::singleShot(0, acepta, &QPushButton::click);
    }
    const DuenoMientras mientras(this, dueno);
    return QDialog::exec();
}

void Tmsj1linF::showEvent(QShowEvent* e) {
    if (EsApertura(e)) FormShow();
    QDialog::showEvent(e);
}

// Lays the window out around the padded message and centres it.
void Tmsj1linF::FormShow() {
    msj->setText("   " + msj->text() + "   ");
    msj->adjustSize();
    int ancho = kAnchoMinimo;
    // A wide message sets the width and the button is centred under it; a narrow one keeps 145 and
    // the button sits at x 24.
    if (msj->width() > kAnchoMinimo) {
        ancho = msj->width();
        msj->move(0, msj->y());
        acepta->move((ancho - acepta->width()) / 2, acepta->y());
    } else {
        acepta->move(kIzquierdaBoton, acepta->y());
        msj->move((kAnchoMinimo - msj->width()) / 2, msj->y());
    }
    setFixedSize(ancho, height());
    CentrarEnPantalla(this);
}
