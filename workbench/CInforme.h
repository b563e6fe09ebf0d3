// CInforme.h — status window of the live run; "Salir" stops it (bound to reject()).
#pragma once

#include "VentanaEjecucion.h"
#include "ui_CInforme.h"

class TinformeF : public TVentanaEjecucion, public Ui::TinformeF {
    Q_OBJECT
public:
    explicit TinformeF(QWidget* parent = nullptr);
};

extern TinformeF* informeF;
