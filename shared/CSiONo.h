// CSiONo.h — the yes/no question window.
//
// Callers put the question into the memo `texto` (several lines allowed), set
// `respuesta` to 0, show the window modally and read `respuesta`: 1 after "Sí",
// 0 after "No". The window never resets `respuesta`, so any other way of closing
// it leaves the caller's value. Preguntar does all of that in one call.
//
// Test seam: PrepararRespuesta(r) queues the answer of a coming showing; the
// window then presses that button (or closes itself) as soon as it is up.
// `preguntas` records every question shown.
#pragma once

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include "ui_CSiONo.h"

class TsiOnoF : public QDialog, public Ui::TsiOnoF {
    Q_OBJECT
public:
    enum class Respuesta { Si, No, Cerrar };

    explicit TsiOnoF(QWidget* parent = nullptr);

    unsigned char respuesta = 0;

    // Shows `pregunta`, owned by `dueno` as a message is (Tmsj1linF::MostrarMsj),
    // and returns true when the user answered "Sí".
    bool Preguntar(const QString& pregunta, QWidget* dueno = nullptr);
    int exec() override;

    static void PrepararRespuesta(Respuesta r);
    static QStringList preguntas;

public slots:
    void siBtnClick();
    void noBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int Ejecutar(QWidget* dueno);
    static QQueue<Respuesta> respuestasPendientes;
};

extern TsiOnoF* siOnoF;
