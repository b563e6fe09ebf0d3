#include "reconoce.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "describe.h"
#include "lgbmp.h"
#include "libfun.h"
#include "redletras.h"
#include "segmenta.h"

namespace {

constexpr unsigned char OSCURO = 0;
constexpr unsigned char CLARO = 1;

// ---------------------------------------------------------------- skew

// A stretch of samples along the measured line. `cuenta` is ABSORBIDO once the
// stretch has been merged into an earlier one; `pendiente` is the row step
// between consecutive samples, SIN_PENDIENTE while it holds a single sample.
struct Tramo {
    int32_t colPrimera, colUltima, filaPrimera, filaUltima, cuenta, pendiente;
};
constexpr int32_t SIN_PENDIENTE = 1000000;
constexpr int32_t ABSORBIDO = -2;

// Merges every later stretch whose slope is within 2 of an earlier stretch's.
void UnirTramos(Tramo* tramos, int n) {
    for (int i = 0; i + 1 < n; ++i) {
        Tramo& t = tramos[i];
        if (t.cuenta == ABSORBIDO || t.pendiente == SIN_PENDIENTE) continue;
        for (int j = i + 1; j < n; ++j) {
            Tramo& u = tramos[j];
            if (u.cuenta == ABSORBIDO || std::abs(static_cast<long long>(u.pendiente) - t.pendiente) > 2) continue;
            t.colUltima = u.colUltima;
            t.filaUltima = u.filaUltima;
            t.cuenta += u.cuenta;
            u.cuenta = ABSORBIDO;
        }
    }
}

// The angle of the stretch with the most samples (the earliest on ties); 0 for
// a stretch without extent.
double AnguloTramoMayor(const Tramo* tramos, int n) {
    int mayor = 0;
    for (int i = 1; i < n; ++i)
        if (tramos[i].cuenta > tramos[mayor].cuenta) mayor = i;
    const Tramo& t = tramos[mayor];
    const double dy = t.filaUltima - t.filaPrimera, dx = t.colUltima - t.colPrimera;
    return dy == 0 && dx == 0 ? 0.0 : std::atan2(dy, dx);
}

// ------------------------------------------------------------- rotation

// floor(x) for x well inside the int range, without a library call (the
// rotated positions lie within a few image sizes of the image).
inline int Suelo(double x) {
    const int t = static_cast<int>(x);
    return t - (x < t);
}

// Grey level of an accumulated lightness.
unsigned char Gris(double v) {
    if (v >= 1.0) return 255;
    if (v <= 0.0) return 0;
    return static_cast<unsigned char>(Redondear(v * 255));
}

// The rotation's working state. The accumulator holds only the output rows that
// dark pixels can still reach: a ring of `capacidad` rows, row R in slot
// R mod capacidad. Input rows are taken top to bottom; before each one the
// output rows that no later input row can reach are turned into grey levels
// (written into the result, counted in the histogram) and their slots made
// light again. Every output pixel so receives its contributions in input order,
// exactly as with an accumulator of the whole image.
class Rotacion {
public:
    Rotacion(double angulo, int filas, int columnas)
        : H(filas), W(columnas), cx(columnas * 0.5), cy(filas * 0.5), c(std::cos(angulo)), s(std::sin(angulo)) {}
    ~Rotacion() { LiberarMatriz(&anillo); }
    Rotacion(const Rotacion&) = delete;
    Rotacion& operator=(const Rotacion&) = delete;

