// CPrincipal.h — the installer's wizard TinstalarF: conditions of use, the
// installation folder, and the installation run with its log.
//
// The files it installs lie in its source folder (the current folder at start):
// the package "ZEL.pkt", the conditions "ZEL_a.ct", the icon, the uninstaller,
// its list "lista_ficheros.lsf" and the runtime libraries (kBibliotecas).
#pragma once

#include <QDialog>
#include <QStringList>

#include "ui_CPrincipal.h"

class QMenu;
class QTimer;

class TinstalarF : public QDialog, public Ui::TinstalarF {
    Q_OBJECT
public:
    explicit TinstalarF(QWidget* parent = nullptr);

    bool instalado = false;  // the installation finished well
    QString carpetaOrigen;   // source folder, ending in '/'
    QStringList lista;       // files written by the current unpacking
    QStringList ajenas;      // libraries in the system folder that ZEL did not put there
    QMenu* menu = nullptr;   // popup menu of `cond`
    QTimer* tempo = nullptr;   // the installation run, 200 ms after "Instalar"
    QTimer* tempo2 = nullptr;  // start-up checks, 150 ms after showing

    // Result: 0 done, 1 a file could not be written or the icon not copied,
    // 2 a record announces an empty file, 3 the package is missing, unreadable
    // or damaged, 4 the uninstaller, its list, a runtime library or their record
    // not copied, 5 the uninstaller copied into the system folder does not start.
    int Desempaquetar(const QString& paquete, const QString& origen, const QString& destinoCarpeta);
    void RollbackDesempaquetar();
    bool CrearAccesoDirecto(const QString& objetivo, const QString& enlace, const QString& nombre);
    bool CrearAccesoEscritorio(const QString& carpeta);
    bool CrearAccesoInicio(const QString& carpeta);

public slots:
    void tempo2Timer();
    void sigClick();
    void antClick();
    void aceptoClick();
    void noAceptoClick();
    void copiarClick();
    void selTodoClick();
    void menuPopup(const QPoint& donde);
    void examinarClick();
    void instalarClick();
    void salirClick();
    void tempoTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void EntrarCondiciones();
    void Anotar(const QString& linea);
    void DesinstalarAnterior();
    void InformarResultado(int r);
    void InformarArranqueFallido();
    // The uninstaller, its list and the libraries into the system folder: 0, 4 or 5 as Desempaquetar.
    int CopiarAlSistema(const QString& origen);
    bool salidaAceptada = false;
};

extern TinstalarF* instalarF;
