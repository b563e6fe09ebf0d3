// CAyuda.h — the help viewer.
//
// A window with help calls Mostrar with its file name ("a" + unit + ".txt") and
// itself; the viewer loads that file of `carpetaAyuda` when it opens, and only
// then: a request while it is open brings it to the front with its text, and a
// restore from minimised keeps it.
#pragma once

#include <QDialog>
#include <QString>

#include "ui_CAyuda.h"

class QMenu;

class TayudaF : public QDialog, public Ui::TayudaF {
    Q_OBJECT
public:
    explicit TayudaF(QWidget* parent = nullptr);

    QString carpetaAyuda;  // the installation folder, set by the main window
    QString ficheroAyuda;  // set by the caller; the full path once shown
    QMenu* menu;
    QAction* copiar;
    QAction* selTodo;

    // Sets the help file and shows the viewer without waiting, taking input
    // beside `desde` (the window asking for help) even while that one is modal.
    void Mostrar(const QString& fichero, QWidget* desde);

public slots:
    void cierraClick();
    void copiarClick();
    void selTodoClick();
    void menuPopup(const QPoint& donde);

protected:
    void showEvent(QShowEvent* e) override;
};

extern TayudaF* ayudaF;