    // False when the working memory cannot be had.
    bool Preparar();
    // Spreads the dark pixels of `pixeles` over the rotated grid and writes its
    // H × W grey levels to `salida`, or, when `binario` is given, their binary
    // values binario[grey level].
    void Girar(const unsigned char* pixeles, unsigned char* salida, const unsigned char* binario);
    const int32_t* Histograma() const { return histograma; }

private:
    // An accumulator row, and the marks of its blocks of kBloqueVolcado
    // columns that received a weight since the row was last turned into grey.
    struct FilaAcumulada {
        double* valores;
        unsigned char* tocados;
    };
    // The weights a stretch of dark pixels subtracts from one output row. The
    // cell last reached stays in a register until the stretch moves on to
    // another cell: neighbouring pixels share cells, and would otherwise wait
    // for each other's stores. The subtractions and their order are those of
    // one pixel after another in memory, so the sums are the same to the bit.
    class CeldaAbierta {
    public:
        explicit CeldaAbierta(int columnas) : W(columnas) {}
        // The next weights go to `f` (none when null); the cell must be closed.
        void Cambiar(FilaAcumulada f) { fila = f; }
        void Restar(int col, double peso) {
            if (fila.valores == nullptr || col < 0 || col >= W) return;
            if (col != abierta) {
                Cerrar();
                abierta = col;
                valor = fila.valores[col];
                fila.tocados[col / kBloqueVolcado] = 1;
            }
            valor -= peso;
        }
        void Cerrar() {
            if (abierta >= 0) fila.valores[abierta] = valor;
            abierta = -1;
        }

    private:
        const int W;
        FilaAcumulada fila{nullptr, nullptr};
        int abierta = -1;
        double valor = 0;
    };
    void RepartirTramo(int desdeCol, int hastaCol, double vs, double vc);
    // The accumulator row of output row `fila`; null values outside the image.
    FilaAcumulada FilaAnillo(int fila) {
        if (fila < 0 || fila >= H) return {nullptr, nullptr};
        const auto ranura = static_cast<size_t>(fila & mascara);
        return {anillo.datos + ranura * static_cast<size_t>(W), tocados.data() + ranura * bloquesFila};
    }
    void Volcar(int hasta, unsigned char* salida, const unsigned char* binario);

