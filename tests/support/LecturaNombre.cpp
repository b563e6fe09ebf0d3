#include "LecturaNombre.h"

#include "describe.h"
#include "lgbmp.h"
#include "libfun.h"
#include "reconoce.h"
#include "segmenta.h"

TCajasNombre CajasNombreDeHoja(const char* ruta, TImagenBin* imagen) {
    IniciarImagen(imagen);
    unsigned char umbral = 0;
    CargarBmp(ruta, imagen, &umbral);
    int arriba = -1, izquierda = -1, derecha = -1;
    if (imagen->datos != nullptr)
        LocalizarReferencias(imagen->filas, imagen->columnas, imagen->datos, &arriba, &izquierda, &derecha);
    if (arriba == -1) return TCajasNombre{};
    int cursor = arriba;
    return SegmentarNombre(imagen, &cursor, izquierda, derecha, (derecha - izquierda - 1) / 639.0, false);
}

TNombre LeerNombreDeHoja(const char* ruta, const char* carpeta) {
    TImagenBin imagen;
    const TCajasNombre cajas = CajasNombreDeHoja(ruta, &imagen);
    TNombre nombre{};
    if (cajas.encontrado) {
        TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE];
        DescribirNombre(imagen, cajas, celdas, carpeta);
        nombre = ReconocerNombre(celdas, carpeta);
    }
    LiberarImagen(&imagen);
    return nombre;
}
