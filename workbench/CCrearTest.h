// CCrearTest.h — the answer-key grid: answers in rows, questions in columns.
//
// One grid record, `referencia`, serves two callers, who write it before showing
// the window and read it afterwards:
//   - the configuration dialog: the typed answer key (caption "Referencia"),
//     shown modally; it reads `referencia` after the window closes (both buttons
//     close with the rejected result, so the modal result says nothing);
//   - the results window: the marks of the record it shows (caption "Test"),
//     shown without waiting. It connects `aceptada` to take the grid back into
//     its record (CaptarReg) and show it again (MostrarReg) while it is open.
//
// Every showing (FormShow) rebuilds the grid from `referencia`; sizes outside
// 0 … MAX_PREGUNTAS questions and 0 … MAX_RESPUESTAS answers are shown (and
// accepted) at the nearest capacity, so a damaged record is never read past its
// grid. A marked cell holds exactly " X", an unmarked one the empty text; a click
// (any button, on release) or the key x / X toggles a cell, headings never.
// "Aceptar" writes the shown rectangle into `referencia` (sizes included, marks
// outside it untouched), sets its state to 1, emits `aceptada` and closes;
// "Cancelar", Esc and the close box close without touching it. Closing also
// closes the help viewer.
#pragma once

#include <QDialog>

#include "tipos.h"
#include "ui_CCrearTest.h"

class TcreaTstF : public QDialog, public Ui::TcreaTstF {
    Q_OBJECT
public:
    explicit TcreaTstF(QWidget* parent = nullptr);

    TRejillaTest referencia{};

    // The cell text of a marked answer.
    static const QString kMarca;

    // Rebuilds the grid from `referencia`; every showing does it, and a caller
    // that changed `referencia` while the window is open may call it too.
    void FormShow();

signals:
    // After "Aceptar" has written the grid into `referencia`, before the window closes.
    void aceptada();

public slots:
    void aceptaClick();
    void cancelaClick();
    void ayudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void done(int resultado) override;  // FormClose: every way of closing ends here

private:
    void AbrirAlTamanoDeLaRejilla();
    void rejillaMouseUp(const QPoint& donde);
    bool rejillaKeyPress(const QString& texto);
    void Alternar(int fila, int columna);
};

extern TcreaTstF* creaTstF;