    static constexpr int kBloqueVolcado = 64;
    const int H, W;
    const double cx, cy, c, s;
    std::vector<double> uc, us;  // (j − cx) cos a and (j − cx) sin a per column
    std::vector<int> desde;      // per input row: the first output row it or a later row can reach
    int capacidad = 0;           // a power of two, so that the slot is fila & mascara
    int mascara = 0;
    int volcadas = 0;            // output rows already turned into grey levels
    TMatriz anillo;
    size_t bloquesFila = 0;
    std::vector<unsigned char> tocados;  // per ring row, per block of columns: 1 when touched
    int32_t histograma[256] = {};
};

bool Rotacion::Preparar() {
    std::vector<int> hasta;
    try {
        uc.resize(static_cast<size_t>(W));
        us.resize(static_cast<size_t>(W));
        desde.resize(static_cast<size_t>(H));
        hasta.resize(static_cast<size_t>(H));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int j = 0; j < W; ++j) {
        uc[static_cast<size_t>(j)] = (j - cx) * c;
        us[static_cast<size_t>(j)] = (j - cx) * s;
    }
    // Output rows reached by input row r lie between those of its end columns
    // (the heights are monotonic along a row); one row of slack either side.
    const double usMin = std::min(us.front(), us.back()), usMax = std::max(us.front(), us.back());
    for (int r = 0; r < H; ++r) {
        const double vc = (H - 1 - r - cy) * c;
        const int alta = H - 1 - static_cast<int>(std::ceil(usMax + vc + cy)) - 1;
        const int baja = H - 1 - static_cast<int>(std::floor(usMin + vc + cy)) + 1;
        desde[static_cast<size_t>(r)] = std::clamp(alta, 0, H);
        hasta[static_cast<size_t>(r)] = std::clamp(baja, -1, H - 1);
    }
    for (int r = H - 2; r >= 0; --r)
        desde[static_cast<size_t>(r)] = std::min(desde[static_cast<size_t>(r)], desde[static_cast<size_t>(r) + 1]);
    int maxHasta = -1;
    for (int r = 0; r < H; ++r) {
        maxHasta = std::max(maxHasta, hasta[static_cast<size_t>(r)]);
        capacidad = std::max(capacidad, maxHasta - desde[static_cast<size_t>(r)] + 1);
    }
    capacidad = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(capacidad, 1, H))));
    mascara = capacidad - 1;
    bloquesFila = static_cast<size_t>((W + kBloqueVolcado - 1) / kBloqueVolcado);
    try {
        tocados.assign(static_cast<size_t>(capacidad) * bloquesFila, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ReservarMatriz(capacidad, W, &anillo);
    if (anillo.datos == nullptr) return false;
    std::fill_n(anillo.datos, static_cast<size_t>(capacidad) * static_cast<size_t>(W), 1.0);
    return true;
}

// Subtracts the four bilinear weights of each dark pixel of columns
// [desdeCol, hastaCol) at its rotated position. Height h is output row
// H − 1 − h; when a coordinate is whole its two targets coincide and the second
// receives a weight of zero, which is skipped for the rows (same row twice).
void Rotacion::RepartirTramo(int desdeCol, int hastaCol, double vs, double vc) {
    CeldaAbierta arriba(W), abajo(W);
    int filaArriba = -1, filaAbajo = -1;
    for (int j = desdeCol; j < hastaCol; ++j) {
        const double xs = uc[static_cast<size_t>(j)] - vs + cx;
        const double ys = us[static_cast<size_t>(j)] + vc + cy;
        const int x0 = Suelo(xs), y0 = Suelo(ys);
        const double fx = xs - x0, fy = ys - y0;
        const int c0 = x0, c1 = x0 + (xs > x0);
        const int h0 = H - 1 - y0, h1 = H - 1 - (y0 + (ys > y0));
        if (h0 != filaArriba || h1 != filaAbajo) {
            // Both cells are closed before either row changes: the new upper
            // row may be the old lower one.
            arriba.Cerrar();
            abajo.Cerrar();
            arriba.Cambiar(FilaAnillo(h0));
            abajo.Cambiar(h1 != h0 ? FilaAnillo(h1) : FilaAcumulada{nullptr, nullptr});
            filaArriba = h0;
            filaAbajo = h1;
        }
        arriba.Restar(c0, (1 - fx) * (1 - fy));
        abajo.Restar(c0, (1 - fx) * fy);
        arriba.Restar(c1, fx * (1 - fy));
        abajo.Restar(c1, fx * fy);
    }
    arriba.Cerrar();
    abajo.Cerrar();
}

void Rotacion::Volcar(int hasta, unsigned char* salida, const unsigned char* binario) {
    const unsigned char blanco = binario ? binario[255] : 255, negro = binario ? binario[0] : 0;
    for (; volcadas < hasta; ++volcadas) {
        const FilaAcumulada fila = FilaAnillo(volcadas);
        unsigned char* g = salida + static_cast<size_t>(volcadas) * static_cast<size_t>(W);
        // Untouched blocks (most of a sheet) are white at once; white and
        // fully dark pixels (the inside of strokes) are counted apart, since one
        // histogram bin incremented pixel after pixel would serialise the loop.
        int32_t blancos = 0, negros = 0;
        for (size_t b = 0; b < bloquesFila; ++b) {
            const int x0 = static_cast<int>(b) * kBloqueVolcado, x1 = std::min(x0 + kBloqueVolcado, W);
            if (!fila.tocados[b]) {
                std::memset(g + x0, blanco, static_cast<size_t>(x1 - x0));
                blancos += x1 - x0;
                continue;
            }
            fila.tocados[b] = 0;
            double* a = fila.valores;
            for (int x = x0; x < x1; ++x) {
                if (a[x] >= 1.0) {  // also where only zero weights fell
                    g[x] = blanco;
                    ++blancos;
                    continue;
                }
                if (a[x] <= 0.0) {  // Gris gives 0
                    g[x] = negro;
                    ++negros;
                } else {
                    const unsigned char gris = Gris(a[x]);
                    ++histograma[gris];
                    g[x] = binario ? binario[gris] : gris;
                }
                a[x] = 1.0;
            }
        }
        histograma[255] += blancos;
        histograma[0] += negros;
    }
}

void Rotacion::Girar(const unsigned char* pixeles, unsigned char* salida, const unsigned char* binario) {
    for (int r = 0; r < H; ++r) {
        Volcar(desde[static_cast<size_t>(r)], salida, binario);
        const double v = H - 1 - r - cy;
        const double vs = v * s, vc = v * c;
        const unsigned char* fila = pixeles + static_cast<size_t>(r) * static_cast<size_t>(W);
        // memchr jumps over the light stretches, which are most of a sheet; a
        // dark stretch is then walked pixel by pixel.
        for (int j = 0;;) {
            const void* p = std::memchr(fila + j, OSCURO, static_cast<size_t>(W - j));
            if (p == nullptr) break;
            const int inicio = static_cast<int>(static_cast<const unsigned char*>(p) - fila);
            j = inicio + 1;
            while (j < W && fila[j] == OSCURO) ++j;
            RepartirTramo(inicio, j, vs, vc);
        }
    }
    Volcar(H, salida, binario);
}

// Binary value of every grey level: light above the threshold.
void TablaBinaria(unsigned char umbral, unsigned char* binario) {
    for (int g = 0; g < 256; ++g) binario[g] = g > umbral ? CLARO : OSCURO;
}

// ---------------------------------------------------------- sheet reading

// Loads the sheet, straightens it and finds its references. False when the
// sheet is not located; the image (possibly empty) is the caller's to free.
bool PrepararHoja(const char* ruta, TImagenBin* imagen, int* filaSup, int* colIzq, int* colDer) {
    IniciarImagen(imagen);
    unsigned char umbral = 0;
    CargarBmp(ruta, imagen, &umbral);
    if (imagen->datos == nullptr) return false;
    const double angulo = CalcularInclinacion(imagen->filas, imagen->columnas, imagen->datos);
    if (!InclinacionAceptable(angulo)) return false;
    if (HayQueEnderezar(angulo))
        RotarImagen(angulo, imagen->filas, imagen->columnas, imagen->datos, imagen, umbral);
    LocalizarReferencias(imagen->filas, imagen->columnas, imagen->datos, filaSup, colIzq, colDer);
    return *filaSup != -1;
}

double Escala(int colIzq, int colDer) { return (colDer - colIzq - 1) / 639.0; }

// A grid of the given size, nothing marked, estado 0.
TRejillaTest RejillaVacia(int preguntas, int respuestas) {
    TRejillaTest rejilla{};
    rejilla.nPreg = preguntas;
    rejilla.nResp = respuestas;
    return rejilla;
}

// Reads the answer grid below *cursor into *rejilla; estado stays 0 when its
// frame is not found or the working memory cannot be had.
void LeerRejilla(const TImagenBin& im, int* cursor, int colIzq, int colDer, int preguntas, int respuestas,
                 double escala, bool volcar, TRejillaTest* rejilla) {
    const TCeldasTest celdas = SegmentarTest(im.filas, im.columnas, im.datos, cursor, colIzq, colDer, preguntas,
                                             respuestas, escala, volcar);
    if (!celdas.encontrado) return;
    TPerfilesTest perfiles;
    DescribirTest(im.filas, im.columnas, im.datos, celdas, &perfiles);
    delete[] celdas.celdas;
    if (perfiles.perfiles == nullptr) return;
    DecidirMarcas(rejilla, respuestas, preguntas, perfiles.perfiles);
    delete[] perfiles.perfiles;
}

// The DNI block below *cursor: its frame, the probe bits of its boxes (thinning
// the strokes on the image itself) and the digits; unread when the frame is not found.
TDni LeerDni(TImagenBin& im, int* cursor, int colIzq, int colDer, double escala, bool volcar) {
    TDni dni{};
    const TCajasDni cajas = SegmentarDni(im.filas, im.columnas, im.datos, cursor, colIzq, colDer, escala, volcar);
    if (!cajas.encontrado) return dni;
    unsigned char bits[BITS_DNI];
    DescribirDni(im.filas, im.columnas, im.datos, cajas, bits);
    return DecodificarDni(&dni, bits);
}

// The name block: its letter boxes, their character cells and the network with
// the data in `carpeta`; unread when the frame is not found.
TNombre LeerNombre(TImagenBin& im, int* cursor, int colIzq, int colDer, double escala, bool volcar,
                   const char* carpeta) {
    const TCajasNombre cajas = SegmentarNombre(&im, cursor, colIzq, colDer, escala, volcar);
    if (!cajas.encontrado) return TNombre{};
    TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE];
    DescribirNombre(im, cajas, celdas, carpeta);
    return ReconocerNombre(celdas, carpeta);
}

