// CorDniNom for one sheet against a list of 1 000 students (surnames, name and
// DNI). The sheet is the last student with two misread letters and one misread
// digit, so no perfect score stops the search early: the whole list is scored.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "alumnos.h"

namespace {

TBaseAlumnos Lista(int n) {
    static const char* const apellidos[] = {"García", "Fernández", "González", "Rodríguez", "López", "Martínez",
                                            "Sánchez", "Pérez", "Gómez", "Martín", "Jiménez", "Ruiz"};
    static const char* const nombres[] = {"Ana María", "José Luis", "Lucía", "Javier", "Carmen", "Pablo", "Elena"};
    std::mt19937 azar(7);
    TBaseAlumnos b;
    for (int i = 0; i < n; ++i) {
        b.lisAp.push_back(std::string(apellidos[azar() % 12]) + " " + apellidos[azar() % 12]);
        b.lisNom.push_back(nombres[azar() % 7]);
        b.lisDni.push_back(std::to_string(10000000 + azar() % 89999999) + "Z");
        b.lista.push_back(b.lisAp.back() + ";" + b.lisNom.back() + ";" + b.lisDni.back());
    }
    return b;
}

void BM_CorDniNom1000Alumnos(benchmark::State& estado) {
    const TBaseAlumnos base = Lista(1000);
    TRegistro hoja{};
    hoja.estadoDni = hoja.estadoNombre = hoja.lectura.dni.leido = hoja.lectura.nombre.leido = 1;
    std::string ap = CogerCar(base.lisAp.back()), dni = CogerNum(base.lisDni.back());
    ap[1] = 'X', ap[4] = 'X', dni[3] = dni[3] == '1' ? '7' : '1';
    for (auto _ : estado) {
        std::strcpy(hoja.lectura.nombre.apellidos, ap.c_str());
        std::strcpy(hoja.lectura.nombre.nombre, base.lisNom.back().c_str());
        std::strcpy(hoja.lectura.dni.digitos, dni.c_str());
        TRegistro r = hoja;
        CorDniNom(base, &r);
        benchmark::DoNotOptimize(r);
    }
    estado.SetItemsProcessed(estado.iterations() * 1000);
}
BENCHMARK(BM_CorDniNom1000Alumnos)->Unit(benchmark::kMicrosecond);

}  // namespace
