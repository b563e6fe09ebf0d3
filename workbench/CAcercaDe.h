// CAcercaDe.h — the about box.
#pragma once

#include <QDialog>

#include "ui_CAcercaDe.h"

class TacercaDeF : public QDialog, public Ui::TacercaDeF {
    Q_OBJECT
public:
    explicit TacercaDeF(QWidget* parent = nullptr);
};

// Defined as null in CAcercaDe.cpp; holds the about box once one is created.
extern TacercaDeF* acercaDeF;
