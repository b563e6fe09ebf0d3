/*
 * Helpers for the name block. CajasNombreDeHoja loads a BMP and segments its name boxes from the
 * top reference row, and ContarLetras scores a read name against the written one, character by
 * character.
 */
#include "LecturaNombre.h"

#include "lgbmp.h"
#include "libfun.h"
#include "segmenta.h"

TCajasNombre CajasNombreDeHoja(const char* ruta, TImagenBin* imagen) {
    IniciarImagen(imagen);
    unsigned char umbral = 0;
    CargarBmp(ruta, imagen, &umbral);
    int arriba = -1, izquierda = -1, derecha = -1;
    if (imagen->datos != nullptr)
        LocalizarReferencias(imagen->filas, imagen->columnas, imagen->datos, &arriba, &izquierda, &derecha);
    // Covers both a failed load (datos null, so arriba stays −1) and a sheet whose references were
    // not found.
    if (arriba == -1) return TCajasNombre{};
    int cursor = arriba;
    return SegmentarNombre(imagen, &cursor, izquierda, derecha, (derecha - izquierda - 1) / 639.0, false);
}

TLetrasLeidas ContarLetras(const std::string& escrito, const std::string& leido) {
    TLetrasLeidas r;
    for (size_t i = 0; i < escrito.size(); ++i) {
        if (escrito[i] == ' ' || escrito[i] == '|') continue;
        ++r.escritas;
        // The read text is aligned position by position, with no shifting to match.
        r.bien += i < leido.size() && leido[i] == escrito[i];
    }
    return r;
}
