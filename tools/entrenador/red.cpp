/*
 * Trains the two-layer network. Gradiente runs one sample forward, takes the softmax cross-entropy
 * and backpropagates into a gradient buffer. In Entrenar, each of kHilos threads computes
 * gradients for its slice of every mini-batch. After a barrier, each thread updates its own slice
 * of a single flat weight vector (w1t followed by w2), summing all buffers in a fixed order, and
 * then waits at a second barrier. IniciarRed draws the starting weights. GuardarRed transposes W1
 * into the engine's row-major layout and writes it.
 */
#include "red.h"

#include <algorithm>
#include <barrier>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <thread>

#include "libfun.h"

namespace {

// The batch is always cut in this many shards, one thread each, and the shards'
// gradients are added in a fixed order: the result does not depend on the machine.
constexpr int kHilos = 8;

// For very negative z, exp overflows to infinity and the result is 0 rather than NaN.
double Sigma(double z) { return 1.0 / (1.0 + std::exp(-z)); }

// Per-thread scratch sized once in Entrenar: unos holds the indices of active inputs, h has nh + 1
// entries with the last one the bias.
struct TTrabajo {
    std::vector<int> unos;
    std::vector<double> a, h, dh, salida;
};

// Random numbers in [0, 1) that depend only on the starting state (splitmix64).
struct TAzar {
    // Passed by value into Gradiente, so a sample's drop pattern depends only on the seed it was
    // given.
    uint64_t estado;
    double Siguiente() {
        uint64_t z = (estado += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        // The top 53 bits scaled by 2⁻⁵³ give a value in [0, 1).
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
};

// Adds one sample's gradient to g (same layout as w) and returns its loss; each dark
// input is taken as light with the chance `borrado`, drawn from `azar`.
double Gradiente(const TRedEntrenable& r, const double* w, const uint8_t* x, int clase, double* g, TTrabajo* t,
                 double borrado, TAzar azar) {
    const int ni = r.ni, nh = r.nh, ns = r.ns;
    const double* w1t = w;
    const double* w2 = w + static_cast<size_t>(ni + 1) * nh;
    double* g1t = g;
    double* g2 = g + static_cast<size_t>(ni + 1) * nh;
    t->unos.clear();
    for (int i = 0; i < ni; ++i)
        if (x[i] && (borrado == 0.0 || azar.Siguiente() >= borrado)) t->unos.push_back(i);
    t->unos.push_back(ni);  // the constant input
    std::fill(t->a.begin(), t->a.end(), 0.0);
    // Sparse sum of weight rows, costing the number of active inputs times nh.
    for (int i : t->unos) {
        const double* fila = w1t + static_cast<size_t>(i) * nh;
        for (int k = 0; k < nh; ++k) t->a[k] += fila[k];
    }
    for (int k = 0; k < nh; ++k) t->h[k] = Sigma(t->a[k]);
    // The constant 1 feeds w2's bias column.
    t->h[nh] = 1.0;
    for (int s = 0; s < ns; ++s) {
        const double* fila = w2 + static_cast<size_t>(s) * (nh + 1);
        double z = 0.0;
        for (int k = 0; k <= nh; ++k) z += fila[k] * t->h[k];
        t->salida[s] = z;
    }
    // Softmax cross-entropy; the engine's output sigmoids rank the classes as the softmax does.
    const double maximo = *std::max_element(t->salida.begin(), t->salida.end());
    const double zClase = t->salida[clase];
    double suma = 0.0;
    for (double& z : t->salida) {
        z = std::exp(z - maximo);  // from here on, the unnormalised probabilities
        suma += z;
    }
    const double perdida = maximo + std::log(suma) - zClase;
    std::fill(t->dh.begin(), t->dh.end(), 0.0);
    for (int s = 0; s < ns; ++s) {
        const double* fila = w2 + static_cast<size_t>(s) * (nh + 1);
        // The softmax probability minus the one-hot target.
        const double dz = t->salida[s] / suma - (s == clase ? 1.0 : 0.0);
        double* gfila = g2 + static_cast<size_t>(s) * (nh + 1);
        for (int k = 0; k <= nh; ++k) gfila[k] += dz * t->h[k];
        for (int k = 0; k < nh; ++k) t->dh[k] += dz * fila[k];
    }
    // The sigmoid derivative h(1 − h) turns dh into the gradient at the hidden sums.
    for (int k = 0; k < nh; ++k) t->dh[k] *= t->h[k] * (1.0 - t->h[k]);
    // Inactive inputs have x = 0, so their rows get no gradient and are skipped.
    for (int i : t->unos) {
        double* gfila = g1t + static_cast<size_t>(i) * nh;
        for (int k = 0; k < nh; ++k) gfila[k] += t->dh[k];
    }
    return perdida;
}

}  // namespace

TRedEntrenable IniciarRed(int ni, int nh, int ns, uint32_t semilla) {
    TRedEntrenable r;
    r.ni = ni;
    r.nh = nh;
    r.ns = ns;
    std::mt19937 azar(semilla);
    // Glorot's range for sigmoid units.
    const double r1 = 4.0 * std::sqrt(6.0 / (ni + 1 + nh)), r2 = 4.0 * std::sqrt(6.0 / (nh + 1 + ns));
    std::uniform_real_distribution<double> u1(-r1, r1), u2(-r2, r2);
    r.w1t.resize(static_cast<size_t>(ni + 1) * nh);
    r.w2.resize(static_cast<size_t>(ns) * (nh + 1));
    for (double& v : r.w1t) v = u1(azar);
    for (double& v : r.w2) v = u2(azar);
    // Both bias sets start at zero.
    for (int k = 0; k < nh; ++k) r.w1t[static_cast<size_t>(ni) * nh + k] = 0.0;
    for (int s = 0; s < ns; ++s) r.w2[static_cast<size_t>(s) * (nh + 1) + nh] = 0.0;
    return r;
}

void Entrenar(TRedEntrenable* red, const TDatos& datos, const TOpcionesEntreno& op,
              const std::function<void(int, double)>& informe) {
    const size_t n1 = red->w1t.size(), total = n1 + red->w2.size();
    // The momentum v starts at zero on each call and is not kept in TRedEntrenable.
    std::vector<double> w(total), v(total, 0.0);
    std::copy(red->w1t.begin(), red->w1t.end(), w.begin());
    std::copy(red->w2.begin(), red->w2.end(), w.begin() + static_cast<long>(n1));
    std::vector<std::vector<double>> g(kHilos, std::vector<double>(total, 0.0));
    std::vector<double> perdidas(kHilos, 0.0);
    std::vector<size_t> orden(datos.Tamano());
    std::iota(orden.begin(), orden.end(), size_t{0});
    // Rounds up: 1000 samples with lote 128 give 8 batches, the last of 104.
    const size_t lotes = (orden.size() + op.lote - 1) / op.lote;
    const double pasos = static_cast<double>(lotes) * op.epocas;
    std::barrier sincro(kHilos);

    auto hilo = [&](int yo) {
        SoltarRegistrosAvx();
        TTrabajo t;
        t.a.resize(red->nh);
        t.h.resize(red->nh + 1);
        t.dh.resize(red->nh);
        t.salida.resize(red->ns);
        // Each thread owns one parameter slice for the update, e.g. with total 1000, thread 3 gets
        // 375 … 499.
        const size_t desde = total * yo / kHilos, hasta = total * (yo + 1) / kHilos;
        for (int epoca = 0; epoca < op.epocas; ++epoca) {
            // Only thread 0 shuffles, seeded by the seed and the epoch; the barrier keeps the
            // others from reading orden before it is done.
            if (yo == 0) std::shuffle(orden.begin(), orden.end(), std::mt19937(op.semilla + 7919u * epoca));
            sincro.arrive_and_wait();
            perdidas[yo] = 0.0;  // thread 0 has read them for the last epoch's report
            for (size_t b = 0; b < lotes; ++b) {
                const size_t ini = b * op.lote, fin = std::min(orden.size(), ini + op.lote);
                // Each thread takes its share of the batch, e.g. of 104 samples thread 3 takes
                // positions 39 … 51.
                for (size_t j = ini + (fin - ini) * yo / kHilos; j < ini + (fin - ini) * (yo + 1) / kHilos; ++j) {
                    const size_t m = orden[j];
                    perdidas[yo] += Gradiente(*red, w.data(), &datos.x[m * datos.entradas], datos.clase[m],
                                              g[yo].data(), &t, op.borrado,
                                              TAzar{(uint64_t{op.semilla} << 48) ^ (uint64_t(epoca) << 32) ^ m});
                }
                // Every buffer must be complete before any thread sums it.
                sincro.arrive_and_wait();
                const double paso = static_cast<double>(static_cast<size_t>(epoca) * lotes + b);
                // Cosine schedule: the full rate at step 0 and half of it midway, approaching 0
                // without reaching it.
                const double tasa = op.tasa * 0.5 * (1.0 + std::cos(M_PI * paso / pasos));
                const double escala = 1.0 / static_cast<double>(fin - ini);
                for (size_t p = desde; p < hasta; ++p) {
                    double suma = 0.0;
                    // Summing over threads in the same order each time gives identical
                    // floating-point results. Zeroing readies the buffers for the next batch.
                    for (int h = 0; h < kHilos; ++h) {
                        suma += g[h][p];
                        g[h][p] = 0.0;
                    }
                    // Momentum step on the mean gradient plus L2 decay.
                    v[p] = op.momento * v[p] - tasa * (suma * escala + op.decaimiento * w[p]);
                    w[p] += v[p];
                }
                // Keeps any thread from starting the next batch on half-updated weights or
                // uncleared buffers.
                sincro.arrive_and_wait();
            }
            if (yo == 0 && informe) {
                double suma = 0.0;
                for (double p : perdidas) suma += p;
                // The mean is over losses taken while the weights were still moving during the
                // epoch.
                informe(epoca, suma / static_cast<double>(orden.size()));
            }
        }
    };
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h) hilos.emplace_back(hilo, h);
    for (auto& h : hilos) h.join();
    std::copy(w.begin(), w.begin() + static_cast<long>(n1), red->w1t.begin());
    std::copy(w.begin() + static_cast<long>(n1), w.end(), red->w2.begin());
}

bool GuardarParam(int nf, int nc, int nh, int ns, const std::string& carpeta) {
    FILE* f = std::fopen((carpeta + "PARAM.txt").c_str(), "w");
    if (f == nullptr) return false;
    std::fprintf(f, "%d %d %d %d 0 0 0\n", nf, nc, nh, ns);
    return std::fclose(f) == 0;
}

bool GuardarRed(const TRedEntrenable& r, int nf, int nc, const std::string& carpeta) {
    // PARAM.txt is written first and stays in place even if PESOS.dat then fails.
    if (!GuardarParam(nf, nc, r.nh, r.ns, carpeta)) return false;
    FILE* f = std::fopen((carpeta + "PESOS.dat").c_str(), "wb");
    if (f == nullptr) return false;
    // Each matrix is two int32 sizes followed by its doubles, in native byte order.
    auto matriz = [&](int32_t filas, int32_t columnas, const std::vector<double>& datos) {
        std::fwrite(&filas, 4, 1, f);
        std::fwrite(&columnas, 4, 1, f);
        std::fwrite(datos.data(), sizeof(double), datos.size(), f);
    };
    std::vector<double> w1(static_cast<size_t>(r.nh) * (r.ni + 1));  // NH × (NF·NC + 1), row-major
    for (int k = 0; k < r.nh; ++k)
        for (int i = 0; i <= r.ni; ++i) w1[static_cast<size_t>(k) * (r.ni + 1) + i] = r.w1t[static_cast<size_t>(i) * r.nh + k];
    matriz(r.nh, r.ni + 1, w1);
    // w2 is already in the engine's layout.
    matriz(r.ns, r.nh + 1, r.w2);
    return std::fclose(f) == 0;
}
