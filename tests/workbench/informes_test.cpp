// Run windows, the failure report and its text file, the error list, and the
// small dialogs that work on their own (search box, session rename).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>



#include "CBarraProg.h"
#include "CBusAuto.h"
#include "CErroresConf.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMsj1Lin.h"
#include "CRenomSes.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "Ventana.h"

namespace {

// Splits the two QTime values into the report's separate 16-bit hour, minute, second and
// millisecond fields.
void PonerHoras(TinformeFallidosF* v, QTime ini, QTime fin) {
    v->horaIni = uint16_t(ini.hour()); v->minIni = uint16_t(ini.minute());
    v->segIni = uint16_t(ini.second()); v->msegIni = uint16_t(ini.msec());
    v->horaFin = uint16_t(fin.hour()); v->minFin = uint16_t(fin.minute());
    v->segFin = uint16_t(fin.second()); v->msegFin = uint16_t(fin.msec());
}

// Each failed file takes three lines: its path, the reason and a 78-dash separator. For example, 7
// lines hold two whole groups plus one loose line, counted as 2 files.
QStringList Fallos(int ficheros) {
    QStringList lineas;
    for (int i = 1; i <= ficheros; ++i)
        lineas << QString("/scans/hoja%1.bmp: NO RECONOCIDO").arg(i)
               << " !! >> No se encontraron las barras de referencia" << QString(78, '-');
    return lineas;
}

}  // namespace

