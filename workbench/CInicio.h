// CInicio.h — the start-up window.
//
// A borderless picture with the version. 500 ms after it shows it checks that no
// other copy of the program runs and that the installation folder is known;
// 1800 ms later it shows the main window, hands it the installation folder and
// hides itself. The program ends when this window closes (signal `cerrada`).
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "ui_CInicio.h"

class QTimer;

class TinicioF : public QWidget, public Ui::TinicioF {
    Q_OBJECT
public:
    explicit TinicioF(QWidget* parent = nullptr);

    QTimer* tempoIni;         // 500 ms, one shot: the start-up checks
    QTimer* tempo;            // 1800 ms, one shot: the hand-over
    QString rutaInstalacion;  // installation folder, ending in '/'

public slots:
    void tempoIniTimer();
    void tempoTimer();

signals:
    void cerrada();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

extern TinicioF* inicioF;

// Data files that mark a folder as the installation folder.
extern const std::vector<std::string> kFicherosDatos;
