#include "muestras.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <thread>

#include "describe.h"
#include "libfun.h"

namespace {

constexpr int kHilos = 8;

// A letter written in the 22 × 26-unit space of a name box at `escala` pixels per
// unit, binarised with some paper noise; the window the reader inspects is 2 units in.
bool MuestraCaja(unsigned char letra, const TEstiloLetra& estilo, double escala, int nf, int nc,
                 std::mt19937& azar, std::vector<uint8_t>* entrada) {
    const int ancho = static_cast<int>(std::lround(22 * escala)), alto = static_cast<int>(std::lround(26 * escala));
    QImage gris(ancho, alto, QImage::Format_Grayscale8);
    gris.fill(255);
    {
        QPainter p(&gris);
        p.scale(escala, escala);
        DibujarLetra(p, QRectF(1, 1, 20, 24), letra, estilo, azar);
    }
    std::normal_distribution<double> ruido(0.0, 12.0);
    TImagenBin imagen;
    ReservarImagen(alto, ancho, &imagen);
    for (int f = 0; f < alto; ++f)
        for (int c = 0; c < ancho; ++c)
            imagen.datos[f * ancho + c] = gris.constScanLine(f)[c] + ruido(azar) < 140 ? 0 : 1;
    const int m = static_cast<int>(std::lround(2 * escala));
    int arriba = alto, abajo = -1, izquierda = ancho, derecha = -1, tinta = 0;
    for (int f = m; f < alto - m; ++f)
        for (int c = m; c < ancho - m; ++c)
            if (imagen.datos[f * ancho + c] == 0) {
                ++tinta;
                arriba = std::min(arriba, f);
                abajo = std::max(abajo, f);
                izquierda = std::min(izquierda, c);
                derecha = std::max(derecha, c);
            }
    bool vale = tinta >= 0.02 * (alto - 2 * m) * (ancho - 2 * m);
    if (vale) {
        TImagenBin escalada;
        RecortarCaracter(imagen, arriba, izquierda, abajo, derecha, &escalada, nf, nc);
        vale = escalada.datos != nullptr;
        if (vale)
            for (int i = 0; i < nf * nc; ++i) (*entrada)[i] = escalada.datos[i] == 0 ? 1 : 0;
        LiberarImagen(&escalada);
    }
    LiberarImagen(&imagen);
    return vale;
}

}  // namespace

TDatos GenerarDatos(const TConjunto& conjunto, int cantidad, int nf, int nc) {
    std::vector<TDatos> partes(kHilos);
    auto hilo = [&](int yo) {
        std::vector<uint8_t> entrada(static_cast<size_t>(nf) * nc);
        partes[yo].entradas = nf * nc;
        for (int i = yo; i < cantidad; i += kHilos) {
            std::mt19937 azar(conjunto.semilla * 2654435761u + static_cast<uint32_t>(i));
            const int clase = i % NUM_LETRAS;
            const TEstiloLetra estilo = EstiloAleatorio(*conjunto.fuentes, conjunto.pFuente, azar);
            const double escala = std::uniform_real_distribution<double>(1.9, 3.9)(azar);
            if (MuestraCaja(LetraNumero(clase), estilo, escala, nf, nc, azar, &entrada)) partes[yo].Anadir(entrada, clase);
        }
    };
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) hilos.emplace_back(hilo, h);
    for (auto& h : hilos) h.join();
    TDatos datos;
    datos.entradas = nf * nc;
    for (const TDatos& p : partes) {
        datos.x.insert(datos.x.end(), p.x.begin(), p.x.end());
        datos.clase.insert(datos.clase.end(), p.clase.begin(), p.clase.end());
    }
    return datos;
}
