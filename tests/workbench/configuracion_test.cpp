// The configuration dialog (checks of "Aceptar" and their order, enabling rules,
// the external reference read once, the student list), the output format dialog,
// and the main window's "Cambiar configuración" through to the session file.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>


#include <cstring>
#include <memory>

#include "B5_Principal.h"
#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CErroresConf.h"
#include "CFormatoRes.h"
#include "CInforme.h"
#include "CInicio.h"
#include "CMsj1Lin.h"
#include "CRenomSes.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "VentanasPrograma.h"
#include "bytes_prueba.h"
#include "controles_prueba.h"
#include "libfun.h"
#include "temporal_prueba.h"

namespace {

// A graded single-answer test of 10 questions and 4 answers, internal key of that size.
TDatosConf Configurada() {
    // Settings accepted as they stand by the later tests: the key is built at exactly the test's
    // size (10 × 4), so the "clave de otro tamaño" row of aceptar, at 12 questions, is refused
    // under default correction, while "no corregir" at 12 passes.
    TDatosConf d;
    d.nPreg = 10;
    d.nResp = 4;
    d.corregir = 1;
    d.condicionesDefecto = 1;
    IniciarRejilla(&d.referencia, 10, 4);
    // The marks are stored answer-major: row r starts at r * MAX_PREGUNTAS and column q is the
    // question. Each question q gets answer q % 4, so question 6 (shown as 7) has its mark at 2 *
    // MAX_PREGUNTAS + 6, the very cell claveSinMarcas clears.
    for (int q = 0; q < 10; ++q) d.referencia.marcas[(q % 4) * MAX_PREGUNTAS + q] = 1;
    d.referencia.estado = 1;
    d.configurado = 1;
    return d;
}

// The error window's lines in the order it lists them, so the expected lists in aceptar_data also
// check that the configuration box's errors come before the correction box's.
QStringList Errores() {
    QStringList lineas;
    for (int i = 0; i < eConfigF->listaFallidos->count(); ++i) lineas << eConfigF->listaFallidos->item(i)->text();
    return lineas;
}

// Compares the bytes the session file would hold rather than field by field. Whatever CodificarSes
// writes counts, including how a double such as 1/3 is written, and any field it does not write is
// not compared.
bool MismosAjustes(const TDatosConf& a, const TDatosConf& b) {
    return CodificarSes(a) == CodificarSes(b);
}

// A reference sheet of 5 questions and 3 answers, scanned at 150 dpi: answer q % 3 of question q.
TRejillaTest ClaveDeHoja() {
    // The braces zero every mark first. Question q takes answer q % 3: question 4 has its mark at
    // 1 * MAX_PREGUNTAS + 4.
    TRejillaTest clave{};
    IniciarRejilla(&clave, 5, 3);
    for (int q = 0; q < 5; ++q) clave.marcas[(q % 3) * MAX_PREGUNTAS + q] = 1;
    clave.estado = 1;
    return clave;
}

// A student sheet filled in with the key's answers and with a 5 × 3 grid of cancelled answers that
// holds no marks, drawn on a 5 × 3 design and scanned. Reading it as an external reference should
// give back ClaveDeHoja.
QImage PaginaReferencia() {
    TRellenoHoja relleno{ClaveDeHoja(), {}};
    IniciarRejilla(&relleno.anuladas, 5, 3);
    return Escanear(HojaDeAlumno(Diseno(false, false, 5, 3), relleno), Escaneo(150, 0.0, 0));
}

// Sizes first, then for each answer row only the first nPreg cells. Cells past the test's size,
// and fields such as estado, are not compared.
bool MismasMarcas(const TRejillaTest& a, const TRejillaTest& b) {
    if (a.nPreg != b.nPreg || a.nResp != b.nResp) return false;
    for (int r = 0; r < a.nResp; ++r)
        if (std::memcmp(a.marcas + r * MAX_PREGUNTAS, b.marcas + r * MAX_PREGUNTAS, size_t(a.nPreg)) != 0)
            return false;
    return true;
}

}  // namespace

// The dialogs configF, formatoResF, eConfigF and creaTstF are created once, in initTestCase, and
// shared by every test. State a test leaves in them carries over unless init, cleanup or the test
// itself resets it. Each test gets its own temporary session folder.
class PruebaConfiguracion : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> carpeta_;

    QString Ruta(const QString& nombre) const { return carpeta_->filePath(nombre); }

    // The dialog shown (without waiting, so the test drives it) for settings `d`.
    void Abrir(const TDatosConf& d) {
        // Assigns only the TDatosConf part of the dialog. The tests read the controls right after
        // show (see controlesDesdeLosAjustes), so showing is what fills them from these settings.
        // The session path keeps its trailing slash.
        static_cast<TDatosConf&>(*configF) = d;
        configF->rutaSesion = carpeta_->path() + "/";
        configF->show();
        // Without this wait, clicks sent at once could reach a window the platform has not put on
        // screen yet.
        QVERIFY(QTest::qWaitForWindowExposed(configF));
    }

    // A configured session whose key is the sheet `hoja` (5 questions of 3
    // answers), picked in the file box and not yet accepted.
    void ElegirReferenciaExterna(const QString& hoja) {
        Abrir(Configurada());
        // 5 questions of 3 answers match the reference sheet. Any other size makes its reading
        // fail, as the six-question step of referenciaExternaLeidaUnaVez shows.
        Escribir(configF->_npreg, "5");
        Escribir(configF->_nresp, "3");
        // Choosing the external reference is what enables the extref button (see the "externa" row
        // of reglasDeHabilitado). The file is prepared before the click, because the click opens
        // the file box that takes it.
        Clic(configF->tstextref);
        PrepararFichero(hoja);
        Clic(configF->extref);
    }

