/*
 * Runs the start-up sequence in two timed steps. The first step finds the installation folder and
 * checks for another running copy; either failure shows a message and closes the window, which
 * emits `cerrada`. When both pass, the second step gives the folder to the main window, shows that
 * window and hides this one.
 */
#include "CInicio.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include "Accesoreg.h"
#include "B5_Principal.h"
#include "CMsj1Lin.h"
#include "Recursos.h"
#include "Ventana.h"
#include "carpetas.h"

TinicioF* inicioF = nullptr;
const std::vector<std::string> kFicherosDatos = {"aB5_Principal.txt", "ZEL_icono.ico"};

TinicioF::TinicioF(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // A frameless top-level window, filled with the colour of the Base role.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The start picture is scaled once to the label's design size, keeping its proportions.
    Image1->setPixmap(ImagenInicio().scaled(Image1->size(), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation));
    FijarFuentePx(Label1, 13, true);
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(p);
    Label1->adjustSize();
    setCursor(Qt::WaitCursor);
    tempoIni = CrearTemporizador(this, "tempoIni", 500);
    tempo = CrearTemporizador(this, "tempo", 1800);
    connect(tempoIni, &QTimer::timeout, this, &TinicioF::tempoIniTimer);
    connect(tempo, &QTimer::timeout, this, &TinicioF::tempoTimer);
}

void TinicioF::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    tempoIni->start();
}

void TinicioF::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    emit cerrada();
}

void TinicioF::tempoIniTimer() {
    // Stopped on entry so the checks cannot run a second time.
    tempoIni->stop();
    // The folder is looked up before the checks, so it is ready to hand over if both pass.
    rutaInstalacion = QString::fromStdString(CarpetaInstalacion(kFicherosDatos));
    const QByteArray propio = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    // The executable's own file name is what identifies another running copy.
    if (ExisteProceso(propio.constData(), true)) {
        msj1linF->MostrarMsj("¡ ZEL ya se está ejecutando en otra ventana !");
        // Closing here emits `cerrada` before the main window has ever been shown.
        close();
        return;
    }
    if (rutaInstalacion.isEmpty()) {
        msj1linF->MostrarMsj("¡ No se puede ejecutar el programa. Quizá no se instaló correctamente !");
        close();
        return;
    }
    tempo->start();
}

void TinicioF::tempoTimer() {
    tempo->stop();
    // The folder is set before the main window shows, so it is there from its first opening.
    ZELF->rutaInstalacion = rutaInstalacion;
    ZELF->show();
    // Hidden, not closed, because closing would emit `cerrada`.
    hide();
}
