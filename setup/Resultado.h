// Resultado.h — the uninstaller's result window TresultadoF: the lines of what
// could not be removed, or the line of success. The uninstaller fills
// `resultado` and shows it modally; "Cerrar" closes it.
#pragma once

#include <QDialog>

#include "ui_Resultado.h"

class TresultadoF : public QDialog, public Ui::TresultadoF {
    Q_OBJECT
public:
    explicit TresultadoF(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
};

extern TresultadoF* resulF;
