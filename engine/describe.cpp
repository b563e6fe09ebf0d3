#include "describe.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "libfun.h"
#include "reconoce.h"

namespace {

// Rounds the four sides; false unless the box lies inside the image and holds a pixel.
bool RedondearCaja(const TImagenBin& imagen, double arriba, double izquierda, double abajo, double derecha,
                   int* caja) {
    // Checked as doubles first, so that only sane values are rounded (NaN fails too).
    if (imagen.datos == nullptr || !(arriba > -1.0 && izquierda > -1.0 && abajo < imagen.filas &&
                                     derecha < imagen.columnas))
        return false;
    caja[0] = Redondear(arriba);
    caja[1] = Redondear(izquierda);
    caja[2] = Redondear(abajo);
    caja[3] = Redondear(derecha);
    return caja[0] >= 0 && caja[1] >= 0 && caja[2] < imagen.filas && caja[3] < imagen.columnas &&
           caja[0] <= caja[2] && caja[1] <= caja[3];
}

// For every target index of one axis, the source index of its nearest-neighbour pixel.
std::vector<int> MapearEje(int primero, int largo, int destino) {
    const int ultimo = primero + largo - 1;
    std::vector<int> mapa(static_cast<size_t>(destino), ultimo);
    const double factor = static_cast<double>(destino) / largo;
    if (factor == 1.0) {
        for (int i = 0; i < destino; ++i) mapa[i] = primero + i;
    } else if (factor < 1.0) {
        for (int i = 0; i < destino; ++i) mapa[i] = std::min(ultimo, primero + Redondear((i + 1) / factor) - 1);
    } else {
        int desde = 0;
        for (int s = 0; s < largo; ++s) {
            const int hasta = std::min(destino, Redondear((s + 1) * factor));
            for (int t = desde; t < hasta; ++t) mapa[t] = primero + s;
            desde = std::max(desde, hasta);
        }
    }
    return mapa;
}

// Plain copy of the rectangle (ends included) into a new image; the image stays
// cleared when the rectangle does not lie inside the source.
void CopiarRegion(int filas, int columnas, const unsigned char* pixeles, int f0, int f1, int c0, int c1,
                  TImagenBin* salida) {
    IniciarImagen(salida);
    if (f0 < 0 || c0 < 0 || f1 >= filas || c1 >= columnas || f1 < f0 || c1 < c0) return;
    ReservarImagen(f1 - f0 + 1, c1 - c0 + 1, salida);
    if (salida->datos == nullptr) return;
    for (int f = f0; f <= f1; ++f)
        std::memcpy(salida->datos + static_cast<size_t>(f - f0) * salida->columnas,
                    pixeles + static_cast<size_t>(f) * columnas + c0, static_cast<size_t>(salida->columnas));
}

void FinDeLinea(TCaracter* celda) {
    IniciarMatriz(celda);
    celda->filas = -1;
}

// The network input of one character box: 1.0 where the scaled pixel is dark.
void DescribirCaracter(TImagenBin imagen, const double* caja, TCaracter* celda, int nf, int nc) {
    TImagenBin escalada;
    RecortarCaracter(imagen, caja[0], caja[1], caja[2], caja[3], &escalada, nf, nc);
    IniciarMatriz(celda);
    if (escalada.datos != nullptr) ReservarMatriz(nf * nc, 1, celda);
    if (celda->datos != nullptr)
        for (int i = 0; i < nf * nc; ++i) celda->datos[i] = escalada.datos[i] == 0 ? 1.0 : 0.0;
    else {
        celda->filas = nf * nc;  // a character the reader cannot use
        celda->columnas = 1;
    }
    LiberarImagen(&escalada);
}

}  // namespace

void EscalarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                     TImagenBin* salida, int nf, int nc) {
    IniciarImagen(salida);
    int caja[4];
    if (nf < 1 || nc < 1 || !RedondearCaja(imagen, arriba, izquierda, abajo, derecha, caja)) return;
    const std::vector<int> filas = MapearEje(caja[0], caja[2] - caja[0] + 1, nf);
    const std::vector<int> columnas = MapearEje(caja[1], caja[3] - caja[1] + 1, nc);
    ReservarImagen(nf, nc, salida);
    if (salida->datos == nullptr) {
        IniciarImagen(salida);
        return;
    }
    for (int i = 0; i < nf; ++i) {
        const unsigned char* fila = imagen.datos + static_cast<size_t>(filas[i]) * imagen.columnas;
        for (int j = 0; j < nc; ++j) salida->datos[static_cast<size_t>(i) * nc + j] = fila[columnas[j]];
    }
}

void RecortarCaracter(TImagenBin imagen, double arriba, double izquierda, double abajo, double derecha,
                      TImagenBin* salida, int nf, int nc) {
    IniciarImagen(salida);
    int caja[4];
    if (!RedondearCaja(imagen, arriba, izquierda, abajo, derecha, caja)) return;
    TImagenBin copia;
    CopiarRegion(imagen.filas, imagen.columnas, imagen.datos, caja[0], caja[2], caja[1], caja[3], &copia);
    if (copia.datos != nullptr && copia.filas >= 1 && copia.columnas >= 1)
        EscalarCaracter(copia, 0, 0, copia.filas - 1, copia.columnas - 1, salida, nf, nc);
    LiberarImagen(&copia);
}

void DescribirNombre(TImagenBin imagen, TCajasNombre cajas, TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE],
                     const char* carpeta) {
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0;
    LeerParam((std::string(carpeta) + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r1, &r2, &r3);
    if (!EsRejillaCaracter(nf, nc) || nf >= imagen.filas || nc >= imagen.columnas) {
        for (int l = 0; l < LINEAS_NOMBRE; ++l) FinDeLinea(&celdas[l][0]);
        return;
    }
    for (int l = 0; l < LINEAS_NOMBRE; ++l) {
        int b = 0;
        for (; b < CASILLAS_NOMBRE && cajas.cajas[l][b][0] != FIN_LINEA; ++b) {
            if (cajas.cajas[l][b][0] == HUECO_PALABRA)
                IniciarMatriz(&celdas[l][b]);
            else
                DescribirCaracter(imagen, cajas.cajas[l][b], &celdas[l][b], nf, nc);
        }
        if (b < CASILLAS_NOMBRE) FinDeLinea(&celdas[l][b]);
    }
}
