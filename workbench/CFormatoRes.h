// CFormatoRes.h — the output format dialog.
#pragma once

#include <QDialog>

#include "ui_CFormatoRes.h"

class TformatoResF : public QDialog, public Ui::TformatoResF {
    Q_OBJECT
public:
    explicit TformatoResF(QWidget* parent = nullptr);
};

extern TformatoResF* formatoResF;
