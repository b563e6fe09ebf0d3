// CResul.h — the results window.
#pragma once

#include <QDialog>

#include "ui_CResul.h"

class TresulF : public QDialog, public Ui::TresulF {
    Q_OBJECT
public:
    explicit TresulF(QWidget* parent = nullptr);
};

extern TresulF* resulF;
