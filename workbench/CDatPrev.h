// CDatPrev.h — the size window of the statistics: asks for the test size, takes
// the records of that size from the results window and fills one of the two
// statistics windows.
#pragma once

#include <QDialog>

#include "ui_CDatPrev.h"

class TdatPrevF : public QDialog, public Ui::TdatPrevF {
    Q_OBJECT
public:
    explicit TdatPrevF(QWidget* parent = nullptr);

    unsigned char tstCorregidos = 1;  // 1 graded tests, 0 tests not graded

public slots:
    void aceptaClick();
    void ayudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;  // FormClose: closes the help viewer too
};

extern TdatPrevF* datPrevF;
