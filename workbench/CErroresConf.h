// CErroresConf.h — the list of configuration errors.
// Callers fill `listaFallidos` (one error per line) and show the window; it
// opens beside the window it was shown from, wide enough for its lines.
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

private:
    void AjustarAncho();
};

extern TeConfigF* eConfigF;