// ReconocerRespuestas' jump over the blocks above the grid: from the top edge
// of the first block below the cursor, by the blocks' heights plus the 7-unit
// advance of a frame search (249 units for both blocks).
int SaltarBloques(const TImagenBin& im, int cursor, int colIzq, int colDer, bool conDni, bool conNombre,
                  double escala) {
    if (!conDni && !conNombre) return cursor;
    const int ancho = colDer - colIzq + 1;
    const int x0 = Redondear(0.4 * ancho) + colIzq;
    const int x1 = Redondear(0.61 * ancho) + colIzq;
    const int n = Redondear(0.2 * (x1 - x0 + 1));
    const int fila = BuscarFilaAbajo(im.filas, im.columnas, im.datos, OSCURO, n, cursor, im.filas - 2, x0, x1);
    const int salto = conDni && conNombre ? 249 : conDni ? 122 : 120;
    return Redondear(fila + salto * escala);
}

}  // namespace

// ------------------------------------------------------------ interface

void FiltrarRuido(TImagenBin* imagen, int filaPrimera, int filaUltima, int colPrimera, int colUltima,
                  int filasVentana, int colsVentana) {
    if (imagen->datos == nullptr) return;
    const int necesarios = static_cast<int>(std::ceil(filasVentana * colsVentana * 0.5));
    const int mf = filasVentana / 2, mc = colsVentana / 2;
    const int F = imagen->filas, C = imagen->columnas;
    unsigned char* px = imagen->datos;
    for (int f = std::max(filaPrimera, 0); f <= std::min(filaUltima, F - 1); ++f)
        for (int c = std::max(colPrimera, 0); c <= std::min(colUltima, C - 1); ++c) {
            int claros = 0;
            for (int i = f - mf; i < f - mf + filasVentana && claros < necesarios; ++i) {
                if (i < 0 || i >= F) {
                    claros += colsVentana;
                    continue;
                }
                const unsigned char* fila = px + static_cast<size_t>(i) * C;
                for (int j = c - mc; j < c - mc + colsVentana && claros < necesarios; ++j)
                    claros += (j < 0 || j >= C) ? 1 : fila[j];
            }
            px[static_cast<size_t>(f) * C + c] = claros >= necesarios ? CLARO : OSCURO;
        }
}

