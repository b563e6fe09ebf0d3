// CPosibleEr.h — information box "Posibles errores de reconocimiento": records that may have been misread.
// The results window writes every field before showing it.
#pragma once

#include "CajaInfo.h"
#include "ui_CPosibleEr.h"

class TposibleErF : public TCajaInfo, public Ui::TposibleErF {
    Q_OBJECT
public:
    explicit TposibleErF(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

extern TposibleErF* posibleErF;
