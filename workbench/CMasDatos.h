// CMasDatos.h — information box "Información general" about the records under review.
// The results window writes every field before showing it.
#pragma once

#include "CajaInfo.h"
#include "ui_CMasDatos.h"

class TmasDatF : public TCajaInfo, public Ui::TmasDatF {
    Q_OBJECT
public:
    explicit TmasDatF(QWidget* parent = nullptr);
};

extern TmasDatF* masDatF;
