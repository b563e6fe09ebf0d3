// CResul.h — the results window.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "ui_CResul.h"

class TresulF : public QDialog, public Ui::TresulF {
    Q_OBJECT
public:
    explicit TresulF(QWidget* parent = nullptr);

    // Set by the main window before showing: the records in the file, the
    // session's folder and name, the results file. nRegistros is read back.
    int32_t nRegistros = 0;
    QString rutaSes;
    QString nomSes;
    QString rutaDat;
};

extern TresulF* resulF;