bool InclinacionAceptable(double angulo) {
    return angulo != SIN_ANGULO && angulo >= -ANGULO_MAXIMO && angulo < ANGULO_MAXIMO;
}

bool HayQueEnderezar(double angulo) { return angulo <= -ANGULO_RECTO || angulo > ANGULO_RECTO; }

double CalcularInclinacion(int filas, int columnas, unsigned char* pixeles) {
    const int W = columnas;
    const int c0 = static_cast<int>(std::ceil(0.3 * W)), c1 = static_cast<int>(std::floor(0.7 * W));
    const int r0 = static_cast<int>(std::ceil(0.31 * W));
    const int paso = std::max(static_cast<int>(std::floor((c1 - c0 + 1) * (1.0 / 60))), 2);

    const int rW = BuscarFilaArriba(filas, columnas, pixeles, CLARO, c1 - c0, r0, 1, c0, c1);
    if (rW == -1) return SIN_ANGULO;
    TImagenBin imagen{filas, columnas, pixeles};
    FiltrarRuido(&imagen, 1, rW, c0, c1, 3, 3);

    // One stretch per sample at most, after the zero-extent starting one.
    const int muestras = c1 > c0 ? (c1 - c0 - 1) / paso + 1 : 0;
    std::unique_ptr<Tramo[]> tramos(new (std::nothrow) Tramo[static_cast<size_t>(muestras) + 1]);
    if (!tramos) return SIN_ANGULO;
    int n = 1;
    tramos[0] = {c0 - 1, c0 - 1, r0 - 1, r0 - 1, 1, SIN_PENDIENTE};
    int filaAnterior = r0 - 1, difAnterior = 0, colAnterior = c0 - 1;
    for (int x = c0; x < c1; x += paso) {
        const int y = BuscarFilaArriba(filas, columnas, pixeles, OSCURO, 2, rW, 1, x, x + 1);
        if (y == -1) continue;
        const int d = y - filaAnterior;
        Tramo& actual = tramos[n - 1];
        if (std::abs(d - difAnterior) <= 2) {
            ++actual.cuenta;
            actual.colUltima = x;
            actual.filaUltima = y;
            actual.pendiente = d;
        } else {
            actual.colUltima = colAnterior;
            actual.filaUltima = filaAnterior;
            tramos[n++] = {x, x, y, y, 1, SIN_PENDIENTE};
        }
        filaAnterior = y;
        difAnterior = d;
        colAnterior = x;
    }
    UnirTramos(tramos.get(), n);
    return AnguloTramoMayor(tramos.get(), n);
}

