// Statistics of the records under review: the size window's checks, grade
// bands, mean grade and most marked answer per question, on a small set worked
// out by hand; and the road from the results window's menu, beside it while it
// is modal.
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "CAyuda.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CResul.h"
#include "CSiONo.h"
#include "RegistrosPrueba.h"
#include "bytes_prueba.h"
#include "registros.h"
#include "VentanasPrograma.h"

namespace {

// Builds one record from the fixed arguments "A", "B", "1" and the given marks, flagged as
// multiple-answer. `corregido` is stored as an unsigned char, which holds the 0, 1 and 2 used in
// `Conjunto`, and `nota` is the grade the statistics average.
TRegistro Test(const std::string& marcas, int nResp, int corregido, double nota) {
    TAlumno a = Alumno("A", "B", "1", marcas);
    a.nResp = nResp;
    a.multirrespuesta = true;
    TRegistro r = RegistroPrueba(a, nullptr);
    r.corregido = static_cast<unsigned char>(corregido);
    r.nota = nota;
    return r;
}

// Graded 10 × 4: 0.45, 0.7, 1.0. Question 1: b and c twice each, a once;
// question 2: no mark; question 7: d once. Also a graded 20 × 5, a 10 × 4 not
// graded and an 8 × 3 graded again in the results window (2).
std::vector<TRegistro> Conjunto() {
    // Worked numbers for the graded 10 × 4 tests: the mean is (0.45 + 0.7 + 1.0) / 3 = 0.7166…,
    // with one grade each in Suspenso, Notable and MatHonor. At question 7 the first string has d
    // and the next two have a, so a is the mode with frequency 2.
    return {Test("bc - a a a a d a a a", 4, 1, 0.45), Test("bc - a a a a a a a a", 4, 1, 0.7),
            Test("a - a a a a a a a a", 4, 1, 1.0),   Test("a a a a a a a a a a a a a a a a a a a a", 5, 1, 0.5),
            Test("c - a a a a a a a a", 4, 0, 0.0),   Test("a a a a a a a a", 3, 2, 0.9)};
}

// Sets which kind of tests to count, shows the size window and types both counts as given, so
// non-numeric text reaches the window's own checks. Callers read messages and window visibility
// right after the click, without waiting.
void Pedir(bool corregidos, const QString& preguntas, const QString& respuestas) {
    datPrevF->tstCorregidos = corregidos ? 1 : 0;
    datPrevF->show();
    datPrevF->npreg->setText(preguntas);
    datPrevF->nresp->setText(respuestas);
    QTest::mouseClick(datPrevF->acepta, Qt::LeftButton);
}

// Moving the `preMov` bar to `valor` selects that question. The window's widgets are then read by
// object name in this order: group title, mode label, mode, frequency label, frequency and
// question number.
QStringList Pregunta(TDatosPregunta* v, int valor) {
    auto* mov = v->findChild<QScrollBar*>("preMov");
    mov->setValue(valor);
    return {v->findChild<QGroupBox*>("datPregG")->title(), v->findChild<QLabel*>("modaL")->text(),
            v->findChild<QLineEdit*>("moda")->text(), v->findChild<QLabel*>("frecModaL")->text(),
            v->findChild<QLineEdit*>("frecModa")->text(), v->findChild<QLineEdit*>("pre")->text()};
}

}  // namespace

