// B5_Principal.h — the main window: sessions, recent sessions and the commands.
//
// The open session is the pair of read-only edits `_nomSes` (name without
// ".ses") and `_ruta` (folder ending in '/'), both empty while no session is
// open; its files are _ruta + _nomSes + ".ses" and ".dat". The four most recent
// sessions are `listaSes`, pairs of lines (name, folder), newest first: read
// from "ULTIMASES.ust" of the installation folder when the window first shows,
// written when it closes. Closing the window closes the start-up window, which
// ends the program.
//
// main() puts the program's argument (a session file to open) into
// `argumentoSesion` before the window shows.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include "ui_B5_Principal.h"

class QFileDialog;

class TZELF : public QMainWindow, public Ui::TZELF {
    Q_OBJECT
public:
    explicit TZELF(QWidget* parent = nullptr);

    QString rutaInstalacion;  // installation folder, ending in '/'
    QString fichUltimas;      // rutaInstalacion + "ULTIMASES.ust", set on first show
    QString argumentoSesion;  // session file named on the command line, or empty
    QStringList listaSes;     // recent sessions: name, folder, name, folder…
    QFileDialog* abrirDialog;
    QFileDialog* guardarDialog;

    // Writes the configuration summary labels from the settings of configF.
    void PintarConf();
    // Takes the pair (nombre, carpeta) out of listaSes, ignoring letter case.
    void ActualizarSesion(const QString& nombre, const QString& carpeta);
    // Puts the pair on top of listaSes; the fifth pair goes.
    void InsertarSesion(const QString& nombre, const QString& carpeta);
    // Shows listaSes in the menu "Abrir recientes".
    void ActualizarMenuSes();

public slots:
    void nuevaSesClick();
    void abrirSesClick();
    void ses1Click();
    void ses2Click();
    void ses3Click();
    void ses4Click();
    void renSesClick();
    void borrarSesClick();
    void salirClick();
    void configuraClick();
    void acercaDeClick();
    void contenidoClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FormShow();
    void FormClose();
    void AbrirReciente(int par);
    bool LeerSesion(const QString& ruta);
    void CambiarSesion(const QString& carpeta, const QString& nombre, int parReciente);
    void FijarEstado(const QString& carpeta, const QString& nombre);
    void AjustarContenido();
    bool mostrada_ = false;
};

extern TZELF* ZELF;
