// Program start-up: the checks and the hand-over driven step by step, the
// running-process check, and the refusal of a second copy between real processes.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include "Accesoreg.h"
#include "B5_Principal.h"
#include "CAyuda.h"
#include "CConfig.h"
#include "CInicio.h"
#include "CMsj1Lin.h"

namespace {

QByteArray NombrePropio() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
}

}  // namespace

class PruebaInicio : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The single-copy check sees every process of this program's name: while
        // another copy of this test runs (parallel builds on one machine), it
        // cannot be tested.
        if (ExisteProceso(NombrePropio().constData(), true))
            QSKIP("otra copia de esta prueba está en marcha");
        msj1linF = new Tmsj1linF;
        configF = new TconfigF;
        ayudaF = new TayudaF;
        ZELF = new TZELF;
        inicioF = new TinicioF;
        Tmsj1linF::mensajes.clear();
        qunsetenv("ZEL_INSTALACION");
    }
    void cleanup() {
        // Also after a skipped init(): deleting null does nothing.
        delete inicioF;
        delete ZELF;
        delete ayudaF;
        delete configF;
        delete msj1linF;
        inicioF = nullptr;
        ZELF = nullptr;
        ayudaF = nullptr;
        configF = nullptr;
        msj1linF = nullptr;
        qunsetenv("ZEL_INSTALACION");
    }

    void ventanaDeInicio() {
        QCOMPARE(inicioF->size(), QSize(439, 302));
        QVERIFY(inicioF->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(inicioF->Label1->text(), " v. 1.3.6 ");
        QVERIFY(!inicioF->tempoIni->isActive());
        QVERIFY(!inicioF->tempo->isActive());
        QCOMPARE(inicioF->tempoIni->interval(), 500);
        QCOMPARE(inicioF->tempo->interval(), 1800);
    }

    void traspasoAlaVentanaPrincipal() {
        qputenv("ZEL_INSTALACION", ZEL_DATOS);
        inicioF->show();
        QVERIFY(inicioF->tempoIni->isActive());
        inicioF->tempoIniTimer();
        QVERIFY(!inicioF->tempoIni->isActive());
        QVERIFY(inicioF->tempo->isActive());
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        inicioF->tempoTimer();
        QVERIFY(!inicioF->tempo->isActive());
        QVERIFY(ZELF->isVisible());
        QVERIFY(!inicioF->isVisible());
        QCOMPARE(ZELF->rutaInstalacion, QString(ZEL_DATOS "/"));
        QCOMPARE(ZELF->windowTitle(), "ZEL");
        QSignalSpy fin(inicioF, &TinicioF::cerrada);
        ZELF->close();  // closing the main window ends the program
        QCOMPARE(fin.count(), 1);
    }

    void sinCarpetaDeInstalacionTermina() {
        // The test program's folder holds no data files.
        QSignalSpy fin(inicioF, &TinicioF::cerrada);
        inicioF->show();
        Tmsj1linF::PrepararRespuesta();
        inicioF->tempoIniTimer();
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ No se puede ejecutar el programa. Quizá no se instaló correctamente !"});
        QCOMPARE(fin.count(), 1);
        QVERIFY(!inicioF->tempo->isActive());
        QVERIFY(!ZELF->isVisible());
    }

    void existeProceso() {
        const QByteArray propio = NombrePropio();
        QVERIFY(ExisteProceso(propio.constData(), false));
        QVERIFY(!ExisteProceso(propio.constData(), true));  // only itself
        QVERIFY(ExisteProceso(propio.toUpper().constData(), false));
        QVERIFY(!ExisteProceso("no_existe_este_programa", false));
    }

    // A first ZEL is held (SIGSTOP) before its own check, so that the second
    // copy, named "zel", is the one that meets it; the names differ in case only.
    void segundaCopiaSeNiega() {
        QTemporaryDir carpeta;
        const QString copia = carpeta.filePath("zel");
        QVERIFY(QFile::copy(ZEL_EJECUTABLE, copia));
        const QString registro = carpeta.filePath("mensajes.txt");
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("ZEL_INSTALACION", ZEL_DATOS);
        entorno.insert("ZEL_PRUEBA_MENSAJES", registro);

        QProcess primera;
        primera.setProcessEnvironment(entorno);
        primera.start(ZEL_EJECUTABLE, {});
        QVERIFY(primera.waitForStarted());
        ::kill(static_cast<pid_t>(primera.processId()), SIGSTOP);

        QProcess segunda;
        segunda.setProcessEnvironment(entorno);
        segunda.start(copia, {});
        QVERIFY(segunda.waitForFinished(20000));
        QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda.exitCode(), 0);
        QFile mensajes(registro);
        QVERIFY(mensajes.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(mensajes.readAll()), "¡ ZEL ya se está ejecutando en otra ventana !\n");

        ::kill(static_cast<pid_t>(primera.processId()), SIGCONT);
        QCOMPARE(primera.state(), QProcess::Running);  // the first copy is untouched
        primera.kill();
        primera.waitForFinished();
    }
};

QTEST_MAIN(PruebaInicio)
#include "inicio_test.moc"
