/*
 * Drives the uninstaller window. Once it is shown it waits 150 ms and closes if ZEL or another
 * uninstaller is running. "Sí" removes the recorded installation's listed files, its folder, the
 * launchers, the uninstall entry and the ".ses" association, and writes each failure into resulF,
 * which is shown modally. It then sets autoborrar and closes, and the destructor's FormDestroy
 * writes and detaches a shell script that removes the uninstaller, its list and the script from
 * the system folder. "No" and a failed start check close without that script.
 */
#include "Desinstalar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "Accesoreg.h"
#include "CMsj1Lin.h"
#include "FicheroQt.h"
#include "Resultado.h"
#include "Ventana.h"
#include "carpetas.h"
#include "instalacion.h"
#include "paquete.h"

Tdesins* desins = nullptr;

namespace {

QString DeLocal(const std::string& s) { return QString::fromLocal8Bit(s); }

// A path as one word of a POSIX shell line: single-quoted, its quotes escaped.
QString CitaShell(const QString& ruta) {
    // `ruta` is const, so the replace works on a copy; "/a/it's" becomes '/a/it'\''s'.
    QString cita = ruta;
    return "'" + cita.replace("'", "'\\''") + "'";
}

}  // namespace

Tdesins::Tdesins(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    LegibleDeshabilitado(texto);
    texto->document()->setDefaultTextOption(QTextOption(Qt::AlignCenter));
    // Setting the same text again lays it out under the centred default option.
    texto->setPlainText(texto->toPlainText());
    QPalette p = texto->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, palette().color(QPalette::Active, QPalette::Window));
    texto->setPalette(p);
    tempo = CrearTemporizador(this, "tempo", 150);
    connect(tempo, &QTimer::timeout, this, &Tdesins::tempoTimer);
    connect(siBtn, &QPushButton::clicked, this, &Tdesins::siBtnClick);
    connect(noBtn, &QPushButton::clicked, this, &Tdesins::noBtnClick);
}

Tdesins::~Tdesins() { FormDestroy(); }

void Tdesins::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    // Reset on each opening, so a close from "No" or from the start checks leaves the uninstaller
    // in place.
    autoborrar = false;
    noBtn->setFocus();
    tempo->start();
}

void Tdesins::tempoTimer() {
    tempo->stop();
    const QByteArray propio = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    if (ExisteProceso("ZEL", false)) {
        msj1linF->MostrarMsj("ZEL se está ejecutando. Cierre el programa antes de desinstalarlo.");
        close();
    } else if (ExisteProceso(propio.constData(), true)) {
        msj1linF->MostrarMsj("¡ Ya se está ejecutando el desinstalador en otra ventana !");
        close();
    }
}

void Tdesins::noBtnClick() { close(); }

void Tdesins::Anotar(const QString& linea) { resulF->resultado->appendPlainText(linea); }

void Tdesins::siBtnClick() {
    if (!HayInstalacion()) {
        msj1linF->MostrarMsj("No hay instalada ninguna versión de ZEL");
    } else {
        resulF->resultado->clear();
        const std::string carpeta = CarpetaInstalada();
        // With no recorded folder nothing is deleted, yet the records are still forgotten below.
        if (carpeta.empty()) {
            Anotar("No se pudo determinar la ruta donde se instaló ZEL. Tendrá que buscar la carpeta y borrarla manualmente.");
        } else {
            const auto nombres = LeerListaFicheros(CarpetaSistema() + "/lista_ficheros.lsf");
            lista.clear();
            if (nombres) {
                for (const std::string& n : *nombres) lista << DeLocal(n);
                BorrarFicheros(carpeta, *nombres);
            } else {
                // Falls back to FicherosAnadidos; `lista` stays empty then.
                BorrarFicheros(carpeta, FicherosAnadidos());
                Anotar("- No se pudo determinar los ficheros que hay que borrar. Tendrá que borrarlos manualmente.");
            }
            // rmdir removes only an empty folder, so any file left behind gets it reported.
            if (!QDir().rmdir(DeLocal(carpeta)))
                Anotar("- No se pudo borrar la carpeta \"" + DeLocal(carpeta) + "\". Tendrá que borrarla manualmente.");
            if (!BorrarAccesoEscritorio())
                Anotar("- No se pudo borrar el acceso direco \"ZEL\" del Escritorio. Tendrá que borrarlo manualmente.");
            if (!BorrarAccesoInicio())
                Anotar("- No se pudo borrar la carpeta \"ZEL\" del Menú de Inicio. Tendrá que borrarla manualmente.");
            if (!BorrarEntradaDesinstalacion())
                Anotar("- No se pudo borrar \"ZEL\" de la lista \"Agregar o Quitar Programas\" (Panel de Control). Para borrarlo pulse de nuevo \"Quitar\".");
            DesvincularSes();
        }
        // The success line appears only when no failure line was written.
        if (resulF->resultado->toPlainText().isEmpty()) Anotar("¡ ZEL HA SIDO DESINSTALADO CON EXITO !");
        OlvidarInstalacion();
        resulF->exec();
    }
    // Set even when nothing was installed, so the self-deleting script runs then too.
    autoborrar = true;
    close();
}

bool Tdesins::BorrarAccesoEscritorio() { return QFile::remove(DeLocal(CarpetaEscritorio()) + "/ZEL.desktop"); }

bool Tdesins::BorrarAccesoInicio() {
    const QString menuZel = DeLocal(CarpetaMenuProgramas()) + "/ZEL";
    // Both launchers must be removed for true; the second is not tried if the first fails.
    if (!QFile::remove(menuZel + "/ZEL.desktop") || !QFile::remove(menuZel + "/Desinstalar_ZEL.desktop"))
        return false;
    // Results are ignored; the "ZEL" folder of the common menu is removed too when it is empty.
    QDir().rmdir(menuZel);
    QDir().rmdir(DeLocal(CarpetaMenuComun()) + "/ZEL");
    return true;
}

// Writes "Desinstalar_ZEL.sh" in the system folder, which deletes the
// uninstaller, its list and itself, and starts it on its own.
void Tdesins::FormDestroy() {
    if (!autoborrar) return;
    const QString sistema = DeLocal(CarpetaSistema()) + "/";
    const QString script = sistema + "Desinstalar_ZEL.sh";
    QFile f;
    if (!AbrirQFile(&f, script, "wb")) return;
    QString lineas = "#!/bin/sh\n";
    for (const char* nombre : {"Desinstalar_ZEL", "lista_ficheros.lsf", "Desinstalar_ZEL.sh"})
        lineas += "rm -f " + CitaShell(sistema + nombre) + "\n";
    const bool escrito = f.write(lineas.toLocal8Bit()) >= 0;
    f.close();
    // The script runs only if it was fully written, and it is detached so it outlives this
    // process.
    if (escrito && f.error() == QFile::NoError) QProcess::startDetached("/bin/sh", {script});
}
