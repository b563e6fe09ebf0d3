// The answer-key grid: its layout from the grid record (sizes kept within the
// capacities), toggling by click and key, acceptance and cancel, and how both
// callers show it (modally, and beside a modal window).
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstring>

#include "CAyuda.h"
#include "CCrearTest.h"
#include "libfun.h"

namespace {

// Marks sit in one flat array, answer-major: answer r of question q is at r * MAX_PREGUNTAS + q,
// so (5, 50) lands at 5 * MAX_PREGUNTAS + 50. A reference comes back so that tests can both read
// and set a mark.
unsigned char& Marca(TRejillaTest& r, int respuesta, int pregunta) {
    return r.marcas[respuesta * MAX_PREGUNTAS + pregunta];
}

// The centre of answer cell (fila, columna) in the grid's viewport.
QPoint Centro(QTableWidget* t, int fila, int columna) {
    // visualRect gives viewport coordinates, which are the ones mouseClick on the grid's
    // viewport() expects.
    return t->visualRect(t->model()->index(fila, columna)).center();
}

}  // namespace

// One grid window serves every test: Mostrar refills its record and shows it, and cleanup closes
// it so that the next show lays the grid out again.
class PruebaRejilla : public QObject {
    Q_OBJECT
    TcreaTstF* v_ = nullptr;

    // Shows the grid for a key of the given size with the given marks (answer, question).
    void Mostrar(int preguntas, int respuestas, std::initializer_list<std::pair<int, int>> marcas = {}) {
        // The whole record is zeroed before the sizes and marks are set, so marks, state and sizes
        // left by an earlier test never show through in the next one.
        std::memset(&v_->referencia, 0, sizeof v_->referencia);
        v_->referencia.nPreg = preguntas;
        v_->referencia.nResp = respuestas;
        // Each pair is (answer, question), that is (row, column) in the shown grid.
        for (auto [r, q] : marcas) Marca(v_->referencia, r, q) = 1;
        v_->show();
        QVERIFY(QTest::qWaitForWindowExposed(v_));
    }
    // A marked cell reads " X", with a leading space, and an unmarked one reads "", so tests
    // compare against those exact strings.
    QString Celda(int fila, int columna) const { return v_->rejilla->item(fila, columna)->text(); }

private slots:
    void initTestCase() {
        // The help window is a global that the grid's help button shows; it must exist before the
        // grid window for ayudaJuntoALaRejillaModal.
        ayudaF = new TayudaF;
        v_ = new TcreaTstF;
    }
    void cleanupTestCase() {
        delete ayudaF;  // first: beside the grid it became the grid's own window
        delete v_;
    }
    // Closing after each test means the next Mostrar shows a closed window, whose layout is then
    // rebuilt from the new record.
    void cleanup() { v_->close(); }

    void disposicion_data() {
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<int>("respuestas");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("anchoColumna");
        QTest::addColumn<int>("anchoEncabezado");
        // Columns are 26 wide when the questions reach 100, with three-digit headings, and 19
        // otherwise. The row header is 32 wide once there are 10 or more answers, as in "10-j",
        // and 23 below that (compare the next two rows).
        QTest::newRow("la mayor") << 100 << 15 << 100 << 15 << 26 << 32;
        QTest::newRow("dos cifras, una letra") << 99 << 9 << 99 << 9 << 19 << 23;
        QTest::newRow("diez respuestas") << 5 << 10 << 5 << 10 << 19 << 32;
        // Sizes from a damaged record stay within the record's grid.
        QTest::newRow("mayor que la capacidad") << 500 << 40 << 100 << 15 << 26 << 32;
        // Negative sizes come out as an empty grid; the widths then fall back to the narrow 19 and
        // 23.
        QTest::newRow("negativa") << -3 << -1 << 0 << 0 << 19 << 23;
    }
    void disposicion() {
        QFETCH(int, preguntas);
        QFETCH(int, respuestas);
        QFETCH(int, columnas);
        QFETCH(int, filas);
        QFETCH(int, anchoColumna);
        QFETCH(int, anchoEncabezado);
        Mostrar(preguntas, respuestas);
        // The panel states the sizes actually laid out, not the record's: 500 × 40 reads "100
        // preguntas y 15 respuestas".
        QCOMPARE(v_->panel->text(), QString("Test de %1 preguntas y %2 respuestas").arg(columnas).arg(filas));
        QCOMPARE(v_->rejilla->columnCount(), columnas);
        QCOMPARE(v_->rejilla->rowCount(), filas);
        for (int c = 0; c < columnas; ++c) {
            QCOMPARE(v_->rejilla->columnWidth(c), anchoColumna);
            QCOMPARE(v_->rejilla->horizontalHeaderItem(c)->text(), QString::number(c + 1));
        }
        QCOMPARE(v_->rejilla->verticalHeader()->width(), anchoEncabezado);
        // Every row is 17 high whatever the count; this is only checked when there is a row.
        if (filas > 0) QCOMPARE(v_->rejilla->rowHeight(0), 17);
        if (filas == 15) {
            // Row headings join the answer's number and letter: row 0 is "1-a" and row 14 is
            // "15-o".
            QCOMPARE(v_->rejilla->verticalHeaderItem(0)->text(), "1-a");
            QCOMPARE(v_->rejilla->verticalHeaderItem(14)->text(), "15-o");
        }
    }

