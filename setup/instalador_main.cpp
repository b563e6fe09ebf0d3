// Instalador_ZEL: the installer's wizard with the message and question windows.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "CMsj1Lin.h"
#include "CPrincipal.h"
#include "CSiONo.h"
#include "Ventana.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    try {
        PrepararAplicacion();
        Q_INIT_RESOURCE(setup);
        QApplication::setWindowIcon(QIcon(":/ZEL_icono.ico"));
        TinstalarF ventana;
        Tmsj1linF mensaje;
        TsiOnoF pregunta;
        instalarF = &ventana;
        msj1linF = &mensaje;
        siOnoF = &pregunta;
        ventana.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Instalación de ZEL", QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
