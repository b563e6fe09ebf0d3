// Desinstalar.h — the uninstaller's window Tdesins: asks, removes the installed
// files, the launchers, the entry in the list of installed programs and the
// ".ses" association, shows the result, and when it is destroyed after a
// removal (or after finding nothing installed) starts a shell script that
// deletes the uninstaller, its list and the script itself.
#pragma once

#include <QDialog>

#include "ui_Desinstalar.h"

class QTimer;

class Tdesins : public QDialog, public Ui::Tdesins {
    Q_OBJECT
public:
    explicit Tdesins(QWidget* parent = nullptr);
    ~Tdesins() override;

    QStringList lista;        // names of the files to delete
    QTimer* tempo = nullptr;  // start-up checks, 150 ms after showing
    bool autoborrar = false;  // write and start the self-deleting script on destruction

    bool BorrarAccesoEscritorio();
    bool BorrarAccesoInicio();

public slots:
    void tempoTimer();
    void siBtnClick();
    void noBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Anotar(const QString& linea);
    void FormDestroy();
};

extern Tdesins* desins;
