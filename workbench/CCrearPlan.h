// CCrearPlan.h — the answer-sheet template designer.
#pragma once

#include <QDialog>

#include "ui_CCrearPlan.h"

class TcreaPlanF : public QDialog, public Ui::TcreaPlanF {
    Q_OBJECT
public:
    explicit TcreaPlanF(QWidget* parent = nullptr);
};

extern TcreaPlanF* creaPlanF;
