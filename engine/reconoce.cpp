#include "reconoce.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "libfun.h"

static_assert(std::endian::native == std::endian::little, "PESOS.dat is read as raw little-endian");

namespace {

// One number of "PARAM.txt". The width limit keeps every accepted integer
// inside int32 (a longer one is read in pieces, which the size checks reject).
template <typename T>
bool LeerValor(FILE* f, const char* formato, T* valor) {
    T leido{};
    if (std::fscanf(f, formato, &leido) != 1) return false;
    *valor = leido;
    return true;
}

long BytesRestantes(FILE* f) {
    const long aqui = std::ftell(f);
    if (aqui < 0 || std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long fin = std::ftell(f);
    if (fin < 0 || std::fseek(f, aqui, SEEK_SET) != 0) return 0;
    return fin - aqui;
}

// Reads one matrix; false (and a cleared matrix) when it is absent, absurd or cut short.
bool LeerMatriz(FILE* f, TMatriz* m) {
    int32_t tam[2];
    if (std::fread(tam, sizeof(int32_t), 2, f) != 2) return false;
    if (tam[0] <= 0 || tam[1] <= 0) return false;
    const long long n = static_cast<long long>(tam[0]) * tam[1];
    if (n > BytesRestantes(f) / static_cast<long long>(sizeof(double))) return false;
    ReservarMatriz(tam[0], tam[1], m);
    if (m->datos == nullptr) {
        IniciarMatriz(m);
        return false;
    }
    if (std::fread(m->datos, sizeof(double), static_cast<size_t>(n), f) != static_cast<size_t>(n)) {
        LiberarMatriz(m);
        return false;
    }
    return true;
}

struct TRed {
    int entradas = 0;  // NF × NC
    TMatriz w1, w2;
    TMatriz x, oculta, salida;
};

bool DatosUsables(const TRed& red, int nf, int nc, int nh, int ns) {
    return EsRejillaCaracter(nf, nc) && red.w1.datos != nullptr && red.w2.datos != nullptr &&
           red.w1.filas == nh && red.w1.columnas == nf * nc + 1 && red.w2.filas == ns &&
           red.w2.columnas == nh + 1;
}

// The letter of one character cell; false when the cell is not a block of inputs.
bool LeerCaracter(TRed* red, const TCaracter& celda, char* letra) {
    if (celda.filas != red->entradas || celda.columnas != 1 || celda.datos == nullptr) return false;
    std::memcpy(red->x.datos, celda.datos, sizeof(double) * static_cast<size_t>(red->entradas));
    red->x.datos[red->entradas] = 1.0;
    PropagarRed(red->x, &red->oculta, &red->salida, red->w1, red->w2);
    int clase = 0;
    double valor = 0.0;
    ElegirClase(red->salida.filas, red->salida.columnas, red->salida.datos, &clase, &valor);
    *letra = LetraDeClase(clase);
    return true;
}

// Appends one line of cells to `texto` from position *p; false on an unusable cell.
bool LeerLinea(TRed* red, const TCaracter* linea, char* texto, int* p) {
    for (int b = 0; b < CASILLAS_NOMBRE && linea[b].filas != -1; ++b) {
        char letra = ' ';
        if (linea[b].filas != 0 && !LeerCaracter(red, linea[b], &letra)) return false;
        texto[(*p)++] = letra;
    }
    return true;
}

bool LeerTextos(TRed* red, TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE], TNombre* nombre) {
    int p = 0;
    if (!LeerLinea(red, celdas[0], nombre->apellidos, &p)) return false;
    if (p > 0) nombre->apellidos[p++] = ' ';
    if (!LeerLinea(red, celdas[1], nombre->apellidos, &p)) return false;
    nombre->apellidos[p] = '\0';
    p = 0;
    if (!LeerLinea(red, celdas[2], nombre->nombre, &p)) return false;
    nombre->nombre[p] = '\0';
    return true;
}

}  // namespace