private slots:
    void initTestCase() {
        // Set before the windows are created, so that decimals show with a comma ("0,25") and are
        // read that way.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        CrearVentanas();
    }
    void cleanupTestCase() { DestruirVentanas(); }
    void init() {
        carpeta_ = std::make_unique<QTemporaryDir>();
        // Empties the messages noted by earlier tests, so that each test compares only its own.
        Tmsj1linF::mensajes.clear();
        // Forces each test's first "Aceptar" with an external key to read the sheet, whatever an
        // earlier test left in the shared dialog.
        configF->refExternaLeida = 0;
        // The format dialog is shared: controlesDesdeLosAjustes, for one, leaves "10" in this
        // field, and aceptar writes into it directly.
        formatoResF->numPond->setText("1");
    }
    void cleanup() {
        // A test that returns early, or fails, can leave either window open. Closing them here
        // means the next Abrir shows a hidden dialog.
        configF->close();
        eConfigF->close();
    }

    void controlesDesdeLosAjustes() {
        TDatosConf d = Configurada();
        d.hayDni = 1;
        d.multirrespuesta = 1;
        d.coincidenciaTotal = 0;
        d.condicionesDefecto = 0;
        d.penFallada = 0.25;
        d.penBlanco = 1.0 / 3.0;
        // Scale 10 with a last field of 0 reads as numeric grades: the field shows "10" and
        // notaNum is checked. Compare {{2, 3, 1}, 0, 1} in formatoCanceladoNoCambiaLaSesion, which
        // shows as letters and literal grades.
        d.formato = {{1, 2, 0}, 10, 0};
        Abrir(d);
        QVERIFY(configF->_haydni->isChecked());
        QCOMPARE(configF->_npreg->text(), "10");
        QVERIFY(configF->_multitst->isChecked());
        QVERIFY(configF->_condEsp->isChecked());
        // Decimal comma, from the Spanish locale set in initTestCase.
        QCOMPARE(configF->_ptfa->text(), "0,25");
        // "respuesta" wording, because the test has several answers and coincidenciaTotal is 0.
        // titulosDePenalizacion shows the wording switch to "pregunta".
        QCOMPARE(configF->falladaLabel->text(), "Puntos a restar por respuesta fallada");
        QCOMPARE(configF->enblancoLabel->text(), "Puntos a restar por respuesta en blanco");
        QCOMPARE(configF->prerefLabel->text(), "10 preguntas");
        QCOMPARE(configF->resrefLabel->text(), "4 respuestas");
        QCOMPARE(configF->_conddef->text(), "Corregir usando condicones por defecto");
        QCOMPARE(formatoResF->numPond->text(), "10");
        QVERIFY(formatoResF->notaNum->isChecked());
        // Accepting unchanged writes back the same settings, a third kept to the last digit.
        Clic(configF->acepta);
        QVERIFY(!configF->isVisible());
        QVERIFY(MismosAjustes(*configF, d));
    }

    // One row per "Aceptar": its inputs and the exact error lines, in order. An empty list means
    // the dialog must close with the new settings.
    void aceptar_data() {
        QTest::addColumn<QString>("preguntas");
        QTest::addColumn<QString>("respuestas");
        QTest::addColumn<QString>("correccion");  // default, special or none
        QTest::addColumn<QString>("fallada");
        QTest::addColumn<QString>("blanco");
        QTest::addColumn<bool>("dni");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QString>("escala");
        QTest::addColumn<QStringList>("errores");
        const QString formato = "- Recuadro 'Formato de las imágenes a analizar': ";
        const QString correccion = "- Recuadro 'Corrección': ";
        const QString escala = "- Recuadro 'Resultados' (guardar las calificaciones en formato numérico): ";
        // Two faults in different boxes: both are reported, the configuration box's first. The
        // blank penalty "0" is valid and adds nothing.
        QTest::newRow("vacío y penalización ilegible")
            << "" << "4" << "esp" << "abc" << "0" << false << false << "1"
            << QStringList{formato + "Ningún valor en las preguntas y/o respuestas",
                           correccion + "'abc' no es un formato correcto"};
        QTest::newRow("letras en ambas") << "a" << "b" << "def" << "0" << "0" << false << false << "1"
            << QStringList{formato + "'a' no es un formato correcto", formato + "'b' no es un formato correcto"};
        // 101 questions is past the limit. rejillaInternaRechazada uses 150 for the same message
        // through the key's button.
        QTest::newRow("tamaño que no cabe") << "101" << "4" << "def" << "0" << "0" << false << false << "1"
            << QStringList{formato + "Nº incorrecto de preguntas y/o respuestas"};
        // Both bounds are inclusive: 0 and 1 pass.
        QTest::newRow("penalizaciones 0 y 1") << "10" << "4" << "esp" << "0" << "1" << false << false << "1"
                                              << QStringList{};
        // A point and a comma are both read as the decimal mark: "0.5" becomes 0.5 and "0,125"
        // becomes 0.125.
        QTest::newRow("punto decimal") << "10" << "4" << "esp" << "0.5" << "0,125" << false << false << "1"
                                       << QStringList{};
        // Each value is just outside [0, 1], and each gives its own line.
        QTest::newRow("penalizaciones fuera")
            << "10" << "4" << "esp" << "1,0001" << "-0,1" << false << false << "1"
            << QStringList{correccion + "Los puntos a restar por pregunta/respuesta fallada deben estar entre 0 "
                                        "y 1 (ambos inclusive)",
                           correccion + "Los puntos a restar por pregunta/respuesta en blanco deben estar entre 0 "
                                        "y 1 (ambos inclusive)"};
        QTest::newRow("penalización vacía") << "10" << "4" << "esp" << "" << "0" << false << false << "1"
            << QStringList{correccion + "Ningún valor en alguna de las condiciones de corrección"};
        QTest::newRow("clave de otro tamaño") << "12" << "4" << "def" << "0" << "0" << false << false << "1"
            << QStringList{"- Recuadro 'Referencia (respuestas correctas)': El tamaño del test de los exámenes no "
                           "coincide con el tamaño del test de referencia interna (Pulse el botón "
                           "'Crear/Modificar referencia interna' para hacer coincidir el tamaño)"};
        // With no correction the key's size is never checked, so 12 questions against a
        // 10-question key passes.
        QTest::newRow("no corregir no mira la clave") << "12" << "4" << "no" << "0" << "0" << false << false << "1"
                                                      << QStringList{};
        // Names need a student list; a DNI alone does not (next row).
        QTest::newRow("nombre sin lista") << "10" << "4" << "def" << "0" << "0" << false << true << "1"
            << QStringList{"- Recuadro 'Reconocimiento del DNI y/o del nombre': Si las plantillas tienen nombre "
                           "debe indicar un fichero de referencia para el reconocimiento"};
        QTest::newRow("DNI sin lista") << "10" << "4" << "def" << "0" << "0" << true << false << "1" << QStringList{};
        QTest::newRow("escala 0 con calificación literal") << "10" << "4" << "def" << "0" << "0" << false << false
            << "0" << QStringList{escala + "El número debe estar entre 1 y 100"};
        QTest::newRow("escala 101") << "10" << "4" << "def" << "0" << "0" << false << false << "101"
                                    << QStringList{escala + "El número debe estar entre 1 y 100"};
        QTest::newRow("escala con letra") << "10" << "4" << "def" << "0" << "0" << false << false << "x"
                                          << QStringList{escala + "'x' no es un formato correcto"};
    }
    void aceptar() {
        QFETCH(QString, preguntas);
        QFETCH(QString, respuestas);
        QFETCH(QString, correccion);
        QFETCH(QString, fallada);
        QFETCH(QString, blanco);
        QFETCH(bool, dni);
        QFETCH(bool, nombre);
        QFETCH(QString, escala);
        QFETCH(QStringList, errores);
        // Kept apart from the dialog, so that a refused "Aceptar" can be shown to have written
        // nothing back.
        const TDatosConf antes = Configurada();
        Abrir(antes);
        if (dni) Clic(configF->_haydni);
        if (nombre) Clic(configF->_haynom);
        Escribir(configF->_npreg, preguntas);
        Escribir(configF->_nresp, respuestas);
        // "esp" selects special conditions, "no" no correction, anything else the default.
        Clic(correccion == "esp" ? configF->_condEsp : correccion == "no" ? configF->_noCor : configF->_conddef);
        if (correccion == "esp") {
            Escribir(configF->_ptfa, fallada);
            Escribir(configF->_ptblan, blanco);
        }
        // Set straight into the format dialog, which is not shown: this is the scale that
        // configuration's "Aceptar" checks.
        formatoResF->numPond->setText(escala);
        Clic(configF->acepta);
        QCOMPARE(Errores(), errores);
        // On any error the dialog stays open beside the error window, aceptado stays 0 and every
        // setting keeps its old value. The checks run before anything is stored.
        if (!errores.isEmpty()) {
            QVERIFY(configF->isVisible());
            QVERIFY(eConfigF->isVisible());
            QCOMPARE(eConfigF->windowTitle(), "Errores de configuración");
            QCOMPARE(int(configF->aceptado), 0);
            QVERIFY(MismosAjustes(*configF, antes));
            return;
        }
        QVERIFY(!configF->isVisible());
        QCOMPARE(int(configF->aceptado), 1);
        QCOMPARE(int(configF->configurado), 1);
        QCOMPARE(int(configF->corregir), correccion == "no" ? 0 : 1);
        QCOMPARE(configF->nPreg, preguntas.toInt());
        // Even when the question count changes ("no corregir" at 12), the key keeps its 10
        // questions: MismasMarcas would fail on the size alone.
        QVERIFY(MismasMarcas(configF->referencia, antes.referencia));  // the key is untouched either way
        if (correccion == "esp") {
            // The expected value is parsed with the C locale after turning a comma into a point,
            // so "0,125" must be stored as exactly 0.125.
            QCOMPARE(configF->penFallada, QLocale::c().toDouble(QString(fallada).replace(',', '.')));
            QCOMPARE(configF->penBlanco, QLocale::c().toDouble(QString(blanco).replace(',', '.')));
        }
    }

    // The error list goes beside the modal dialog and takes clicks there.
    void erroresJuntoAlDialogoModal() {
        // Loaded without show: exec below shows the dialog and runs its own modal loop, and the
        // queued lambda runs inside that loop.
        static_cast<TDatosConf&>(*configF) = Configurada();
        QTimer::singleShot(0, configF, [] {
            Escribir(configF->_npreg, "");
            Clic(configF->acepta);
            // The error window must appear while configF is still modal.
            QVERIFY(QTest::qWaitForWindowExposed(eConfigF));
            QCOMPARE(eConfigF->listaLabel->text(), "Lista de errores (1):");
            const QPoint centro = eConfigF->cerrar->mapTo(eConfigF, eConfigF->cerrar->rect().center());
            // A real mouse click at the button's centre, mapped into the error window's
            // coordinates. Qt drops mouse input to a window a modal dialog blocks, so the window
            // closes only if it is not blocked.
            QTest::mouseClick(eConfigF->windowHandle(), Qt::LeftButton, {}, centro);
            QVERIFY(!eConfigF->isVisible());
            // Ends the modal loop, which is what makes exec return Rejected.
            Clic(configF->cancela);
        });
        QCOMPARE(configF->exec(), int(QDialog::Rejected));
        QCOMPARE(int(configF->aceptado), 0);
    }

    // Each row: the controls clicked in order, then which of the watched controls are enabled.
    void reglasDeHabilitado_data() {
        QTest::addColumn<QStringList>("clics");
        QTest::addColumn<QStringList>("habilitados");
        QTest::newRow("al abrir") << QStringList{}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel"};
        QTest::newRow("multirrespuesta") << QStringList{"_multitst"}
            << QStringList{"_multitst", "monotst", "_ctotal", "tstextref", "_tstintref", "intref", "prerefLabel"};
        QTest::newRow("especiales") << QStringList{"_condEsp"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel",
                           "_ptfa", "_ptblan", "falladaLabel"};
        QTest::newRow("externa") << QStringList{"tstextref"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "_tst1ref", "extref", "_fichref",
                           "fichrefLabel"};
        QTest::newRow("primer test") << QStringList{"tstextref", "_tst1ref"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "_tst1ref"};
        // With no correction every correction, reference and penalty control is disabled, whatever
        // was chosen before.
        QTest::newRow("no corregir") << QStringList{"_condEsp", "_multitst", "tstextref", "_noCor"} << QStringList{};
        QTest::newRow("otra vez por defecto") << QStringList{"_noCor", "_conddef"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel"};
        QTest::newRow("DNI: lista posible") << QStringList{"_haydni"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel", "_usarBase"};
        QTest::newRow("DNI y lista") << QStringList{"_haydni", "_usarBase"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel", "_usarBase",
                           "buscaBtn", "_baseDat"};
        // Name on, list on, name off again. With neither DNI nor name the list choice is disabled
        // and must also be unchecked (see the end of reglasDeHabilitado).
        QTest::newRow("sin bloques, sin lista") << QStringList{"_haynom", "_usarBase", "_haynom"}
            << QStringList{"_multitst", "monotst", "tstextref", "_tstintref", "intref", "prerefLabel"};
    }
    void reglasDeHabilitado() {
        QFETCH(QStringList, clics);
        QFETCH(QStringList, habilitados);
        Abrir(Configurada());
        // Controls are looked up by object name, so the names in the data must match the dialog's
        // objects.
        for (const QString& nombre : clics) Clic(configF->findChild<QAbstractButton*>(nombre));
        const QStringList vigilados = {"_multitst", "monotst", "_ctotal", "tstextref", "_tstintref", "_tst1ref",
                                       "extref", "_fichref", "fichrefLabel", "intref", "prerefLabel", "_ptfa",
                                       "_ptblan", "falladaLabel", "_usarBase", "buscaBtn", "_baseDat"};
        QStringList hay;
        for (const QString& nombre : vigilados)
            if (configF->findChild<QWidget*>(nombre)->isEnabled()) hay << nombre;
        // Both sides are sorted so that the comparison ignores the order in which the rows list
        // the names.
        std::sort(habilitados.begin(), habilitados.end());
        std::sort(hay.begin(), hay.end());
        QCOMPARE(hay, habilitados);
        if (clics == QStringList{"_haynom", "_usarBase", "_haynom"}) QVERIFY(!configF->_usarBase->isChecked());
    }

    void titulosDePenalizacion() {
        Abrir(Configurada());
        // Single-answer test: penalties count per question.
        Clic(configF->_condEsp);
        QCOMPARE(configF->falladaLabel->text(), "Puntos a restar por pregunta fallada");
        Clic(configF->_multitst);
        QCOMPARE(configF->falladaLabel->text(), "Puntos a restar por respuesta fallada");
        // Full match (coincidenciaTotal) makes a blank count per question even in a multi-answer
        // test.
        Clic(configF->_ctotal);
        QCOMPARE(configF->enblancoLabel->text(), "Puntos a restar por pregunta en blanco");
        // Back to single answer: the full-match choice is disabled again and the wording returns
        // to "pregunta".
        Clic(configF->monotst);
        QVERIFY(!configF->_ctotal->isEnabled());
        QCOMPARE(configF->falladaLabel->text(), "Puntos a restar por pregunta fallada");
    }

    void rejillaInterna() {
        TDatosConf d = Configurada();
        d.referencia.marcas[0] = 1;
        Abrir(d);
        // The same size keeps the marks; the grid's "Aceptar" reaches the settings only through ours.
        QTimer::singleShot(0, creaTstF, [] {
            QCOMPARE(creaTstF->windowTitle(), "Referencia");
            QCOMPARE(creaTstF->rejilla->item(0, 0)->text(), " X");
            Clic(creaTstF->acepta);
        });
        Clic(configF->intref);
        QCOMPARE(int(configF->referencia.marcas[0]), 1);
        // Another size empties the key.
        Escribir(configF->_npreg, "12");
        QTimer::singleShot(0, creaTstF, [] {
            QCOMPARE(creaTstF->rejilla->columnCount(), 12);
            QCOMPARE(creaTstF->rejilla->item(0, 0)->text(), "");
            // The grid has a cell at column 11 only if it was rebuilt with 12 questions. Otherwise
            // it is cancelled, and the label check below fails.
            Clic(creaTstF->rejilla->item(1, 11) ? creaTstF->acepta : creaTstF->cancela);
        });
        Clic(configF->intref);
        QCOMPARE(configF->prerefLabel->text(), "12 preguntas");
        // The grid changes only the dialog's working key. nPreg is written on "Aceptar".
        QCOMPARE(configF->nPreg, 10);  // nothing written yet
        // Answers "Sí" to the question that an empty 12-question key raises on "Aceptar", so the
        // dialog accepts it.
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);  // the empty key, kept on purpose
        Clic(configF->acepta);
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        // An empty key is reported by count, listing its first questions followed by "...".
        QVERIFY(TsiOnoF::preguntas.first().startsWith(
            "La referencia no tiene ninguna respuesta marcada en 12 preguntas (1, 2, 3, 4, 5, ...).\n"));
        QVERIFY(!configF->isVisible());
        QCOMPARE(configF->referencia.nPreg, 12);
        // The accepted key has the new size and none of the old marks.
        QCOMPARE(int(configF->referencia.marcas[0]), 0);
        QCOMPARE(int(configF->referencia.estado), 1);
    }

    // A one-answer key question with no answer marked never passes unnoticed:
    // "Sí" keeps it (a cancelled question), "No" leaves the dialog open. Tests of
    // several answers, and keys the run takes from its first sheet, are not asked about.
    void claveSinMarcas_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QList<TsiOnoF::Respuesta>>("respuestas");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<bool>("aceptada");
        const QString p = "La referencia no tiene ninguna respuesta marcada en la pregunta 7.\nUna pregunta así se "
                          "cuenta como acertada en los exámenes que la dejan en blanco.\n¿Desea aceptar la "
                          "configuración así?";
        QTest::newRow("completa") << "completa" << QList<TsiOnoF::Respuesta>{} << "" << true;
        QTest::newRow("una sin marcar, Sí") << "una respuesta" << QList{TsiOnoF::Respuesta::Si} << p << true;
        QTest::newRow("una sin marcar, No") << "una respuesta" << QList{TsiOnoF::Respuesta::No} << p << false;
        QTest::newRow("multirrespuesta") << "multirrespuesta" << QList<TsiOnoF::Respuesta>{} << "" << true;
        QTest::newRow("primer test") << "primer test" << QList<TsiOnoF::Respuesta>{} << "" << true;
    }
    void claveSinMarcas() {
        QFETCH(QString, caso);
        QFETCH(QList<TsiOnoF::Respuesta>, respuestas);
        QFETCH(QString, pregunta);
        QFETCH(bool, aceptada);
        TsiOnoF::preguntas.clear();
        TDatosConf d = Configurada();
        // Clears the only mark of question index 6 (answer 6 % 4 = 2), which the question text
        // calls question 7.
        if (caso != "completa") d.referencia.marcas[(6 % 4) * MAX_PREGUNTAS + 6] = 0;
        d.multirrespuesta = caso == "multirrespuesta";
        // A key taken from the first sheet is neither internal nor checked for empty questions.
        d.refInterna = caso != "primer test";
        d.primerTestRef = caso == "primer test";
        Abrir(d);
        for (auto r : respuestas) TsiOnoF::PrepararRespuesta(r);
        Clic(configF->acepta);
        // The exact list of questions asked: one for the one-answer rows, none for the others.
        QCOMPARE(TsiOnoF::preguntas, pregunta.isEmpty() ? QStringList() : QStringList{pregunta});
        QCOMPARE(int(configF->aceptado), int(aceptada));
        // The dialog is hidden exactly when it was accepted.
        QCOMPARE(configF->isVisible(), !aceptada);
        QVERIFY(Errores().isEmpty());
    }

    void rejillaInternaRechazada_data() {
        QTest::addColumn<QString>("preguntas");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vacío") << "" << "¡ Ningún valor en las preguntas y/o respuestas !";
        QTest::newRow("letras") << "diez" << "¡ Error en el número de preguntas: 'diez' no es un formato correcto !";
        QTest::newRow("no cabe") << "150" << "¡ Nº incorrecto de preguntas y/o respuestas !";
    }
    void rejillaInternaRechazada() {
        QFETCH(QString, preguntas);
        QFETCH(QString, mensaje);
        Abrir(Configurada());
        Escribir(configF->_npreg, preguntas);
        // Queues the answer to the one-line message that replaces the grid when the size cannot be
        // used.
        Tmsj1linF::PrepararRespuesta();
        Clic(configF->intref);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        QVERIFY(!creaTstF->isVisible());
    }

    // Read on the first "Aceptar"; not again while unchanged; again once picked again.
    void referenciaExternaLeidaUnaVez() {
        const QString hoja = Ruta("referencia.bmp");
        // The reference sheet is written as a BMP into the session folder.
        QVERIFY(GuardarBmpEscaneo(PaginaReferencia(), hoja.toStdString(), 8));
        TDatosConf d = Configurada();
        Abrir(d);
        Escribir(configF->_npreg, "5");
        Escribir(configF->_nresp, "3");
        Clic(configF->tstextref);
        // External reference chosen but no file given yet: the only error.
        Clic(configF->acepta);
        QCOMPARE(Errores(), QStringList{"- Recuadro 'Referencia (respuestas correctas)': No se ha indicado ningún "
                                        "fichero de referencia externa"});
        PrepararFichero(hoja);
        Clic(configF->extref);
        QCOMPARE(configF->_fichref->text(), hoja);
        Clic(configF->acepta);
        QVERIFY(!configF->isVisible());
        // After a successful read the run window is not left on screen, though its "salir" button
        // is still set to show within it.
        QVERIFY(!informeF->isVisible());
        QVERIFY(informeF->salir->isVisibleTo(informeF));
        // The flag that lets an unchanged reference skip rereading on later accepts.
        QCOMPARE(int(configF->refExternaLeida), 1);
        QVERIFY(MismasMarcas(configF->referencia, ClaveDeHoja()));
        QCOMPARE(int(configF->refInterna), 0);

        // Another test size reads it again: the sheet has 5 questions, not 6.
        const TDatosConf leida = *configF;
        Abrir(leida);
        Escribir(configF->_npreg, "6");
        Clic(configF->acepta);
        QCOMPARE(Errores(), QStringList{"- Recuadro 'Referencia (respuestas correctas)': No se pudo reconocer la "
                                        "referencia externa. Puede probar con otro fichero o crear una referencia "
                                        "interna"});
        configF->close();
        static_cast<TDatosConf&>(*configF) = leida;
        // Restored by hand, since the failed accept left the dialog with the six-question attempt.
        configF->refExternaLeida = 1;

        // The file no longer holds a sheet: unchanged, it is not read again.
        EscribirBytes(hoja, "BM no es una hoja");
        Abrir(*configF);
        Clic(configF->acepta);
        QVERIFY(Errores().isEmpty());
        // Still the key from the first reading.
        QVERIFY(MismasMarcas(configF->referencia, ClaveDeHoja()));
        // Picked again, it is read again, and refused.
        Abrir(*configF);
        // Choosing the same file again in the file box makes the next "Aceptar" read it again.
        PrepararFichero(hoja);
        Clic(configF->extref);
        Clic(configF->acepta);
        QCOMPARE(Errores(), QStringList{"- Recuadro 'Referencia (respuestas correctas)': No se pudo reconocer la "
                                        "referencia externa. Puede probar con otro fichero o crear una referencia "
                                        "interna"});
    }

    // A full session folder (a file-size limit) leaves no room for the JPEG's
    // temporary bitmap: that is what the error list says.
    void referenciaExternaJpegSinSitio() {
        const QString hoja = Ruta("referencia.jpg");
        QVERIFY(GuardarJpegEscaneo(PaginaReferencia(), hoja.toStdString(), false, 90));
        ElegirReferenciaExterna(hoja);
        // A file-size limit of 4096 bytes, put in place only for this "Aceptar".
        DiscoLleno lleno(4096);
        QVERIFY(lleno.puesto());
        Clic(configF->acepta);
        // Lifted before the comparisons, so that nothing after this step runs under the limit.
        lleno.quitar();
        // The expected path carries the XXXXXX template of the temporary file's name, so the
        // random part of the real name goes through SinAzar before comparing.
        QCOMPARE(SinAzar(Errores().join('\n')),
                 "- Recuadro 'Referencia (respuestas correctas)': No se pudo escribir el fichero temporal " +
                     Ruta("TEMPORAL_JPEG_A_BMP.XXXXXX") +
                     " para leer la referencia externa. Revise que quede espacio libre en el disco");
        // The failed read leaves no temporary file behind.
        QCOMPARE(TemporalesEn(carpeta_->path()), QStringList{});
    }

    // A JPEG reference is read through a bitmap of its own: a link in the
    // session folder named as earlier builds named that bitmap leaves the file it
    // points to, outside the folder, as it was.
    void referenciaExternaJpeg() {
        // An upper-case extension must still be read as JPEG.
        const QString hoja = Ruta("referencia.JPG");
        QVERIFY(GuardarJpegEscaneo(PaginaReferencia(), hoja.toStdString(), false, 90));
        QTemporaryDir fuera;
        EscribirBytes(fuera.filePath("fuera.bmp"), "no se toca");
        // The link sits in the session folder under the bitmap's old fixed name and points outside
        // it. Its target must stay untouched and the link must remain.
        QVERIFY(QFile::link(fuera.filePath("fuera.bmp"), Ruta("TEMPORAL_JPEG_A_BMP.bmp")));
        ElegirReferenciaExterna(hoja);
        Clic(configF->acepta);
        QVERIFY(Errores().isEmpty());
        QVERIFY(MismasMarcas(configF->referencia, ClaveDeHoja()));
        QCOMPARE(LeerBytes(fuera.filePath("fuera.bmp")), QByteArray("no se toca"));
        QVERIFY(QFile::exists(Ruta("TEMPORAL_JPEG_A_BMP.bmp")));
        // The bitmap the reading used is removed afterwards.
        QCOMPARE(TemporalesEn(carpeta_->path()), QStringList{});
        // A file that cannot be opened.
        Abrir(*configF);
        PrepararFichero(hoja);
        Clic(configF->extref);
        // Removed after being chosen, so the file name is set but "Aceptar" cannot open it.
        QFile::remove(hoja);
        Clic(configF->acepta);
        QCOMPARE(Errores(), QStringList{"- Recuadro 'Referencia (respuestas correctas)': No se pudo abrir el "
                                        "fichero de referencia externa"});
    }

    void listaDeAlumnos_data() {
        // A null QByteArray means no file is chosen. "" is empty but not null: an empty file is
        // written and chosen. "-" is chosen without being written.
        QTest::addColumn<QByteArray>("contenido");  // empty: no file
        QTest::addColumn<QString>("error");
        const QString recuadro = "- Recuadro 'Reconocimiento del DNI y/o del nombre': ";
        QTest::newRow("sin fichero") << QByteArray() << recuadro + "No se ha indicado ningún fichero de referencia "
                                                                   "para el reconocimiento del DNI y/o del nombre";
        QTest::newRow("vacío") << QByteArray("") << recuadro + "Está vacío el fichero de referencia para el "
                                                               "reconocimiento del DNI y/o del nombre";
        QTest::newRow("ilegible") << QByteArray("-") << recuadro + "No se pudo leer el fichero de referencia para el "
                                                                   "reconocimiento del DNI y/o del nombre";
        // A UTF-8 byte-order mark with nothing after it counts as an empty list.
        QTest::newRow("sólo la marca de orden de bytes")
            << QByteArray("\xEF\xBB\xBF") << recuadro + "Está vacío el fichero de referencia para el "
                                                        "reconocimiento del DNI y/o del nombre";
        // Blank lines, and a line of a lone separator, count as empty too.
        QTest::newRow("líneas en blanco") << QByteArray("\r\n ; \r\n") << recuadro + "Está vacío el fichero de "
                                                        "referencia para el reconocimiento del DNI y/o del nombre";
        // The length is given because the bytes contain zeros, which would otherwise end the
        // string early.
        QTest::newRow("una imagen") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\nPerez;Ana;1\n", 23)
                                    << recuadro + "No se pudo leer el fichero de referencia para el "
                                                  "reconocimiento del DNI y/o del nombre";
        QTest::newRow("con alumnos") << QByteArray("Pérez Gómez;Ana;12345678Z\r\n") << QString();
    }
    void listaDeAlumnos() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, error);
        Abrir(Configurada());
        Clic(configF->_haynom);
        Clic(configF->_usarBase);
        const QString lista = Ruta("alumnos.csv");
        // isNull, not isEmpty, keeps the empty-file row apart from the no-file row.
        if (!contenido.isNull()) {
            if (contenido != "-") EscribirBytes(lista, contenido);
            PrepararFichero(lista);
            Clic(configF->buscaBtn);
        }
        Clic(configF->acepta);
        QCOMPARE(Errores(), error.isEmpty() ? QStringList{} : QStringList{error});
        // The stored list path is the one chosen, decoded from the file system's encoding.
        if (error.isEmpty()) QCOMPARE(QFile::decodeName(configF->ficheroBase), lista);
    }

    void rutaDemasiadoLarga() {
        Abrir(Configurada());
        Clic(configF->_haydni);
        Clic(configF->_usarBase);
        // 1 + 800 + 4 = 805 characters, above the 799 allowed.
        const QString larga = "/" + QString(800, 'a') + ".csv";
        PrepararFichero(larga);
        Clic(configF->buscaBtn);
        Clic(configF->acepta);
        QVERIFY(Errores().contains("- Recuadro 'Reconocimiento del DNI y/o del nombre': La ruta del fichero de "
                                   "referencia es demasiado larga (máximo 799 caracteres)"));
        // A refused path keeps the dialog open.
        QVERIFY(configF->isVisible());
    }

    // A grade form left numeric by an earlier session never turns this one's words into numbers.
    void formaDeLaNotaDesdeLosAjustes() {
        TDatosConf d = Configurada();
        d.formato.escala = 20;
        Abrir(d);
        // The first opening sets the format controls to numeric with scale 20. Cancelling must not
        // leave them that way for the next opening.
        Clic(configF->cancela);
        d.formato.escala = 0;
        Abrir(d);
        Clic(configF->acepta);
        // Shown with scale 0 and accepted unchanged, the grade stays literal (scale 0), not 20.
        QCOMPARE(int(configF->formato.escala), 0);
    }

    // "escala" is the text typed, "numerica" which grade form is clicked, "mensaje" the one-line
    // message expected (empty: accepted).
    void formatoDeSalida_data() {
        QTest::addColumn<QString>("escala");
        QTest::addColumn<bool>("numerica");
        QTest::addColumn<QString>("mensaje");
        const QString recuadro = "¡ Error en el recuadro 'Cómo guardar las calificaciones': ";
        QTest::newRow("cero, literal") << "0" << false << recuadro + "El número debe estar entre 1 y 100";
        QTest::newRow("101") << "101" << true << recuadro + "El número debe estar entre 1 y 100";
        QTest::newRow("vacío") << "" << true << recuadro + "Debe introducir un número entre 1 y 100";
        QTest::newRow("letra") << "a" << false << recuadro + "'a' no es un formato correcto !";
        QTest::newRow("100") << "100" << true << QString();
    }
    void formatoDeSalida() {
        QFETCH(QString, escala);
        QFETCH(bool, numerica);
        QFETCH(QString, mensaje);
        // Literal grades, scale 0, and the last field 1, shown as letters.
        formatoResF->formato = {{0, 0, 0}, 0, 1};
        formatoResF->show();
        QCOMPARE(formatoResF->maxPond->text(), "(máximo 100)");
        QCOMPARE(formatoResF->resLet->text(), "Letras (a, b, c, ..., m, n, o)");
        QCOMPARE(formatoResF->resNum->text(), "Números (1, 2, 3, ..., 13, 14, 15)");
        Clic(numerica ? formatoResF->notaNum : formatoResF->notaLit);
        Clic(formatoResF->resNum);
        // Index 3 in the first and third position combos. The second keeps 0, which gives {3, 0,
        // 3} in the expected format below.
        formatoResF->pos0->setCurrentIndex(3);
        formatoResF->pos2->setCurrentIndex(3);  // the same column twice is allowed
        Escribir(formatoResF->numPond, escala);
        // The message's answer is queued only when a message is expected.
        if (!mensaje.isEmpty()) Tmsj1linF::PrepararRespuesta();
        Clic(formatoResF->acepta);
        if (!mensaje.isEmpty()) {
            QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
            QVERIFY(formatoResF->isVisible());
            formatoResF->close();
            QCOMPARE(formatoResF->numPond->text(), "1");  // put back when not accepted
            return;
        }
        QVERIFY(!formatoResF->isVisible());
        QCOMPARE(int(formatoResF->aceptado), 1);
        // Columns {3, 0, 3}, scale 100 from the field, and 0 because "Números" was clicked.
        const TFormatoSalida esperado = {{3, 0, 3}, 100, 0};
        QCOMPARE(std::memcmp(&formatoResF->formato, &esperado, sizeof esperado), 0);
    }

    void formatoCanceladoVuelveASuEscala() {
        // Scale 5, last field 1: the dialog shows numeric grades with "5".
        formatoResF->formato = {{0, 0, 0}, 5, 1};
        formatoResF->show();
        QVERIFY(formatoResF->notaNum->isChecked());
        QCOMPARE(formatoResF->numPond->text(), "5");
        Escribir(formatoResF->numPond, "7");
        Clic(formatoResF->cancela);
        QCOMPARE(int(formatoResF->aceptado), 0);
        // Shown again after cancelling, the field is back to the stored scale, not the 7 typed.
        formatoResF->show();
        QCOMPARE(formatoResF->numPond->text(), "5");
        formatoResF->close();
    }

    // "Cancelar" and the close box leave every control of the format window as
    // it was shown, so the configuration accepted afterwards keeps its format.
    void formatoCanceladoNoCambiaLaSesion_data() {
        QTest::addColumn<bool>("cierre");
        QTest::newRow("Cancelar") << false;
        QTest::newRow("cuadro de cierre") << true;
    }
    void formatoCanceladoNoCambiaLaSesion() {
        QFETCH(bool, cierre);
        TDatosConf d = Configurada();
        // Columns {2, 3, 1}, literal grade (scale 0), letters.
        d.formato = {{2, 3, 1}, 0, 1};
        Abrir(d);
        // Queued before the click that opens the format dialog modally over the configuration, so
        // it runs inside that dialog's loop.
        QTimer::singleShot(0, formatoResF, [cierre] {
            Clic(formatoResF->notaNum);
            Clic(formatoResF->resNum);
            formatoResF->pos0->setCurrentIndex(0);
            Escribir(formatoResF->numPond, "7");
            if (cierre) formatoResF->close();
            else Clic(formatoResF->cancela);
        });
        Clic(configF->formatoRes);
        // Every change made inside is undone on reopening the controls: literal and letters
        // checked, the first column back to 2.
        QVERIFY(formatoResF->notaLit->isChecked() && formatoResF->resLet->isChecked());
        QCOMPARE(formatoResF->pos0->currentIndex(), 2);
        // Scale 0 shows as "1" in the field.
        QCOMPARE(formatoResF->numPond->text(), "1");
        Clic(configF->acepta);
        QCOMPARE(int(configF->aceptado), 1);
        // The configuration's format is byte-for-byte the one it was opened with.
        QCOMPARE(std::memcmp(&configF->formato, &d.formato, sizeof d.formato), 0);
    }

    // Configure through the main window, save, reopen: the same controls.
    void idaYVueltaPorElFicheroDeSesion() {
        QTemporaryDir instalacion;
        // A main window of its own, with its own install folder, replacing the global one. It is
        // deleted and the global set back to null at the end of the test.
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion.path() + "/";
        ZELF->show();
        const QString ses = Ruta("examen.ses");
        PrepararFichero(ses);
        // With the file prepared, the new session is named after examen.ses in the test's folder,
        // which the configuration's title and session path show.
        ZELF->nuevaSes->trigger();
        QTimer::singleShot(0, configF, [&] {
            QCOMPARE(configF->windowTitle(), "Configuración - examen");
            QCOMPARE(configF->rutaSesion, carpeta_->path() + "/");
            Clic(configF->_haydni);
            Escribir(configF->_npreg, "10");
            Escribir(configF->_nresp, "4");
            QVERIFY(!configF->_multitst->isEnabled());  // a new session does not grade
            Clic(configF->_condEsp);
            Clic(configF->_multitst);
            Escribir(configF->_ptfa, "0,25");
            Escribir(configF->_ptblan, "0");
            // Queued from inside the configuration's loop, for the key grid that intref opens over
            // it.
            QTimer::singleShot(0, creaTstF, [] {
                // Row 2, column 9 is answer 2 of question 10: the mark checked at 2 *
                // MAX_PREGUNTAS + 9 after reloading.
                QTest::mouseClick(creaTstF->rejilla->viewport(), Qt::LeftButton, {},
                                  creaTstF->rejilla->visualRect(creaTstF->rejilla->model()->index(2, 9)).center());
                Clic(creaTstF->acepta);
            });
            Clic(configF->intref);
            Clic(configF->acepta);
        });
        Clic(ZELF->configura);
        // Once configured, the saved-files button is enabled.
        QVERIFY(ZELF->guardadasBtn->isEnabled());
        QCOMPARE(ZELF->faLabel->text(), "* 0,25 puntos a restar por respuesta fallada");
        QCOMPARE(ZELF->blanLabel->text(), "* 0 puntos a restar por respuesta en blanco");
        // The left column of the summary ends before the right one begins.
        QVERIFY(ZELF->npregLabel->geometry().right() < ZELF->faLabel->geometry().left());
        const TDatosConf guardados = *configF;

        // Clears the settings and reads the file written by "Aceptar", so only what was saved can
        // match.
        configF->IniciarDatosConf();
        QCOMPARE(configF->LeerConf(ses), 0);
        QVERIFY(MismosAjustes(*configF, guardados));
        QTimer::singleShot(0, configF, [] {
            QVERIFY(configF->_haydni->isChecked());
            QCOMPARE(configF->_npreg->text(), "10");
            QVERIFY(configF->_multitst->isChecked() && configF->_ctotal->isEnabled());
            QVERIFY(configF->_condEsp->isChecked() && configF->_ptfa->isEnabled());
            QCOMPARE(configF->_ptfa->text(), "0,25");
            QCOMPARE(int(creaTstF->referencia.marcas[2 * MAX_PREGUNTAS + 9]), 1);
            Clic(configF->cancela);
        });
        // Reopened from the reloaded settings and cancelled: the controls show them, and nothing
        // changes.
        Clic(ZELF->configura);
        QVERIFY(MismosAjustes(*configF, guardados));
        delete ZELF;
        ZELF = nullptr;
    }

    // A session is saved in the file it was opened from: one stored as EXAMEN.SES
    // in that file, never beside it; one opened through a link in the link's
    // target, the link kept.
    void guardaEnElFicheroAbierto_data() {
        QTest::addColumn<QString>("abierto");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("en mayúsculas") << "EXAMEN.SES" << "EXAMEN.SES";
        QTest::newRow("por un enlace") << "examen.ses" << "real/examen.ses";
    }
    void guardaEnElFicheroAbierto() {
        QFETCH(QString, abierto);
        QFETCH(QString, guardado);
        QTemporaryDir instalacion;
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion.path() + "/";
        ZELF->show();
        static_cast<TDatosConf&>(*configF) = Configurada();
        // Makes the "real" folder for the link row. For the plain row the path is ".", which
        // already exists.
        QVERIFY(QDir(carpeta_->path()).mkpath(QFileInfo(guardado).path()));
        QVERIFY(configF->GuardarConf(Ruta(guardado)));
        // A relative target, resolved from the folder that holds the link.
        if (abierto != guardado) QVERIFY(QFile::link(guardado, Ruta(abierto)));
        PrepararFichero(Ruta(abierto));
        ZELF->abrirSes->trigger();
        // The session takes its name from the file as opened, without the extension: "EXAMEN" or
        // "examen".
        QCOMPARE(ZELF->_nomSes->text(), QFileInfo(abierto).completeBaseName());
        QTimer::singleShot(0, configF, [] {
            Clic(configF->_haydni);
            Clic(configF->acepta);
        });
        Clic(ZELF->configura);
        // Only the opened name lies in the folder itself. The "real" folder is not a file and is
        // not listed.
        QCOMPARE(QDir(carpeta_->path()).entryList(QDir::Files), QStringList{abierto});
        const QFileInfo real(Ruta(guardado));
        // No temporary file is left beside the file written.
        QCOMPARE(real.dir().entryList(QDir::Files), QStringList{real.fileName()});  // no temporary file left
        // The link still points at its target; a plain file has no target, so the result is empty.
        QCOMPARE(QFileInfo(Ruta(abierto)).symLinkTarget(), abierto == guardado ? QString() : Ruta(guardado));
        TDatosConf guardados;
        QCOMPARE(LeerFicheroSes(QFile::encodeName(Ruta(guardado)).constData(), &guardados), 0);
        QCOMPARE(int(guardados.hayDni), 1);
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        delete ZELF;
        ZELF = nullptr;
    }

    // An accepted configuration that cannot be saved is said, never passed over:
    // its folder is gone, or its user made the session file read-only (0444, as
    // a teacher keeps a finished exam), which stays as it was, for root too.
    void sesionQueNoSeGuarda_data() {
        QTest::addColumn<bool>("protegida");
        QTest::newRow("folder removed") << false;
        QTest::newRow("write-protected file") << true;
    }
    void sesionQueNoSeGuarda() {
        QFETCH(bool, protegida);
        QTemporaryDir instalacion;
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion.path() + "/";
        ZELF->show();
        // The session lives in a subfolder, so the folder can be removed without touching the
        // test's own folder.
        QVERIFY(QDir(carpeta_->path()).mkdir("sub"));
        const QString ses = Ruta("sub/examen.ses");
        PrepararFichero(ses);
        ZELF->nuevaSes->trigger();
        QByteArray antes;
        if (protegida) {
            static_cast<TDatosConf&>(*configF) = Configurada();
            QVERIFY(configF->GuardarConf(ses));
            // 0444, set after writing a first version whose bytes are kept to compare.
            QVERIFY(QFile::setPermissions(ses, kSoloLectura));
            antes = LeerBytes(ses);
        } else {
            // The folder is removed after the session is opened, so the save has nowhere to go.
            QVERIFY(QDir(Ruta("sub")).removeRecursively());
        }
        // Loaded afresh in both rows, so the only change to save is the DNI click below.
        static_cast<TDatosConf&>(*configF) = Configurada();
        QTimer::singleShot(0, configF, [] {
            Clic(configF->_haydni);
            Clic(configF->acepta);
        });
        // Queues the answer to the one failure message the save must show.
        Tmsj1linF::PrepararRespuesta();
        Clic(ZELF->configura);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo guardar la configuración de la sesión !"});
        if (protegida) {
            // The protected file keeps its bytes and its mode, and no other file appears beside
            // it.
            QCOMPARE(LeerBytes(ses), antes);
            QCOMPARE(Permisos(ses), kSoloLectura);
            QCOMPARE(QDir(Ruta("sub")).entryList(QDir::Files), QStringList{"examen.ses"});
        }
        delete ZELF;
        ZELF = nullptr;
    }
};

// Builds the application object the windows need, then runs the private slots in order, each test
// between init and cleanup.
QTEST_MAIN(PruebaConfiguracion)
#include "configuracion_test.moc"