    // The window opens wide enough for every question and tall enough for every
    // answer, up to the screen (1600 × 1000 in this test), and scrolls beyond.
    void abreAlTamanoDeLaRejilla_data() {
        QTest::addColumn<int>("preguntas");
        QTest::addColumn<int>("respuestas");
        QTest::addColumn<bool>("cabe");
        QTest::newRow("30 × 4") << 30 << 4 << true;
        QTest::newRow("60 × 15") << 60 << 15 << true;
        QTest::newRow("100 × 15, más ancha que la pantalla") << 100 << 15 << false;
    }
    void abreAlTamanoDeLaRejilla() {
        QFETCH(int, preguntas);
        QFETCH(int, respuestas);
        QFETCH(bool, cabe);
        Mostrar(preguntas, respuestas);
        const QTableWidget* r = v_->rejilla;
        const QRect libre = v_->screen()->availableGeometry();
        QVERIFY(v_->frameGeometry().width() <= libre.width());
        // Whatever the grid, the window opens at least 529 × 208, above its 450 × 150 minimum.
        QVERIFY(v_->width() >= 529 && v_->height() >= 208);
        // A horizontal scroll range of 0 means every column is visible, which holds exactly for
        // the rows marked as fitting.
        QCOMPARE(r->horizontalScrollBar()->maximum() == 0, cabe);
        // Up to 15 answers always fit in height, so there is never a vertical scroll range.
        QCOMPARE(r->verticalScrollBar()->maximum(), 0);
        if (cabe) QVERIFY(r->columnViewportPosition(preguntas - 1) + r->columnWidth(preguntas - 1) <= r->viewport()->width());
        QVERIFY(r->rowViewportPosition(respuestas - 1) + r->rowHeight(respuestas - 1) <= r->viewport()->height());
    }

    void muestraLasMarcasDelRegistro() {
        // The marks are answer a of question 1 and answer c of question 4.
        Mostrar(4, 3, {{0, 0}, {2, 3}});
        QCOMPARE(Celda(0, 0), " X");
        QCOMPARE(Celda(2, 3), " X");
        QCOMPARE(Celda(1, 1), "");
        QCOMPARE(v_->windowTitle(), "Referencia");
        QCOMPARE(v_->minimumSize(), QSize(450, 150));
    }

