// DatosPregunta.h — what the two statistics windows share: the test size, the
// most marked answer of each question and the question selector.
//
// The size window (TdatPrevF) writes nPreg, nResp, modaPreg, frecPreg and the
// text of nTst, then shows the window without waiting; Presentar lays out what
// showing builds (selector range, first question, size labels), also for a
// window already open.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "tipos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class TDatosPregunta : public QDialog {
    Q_OBJECT
public:
    TDatosPregunta(const QString& ficheroAyuda, QWidget* parent);

    int32_t nPreg = 0;
    int32_t nResp = 0;
    std::array<int32_t, MAX_PREGUNTAS> modaPreg{};  // most marked answer, 0-based
    std::array<int32_t, MAX_PREGUNTAS> frecPreg{};  // tests marking it; 0 = none marks the question

    virtual void Presentar();
    void MostrarFrec(int q);  // q from 0

public slots:
    void preMovChangingEx(int valor);
    void cierraClick();
    void ayudaClick();

protected:
    struct Controles {
        QLabel* npreg;
        QLabel* nresp;
        QLineEdit* pre;
        QScrollBar* preMov;
        QGroupBox* datPregG;
        QLabel* modaL;
        QLineEdit* moda;
        QLabel* frecModaL;
        QLineEdit* frecModa;
        QPushButton* cierra;
        QPushButton* ayuda;
    };
    // Call after setupUi: binds the selector and the two buttons.
    void Preparar(const Controles& c);
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;  // FormClose: closes the help viewer too

private:
    QString ficheroAyuda_;
    Controles c_{};
};
