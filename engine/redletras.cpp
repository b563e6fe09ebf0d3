/*
 * Reads the letter network's two data files: the sizes as text with fscanf, the weight matrices as
 * raw binary with fread. LeerMatriz checks each matrix's declared size against the bytes left in
 * the file before allocating, so a bad header cannot ask for more memory than the file could fill.
 * LeerPesos reads W2 only when W1 came in whole.
 */
#include "redletras.h"

#include <bit>
#include <cstdio>

#include "ficheros.h"
#include "libfun.h"

// The int32 sizes and doubles are copied byte for byte from the file into memory, so the host's
// byte order has to match the file's.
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
    // The distance from the current position to the end. It is 0 when the position cannot be
    // measured or restored, which makes any matrix of positive size look too big.
    return fin - aqui;
}

// Reads one matrix; false (and a cleared matrix) when it is absent, absurd or cut short.
bool LeerMatriz(FILE* f, TMatriz* m) {
    int32_t tam[2];
    if (std::fread(tam, sizeof(int32_t), 2, f) != 2) return false;
    if (tam[0] <= 0 || tam[1] <= 0) return false;
    const long long n = static_cast<long long>(tam[0]) * tam[1];
    // Compared in whole doubles. For example, a 1000 × 10 matrix needs 80 000 bytes after its
    // header, but 79 999 remaining bytes allow only 9999 doubles, so it is rejected before any
    // allocation.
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

}  // namespace

bool EsRejillaCaracter(int nf, int nc) {
    return nf >= 1 && nc >= 1 && nf <= MAX_LADO_CARACTER && nc <= MAX_LADO_CARACTER;
}

void LeerParam(const char* ruta, int32_t* nf, int32_t* nc, int32_t* nh, int32_t* ns, double* r1,
               double* r2, double* r3) {
    FILE* f = AbrirFichero(ruta, "r");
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
    FILE* f = AbrirFichero(ruta, "rb");
    if (f == nullptr) return;
    // W2 is read only after W1 succeeded, so a failed W1 leaves both matrices cleared.
    if (LeerMatriz(f, w1)) LeerMatriz(f, w2);
    std::fclose(f);
}
