#include "libfun.h"

#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

int Redondear(double x) {
    const double abajo = std::floor(x);
    return static_cast<int>(x - abajo < 0.5 ? abajo : std::ceil(x));
}

namespace {

// Allocates filas × columnas cells of T, or returns null when the product is not
// positive, does not fit or cannot be had.
template <typename T>
T* ReservarBloque(int filas, int columnas) {
    const long long n = static_cast<long long>(filas) * columnas;
    if (filas <= 0 || columnas <= 0 || n <= 0) return nullptr;
    return new (std::nothrow) T[static_cast<size_t>(n)];
}

template <typename R>
void Iniciar(R* r) {
    r->filas = 0;
    r->columnas = 0;
    r->datos = nullptr;
}

template <typename R>
void Reservar(int filas, int columnas, R* r) {
    r->filas = filas;
    r->columnas = columnas;
    r->datos = ReservarBloque<std::remove_pointer_t<decltype(r->datos)>>(filas, columnas);
}

template <typename R>
void Liberar(R* r) {
    delete[] r->datos;
    Iniciar(r);
}

bool TerminaEn(const char* nombre, const char* extension) {
    const size_t largo = std::strlen(nombre);
    const size_t largoExt = std::strlen(extension);
    if (largo < largoExt) return false;
    const char* cola = nombre + largo - largoExt;
    for (size_t i = 0; i < largoExt; ++i) {
        const char c = cola[i];
        const char minuscula = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (minuscula != extension[i]) return false;
    }
    return true;
}

bool EsVocalAcentuada(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0xE1: case 0xE9: case 0xED: case 0xF3: case 0xFA:
        case 0xC1: case 0xC9: case 0xCD: case 0xD3: case 0xDA:
            return true;
        default:
            return false;
    }
}

bool EsLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

void IniciarImagen(TImagenBin* imagen) { Iniciar(imagen); }
void ReservarImagen(int filas, int columnas, TImagenBin* imagen) { Reservar(filas, columnas, imagen); }
void LiberarImagen(TImagenBin* imagen) { Liberar(imagen); }
void IniciarMatriz(TMatriz* matriz) { Iniciar(matriz); }
void ReservarMatriz(int filas, int columnas, TMatriz* matriz) { Reservar(filas, columnas, matriz); }
void LiberarMatriz(TMatriz* matriz) { Liberar(matriz); }

void IniciarRejilla(TRejillaTest* rejilla, int nPreg, int nResp) {
    rejilla->nPreg = nPreg;
    rejilla->nResp = nResp;
    for (int r = 0; r < nResp; ++r)
        std::memset(rejilla->marcas + r * MAX_PREGUNTAS, 0, static_cast<size_t>(nPreg > 0 ? nPreg : 0));
    rejilla->estado = 0;
}

void CopiarRejilla(TRejillaTest origen, TRejillaTest* destino) {
    destino->estado = origen.estado;
    destino->nResp = origen.nResp;
    destino->nPreg = origen.nPreg;
    for (int r = 0; r < origen.nResp; ++r)
        std::memcpy(destino->marcas + r * MAX_PREGUNTAS, origen.marcas + r * MAX_PREGUNTAS,
                    static_cast<size_t>(origen.nPreg > 0 ? origen.nPreg : 0));
}

bool EsFichJPG(const char* nombre) { return TerminaEn(nombre, ".jpeg") || TerminaEn(nombre, ".jpg"); }
bool EsFichBMP(const char* nombre) { return TerminaEn(nombre, ".bmp"); }
bool EsFichCSV(const char* nombre) { return TerminaEn(nombre, ".csv"); }
bool EsFichTXT(const char* nombre) { return TerminaEn(nombre, ".txt"); }

bool EsFormatoSes(const char* bytes) { return std::memcmp(bytes, "SESZEL", 6) == 0; }
bool EsFormatoDat(const char* bytes) { return std::memcmp(bytes, MAGIA_DAT, 6) == 0; }

bool EsLetra(char c) { return EsLetraAscii(c) || EsVocalAcentuada(c); }
bool EsAlfaNum(char c) { return EsLetraAscii(c) || (c >= '0' && c <= '9') || EsVocalAcentuada(c); }

namespace {

// Walks lines inicio, inicio + paso, … up to `ultimo` and returns the first whose
// count reaches `necesarios`. A line is a row (porFilas) or a column; the band
// runs across it. The caller applies its own outside test.
int BuscarLinea(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima,
                int paso, bool porFilas) {
    const long long total = static_cast<long long>(filas) * columnas;
    int linea = inicio - paso;
    int cuenta = 0;
    while (cuenta < necesarios && (paso > 0 ? linea < ultimo : linea > ultimo)) {
        linea += paso;
        cuenta = 0;
        for (int b = bandaPrimera; b <= bandaUltima && cuenta < necesarios; ++b) {
            const long long fila = porFilas ? linea : b;
            const long long columna = porFilas ? b : linea;
            const long long indice = fila * columnas + columna;
            if (indice >= 0 && indice < total && pixeles[indice] == valor) ++cuenta;
        }
    }
    return cuenta < necesarios ? -1 : linea;
}

}  // namespace

int BuscarFilaAbajo(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                    int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int f = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, 1, true);
    return f >= filas ? -1 : f;
}

int BuscarFilaArriba(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int f = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, -1, true);
    return f < 0 ? -1 : f;
}

int BuscarColDerecha(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                     int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int c = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, 1, false);
    return c >= columnas ? -1 : c;
}

int BuscarColIzquierda(int filas, int columnas, const unsigned char* pixeles, unsigned char valor,
                       int necesarios, int inicio, int ultimo, int bandaPrimera, int bandaUltima) {
    if (pixeles == nullptr) return -1;
    const int c = BuscarLinea(filas, columnas, pixeles, valor, necesarios, inicio, ultimo, bandaPrimera,
                              bandaUltima, -1, false);
    return c < 0 ? -1 : c;
}
