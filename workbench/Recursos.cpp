#include "Recursos.h"

// The resources live in a static library: register them before first use.
static void RegistrarRecursos() {
    static const bool registrados = [] {
        Q_INIT_RESOURCE(zel);
        return true;
    }();
    (void)registrados;
}

QPixmap ImagenInicio() {
    RegistrarRecursos();
    return QPixmap(":/inicio.png");
}

QIcon IconoPrograma() {
    RegistrarRecursos();
    return QIcon(":/ZEL_icono.ico");
}