void RotarImagen(double angulo, int filas, int columnas, const unsigned char* pixeles, TImagenBin* imagen,
                 unsigned char umbral) {
    TImagenBin girada;
    IniciarImagen(&girada);
    if (pixeles != nullptr && filas > 0 && columnas > 0 && std::isfinite(angulo)) {
        Rotacion rotacion(angulo, filas, columnas);
        ReservarImagen(filas, columnas, &girada);
        if (girada.datos != nullptr && rotacion.Preparar()) {
            // With the loader's threshold the levels are binarised as they are
            // made; without one, after the histogram gives it.
            unsigned char binario[256];
            if (umbral != 0) {
                TablaBinaria(umbral, binario);
                rotacion.Girar(pixeles, girada.datos, binario);
            } else {
                rotacion.Girar(pixeles, girada.datos, nullptr);
                TablaBinaria(CalcularUmbral(rotacion.Histograma()), binario);
                unsigned char* p = girada.datos;
                for (size_t i = 0, n = static_cast<size_t>(filas) * static_cast<size_t>(columnas); i < n; ++i)
                    p[i] = binario[p[i]];
            }
        } else {
            LiberarImagen(&girada);
        }
    }
    LiberarImagen(imagen);
    *imagen = girada;
}

TLectura ReconocerImagen(const char* ruta, bool conDni, bool conNombre, int preguntas, int respuestas,
                         bool volcar, const char* carpeta) {
    TLectura lectura{};
    lectura.rejilla = RejillaVacia(preguntas, respuestas);
    TImagenBin imagen;
    int filaSup = -1, colIzq = -1, colDer = -1;
    if (PrepararHoja(ruta, &imagen, &filaSup, &colIzq, &colDer)) {
        const double escala = Escala(colIzq, colDer);
        lectura.localizada = 1;
        int cursor = filaSup;
        if (conDni) lectura.dni = LeerDni(imagen, &cursor, colIzq, colDer, escala, volcar);
        if (conNombre) lectura.nombre = LeerNombre(imagen, &cursor, colIzq, colDer, escala, volcar, carpeta);
        LeerRejilla(imagen, &cursor, colIzq, colDer, preguntas, respuestas, escala, volcar, &lectura.rejilla);
    }
    LiberarImagen(&imagen);
    return lectura;
}

TRejillaTest ReconocerRespuestas(const char* ruta, bool conDni, bool conNombre, int preguntas, int respuestas) {
    TRejillaTest rejilla = RejillaVacia(preguntas, respuestas);
    TImagenBin imagen;
    int filaSup = -1, colIzq = -1, colDer = -1;
    if (PrepararHoja(ruta, &imagen, &filaSup, &colIzq, &colDer)) {
        const double escala = Escala(colIzq, colDer);
        int cursor = SaltarBloques(imagen, filaSup, colIzq, colDer, conDni, conNombre, escala);
        LeerRejilla(imagen, &cursor, colIzq, colDer, preguntas, respuestas, escala, false, &rejilla);
    }
    LiberarImagen(&imagen);
    return rejilla;
}

// ------------------------------------------------------------ letter network

