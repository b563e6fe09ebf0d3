// CDatCor.h — statistics of the graded tests.
#pragma once

#include <QDialog>

#include "ui_CDatCor.h"

class TdatCorF : public QDialog, public Ui::TdatCorF {
    Q_OBJECT
public:
    explicit TdatCorF(QWidget* parent = nullptr);
};

extern TdatCorF* datCorF;
