// CInformeFallidos.h — the report shown when a recognition run ends.
//
// The caller fills `listaFallidos` (three lines per sheet not recognised), sets
// `fichRec`, the eight time members (clock time of day at the start and the end
// of the run) and the save dialog's folder, then shows the window modally. On
// show the window counts the failures and writes the elapsed time, which also
// replaces horaIni, minIni and segIni. "Guardar informe…" saves it all as text.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "ui_CInformeFallidos.h"

class QFileDialog;

class TinformeFallidosF : public QDialog, public Ui::TinformeFallidosF {
    Q_OBJECT
public:
    explicit TinformeFallidosF(QWidget* parent = nullptr);

    uint16_t horaIni = 0, minIni = 0, segIni = 0, msegIni = 0;
    uint16_t horaFin = 0, minFin = 0, segFin = 0, msegFin = 0;
    QFileDialog* guardarImDialog;

public slots:
    void guardarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool EscribirInforme(const QString& ruta) const;
};

// "1h 5s" style text of a length of time; empty for 0 seconds.
QString TextoTiempo(int horas, int minutos, int segundos);

extern TinformeFallidosF* informeFallidosF;
