// CDatNoCor.h — statistics of the tests not graded.
#pragma once

#include <QDialog>

#include "ui_CDatNoCor.h"

class TdatNoCorF : public QDialog, public Ui::TdatNoCorF {
    Q_OBJECT
public:
    explicit TdatNoCorF(QWidget* parent = nullptr);
};

extern TdatNoCorF* datNoCorF;
