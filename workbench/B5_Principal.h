// B5_Principal.h — the main window.
//
// It receives the installation folder from the start-up window; closing it
// closes the start-up window, which ends the program.
#pragma once

#include <QMainWindow>
#include <QString>

#include "ui_B5_Principal.h"

class TZELF : public QMainWindow, public Ui::TZELF {
    Q_OBJECT
public:
    explicit TZELF(QWidget* parent = nullptr);

    QString rutaInstalacion;  // installation folder, ending in '/'

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

extern TZELF* ZELF;
