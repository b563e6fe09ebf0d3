// CBarraProg.h — progress window of the run over saved files; "Cancelar" stops it
// (the button is bound to reject(), see VentanaEjecucion.h).
#pragma once

#include "VentanaEjecucion.h"
#include "ui_CBarraProg.h"

class TbarraProgF : public TVentanaEjecucion, public Ui::TbarraProgF {
    Q_OBJECT
public:
    explicit TbarraProgF(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

extern TbarraProgF* barraProgF;
