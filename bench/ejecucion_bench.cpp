// A run over saved files as the user starts it ("Iniciar reconocimiento"), one
// filled sheet listed 100 or 800 times: the time of a tick, from one to the
// next with the events between them, over the first and the last eighth of the
// list. A cost per sheet that does not grow with the list shows four equal
// figures.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <vector>

#include "B5_Principal.h"
#include "CConfig.h"
#include "CInformeFallidos.h"
#include "Dialogos.h"
#include "Escaner.h"
#include "Relleno.h"
#include "ventanas.h"

namespace {

using Reloj = std::chrono::steady_clock;

const TDisenoPlantilla kDiseno = {false, false, 10, 4, true};

// A session "examen" with one scanned sheet, open in the main window, its
// saved-files panel showing.
struct TSesion {
    QTemporaryDir carpeta;
    QString hoja = carpeta.filePath("hoja.bmp");
    QString dat = carpeta.filePath("examen.dat");
    TSesion() {
        CrearVentanasUnaVez();
        GuardarBmpEscaneo(Escanear(HojaDeAlumno(kDiseno, RellenoDeEjemplo(kDiseno)), Escaneo(150, 0.0, 6)),
                          hoja.toStdString(), 8);
        configF->IniciarDatosConf();
        configF->nPreg = kDiseno.preguntas;
        configF->nResp = kDiseno.respuestas;
        configF->configurado = 1;
        configF->GuardarConf(carpeta.filePath("examen.ses"));
        ZELF->rutaInstalacion = carpeta.path() + "/";
        ZELF->show();
        ZELF->tempo2->setInterval(0);  // the ticks without their waits
        PrepararFichero(carpeta.filePath("examen.ses"));
        ZELF->abrirSes->trigger();
        ZELF->guardadasBtnClick();
    }
};

// Mean of the ticks [desde, hasta) in milliseconds.
double Media(const std::vector<Reloj::time_point>& marcas, std::size_t desde, std::size_t hasta) {
    return std::chrono::duration<double, std::milli>(marcas[hasta] - marcas[desde]).count() / double(hasta - desde);
}

void BM_EjecucionGuardadas(benchmark::State& state) {
    static TSesion sesion;
    const int entradas = static_cast<int>(state.range(0));
    const std::size_t octavo = std::size_t(entradas) / 8;
    double inicio = 0, final = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(sesion.dat);
        ZELF->imList->clear();
        ZELF->imList->addItems(QStringList(entradas, sesion.hoja));
        std::vector<Reloj::time_point> marcas;  // as each tick ends
        const auto conexion = QObject::connect(ZELF->tempo2, &QTimer::timeout, [&] { marcas.push_back(Reloj::now()); });
        QTimer informe;  // closes the report as it comes up
        informe.setInterval(20);
        QObject::connect(&informe, &QTimer::timeout, [] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
        });
        informe.start();
        state.ResumeTiming();
        ZELF->reconocerBtnClick();
        state.PauseTiming();
        QObject::disconnect(conexion);
        // marcas[i] ends entry i; the last tick only closes the progress window.
        if (marcas.size() != std::size_t(entradas) + 1 || ZELF->imList->count() != 0) {
            state.SkipWithError("the run did not store every entry");
            break;
        }
        inicio += Media(marcas, 0, octavo);
        final += Media(marcas, entradas - 1 - octavo, entradas - 1);
        state.ResumeTiming();
    }
    state.counters["tick_inicio_ms"] = inicio / double(state.iterations());
    state.counters["tick_final_ms"] = final / double(state.iterations());
}
BENCHMARK(BM_EjecucionGuardadas)->Arg(100)->Arg(800)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
