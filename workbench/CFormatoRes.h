// CFormatoRes.h — the output format dialog: identity columns, grade form and scale,
// answers as letters or numbers.
//
// Callers copy a format into `formato`, show the window modally, and copy
// `formato` back when `aceptado` is 1. "Aceptar" checks the scale in `numPond`
// (1 … MAX_ESCALA) whichever grade form is chosen: a grade-word format keeps a
// valid number there, which the results window uses as its display scale.
// Closing without "Aceptar" puts every control back as the window showed it
// (the configuration dialog reads the grade form and `numPond` from them).
#pragma once

#include <QDialog>
#include <QString>

#include "tipos.h"
#include "ui_CFormatoRes.h"

class TformatoResF : public QDialog, public Ui::TformatoResF {
    Q_OBJECT
public:
    explicit TformatoResF(QWidget* parent = nullptr);

    TFormatoSalida formato = {{0, 0, 0}, 0, 1};
    unsigned char aceptado = 0;  // the last showing ended with a valid "Aceptar"
    QString pondAnterior;        // numPond as shown, restored when not accepted

public slots:
    void aceptaClick();
    void cancelaClick();
    void ayudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;  // FormClose: every way of closing ends here

private:
    void FormShow();
    void MostrarFormato();
};

extern TformatoResF* formatoResF;