namespace {

struct TRed {
    int entradas = 0;  // NF × NC
    TMatriz w1, w2;
};

bool DatosUsables(const TRed& red, int nf, int nc, int nh, int ns) {
    return EsRejillaCaracter(nf, nc) && red.w1.datos != nullptr && red.w2.datos != nullptr &&
           red.w1.filas == nh && red.w1.columnas == nf * nc + 1 && red.w2.filas == ns &&
           red.w2.columnas == nh + 1;
}

// A cell of letter inputs, as DescribirNombre makes it.
bool EsCeldaDeLetra(const TRed& red, const TCaracter& celda) {
    return celda.filas == red.entradas && celda.columnas == 1 && celda.datos != nullptr;
}

// Every character cell of the block, in reading order.
std::vector<const TCaracter*> CeldasDeLetra(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE]) {
    std::vector<const TCaracter*> letras;
    for (int l = 0; l < LINEAS_NOMBRE; ++l)
        for (int b = 0; b < CASILLAS_NOMBRE && celdas[l][b].filas != -1; ++b)
            if (celdas[l][b].filas != 0) letras.push_back(&celdas[l][b]);
    return letras;
}

// The letters of all the cells, read as one product (the weights are gone through
// once for the block); false when a cell is not a block of inputs or memory runs out.
bool LeerLetras(const TRed& red, const std::vector<const TCaracter*>& letras, std::vector<char>* leidas) {
    const int n = static_cast<int>(letras.size());
    if (n == 0) return true;
    for (const TCaracter* c : letras)
        if (!EsCeldaDeLetra(red, *c)) return false;
    TMatriz x, oculta, salida;
    ReservarMatriz(red.entradas + 1, n, &x);
    ReservarMatriz(red.w1.filas + 1, n, &oculta);
    ReservarMatriz(red.w2.filas, n, &salida);
    const bool reservadas = x.datos && oculta.datos && salida.datos;
    if (reservadas) {
        for (int c = 0; c < n; ++c) {
            for (int i = 0; i < red.entradas; ++i) x.datos[static_cast<size_t>(i) * n + c] = letras[c]->datos[i];
            x.datos[static_cast<size_t>(red.entradas) * n + c] = 1.0;
        }
        PropagarRed(x, &oculta, &salida, red.w1, red.w2);
        std::vector<double> columna(static_cast<size_t>(salida.filas));
        for (int c = 0; c < n; ++c) {
            for (int s = 0; s < salida.filas; ++s) columna[s] = salida.datos[static_cast<size_t>(s) * n + c];
            int clase = 0;
            double valor = 0.0;
            ElegirClase(salida.filas, 1, columna.data(), &clase, &valor);
            leidas->push_back(LetraDeClase(clase));
        }
    }
    LiberarMatriz(&x);
    LiberarMatriz(&oculta);
    LiberarMatriz(&salida);
    return reservadas;
}

// Appends one line of cells to `texto` from position *p, taking its letters in turn
// from `leidas`.
void EscribirLinea(const TCaracter* linea, const std::vector<char>& leidas, size_t* siguiente, char* texto, int* p) {
    for (int b = 0; b < CASILLAS_NOMBRE && linea[b].filas != -1; ++b)
        texto[(*p)++] = linea[b].filas != 0 ? leidas[(*siguiente)++] : ' ';
}

bool LeerTextos(const TRed& red, TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE], TNombre* nombre) {
    std::vector<char> leidas;
    if (!LeerLetras(red, CeldasDeLetra(celdas), &leidas)) return false;
    size_t siguiente = 0;
    int p = 0;
    EscribirLinea(celdas[0], leidas, &siguiente, nombre->apellidos, &p);
    if (p > 0) nombre->apellidos[p++] = ' ';
    EscribirLinea(celdas[1], leidas, &siguiente, nombre->apellidos, &p);
    nombre->apellidos[p] = '\0';
    p = 0;
    EscribirLinea(celdas[2], leidas, &siguiente, nombre->nombre, &p);
    nombre->nombre[p] = '\0';
    return true;
}

}  // namespace

void LiberarCeldas(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE]) {
    for (int l = 0; l < LINEAS_NOMBRE; ++l)
        for (int b = 0; b < CASILLAS_NOMBRE && celdas[l][b].filas != -1; ++b) LiberarMatriz(&celdas[l][b]);
}

double Sigmoide(double x) {
    if (x > 700.0) return 1.0;
    if (x < -700.0) return 0.0;
    return 1.0 / (1.0 + std::exp(-x));
}

