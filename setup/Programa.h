// Programa.h — the main routine both setup programs share.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <tuple>

#include "Ventana.h"

// Creates the application with the common look and the program icon, then the
// window `Principal` (shown; closing it ends the program) and the windows
// `Otras`, hidden, each one object whose address goes into its form variable;
// runs the message loop. An exception that escapes is shown in the standard
// error box under `titulo`. The windows are destroyed in reverse order, the
// main window last. Returns 0.
template <class Principal, class... Otras>
int EjecutarPrograma(int argc, char* argv[], const char* titulo, Principal*& principal, Otras*&... otras) {
    QApplication aplicacion(argc, argv);
    try {
        PrepararAplicacion();
        Q_INIT_RESOURCE(setup);
        QApplication::setWindowIcon(QIcon(":/ZEL_icono.ico"));
        Principal ventana;
        std::tuple<Otras...> resto;
        principal = &ventana;
        std::apply([&](auto&... ventanas) { ((otras = &ventanas), ...); }, resto);
        ventana.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, titulo, QString::fromLocal8Bit(e.what()));
    }
    return 0;
}
