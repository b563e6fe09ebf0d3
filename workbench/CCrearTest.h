// CCrearTest.h — the answer-key grid.
#pragma once

#include <QDialog>

#include "tipos.h"
#include "ui_CCrearTest.h"

class TcreaTstF : public QDialog, public Ui::TcreaTstF {
    Q_OBJECT
public:
    explicit TcreaTstF(QWidget* parent = nullptr);

    TRejillaTest referencia{};  // the grid shown: the key, or a record's marks
};

extern TcreaTstF* creaTstF;
