// ZEL: creates every window at start, the start-up window first, and runs the
// message loop until the start-up window closes. Its one argument, when given,
// is a session file for the main window to open.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <exception>

#include "B5_Principal.h"
#include "CInicio.h"
#include "Recursos.h"
#include "Ventana.h"
#include "VentanasPrograma.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    try {
        PrepararAplicacion();
        QApplication::setWindowIcon(IconoPrograma());
        QApplication::setQuitOnLastWindowClosed(false);
        CrearVentanas();
        if (argc > 1) ZELF->argumentoSesion = QFile::decodeName(argv[1]);
        QObject::connect(inicioF, &TinicioF::cerrada, &aplicacion, &QApplication::quit);
        inicioF->show();
        QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "ZEL", QString::fromLocal8Bit(e.what()));
    }
    DestruirVentanas();
    return 0;
}
