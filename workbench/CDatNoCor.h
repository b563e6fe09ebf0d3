// CDatNoCor.h — statistics of the tests not graded: the most marked answer per question.
#pragma once

#include "DatosPregunta.h"
#include "ui_CDatNoCor.h"

class TdatNoCorF : public TDatosPregunta, public Ui::TdatNoCorF {
    Q_OBJECT
public:
    explicit TdatNoCorF(QWidget* parent = nullptr);
};

extern TdatNoCorF* datNoCorF;