// Windows are created once for the whole class; every test starts from a fresh copy of the six
// records and from answers written as letters.
class PruebaEstadisticas : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    // The expected texts use a point as the decimal separator; the C default locale gives that to
    // any formatting that goes through QLocale's default.
    void initTestCase() {
        CrearVentanas();
        QLocale::setDefault(QLocale::c());
    }
    void cleanupTestCase() { DestruirVentanas(); }
    // The records are rebuilt here because `palabraDeLaMediaExacta` replaces them, and the letter
    // format is reset because `corregidos` switches it to numbers.
    void init() {
        Tmsj1linF::mensajes.clear();
        configF->formato.letras = 1;
        resulF->registros.clear();
        for (const TRegistro& r : Conjunto()) resulF->registros.push_back(std::make_unique<TRegistro>(r));
    }
    // The statistics windows are closed so that visibility checks in the next test do not pass on
    // a window left open by an earlier one.
    void cleanup() {
        for (QWidget* w : std::initializer_list<QWidget*>{datPrevF, datCorF, datNoCorF}) w->close();
    }

    // In "10"/"5" the only size match is missing. In "20"/"5" the only test of that size is
    // graded, and in "8"/"3" the only one is graded again (2), which counts as neither kind.
    void tamanoRechazado_data() {
        QTest::addColumn<bool>("corregidos");
        QTest::addColumn<QString>("preguntas");
        QTest::addColumn<QString>("respuestas");
        QTest::addColumn<QString>("mensaje");
        const QString ninguno = "¡ No hay ningún test que tenga el tamaño especificado !";
        QTest::newRow("vacío y no numérico") << true << "" << "x" << "¡ Ningún valor en las preguntas y/o respuestas !";
        QTest::newRow("preguntas no numéricas") << true << "1a" << "4"
            << "¡ Error en el número de preguntas: '1a' no es un formato correcto !";
        QTest::newRow("respuestas no numéricas") << true << "10" << "4x"
            << "¡ Error en el número de respuestas: '4x' no es un formato correcto !";
        QTest::newRow("ningún corregido de ese tamaño") << true << "10" << "5" << ninguno;
        QTest::newRow("todos los de ese tamaño corregidos") << false << "20" << "5" << ninguno;
        QTest::newRow("corregido de nuevo no cuenta como no corregido") << false << "8" << "3" << ninguno;
        QTest::newRow("más preguntas que la capacidad") << true << "101" << "4" << ninguno;
        QTest::newRow("cero respuestas") << false << "10" << "0" << ninguno;
    }
    // A rejected size records exactly one message and leaves the size window open with the typed
    // text kept. Neither statistics window opens.
    void tamanoRechazado() {
        QFETCH(bool, corregidos);
        QFETCH(QString, preguntas);
        QFETCH(QString, respuestas);
        QFETCH(QString, mensaje);
        Tmsj1linF::PrepararRespuesta();
        Pedir(corregidos, preguntas, respuestas);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        QVERIFY(datPrevF->isVisible());
        QCOMPARE(datPrevF->npreg->text(), preguntas);
        QVERIFY(!datCorF->isVisible() && !datNoCorF->isVisible());
    }

    // 0.7166… lies in the Notable band, which starts at 0.7. Position 2 of every graded 10 × 4
    // string is "-", so question 2 shows no mode and frequency 0.
    void corregidos() {
        Pedir(true, "10", "4");
        QVERIFY(!datPrevF->isVisible());
        QVERIFY(datCorF->isVisible());
        QCOMPARE((QStringList{datCorF->nSus->text(), datCorF->nApr->text(), datCorF->nNot->text(),
                              datCorF->nSob->text(), datCorF->nMH->text()}),
                 (QStringList{"1", "0", "1", "0", "1"}));
        QCOMPARE(datCorF->notaMed->text(), "0.716666666666667");
        QCOMPARE(datCorF->notaLit->text(), "(NOTABLE)");
        QCOMPARE(datCorF->nTst->text(), "Hay 3 test/s con este tamaño");
        QCOMPARE(datCorF->_npreg->text(), "10 preguntas");
        QCOMPARE(datCorF->_nresp->text(), "4 respuestas");
        QCOMPARE(datCorF->preMov->maximum(), 10);
        QCOMPARE(Pregunta(datCorF, 1), (QStringList{" Datos de la pregunta nº 1 ", "Respuesta más frecuente (moda):",
                                                    "b", "Frecuencia de la respuesta 'b':", "2", "1"}));
        QCOMPARE(Pregunta(datCorF, 2),
                 (QStringList{" Datos de la pregunta nº 2 ", "Ninguna respuesta marcada:", "", "Frecuencia:", "0", "2"}));
        QCOMPARE(Pregunta(datCorF, 7), (QStringList{" Datos de la pregunta nº 7 ", "Respuesta más frecuente (moda):",
                                                    "a", "Frecuencia de la respuesta 'a':", "2", "7"}));

        // Answers written as numbers; a new calculation refreshes the open window.
        configF->formato.letras = 0;
        // The single 8 × 3 test has grade 0.9, one Sobresaliente. With `letras` at 0, its answer a
        // is written "1".
        Pedir(true, "8", "3");
        QCOMPARE(datCorF->nSob->text(), "1");
        QCOMPARE(datCorF->nTst->text(), "Hay 1 test/s con este tamaño");
        QCOMPARE(datCorF->_npreg->text(), "8 preguntas");
        QCOMPARE(datCorF->pre->text(), "1");
        QCOMPARE(datCorF->moda->text(), "1");
        QCOMPARE(datCorF->frecModaL->text(), "Frecuencia de la respuesta '1':");
        QCOMPARE(datCorF->notaLit->text(), "(SOBRESALIENTE)");
    }

    // The grade word is that of the mean itself: 0.8999999999999999 is written
    // "0.9" but is a Notable.
    void palabraDeLaMediaExacta() {
        // The sum of these two grades divided by two is 0.8999999999999999, just under the 0.9
        // boundary.
        resulF->registros.clear();
        for (double nota : {0.8, 0.9999999999999998})
            resulF->registros.push_back(std::make_unique<TRegistro>(Test("a", 4, 1, nota)));
        Pedir(true, "1", "4");
        QCOMPARE(datCorF->notaMed->text(), "0.9");
        QCOMPARE(datCorF->notaLit->text(), "(NOTABLE)");
    }

    // Only the ungraded 10 × 4 test counts here, and its question 1 is marked c once.
    void noCorregidos() {
        Pedir(false, "10", "4");
        QVERIFY(datNoCorF->isVisible() && !datCorF->isVisible());
        QCOMPARE(datNoCorF->nTst->text(), "Hay 1 test/s con este tamaño");
        QCOMPARE(Pregunta(datNoCorF, 1), (QStringList{" Datos de la pregunta nº 1 ", "Respuesta más frecuente (moda):",
                                                      "c", "Frecuencia de la respuesta 'c':", "1", "1"}));
    }

    // Each band includes its lower boundary (0.5, 0.7, 0.9), 1.0 is the only MatHonor value, and
    // anything above 1 falls in no band.
    void bandas_data() {
        QTest::addColumn<double>("nota");
        QTest::addColumn<int>("banda");
        QTest::newRow("negativa") << -0.1 << int(Suspenso);
        QTest::newRow("casi aprobado") << 0.4999 << int(Suspenso);
        QTest::newRow("0.5") << 0.5 << int(Aprobado);
        QTest::newRow("0.7") << 0.7 << int(Notable);
        QTest::newRow("0.9") << 0.9 << int(Sobresaliente);
        QTest::newRow("0.9999") << 0.9999 << int(Sobresaliente);
        QTest::newRow("1.0") << 1.0 << int(MatHonor);
        QTest::newRow("más de 1 (fichero dañado)") << 1.2 << int(SinBanda);
    }
    void bandas() {
        QFETCH(double, nota);
        QFETCH(int, banda);
        QCOMPARE(int(BandaNota(nota)), banda);
    }

    // From the menu of the modal results window: the size window takes the
    // click beside it, and closing the results window closes the statistics.
    void desdeLaVentanaDeResultados() {
        // The file holds the six records of `Conjunto`, matching `nRegistros`. The queued lambda
        // runs inside the results window's modal loop.
        const QString dat = carpeta_.filePath("curso.dat");
        QVERIFY(EscribirDat(dat.toStdString(), Conjunto()));
        resulF->nRegistros = 6;
        resulF->rutaDat = dat;
        resulF->rutaSes = carpeta_.path() + "/";
        bool mostrado = false;
        QTimer::singleShot(0, resulF, [&] {
            // The menu's aboutToShow signal is emitted by hand so the menu sets which actions are
            // enabled before they are triggered.
            resulF->dat->aboutToShow();
            QVERIFY(resulF->tCor->isEnabled() && resulF->tNoCor->isEnabled());
            resulF->tCor->trigger();
            QVERIFY(QTest::qWaitForWindowExposed(datPrevF));
            QCOMPARE(datPrevF->windowTitle(), "Datos de los tests corregidos");
            datPrevF->npreg->setText("10");
            datPrevF->nresp->setText("4");
            // The click goes through the window handle, like real input, so it only reaches
            // Aceptar if the size window may take input beside the modal results window.
            QTest::mouseClick(datPrevF->windowHandle(), Qt::LeftButton, {},
                              datPrevF->acepta->mapTo(datPrevF, datPrevF->acepta->rect().center()));
            mostrado = datCorF->isVisible();
            resulF->reject();
        });
        resulF->exec();
        QVERIFY(mostrado);
        // After the results window is rejected, both the size window and the statistics window are
        // hidden.
        QVERIFY(!datCorF->isVisible() && !datPrevF->isVisible());
    }
};

QTEST_MAIN(PruebaEstadisticas)
#include "estadisticas_test.moc"
