// red.h — training the letter network: the engine's two sigmoid layers, fitted
// by mini-batch gradient descent with momentum on the softmax cross-entropy of
// the output layer's sums. The engine passes those sums through sigmoids and
// takes the largest, which picks the same class as the softmax: the trained net
// reads exactly as the engine runs it.
//
//   TDatos            samples: NF × NC input bits and a class
//   TRedEntrenable    the weights while training (W1 kept input-major for speed)
//   IniciarRed        random weights from a seed
//   Entrenar          the training loop, deterministic for a given seed and data
//   GuardarParam      "PARAM.txt" in the engine's format
//   GuardarRed        "PARAM.txt" and "PESOS.dat" in the engine's formats
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TDatos {
    int entradas = 0;            // NF × NC
    std::vector<uint8_t> x;      // entradas bytes (0 or 1) per sample
    std::vector<uint8_t> clase;  // 0 … 26
    size_t Tamano() const { return clase.size(); }
    void Anadir(const std::vector<uint8_t>& entrada, int c) {
        x.insert(x.end(), entrada.begin(), entrada.end());
        clase.push_back(static_cast<uint8_t>(c));
    }
};

struct TRedEntrenable {
    int ni = 0, nh = 0, ns = 0;
    std::vector<double> w1t;  // (ni + 1) × nh: row i holds the weights of input i; row ni the biases
    std::vector<double> w2;   // ns × (nh + 1): the engine's layout, last column the biases
};

struct TOpcionesEntreno {
    int epocas = 30;
    int lote = 128;
    double tasa = 0.1;       // learning rate at the start; it falls to 0 along a cosine
    double momento = 0.9;
    double decaimiento = 1e-5;  // L2 weight decay
    double borrado = 0.0;    // chance that a dark input is read as light, drawn anew for each sample and epoch
    uint32_t semilla = 1;
};

TRedEntrenable IniciarRed(int ni, int nh, int ns, uint32_t semilla);

// Trains on `datos`; `informe` is called after every epoch with its number and mean loss.
void Entrenar(TRedEntrenable* red, const TDatos& datos, const TOpcionesEntreno& opciones,
              const std::function<void(int, double)>& informe);

// Writes `carpeta` + "PARAM.txt": NF NC NH NS and three unused zeros.
bool GuardarParam(int nf, int nc, int nh, int ns, const std::string& carpeta);

// Writes "PARAM.txt" and `carpeta` + "PESOS.dat".
bool GuardarRed(const TRedEntrenable& red, int nf, int nc, const std::string& carpeta);
