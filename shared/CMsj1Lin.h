// CMsj1Lin.h — the one-line message window.
//
// Callers put the message into the label `msj` and show the window modally
// (MostrarMsj does both). Errors and warnings are phrased "¡ " + text + " !" by
// the callers; the window pads the text with three blanks on each side and
// sizes itself around it.
//
// Test seam: PrepararRespuesta() makes the next showings press "Aceptar" as soon
// as the window is up, so nothing waits for a person; `mensajes` records every
// text shown. The environment variable ZEL_PRUEBA_MENSAJES (a file path) does the
// same for a whole program run: every message is appended to that file as a
// UTF-8 line and answered at once.
#pragma once

#include <QDialog>
#include <QStringList>

#include "ui_CMsj1Lin.h"

class Tmsj1linF : public QDialog, public Ui::Tmsj1linF {
    Q_OBJECT
public:
    explicit Tmsj1linF(QWidget* parent = nullptr);

    // Sets the message and shows the window modally, owned by `dueno` (without
    // one, by the window active at the moment: the one that raised the message).
    void MostrarMsj(const QString& texto, QWidget* dueno = nullptr);
    int exec() override;

    static void PrepararRespuesta(int veces = 1);
    static QStringList mensajes;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    int Ejecutar(QWidget* dueno);
    static int respuestasPendientes;
};

extern Tmsj1linF* msj1linF;
