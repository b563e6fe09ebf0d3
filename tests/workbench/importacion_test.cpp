// Configuration import through the dialog's "Importar configuración": the
// 31-line file, each line's messages, the key rows, whole-file refusals, text
// encodings, and the settings left alone until "Aceptar".
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "CAyuda.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CErroresConf.h"
#include "CFormatoRes.h"
#include "CInforme.h"
#include "CMsj1Lin.h"
#include "Dialogos.h"
#include "VentanasPrograma.h"
#include "CSiONo.h"
#include "TuberiaVigilada.h"
#include "bytes_prueba.h"
#include "libfun.h"

namespace {

// 5 questions and 3 answers; key: answer a of question 1, b of 2 and 4, c of 5.
QStringList Base() {
    // Line n of the file is entry n−1 here, which is why the tests write l[linea - 1], l[2] for
    // "Nº preguntas" and l[8] for "Fallada". Rows 18–20 are the key under the "Pregunta" header.
    // The loop below pads the 20 lines with "-;" fillers to 31, since 30 or 32 lines are refused
    // as a whole (see ficheroRechazado).
    QStringList l = {"Hay DNI;V", "Hay nombre;F", "Nº preguntas;5", "Nº respuestas;3", "Multirrespuesta;F",
                     "Coincidencia total;F", "Corregir;V", "Condiciones por defecto;F", "Fallada;0.25",
                     "En blanco;0", "Referencia interna;V", "Primer test;F", "Fichero de referencia;",
                     "Formato;D;;A;L;N", "Usar base;F", "Fichero base;", "Pregunta;1;2;3;4;5",
                     "a;X;;;;", "b;;X;;X;", "c;;;;;X"};
    while (l.size() < 31) l << "-;";
    return l;
}

// Every line, the last included, ends in CRLF; ultimaLineaSinSalto chops those final two bytes to
// test a file whose last line has no break.
QByteArray Fichero(const QStringList& lineas) { return lineas.join("\r\n").toUtf8() + "\r\n"; }

// Reads the per-value error messages from the error window's list. They are still there after
// Importar's timer has closed the window, so a test can compare them in order.
QStringList Errores() {
    QStringList lineas;
    for (int i = 0; i < eConfigF->listaFallidos->count(); ++i) lineas << eConfigF->listaFallidos->item(i)->text();
    return lineas;
}

// Compares the two settings through their CodificarSes encoding, so a change in any encoded field
// counts, not only in the fields a test looks at.
bool MismosAjustes(const TDatosConf& a, const TDatosConf& b) { return CodificarSes(a) == CodificarSes(b); }

// Marks are stored answer-major and zero-based, at respuesta * MAX_PREGUNTAS + pregunta. For
// example, answer b of question 4 is Marca(r, 1, 3).
int Marca(const TRejillaTest& r, int respuesta, int pregunta) {
    return r.marcas[respuesta * MAX_PREGUNTAS + pregunta];
}

}  // namespace

