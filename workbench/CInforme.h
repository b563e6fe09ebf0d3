// CInforme.h — status window of the live run.
//
// The run sets `parar` to 0 and the labels, shows the window modally and reads
// `parar` on every tick; "Salir" (or Esc) sets it to 1 and closes the window.
// The run closes the window itself with accept() when it ends on its own.
#pragma once

#include <QDialog>

#include "ui_CInforme.h"

class TinformeF : public QDialog, public Ui::TinformeF {
    Q_OBJECT
public:
    explicit TinformeF(QWidget* parent = nullptr);

    unsigned char parar = 0;

public slots:
    void salirClick();
    void reject() override;
};

extern TinformeF* informeF;