    void alternarConRatonYTeclado() {
        Mostrar(6, 4, {{1, 2}});
        // A left click marks the empty cell, and a right click on the same cell clears it, so both
        // buttons toggle.
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {}, Centro(v_->rejilla, 0, 0));
        QCOMPARE(Celda(0, 0), " X");
        QTest::mouseClick(v_->rejilla->viewport(), Qt::RightButton, {}, Centro(v_->rejilla, 0, 0));
        QCOMPARE(Celda(0, 0), "");
        // Headings are no cells: clicking them changes nothing.
        QHeaderView* arriba = v_->rejilla->horizontalHeader();
        QTest::mouseClick(arriba->viewport(), Qt::LeftButton, {},
                          QPoint(arriba->sectionViewportPosition(2) + 5, arriba->height() / 2));
        QHeaderView* izquierda = v_->rejilla->verticalHeader();
        QTest::mouseClick(izquierda->viewport(), Qt::LeftButton, {},
                          QPoint(izquierda->width() / 2, izquierda->sectionViewportPosition(1) + 5));
        // Clicking beyond the last cell changes nothing either.
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {},
                          QPoint(v_->rejilla->viewport()->width() - 2, v_->rejilla->viewport()->height() - 2));
        // After the toggles on (0, 0) cancel out and the header and margin clicks change nothing,
        // only the record's (1, 2) mark should remain.
        int marcadas = 0;
        for (int f = 0; f < 4; ++f)
            for (int c = 0; c < 6; ++c) marcadas += Celda(f, c) == " X";
        QCOMPARE(marcadas, 1);
        // X on the marked cell clears it, x marks it again; other letters do nothing.
        v_->rejilla->setFocus();
        // The keys act on the current cell, so it is moved onto the marked cell first.
        v_->rejilla->setCurrentCell(1, 2);
        QTest::keyClick(v_->rejilla, Qt::Key_X, Qt::ShiftModifier);
        QCOMPARE(Celda(1, 2), "");
        QTest::keyClick(v_->rejilla, Qt::Key_X);
        QCOMPARE(Celda(1, 2), " X");
        QTest::keyClick(v_->rejilla, Qt::Key_A);
        QCOMPARE(Celda(1, 2), " X");
        // The arrows keep moving the current cell.
        QTest::keyClick(v_->rejilla, Qt::Key_Right);
        // Arrows still reach the table's own navigation: from column 2, Right lands on column 3.
        QCOMPARE(v_->rejilla->currentColumn(), 3);
    }

    void aceptarGuardaLaRejilla() {
        Mostrar(3, 2, {{0, 1}, {1, 2}});
        // The rectangle shown is 2 × 3, so this mark must come through "Aceptar" untouched: only
        // the shown cells are written back.
        Marca(v_->referencia, 5, 50) = 1;  // outside the shown rectangle
        QSignalSpy aceptada(v_, &TcreaTstF::aceptada);
        // These two clicks clear the record's two marks, so every shown cell ends up 0.
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {}, Centro(v_->rejilla, 0, 1));
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {}, Centro(v_->rejilla, 1, 2));
        QTest::mouseClick(v_->acepta, Qt::LeftButton);
        QVERIFY(!v_->isVisible());
        QCOMPARE(aceptada.count(), 1);
        // After "Aceptar" the record's state reads 1 for this grid, which has no marks left in its
        // shown area.
        QCOMPARE(int(v_->referencia.estado), 1);
        for (int r = 0; r < 2; ++r)
            for (int q = 0; q < 3; ++q) QCOMPARE(int(Marca(v_->referencia, r, q)), 0);
        QCOMPARE(int(Marca(v_->referencia, 5, 50)), 1);
    }

    void aceptarUnaRejillaRecortadaFijaSuTamano() {
        // 300 × 20 is shown as 100 × 15; (14, 99) is its last cell.
        Mostrar(300, 20);
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {}, Centro(v_->rejilla, 14, 99));
        QTest::mouseClick(v_->acepta, Qt::LeftButton);
        // Accepting writes the shown sizes back, so the record agrees with the grid from then on.
        QCOMPARE(v_->referencia.nPreg, 100);
        QCOMPARE(v_->referencia.nResp, 15);
        QCOMPARE(int(Marca(v_->referencia, 14, 99)), 1);
    }

    void cancelarNoTocaElRegistro() {
        Mostrar(3, 2, {{0, 0}});
        // A byte copy of the record, compared with memcmp after the cancel, so any changed byte
        // fails.
        const TRejillaTest antes = v_->referencia;
        QSignalSpy aceptada(v_, &TcreaTstF::aceptada);
        QTest::mouseClick(v_->rejilla->viewport(), Qt::LeftButton, {}, Centro(v_->rejilla, 1, 1));
        QTest::mouseClick(v_->cancela, Qt::LeftButton);
        QVERIFY(!v_->isVisible());
        QCOMPARE(aceptada.count(), 0);
        QCOMPARE(std::memcmp(&antes, &v_->referencia, sizeof antes), 0);
        // Showing again rebuilds the cells from the record, which the cancelled toggle never
        // reached.
        v_->show();  // the toggle made before the cancel is gone
        QCOMPARE(Celda(1, 1), "");
        QCOMPARE(Celda(0, 0), " X");
    }

    // Modal from the configuration dialog: both buttons give the rejected result.
    void modalDevuelveCancelarConAmbosBotones_data() {
        QTest::addColumn<QString>("boton");
        QTest::newRow("Aceptar") << "acepta";
        QTest::newRow("Cancelar") << "cancela";
    }
    void modalDevuelveCancelarConAmbosBotones() {
        QFETCH(QString, boton);
        IniciarRejilla(&v_->referencia, 2, 2);
        // A zero-delay timer fires once exec's own event loop runs, so the click happens inside
        // the modal loop.
        QTimer::singleShot(0, v_, [&] {
            QTest::mouseClick(v_->findChild<QPushButton*>(boton), Qt::LeftButton);
        });
        // The dialog's exec result is checked, not the record.
        QCOMPARE(v_->exec(), int(QDialog::Rejected));
    }

    // Help beside the modal grid takes clicks; closing the grid closes it.
    void ayudaJuntoALaRejillaModal() {
        IniciarRejilla(&v_->referencia, 2, 2);
        bool clicRecibido = false;
        // All of this runs inside exec, while the grid is modal.
        QTimer::singleShot(0, v_, [&] {
            QTest::mouseClick(v_->ayuda, Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowExposed(ayudaF));
            QVERIFY(ayudaF->ficheroAyuda.endsWith("aCCrearTest.txt"));
            const QPoint centro = ayudaF->cierra->mapTo(ayudaF, ayudaF->cierra->rect().center());
            QObject::connect(ayudaF->cierra, &QPushButton::pressed, v_, [&] { clicRecibido = true; });
            // The click is sent to the help window's QWindow, so it goes through window-level
            // input, where a window blocked by the modal grid would not get the press.
            QTest::mouseClick(ayudaF->windowHandle(), Qt::LeftButton, {}, centro);
            v_->cancela->click();
        });
        v_->exec();
        QVERIFY(clicRecibido);
        // Cancelling the grid closed the help window opened beside it.
        QVERIFY(!ayudaF->isVisible());
    }
};

// QTEST_MAIN rather than the GUI-less form, since these tests show widgets.
QTEST_MAIN(PruebaRejilla)
#include "rejilla_test.moc"
