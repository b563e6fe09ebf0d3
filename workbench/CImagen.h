// CImagen.h — the image viewer, fitted to the window or at natural size.
// Callers put the picture in with PonerImagen, set the caption and show it
// without waiting.
#pragma once

#include <QMainWindow>
#include <QPixmap>

#include "ui_CImagen.h"

class TimagenF : public QMainWindow, public Ui::TimagenF {
    Q_OBJECT
public:
    explicit TimagenF(QWidget* parent = nullptr);

    void PonerImagen(const QPixmap& imagenNueva);

public slots:
    void ajustaClick();
    void desajustaClick();
    void cierraClick();

protected:
    void showEvent(QShowEvent* e) override;
    // Repaints the fitted picture whenever the visible area changes size, also
    // when the window first opens (its area gets its size after the window's).
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Pintar();
    QPixmap original_;
    bool colocada_ = false;
};

extern TimagenF* imagenF;
