/*
 * Computes rectangles and points, in sheet units, for the regions of a composed sheet. Each call
 * recomputes the layout with CalcularDisposicion from the design and offsets a region origin by
 * template constants. Answer boxes come from the grid's inner origin and the cell steps, and DNI
 * and name boxes from their block origin and divider columns or line rows. Frame insides come from
 * trimming the frame thickness off every side.
 */
#include "GeometriaHoja.h"

namespace {

// A block's inside: the outer picture less its 3-unit frame.
QRect DentroDelMarco(QPoint origen, int ancho, int alto) {
    const int g = GROSOR_MARCO_BLOQUE;
    return QRect(origen.x() + g, origen.y() + g, ancho - 2 * g, alto - 2 * g);
}

}  // namespace

QRect CasillaRespuesta(const TDisenoPlantilla& diseno, int pregunta, int respuesta) {
    const TDisposicionPlantilla d = CalcularDisposicion(diseno);
    // Questions fill one block's porBloque columns before the next block starts. Each block takes
    // respuestas + 1 cell rows, and one leading row and column are skipped. E.g. porBloque 10,
    // respuestas 4, pregunta 12 gives bloque 1, posicion 2: x is origen.x + 3·PASO_CELDA_X and y
    // is origen.y + (5 + respuesta + 1)·PASO_CELDA_Y.
    const int bloque = pregunta / d.porBloque;
    const int posicion = pregunta % d.porBloque;
    const QPoint origen = d.rejilla.topLeft() + QPoint(MARCO_REJILLA, MARCO_REJILLA);
    const int x = origen.x() + (posicion + 1) * PASO_CELDA_X;
    const int y = origen.y() + (bloque * (diseno.respuestas + 1) + respuesta + 1) * PASO_CELDA_Y;
    // The +1 skips the cell's top and left grid lines, leaving PASO − 1 units inside.
    return QRect(x + 1, y + 1, PASO_CELDA_X - 1, PASO_CELDA_Y - 1);
}

QRect CasillaDni(const TDisenoPlantilla& diseno, int casilla) {
    const QPoint o = CalcularDisposicion(diseno).dni;
    const int x0 = ColumnaDivisorDni(casilla) + 2;
    // The last box has no next divider, so it ends one unit inside the block's right frame.
    const int x1 = casilla + 1 < CASILLAS_DNI ? ColumnaDivisorDni(casilla + 1) - 1
                                              : ANCHO_DNI - GROSOR_MARCO_BLOQUE - 1;
    return QRect(QPoint(o.x() + x0, o.y() + GROSOR_MARCO_BLOQUE), QPoint(o.x() + x1, o.y() + FILA_LINEA_DNI - 1));
}

QPoint PuntoGuiaDniHoja(const TDisenoPlantilla& diseno, int casilla, int columna, int fila) {
    return CalcularDisposicion(diseno).dni + PuntoGuiaDni(casilla, columna, fila);
}

QRect CasillaNombre(const TDisenoPlantilla& diseno, int linea, int casilla) {
    const QPoint o = CalcularDisposicion(diseno).nombre;
    const int y0 = linea == 0 ? GROSOR_MARCO_BLOQUE : FilaLineaNombre(linea - 1) + 1;
    const int y1 = FilaLineaNombre(linea) - 1;
    const int x0 = ColumnaDivisorNombre(casilla) + 2;
    const int x1 = ColumnaDivisorNombre(casilla + 1) - 1;
    return QRect(QPoint(o.x() + x0, o.y() + y0), QPoint(o.x() + x1, o.y() + y1));
}

QRect MarcoDni(const TDisenoPlantilla& diseno) {
    return DentroDelMarco(CalcularDisposicion(diseno).dni, ANCHO_DNI, ALTO_DNI);
}

QRect MarcoNombre(const TDisenoPlantilla& diseno) {
    return DentroDelMarco(CalcularDisposicion(diseno).nombre, ANCHO_NOMBRE, ALTO_NOMBRE);
}

QRect MarcoRejilla(const TDisenoPlantilla& diseno) {
    const QRect r = CalcularDisposicion(diseno).rejilla;
    return DentroDelMarco(r.topLeft(), r.width(), r.height());
}
