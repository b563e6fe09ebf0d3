// CBusAuto.h — the search box of the results window.
//
// The caller sets `tipoBusqueda` (1 DNI, 2 surname, 3 name), shows the box
// modally and, when `aceptado` is 1, searches for the text of `cad`.
#pragma once

#include <QDialog>
#include <cstdint>

#include "ui_CBusAuto.h"

class TbusAutoF : public QDialog, public Ui::TbusAutoF {
    Q_OBJECT
public:
    explicit TbusAutoF(QWidget* parent = nullptr);

    int32_t tipoBusqueda = 0;
    unsigned char aceptado = 0;

public slots:
    void buscarClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TbusAutoF* busAutoF;