void LiberarCeldas(TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE]) {
    for (int l = 0; l < LINEAS_NOMBRE; ++l)
        for (int b = 0; b < CASILLAS_NOMBRE && celdas[l][b].filas != -1; ++b) LiberarMatriz(&celdas[l][b]);
}

bool EsRejillaCaracter(int nf, int nc) {
    return nf >= 1 && nc >= 1 && nf <= MAX_LADO_CARACTER && nc <= MAX_LADO_CARACTER;
}

void LeerParam(const char* ruta, int32_t* nf, int32_t* nc, int32_t* nh, int32_t* ns, double* r1,
               double* r2, double* r3) {
    FILE* f = std::fopen(ruta, "r");
    if (f == nullptr) {
        *nf = *nc = *nh = *ns = 0;
        *r1 = *r2 = *r3 = 0.0;
        return;
    }
    const char* entero = "%9d";
    (void)(LeerValor(f, entero, nf) && LeerValor(f, entero, nc) && LeerValor(f, entero, nh) &&
           LeerValor(f, entero, ns) && LeerValor(f, "%lf", r1) && LeerValor(f, "%lf", r2) &&
           LeerValor(f, "%lf", r3));
    std::fclose(f);
}

void LeerPesos(const char* ruta, TMatriz* w1, TMatriz* w2) {
    FILE* f = std::fopen(ruta, "rb");
    if (f == nullptr) return;
    if (LeerMatriz(f, w1)) LeerMatriz(f, w2);
    std::fclose(f);
}

double Sigmoide(double x) {
    if (x > 700.0) return 1.0;
    if (x < -700.0) return 0.0;
    return 1.0 / (1.0 + std::exp(-x));
}

void MultiplicarMatriz(int filasA, int columnasA, const double* a, int filasB, int columnasB,
                       const double* b, TMatriz* salida, double (*f)(double)) {
    if (columnasA != filasB || salida->datos == nullptr || salida->datos == a || salida->datos == b ||
        salida->filas != filasA || salida->columnas != columnasB)
        return;
    for (int i = 0; i < filasA; ++i)
        for (int j = 0; j < columnasB; ++j) {
            double suma = 0.0;
            for (int k = 0; k < columnasA; ++k)
                suma += a[static_cast<size_t>(i) * columnasA + k] * b[static_cast<size_t>(k) * columnasB + j];
            salida->datos[static_cast<size_t>(i) * columnasB + j] = f != nullptr ? f(suma) : suma;
        }
}

void PropagarRed(TMatriz x, TMatriz* oculta, TMatriz* salida, TMatriz w1, TMatriz w2) {
    const int nh = oculta->filas - 1;
    oculta->filas = nh;
    MultiplicarMatriz(w1.filas, w1.columnas, w1.datos, x.filas, x.columnas, x.datos, oculta, Sigmoide);
    oculta->filas = nh + 1;
    if (oculta->datos != nullptr && nh >= 0) oculta->datos[nh] = 1.0;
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
    TNombre nombre{};
    TRed red;
    const std::string base(carpeta);
    LeerPesos((base + "PESOS.dat").c_str(), &red.w1, &red.w2);
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0;
    LeerParam((base + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r1, &r2, &r3);
    if (DatosUsables(red, nf, nc, nh, ns)) {
        red.entradas = nf * nc;
        ReservarMatriz(nh + 1, 1, &red.oculta);
        ReservarMatriz(ns, 1, &red.salida);
        ReservarMatriz(red.entradas + 1, 1, &red.x);
        const bool vectores = red.oculta.datos && red.salida.datos && red.x.datos;
        if (vectores && LeerTextos(&red, celdas, &nombre))
            nombre.leido = (nombre.apellidos[0] != '\0' || nombre.nombre[0] != '\0') ? 1 : 0;
        else
            nombre = TNombre{};
        LiberarMatriz(&red.oculta);
        LiberarMatriz(&red.salida);
        LiberarMatriz(&red.x);
    }
    LiberarCeldas(celdas);
    LiberarMatriz(&red.w1);
    LiberarMatriz(&red.w2);
    return nombre;
}
