// VentanaEjecucion.h — what the two status windows of the recognition runs share.
//
// The run sets `parar` to 0 and the labels, shows the window modally and reads
// `parar` on every tick. The stop button, Esc and any other way of closing set
// `parar` to 1; the run closes the window itself with accept() when it ends on
// its own. The two status labels say what the run is doing with which scan.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TVentanaEjecucion : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    unsigned char parar = 0;

    // The status labels: `aviso` as it is, and `resultado`, painted at once (the
    // reading that follows blocks the window).
    void MostrarEstado(const QString& aviso, const QString& resultado);
    // MostrarEstado of the scan at `ruta`: its path, then a row of dots.
    void Avisar(const QString& ruta, const QString& resultado);

public slots:
    void reject() override;

protected:
    // Call after setupUi: no title-bar icons, status labels on the tooltip-yellow
    // background, and `boton` as the stop button.
    void Preparar(QLabel* aviso, QLabel* avisoRes, QPushButton* boton);

private:
    QLabel* aviso_ = nullptr;
    QLabel* avisoRes_ = nullptr;
};
