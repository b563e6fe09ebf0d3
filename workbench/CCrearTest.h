// CCrearTest.h — the answer-key grid.
#pragma once

#include <QDialog>

#include "ui_CCrearTest.h"

class TcreaTstF : public QDialog, public Ui::TcreaTstF {
    Q_OBJECT
public:
    explicit TcreaTstF(QWidget* parent = nullptr);
};

extern TcreaTstF* creaTstF;