class PruebaInformes : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    void initTestCase() {
        // Only the two windows these tests use are created; they are deleted in cleanupTestCase.
        msj1linF = new Tmsj1linF;
        informeFallidosF = new TinformeFallidosF;
    }
    void cleanupTestCase() {
        delete informeFallidosF;
        delete msj1linF;
    }
    void init() { Tmsj1linF::mensajes.clear(); }
    // Closed after each test so the next show() runs the window's set-up again.
    void cleanup() { informeFallidosF->close(); }

    void tiempoEmpleado_data() {
        QTest::addColumn<QTime>("inicio");
        QTest::addColumn<QTime>("fin");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("segundos");
        // The midnight crossing is counted as 20 seconds, not as about a negative day.
        QTest::newRow("pasa la medianoche") << QTime(23, 59, 50) << QTime(0, 0, 10) << "20s" << 20;
        // Under a full second, and a clock that goes back, both give an empty text and 0.
        QTest::newRow("el mismo segundo") << QTime(10, 0, 0, 100) << QTime(10, 0, 0, 900) << "" << 0;
        // Whole hours leave "1h " with its trailing space and no minutes or seconds.
        QTest::newRow("una hora justa") << QTime(9, 0, 0) << QTime(10, 0, 0) << "1h " << 3600;
        QTest::newRow("hora y segundos") << QTime(9, 0, 0) << QTime(10, 0, 5) << "1h 5s" << 3605;
        QTest::newRow("minutos y segundos") << QTime(9, 58, 30) << QTime(10, 1, 45) << "3m 15s" << 195;
        QTest::newRow("el reloj retrocede") << QTime(10, 30, 0) << QTime(10, 29, 50) << "" << 0;
    }
    void tiempoEmpleado() {
        QFETCH(QTime, inicio);
        QFETCH(QTime, fin);
        QFETCH(QString, texto);
        QFETCH(int, segundos);
        PonerHoras(informeFallidosF, inicio, fin);
        informeFallidosF->show();
        QCOMPARE(informeFallidosF->tiempo->text(), texto);
        // After show() the start fields hold the elapsed time split into h, m, s. For example,
        // 9:58:30 to 10:01:45 gives 0, 3, 15 = 195 seconds.
        QCOMPARE(informeFallidosF->horaIni * 3600 + informeFallidosF->minIni * 60 + informeFallidosF->segIni,
                 segundos);
    }

    void cuentaLosFicherosFallidos_data() {
        QTest::addColumn<int>("lineas");
        QTest::addColumn<QString>("fallidos");
        QTest::newRow("ninguno") << 0 << "0";
        QTest::newRow("dos ficheros y una línea suelta") << 7 << "2";
    }
    void cuentaLosFicherosFallidos() {
        QFETCH(int, lineas);
        QFETCH(QString, fallidos);
        informeFallidosF->listaFallidos->clear();
        // Fallos(3) gives 9 lines; the first `lineas` of them are shown.
        informeFallidosF->listaFallidos->addItems(Fallos(3).mid(0, lineas));
        informeFallidosF->show();
        QCOMPARE(informeFallidosF->fichNoRec->text(), fallidos);
        QCOMPARE(informeFallidosF->listaFallidos->isEnabled(), lineas > 0);
        // Focus goes to the close button whether or not there are failures.
        QCOMPARE(informeFallidosF->focusWidget(), informeFallidosF->cerrar);
    }

    void informeGuardadoComoTexto_data() {
        QTest::addColumn<int>("fallidos");
        QTest::newRow("sin fallos") << 0;
        QTest::newRow("con fallos") << 2;
    }
    void informeGuardadoComoTexto() {
        QFETCH(int, fallidos);
        informeFallidosF->listaFallidos->clear();
        informeFallidosF->listaFallidos->addItems(Fallos(fallidos));
        informeFallidosF->fichRec->setText("12");
        // 9:00:00 to 9:02:05 gives the "2m 5s" expected below.
        PonerHoras(informeFallidosF, QTime(9, 0, 0), QTime(9, 2, 5));
        informeFallidosF->show();
        const QString ruta = carpeta_.filePath(QString("informe%1.txt").arg(fallidos));
        PrepararFichero(ruta);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(informeFallidosF->guardar, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"Informe guardado en: " + ruta});

        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.endsWith("\r\n"));
        // Read as Latin-1 for comparison, which agrees with Windows-1252 on the "á" these lines
        // use.
        QStringList lineas = QString::fromLatin1(bytes).split("\r\n");
        // The final CRLF leaves an empty last piece, which is dropped.
        lineas.removeLast();
        // The date line varies between runs, so only its shape is checked: day and month with one
        // or two digits.
        QVERIFY(QRegularExpression("^Fecha: \\d{1,2}-\\d{1,2}-\\d{4} / Hora: \\d\\d:\\d\\d$")
                    .match(lineas.takeFirst()).hasMatch());
        QStringList esperadas = {QString(50, '-'), "* Tiempo empleado en el análisis: 2m 5s",
                                 QString(50, '-'), "* Ficheros reconocidos: 12",
                                 QString(50, '-'), QString("* Ficheros NO reconocidos: %1").arg(fallidos)};
        // The heading and the list appear only when some file failed.
        if (fallidos > 0) esperadas << "" << "* Lista de ficheros NO reconocidos:" << Fallos(fallidos);
        QCOMPARE(lineas, esperadas);
        QVERIFY(bytes.contains("an\xe1lisis"));  // Windows-1252
    }

    // Characters Windows-1252 lacks are written as '?', as every Windows-1252 writer does.
    void caracteresFueraDeWindows1252() {
        informeFallidosF->listaFallidos->clear();
        informeFallidosF->listaFallidos->addItem("/escaneos/Łódź/Ольга €.bmp");
        const QString ruta = carpeta_.filePath("caracteres.txt");
        PrepararFichero(ruta);
        Tmsj1linF::PrepararRespuesta();
        informeFallidosF->guardarClick();
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // "Ł", "ź" and the Cyrillic letters have no Windows-1252 byte and become '?', "ó" becomes
        // 0xF3 and "€" becomes 0x80.
        QVERIFY2(f.readAll().contains("/escaneos/?\xf3""d?/????? \x80.bmp\r\n"), "no '?' for the missing characters");
    }

    void informeQueNoSePuedeCrear() {
        // The folder does not exist, so the file cannot be created.
        PrepararFichero(carpeta_.filePath("no_hay_carpeta/informe.txt"));
        Tmsj1linF::PrepararRespuesta();
        informeFallidosF->guardarClick();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo guardar el informe del reconocimiento !"});
    }

    // The file-size limit stands for a full disk: the report that was there stays whole.
    void informeSinSitioDejaElAnterior() {
        const QString ruta = carpeta_.filePath("anterior.txt");
        const QByteArray anterior = "Fecha: 1-1-2026 / Hora: 09:00\r\n";
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(anterior) == anterior.size());
        f.close();
        informeFallidosF->listaFallidos->clear();
        informeFallidosF->listaFallidos->addItems(Fallos(3));
        PrepararFichero(ruta);
        Tmsj1linF::PrepararRespuesta();
        // Limits written files to 100 bytes, less than the three-failure report needs; it is
        // lifted before the checks.
        DiscoLleno lleno(100);
        QVERIFY(lleno.puesto());
        informeFallidosF->guardarClick();
        lleno.quitar();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo guardar el informe del reconocimiento !"});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), anterior);
        // No leftover file beside the report, hidden ones included, is allowed.
        QCOMPARE(QDir(carpeta_.path()).entryList({"anterior*"}, QDir::Files | QDir::Hidden),
                 QStringList{"anterior.txt"});
    }

    void guardarCanceladoNoEscribe() {
        // An empty path stands for a cancelled file dialog: nothing is written and no message
        // appears.
        PrepararFichero(QString());
        informeFallidosF->guardarClick();
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
    }

    void listaDeErroresDeConfiguracion() {
        TeConfigF errores;
        errores.listaFallidos->addItems({"- error uno", "- error dos", "- error tres"});
        errores.show();
        // The label carries the number of entries.
        QCOMPARE(errores.listaLabel->text(), "Lista de errores (3):");
        QVERIFY(errores.listaFallidos->isEnabled());
        QTest::mouseClick(errores.cerrar, Qt::LeftButton);
        QVERIFY(!errores.isVisible());
    }

    // Shown from the configuration dialog, the list opens beside it (on this
    // test's 1600 × 1000 screen there is room on one side or another) and wide
    // enough for its longest line.
    void listaDeErroresJuntoALaConfiguracion_data() {
        QTest::addColumn<QPoint>("dialogo");
        QTest::addColumn<int>("largo");
        QTest::newRow("a la izquierda, línea larga") << QPoint(40, 60) << 110;
        QTest::newRow("centrado, líneas cortas") << QPoint(527, 240) << 20;
        QTest::newRow("a la derecha") << QPoint(1000, 300) << 60;
    }
    void listaDeErroresJuntoALaConfiguracion() {
        QFETCH(QPoint, dialogo);
        QFETCH(int, largo);
        QDialog configuracion;
        // Fixed size, so each position in the data leaves room beside it on the 1600 × 1000
        // screen.
        configuracion.setFixedSize(545, 520);
        configuracion.move(dialogo);
        configuracion.show();
        TeConfigF errores;
        errores.listaFallidos->addItems({"- DNI: " + QString(largo, 'x'), "- uno"});
        MostrarSinEsperar(&errores, &configuracion);
        QVERIFY(QTest::qWaitForWindowExposed(&errores));
        QVERIFY(!errores.frameGeometry().intersects(configuracion.frameGeometry()));
        QVERIFY(errores.screen()->availableGeometry().contains(errores.frameGeometry()));
        QVERIFY(errores.width() >= 617);
        // No horizontal scroll range means the longest line fits in the width.
        QCOMPARE(errores.listaFallidos->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(errores.cerrar->geometry().center().x(), errores.rect().center().x());
        errores.setParent(nullptr);
    }

    void pararLasEjecuciones() {
        TbarraProgF barra;
        TinformeF informe;
        for (QDialog* d : {static_cast<QDialog*>(&barra), static_cast<QDialog*>(&informe)}) {
            // Neither window offers a close button; stopping goes through their own button or
            // Escape.
            QVERIFY(!(d->windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(d->windowTitle(), "Procesando . . .");
        }
        barra.barra->setValue(60);
        // exec() blocks, so the click is queued to run inside its event loop.
        QTimer::singleShot(0, &barra, [&] { QTest::mouseClick(barra.cerrar, Qt::LeftButton); });
        barra.exec();
        QCOMPARE(barra.parar, 1);
        // Stopping also resets the bar to 0.
        QCOMPARE(barra.barra->value(), 0);
        QTimer::singleShot(0, &informe, [&] { QTest::keyClick(&informe, Qt::Key_Escape); });
        informe.exec();
        QCOMPARE(informe.parar, 1);
    }

    void buscarSinTextoSigueAbierto() {
        TbusAutoF busca;
        // Search type 2 searches by surname, as the title and label checked below show.
        busca.tipoBusqueda = 2;
        QTimer::singleShot(0, &busca, [&] {
            QCOMPARE(busca.windowTitle(), "Búsqueda por Apellido");
            QCOMPARE(busca.etiqueta->text(), "Apellido:");
            Tmsj1linF::PrepararRespuesta();
            // With an empty box the message appears and the dialog stays open; the second click,
            // with text, accepts it.
            QTest::mouseClick(busca.buscar, Qt::LeftButton);
            QVERIFY(busca.isVisible());
            QTest::keyClicks(busca.cad, "Perez");
            QTest::mouseClick(busca.buscar, Qt::LeftButton);
        });
        busca.exec();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ Debe introducir algún carácter !"});
        QCOMPARE(busca.aceptado, 1);
    }

    void renombrarSesion_data() {
        QTest::addColumn<QStringList>("existentes");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QStringList>("despues");
        QTest::newRow("con resultados") << QStringList{"vieja.ses", "vieja.dat"} << "nueva"
                                        << QStringList{} << QStringList{"nueva.dat", "nueva.ses"};
        QTest::newRow("sin resultados") << QStringList{"vieja.ses"} << "nueva"
                                        << QStringList{} << QStringList{"nueva.ses"};
        // The new names keep the extensions' case.
        QTest::newRow("extensiones en mayúsculas") << QStringList{"vieja.SES", "vieja.DAT"} << "nueva"
                                                  << QStringList{} << QStringList{"nueva.DAT", "nueva.SES"};
        QTest::newRow("ya existe") << QStringList{"vieja.ses", "otra.ses"} << "otra"
            << QStringList{"Ya existe otra sesión con el mismo nombre. Introduzca otro nombre"}
            << QStringList{"otra.ses", "vieja.ses"};
        // The results file cannot take a name already in use, and then neither file is renamed.
        QTest::newRow("resultados con nombre ocupado")
            << QStringList{"vieja.ses", "vieja.dat", "nueva.dat"} << "nueva"
            << QStringList{"No se pudo renombrar el fichero de resultados"}
            << QStringList{"nueva.dat", "vieja.dat", "vieja.ses"};
        // A name that leads out of the session folder is refused.
        QTest::newRow("fuera de la carpeta") << QStringList{"vieja.ses"} << "../fuera"
            << QStringList{"Nombre incorrecto. Introduzca otro nombre"} << QStringList{"vieja.ses"};
        QTest::newRow("sesión borrada") << QStringList{} << "nueva"
            << QStringList{"No se encuentra el fichero de la sesión actual. Por lo tanto no se puede renombrar"}
            << QStringList{};
    }
    void renombrarSesion() {
        QFETCH(QStringList, existentes);
        QFETCH(QString, nuevo);
        QFETCH(QStringList, mensajes);
        QFETCH(QStringList, despues);
        QTemporaryDir sesiones;
        // Creates empty files under the given names.
        for (const QString& f : existentes) QFile(sesiones.filePath(f)).open(QIODevice::WriteOnly);
        TrenomSesF renombra;
        renombra.carpetaSesion = sesiones.path() + "/";
        renombra.sesActual->setText("vieja");
        renombra.show();
        QTest::keyClicks(renombra.sesNueva, nuevo);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(renombra.acepta, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, mensajes);
        // Sorted by name, so the expected lists are in alphabetical order.
        QCOMPARE(QDir(sesiones.path()).entryList(QDir::Files, QDir::Name), despues);
        // renombrado is 1 only when no message was shown.
        QCOMPARE(renombra.renombrado, mensajes.isEmpty() ? 1 : 0);
    }
};

QTEST_MAIN(PruebaInformes)
#include "informes_test.moc"
