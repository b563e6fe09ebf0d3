// CDatCor.h — statistics of the graded tests: grade bands, mean grade and the
// most marked answer per question.
#pragma once

#include "DatosPregunta.h"
#include "ui_CDatCor.h"

class TdatCorF : public TDatosPregunta, public Ui::TdatCorF {
    Q_OBJECT
public:
    explicit TdatCorF(QWidget* parent = nullptr);

    double notaMedia = 0.0;  // mean grade fraction, written with notaMed's text

    void Presentar() override;  // also the grade word of the mean
};

extern TdatCorF* datCorF;
