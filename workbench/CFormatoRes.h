// CFormatoRes.h — the output format dialog.
#pragma once

#include <QDialog>

#include "tipos.h"
#include "ui_CFormatoRes.h"

class TformatoResF : public QDialog, public Ui::TformatoResF {
    Q_OBJECT
public:
    explicit TformatoResF(QWidget* parent = nullptr);

    TFormatoSalida formato{};   // the format being edited
    unsigned char aceptado = 0; // 1 when the user accepted
};

extern TformatoResF* formatoResF;
