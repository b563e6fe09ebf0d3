// CRenomSes.h — renames the current session's files.
//
// The caller sets `sesActual` (name without extension) and `carpetaSesion`
// (ending in '/'), shows the dialog modally and, when `renombrado` is 1, takes
// the text of `sesNueva` as the session's new name. Neither file ever replaces
// an existing one, and when the results file cannot be renamed the session file
// is renamed back, so the session keeps its old name.
#pragma once

#include <QDialog>
#include <QString>

#include "ui_CRenomSes.h"

class TrenomSesF : public QDialog, public Ui::TrenomSesF {
    Q_OBJECT
public:
    explicit TrenomSesF(QWidget* parent = nullptr);

    QString carpetaSesion;
    unsigned char renombrado = 0;

public slots:
    void aceptaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PedirOtroNombre(const QString& aviso);
};

extern TrenomSesF* renomSesF;
