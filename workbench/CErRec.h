// CErRec.h — information box "Errores en el reconocimiento": records not read, or read only in part.
// The results window writes every field before showing it.
#pragma once

#include "CajaInfo.h"
#include "ui_CErRec.h"

class TerRecF : public TCajaInfo, public Ui::TerRecF {
    Q_OBJECT
public:
    explicit TerRecF(QWidget* parent = nullptr);
};

extern TerRecF* erRecF;