namespace {

// salida[i + r][j] := f(Σ A[i + r][k] × B[k][j]) over the k of `usados`, for r < R.
template <int R>
void SumarFilas(const double* a, int columnasA, int i, const std::vector<int>& usados, const double* b,
                int columnasB, int j, TMatriz* salida, double (*f)(double)) {
    const double* fila = a + static_cast<size_t>(i) * columnasA;
    double suma[R] = {};
    for (const int k : usados) {
        const double bk = b[static_cast<size_t>(k) * columnasB + j];
        for (int r = 0; r < R; ++r) suma[r] += fila[static_cast<size_t>(r) * columnasA + k] * bk;
    }
    for (int r = 0; r < R; ++r)
        salida->datos[static_cast<size_t>(i + r) * columnasB + j] = f != nullptr ? f(suma[r]) : suma[r];
}

}  // namespace

void MultiplicarMatriz(int filasA, int columnasA, const double* a, int filasB, int columnasB,
                       const double* b, TMatriz* salida, double (*f)(double)) {
    if (columnasA != filasB || salida->datos == nullptr || salida->datos == a || salida->datos == b ||
        salida->filas != filasA || salida->columnas != columnasB)
        return;
    // Terms whose B entry is 0.0 add nothing (A is finite), so only the others are
    // summed: a letter's inputs are mostly blank pixels.
    std::vector<std::vector<int>> usados(static_cast<size_t>(std::max(columnasB, 0)));
    for (int j = 0; j < columnasB; ++j)
        for (int k = 0; k < columnasA; ++k)
            if (b[static_cast<size_t>(k) * columnasB + j] != 0.0) usados[static_cast<size_t>(j)].push_back(k);
    // Eight rows at a time (eight independent sums, each still in increasing k), then
    // one; every column of B is done while those rows of A are at hand.
    int i = 0;
    for (; i + 8 <= filasA; i += 8)
        for (int j = 0; j < columnasB; ++j) SumarFilas<8>(a, columnasA, i, usados[j], b, columnasB, j, salida, f);
    for (; i < filasA; ++i)
        for (int j = 0; j < columnasB; ++j) SumarFilas<1>(a, columnasA, i, usados[j], b, columnasB, j, salida, f);
}

void PropagarRed(TMatriz x, TMatriz* oculta, TMatriz* salida, TMatriz w1, TMatriz w2) {
    const int nh = oculta->filas - 1;
    oculta->filas = nh;
    MultiplicarMatriz(w1.filas, w1.columnas, w1.datos, x.filas, x.columnas, x.datos, oculta, Sigmoide);
    oculta->filas = nh + 1;
    if (oculta->datos != nullptr && nh >= 0)
        for (int c = 0; c < oculta->columnas; ++c) oculta->datos[static_cast<size_t>(nh) * oculta->columnas + c] = 1.0;
    MultiplicarMatriz(w2.filas, w2.columnas, w2.datos, oculta->filas, oculta->columnas, oculta->datos,
                      salida, Sigmoide);
}

void ElegirClase(int filas, int columnas, const double* datos, int* clase, double* valor) {
    *clase = 0;
    *valor = -10.0;
    const long long n = static_cast<long long>(filas) * columnas;
    for (long long i = 0; i < n; ++i)
        if (datos[i] > *valor) {
            *valor = datos[i];
            *clase = static_cast<int>(i);
        }
}

char LetraDeClase(int clase) {
    if (clase < 14) return static_cast<char>('A' + clase);
    if (clase == 14) return static_cast<char>(0xD1);
    return static_cast<char>('A' + clase - 1);
}

TNombre ReconocerNombre(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE], const char* carpeta) {
    SoltarRegistrosAvx();
    TNombre nombre{};
    TRed red;
    const std::string base(carpeta);
    LeerPesos((base + "PESOS.dat").c_str(), &red.w1, &red.w2);
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0;
    LeerParam((base + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r1, &r2, &r3);
    if (DatosUsables(red, nf, nc, nh, ns)) {
        red.entradas = nf * nc;
        if (LeerTextos(red, celdas, &nombre))
            nombre.leido = (nombre.apellidos[0] != '\0' || nombre.nombre[0] != '\0') ? 1 : 0;
        else
            nombre = TNombre{};
    }
    LiberarCeldas(celdas);
    LiberarMatriz(&red.w1);
    LiberarMatriz(&red.w2);
    return nombre;
}
