// VentanaEjecucion.h — what the two status windows of the recognition runs share.
//
// The run sets `parar` to 0 and the labels, shows the window modally and reads
// `parar` on every tick. The stop button, Esc and any other way of closing set
// `parar` to 1; the run closes the window itself with accept() when it ends on
// its own.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TVentanaEjecucion : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    unsigned char parar = 0;

public slots:
    void reject() override;

protected:
    // Call after setupUi: no title-bar icons, status labels on the tooltip-yellow
    // background, and `boton` as the stop button.
    void Preparar(QLabel* aviso, QLabel* avisoRes, QPushButton* boton);
};
