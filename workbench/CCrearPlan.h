// CCrearPlan.h — the answer-sheet template designer.
//
// The teacher edits the header on the panel (texts, fonts, background colours,
// logos, one of eight layouts, division lines), picks the blocks, the test size
// and the answer labels, and "Crear plantilla" composes the sheet with
// MontarPlantilla and saves it as JPEG or BMP. The header panel and the drawn
// header share one layout (RepartirCabecera) and one logo drawing, so the sheet
// shows what the panel shows. The design stays in the window between showings.
#pragma once

#include <QDialog>
#include <QString>

#include "Plantilla.h"
#include "ui_CCrearPlan.h"

class QAction;
class QButtonGroup;
class QFileDialog;
class QMenu;
class QTextEdit;

class TcreaPlanF : public QDialog, public Ui::TcreaPlanF {
    Q_OBJECT
public:
    explicit TcreaPlanF(QWidget* parent = nullptr);

    QString rutaGuardar;      // starting folder of the save and logo dialogs (set by the main window)
    QString rutaInstalacion;  // installation folder (set by the main window)
    unsigned char lineas = 1;  // division lines of the header shown (1) or hidden (0)

    QFileDialog* guardarImDialog;
    QFileDialog* abrirImDialog;

    // The edit pop-up menu of a header text.
    struct TMenuTexto {
        QMenu* menu;
        QAction *cortar, *copiar, *pegar, *deshacer, *selTodo;
    };
    TMenuTexto menuTexto1, menuTexto2;

    // The pop-up menu of a logo panel.
    struct TMenuLogo {
        QMenu* menu;
        QAction *abrir, *color, *aj, *desaj;
    };
    TMenuLogo menuLogo1, menuLogo2;

    // The header as the panel shows it now, for the drawing.
    TCabecera CabeceraActual() const;

    void VerOcultarLin();

public slots:
    void CreaClick();
    void cabecerasChange();
    void lineasBtnClick();
    void fuenteBtnClick();
    void colorBtnClick();
    void ayudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void done(int resultado) override;

private:
    TMenuTexto CrearMenuTexto(QTextEdit* texto, int numero);
    TMenuLogo CrearMenuLogo(QWidget* panelLogo, int numero);
    void PonerCaptionsRespuestas();
    void DisponerCabecera();
    void HacerActual(QTextEdit* texto);
    void Alinear(Qt::Alignment alineacion);
    void AbrirLogo(int i);
    void ColorLogo(int i);
    void AjustarLogo(int i, bool ajustado);
    void PintarLogo(int i);

    QTextEdit* textoActual_;
    QButtonGroup* alineacionBtns_;
    TLogoCabecera logos_[2];
};

extern TcreaPlanF* creaPlanF;