// Each test starts from 7 questions and 2 answers, unlike the file's 5 and 3, so the fields shown
// tell whether a value was taken or the old one kept.
class PruebaImportacion : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> carpeta_;
    // Snapshot taken in init and checked in cleanup; a test that accepts the dialog must refresh
    // it.
    TDatosConf antes_;

    // Imports `bytes` through the button; the error window, when it comes up, is
    // read and closed.
    void Importar(const QByteArray& bytes) {
        // Each test gets a new temporary folder from init, so the fixed name never meets an
        // earlier test's file.
        const QString ruta = carpeta_->filePath("conf.csv");
        EscribirBytes(ruta, bytes);
        PrepararFichero(ruta);
        // Armed before the click, the zero-delay timer fires the next time events are processed.
        // If the error window is not showing then, it does nothing, so imports with no errors are
        // not held up.
        QTimer::singleShot(0, eConfigF, [] {
            if (!eConfigF->isVisible()) return;
            QCOMPARE(eConfigF->windowTitle(), "Errores en el fichero de configuración cargado");
            eConfigF->close();
        });
        QTest::mouseClick(configF->importar, Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        // With the Spanish locale, decimals are shown with a comma, so 0.25 in the file appears as
        // "0,25".
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        // The program's windows are created once for the whole run and destroyed in
        // cleanupTestCase.
        CrearVentanas();
    }
    void cleanupTestCase() { DestruirVentanas(); }
    void init() {
        carpeta_ = std::make_unique<QTemporaryDir>();
        // Messages are captured across calls, so they are cleared for each test to see only its
        // own.
        Tmsj1linF::mensajes.clear();
        configF->IniciarDatosConf();
        configF->nPreg = 7;
        configF->nResp = 2;
        // Taken after nPreg and nResp are set, so cleanup expects the 7 and 2 to survive every
        // import.
        antes_ = *configF;
        configF->show();
        // Waits until the window is exposed, so the simulated clicks reach its widgets.
        QVERIFY(QTest::qWaitForWindowExposed(configF));
    }
    void cleanup() {
        // The dialog is closed without "Aceptar" before the comparison, which is the case the rule
        // below covers.
        configF->close();
        // Importing never changes the settings; only "Aceptar" does.
        QVERIFY(MismosAjustes(*configF, antes_));
    }

    void ficheroCompleto() {
        Importar(Fichero(Base()));
        QVERIFY(Errores().isEmpty());
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        QVERIFY(configF->_haydni->isChecked());
        QVERIFY(!configF->_haynom->isChecked());
        QCOMPARE(configF->_npreg->text(), "5");
        QCOMPARE(configF->_nresp->text(), "3");
        QVERIFY(configF->monotst->isChecked());
        // "Condiciones por defecto;F" turns on the special conditions, and that enables the
        // penalty field.
        QVERIFY(configF->_condEsp->isChecked() && configF->_ptfa->isEnabled());
        QCOMPARE(configF->_ptfa->text(), "0,25");
        QCOMPARE(configF->_ptblan->text(), "0");
        QVERIFY(configF->_tstintref->isChecked());
        QCOMPARE(configF->prerefLabel->text(), "5 preguntas");
        const TFormatoSalida& f = formatoResF->formato;
        QCOMPARE((QList<int>{f.columnas[0], f.columnas[1], f.columnas[2], f.escala, f.letras}),
                 (QList<int>{1, 0, 2, 0, 0}));
        const TRejillaTest& clave = creaTstF->referencia;
        QCOMPARE(int(clave.estado), 1);
        QCOMPARE(clave.nPreg, 5);
        QCOMPARE(clave.nResp, 3);
        // Rows are answers a, b, c and columns are questions 1–5, as in rows 18–20 of Base;
        // question 3 has no mark.
        const int esperadas[3][5] = {{1, 0, 0, 0, 0}, {0, 1, 0, 1, 0}, {0, 0, 0, 0, 1}};
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < 5; ++q) QCOMPARE(Marca(clave, r, q), esperadas[r][q]);
        // Accepted, the imported values become the settings, question 3 left
        // without an answer in the key once the teacher said so.
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        QTest::mouseClick(configF->acepta, Qt::LeftButton);
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        QVERIFY(TsiOnoF::preguntas.first().startsWith("La referencia no tiene ninguna respuesta marcada en la "
                                                      "pregunta 3.\n"));
        QVERIFY(!configF->isVisible());
        QCOMPARE(configF->nPreg, 5);
        QCOMPARE(configF->penFallada, 0.25);
        // After acceptance the key in the settings holds the imported marks: answer b of question
        // 4 is marked.
        QCOMPARE(Marca(configF->referencia, 1, 3), 1);
        // Accepting really changes the settings, so the snapshot is refreshed or cleanup would
        // fail.
        antes_ = *configF;
    }

    // One line of the base file replaced: the messages, in order.
    void lineas_data() {
        QTest::addColumn<int>("linea");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("errores");
        // Spaces around the value and a lowercase v are accepted.
        QTest::newRow("v minúscula") << 1 << "Hay DNI; v " << QStringList{};
        QTest::newRow("Verdadero") << 1 << "Hay DNI;Verdadero" << QStringList{"- 'Hay DNI': Valor incorrecto."};
        QTest::newRow("sin separador") << 1 << "Hay DNI" << QStringList{"- 'Hay DNI': Error lectura."};
        QTest::newRow("valor vacío") << 1 << "Hay DNI;" << QStringList{"- 'Hay DNI': Valor incorrecto."};
        // Commas also separate cells, as the "formato completo" row shows, so the text after the
        // comma is read as the value and is no number.
        QTest::newRow("coma en la etiqueta") << 3 << "Nº preguntas, total;10"
            << QStringList{"- 'Nº preguntas': Error formato."};
        QTest::newRow("respuestas ilegibles") << 4 << "Nº respuestas" << QStringList{"- 'Nº respuestas': Error lectura."};
        QTest::newRow("penalización sin número") << 9 << "Fallada;un cuarto"
            << QStringList{"- 'Puntos a restar por pregunta o respuesta fallada': Error formato."};
        QTest::newRow("blanco sin valor") << 10 << "En blanco"
            << QStringList{"- 'Puntos a restar por pregunta o respuesta en blanco': Error lectura."};
        QTest::newRow("formato completo") << 14 << "Formato,D,,A,L,N" << QStringList{};
        // A Formato line with too few cells gives one "Error lectura" per missing position, in the
        // order shown.
        QTest::newRow("formato corto") << 14 << "Formato;D;A"
            << QStringList{"- 'Formato de los ficheros de salida (3ª posición)': Error lectura.",
                           "- 'Formato de los ficheros de salida (Calificaciones)': Error lectura.",
                           "- 'Formato de los ficheros de salida (Respuestas)': Error lectura."};
        QTest::newRow("posición desconocida") << 14 << "Formato;X;;A;L;N"
            << QStringList{"- 'Formato de los ficheros de salida (1ª posición)': Valor incorrecto."};
        // Scales 0 and 101 fall just outside the accepted range, while a letter is a wrong value
        // rather than out of range.
        QTest::newRow("escala 0") << 14 << "Formato;D;;A;0;N"
            << QStringList{"- 'Formato de los ficheros de salida (Calificaciones)': Fuera de rango."};
        QTest::newRow("escala 101") << 14 << "Formato;D;;A;101;N"
            << QStringList{"- 'Formato de los ficheros de salida (Calificaciones)': Fuera de rango."};
        QTest::newRow("escala letra") << 14 << "Formato;D;;A;x;N"
            << QStringList{"- 'Formato de los ficheros de salida (Calificaciones)': Valor incorrecto."};
        QTest::newRow("respuestas en otra forma") << 14 << "Formato;D;;A;L;Z"
            << QStringList{"- 'Formato de los ficheros de salida (Respuestas)': Valor incorrecto."};
        QTest::newRow("usar base") << 15 << "Usar base;quizá"
            << QStringList{"- 'Usar base de datos para reconocimiento del DNI y/o del Nombre': Valor incorrecto."};
        QTest::newRow("ruta larga") << 13 << "Fichero;/" + QString(799, 'a')
            << QStringList{"- 'Fichero de referencia externa': Ruta demasiado larga (máximo 799 caracteres)."};
        QTest::newRow("ruta de 799") << 16 << "Fichero;/" + QString(798, 'a') << QStringList{};
        // 101 questions is reported against the reference key, not against the count line itself.
        QTest::newRow("tamaño imposible") << 3 << "Nº preguntas;101"
            << QStringList{"- 'Test de referencia': Nº de preguntas y/o respuestas incorrecto."};
    }
    void lineas() {
        QFETCH(int, linea);
        QFETCH(QString, texto);
        QFETCH(QStringList, errores);
        QStringList l = Base();
        l[linea - 1] = texto;
        Importar(Fichero(l));
        QCOMPARE(Errores(), errores);
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        // Every value taken is shown all the same.
        QCOMPARE(configF->_nresp->text(), linea == 4 ? "2" : "3");
    }

    // Not grading wins over the default conditions a file may also ask for.
    void noCorregirConCondicionesPorDefecto() {
        QStringList l = Base();
        l[6] = "Corregir;F";
        l[7] = "Condiciones por defecto;V";
        Importar(Fichero(l));
        QVERIFY(configF->_noCor->isChecked());
        // Not grading disables both the penalty field and the internal-reference option, even
        // though the file asked for default conditions.
        QVERIFY(!configF->_ptfa->isEnabled() && !configF->intref->isEnabled());
    }

    void valorRechazadoGuardaElAnterior() {
        QStringList l = Base();
        l[2] = "Nº preguntas;muchas";
        Importar(Fichero(l));
        QCOMPARE(configF->_npreg->text(), "7");
        // The file's key rows are then read with 7 questions.
        QCOMPARE(creaTstF->referencia.nPreg, 7);  // the key is read with the questions the setting had
        // Answer c of question 5 (indices 2, 4) is still marked, as in Base.
        QCOMPARE(Marca(creaTstF->referencia, 2, 4), 1);
    }

    void penalizacion_data() {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("punto") << "Fallada;0.25" << "0,25";
        QTest::newRow("coma decimal") << "Fallada;0,25" << "0,25";
        // Here the comma works both as the separator and as the decimal mark: "Fallada,0,5" is
        // shown as 0,5.
        QTest::newRow("coma tras coma") << "Fallada,0,5" << "0,5";
        QTest::newRow("negativa con coma") << "Fallada;-0,1" << "-0,1";
        QTest::newRow("entera") << "Fallada;1" << "1";
        // A cell after the value is ignored.
        QTest::newRow("otra celda detrás") << "Fallada;0.75;nota" << "0,75";
    }
    void penalizacion() {
        QFETCH(QString, linea);
        QFETCH(QString, mostrada);
        QStringList l = Base();
        l[8] = linea;
        Importar(Fichero(l));
        QVERIFY(Errores().isEmpty());
        QCOMPARE(configF->_ptfa->text(), mostrada);
    }

    void filasDeLaClave() {
        QStringList l = Base();
        // Cells split on the semicolon and the comma alike: X (question 1), empty (question 2), x
        // (question 3). A lowercase x marks too, so questions 1 and 3 are marked.
        l[18] = "b;X;,x";
        Importar(Fichero(l));
        for (int q = 0; q < 5; ++q) QCOMPARE(Marca(creaTstF->referencia, 1, q), q == 0 || q == 2 ? 1 : 0);
    }

    // Refused as a whole: a message, and the dialog as it was.
    void ficheroRechazado_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensaje");
        const QStringList base = Base();
        QTest::newRow("30 líneas") << Fichero(base.mid(0, 30)) << "Fichero de configuración con formato incorrecto.";
        QTest::newRow("32 líneas") << Fichero(base + QStringList{"-;"}) << "Fichero de configuración con formato incorrecto.";
        QTest::newRow("vacío") << QByteArray() << "Fichero de configuración con formato incorrecto.";
        QStringList quince = base;
        quince[3] = "Nº respuestas;15";
        // Fifteen answers make the whole file unreadable instead of giving a per-line error.
        QTest::newRow("15 respuestas") << Fichero(quince) << "No se pudo leer el fichero de configuración.";
    }
    void ficheroRechazado() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensaje);
        // The key is copied first so that, after the import, it can be compared byte for byte.
        const TRejillaTest clave = creaTstF->referencia;
        // Prepares the answer to the single message box the refusal brings up.
        Tmsj1linF::PrepararRespuesta();
        Importar(bytes);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        QCOMPARE(configF->_npreg->text(), "7");
        QCOMPARE(configF->_nresp->text(), "2");
        QCOMPARE(std::memcmp(&clave, &creaTstF->referencia, sizeof clave), 0);
        // A refused file shows no per-value error list.
        QVERIFY(!eConfigF->isVisible());
    }

    // A missing file, and a FIFO (never waited on for a writer).
    void ficheroQueNoSeLee() {
        // Creates a FIFO in the test folder; Hecha reports whether it was made.
        TuberiaVigilada tuberia(QFile::encodeName(carpeta_->filePath("tuberia.txt")).toStdString());
        QVERIFY(tuberia.Hecha());
        for (const char* nombre : {"no-existe.txt", "tuberia.txt"}) {
            Tmsj1linF::mensajes.clear();
            Tmsj1linF::PrepararRespuesta();
            PrepararFichero(carpeta_->filePath(nombre));
            QTest::mouseClick(configF->importar, Qt::LeftButton);
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"No se pudo leer el fichero de configuración."});
        }
        // Esperada is true if the import blocked on the FIFO, as the failure text says.
        QVERIFY2(!tuberia.Esperada(), "the import waited on the FIFO");
    }

    void ultimaLineaSinSalto() {
        QByteArray bytes = Fichero(Base());
        // Drops the final CRLF, so the last line ends without a break.
        bytes.chop(2);
        Importar(bytes);
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        QCOMPARE(configF->_npreg->text(), "5");
    }

    void codificaciones_data() {
        QTest::addColumn<QByteArray>("bytes");
        QStringList l = Base();
        l[12] = "Fichero de referencia;/datos/Corrección é.bmp";
        const QByteArray utf8 = Fichero(l);
        QTest::newRow("UTF-8") << utf8;
        // A UTF-8 byte-order mark before the text is accepted.
        QTest::newRow("UTF-8 con BOM") << "\xEF\xBB\xBF" + utf8;
        QByteArray w1252 = utf8;
        // Each two-byte UTF-8 character is replaced by its one-byte Windows-1252 form, so the same
        // text is read without being UTF-8.
        w1252.replace("ó", "\xF3").replace("é", "\xE9").replace("º", "\xBA");
        QTest::newRow("Windows-1252") << w1252;
        l[0] = "Hay DNI\t;\tV";
        QTest::newRow("sólo LF y tabuladores") << l.join('\n').toUtf8();
    }
    void codificaciones() {
        QFETCH(QByteArray, bytes);
        Importar(bytes);
        QVERIFY(Errores().isEmpty());
        QVERIFY(configF->_haydni->isChecked());
        QCOMPARE(configF->_fichref->text(), "/datos/Corrección é.bmp");
    }

    // An imported file may name another reference sheet: it is read on "Aceptar".
    void otraReferenciaSeLeeDeNuevo() {
        // Marks the external reference as already read; importing must reset it to 0 so "Aceptar"
        // reads the named sheet again.
        configF->refExternaLeida = 1;
        Importar(Fichero(Base()));
        QCOMPARE(int(configF->refExternaLeida), 0);
    }
};

QTEST_MAIN(PruebaImportacion)
#include "importacion_test.moc"
