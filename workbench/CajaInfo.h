// CajaInfo.h — what the three information boxes about the records share.
//
// Read-only fields on the tooltip-yellow background, "Cerrar" closes, "Ayuda"
// shows the box's help file, and closing the box (by any means) closes the help
// viewer too.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;

class TCajaInfo : public QDialog {
    Q_OBJECT
public:
    TCajaInfo(const QString& ficheroAyuda, QWidget* parent);

public slots:
    void cierraClick();
    void ayudaClick();

protected:
    // Call after setupUi: binds the two buttons and colours the fields.
    void Preparar(QPushButton* cierra, QPushButton* ayuda);
    void done(int resultado) override;  // FormClose: every way of closing ends here

private:
    QString ficheroAyuda_;
};
