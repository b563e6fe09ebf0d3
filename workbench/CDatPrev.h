// CDatPrev.h — the size window of the statistics.
#pragma once

#include <QDialog>

#include "ui_CDatPrev.h"

class TdatPrevF : public QDialog, public Ui::TdatPrevF {
    Q_OBJECT
public:
    explicit TdatPrevF(QWidget* parent = nullptr);
};

extern TdatPrevF* datPrevF;
