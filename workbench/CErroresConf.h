// CErroresConf.h — the list of configuration errors.
// Callers fill `listaFallidos` (one error per line) and show the window.
#pragma once

#include <QDialog>

#include "ui_CErroresConf.h"

class TeConfigF : public QDialog, public Ui::TeConfigF {
    Q_OBJECT
public:
    explicit TeConfigF(QWidget* parent = nullptr);

public slots:
    void cerrarClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TeConfigF* eConfigF;
