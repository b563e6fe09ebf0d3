// CBarraProg.h — progress window of the run over saved files.
//
// The run sets `parar` to 0 and the labels, shows the window modally and reads
// `parar` on every tick; "Cancelar" (or Esc) sets it to 1 and closes the window.
// The run closes the window itself with accept() when it ends on its own.
#pragma once

#include <QDialog>

#include "ui_CBarraProg.h"

class TbarraProgF : public QDialog, public Ui::TbarraProgF {
    Q_OBJECT
public:
    explicit TbarraProgF(QWidget* parent = nullptr);

    unsigned char parar = 0;

public slots:
    void cerrarClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
};

extern TbarraProgF* barraProgF;
