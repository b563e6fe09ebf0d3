// Desinstalar_ZEL: the uninstaller's question, the message window and the
// result window. Its window is destroyed before the program ends, which starts
// the self-deleting script when the removal ran.
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>

#include "CMsj1Lin.h"
#include "Desinstalar.h"
#include "Resultado.h"
#include "Ventana.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    try {
        PrepararAplicacion();
        Q_INIT_RESOURCE(setup);
        QApplication::setWindowIcon(QIcon(":/ZEL_icono.ico"));
        Tdesins ventana;
        Tmsj1linF mensaje;
        TresultadoF resultado;
        desins = &ventana;
        msj1linF = &mensaje;
        resulF = &resultado;
        ventana.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, "Desinstalar ZEL", QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
