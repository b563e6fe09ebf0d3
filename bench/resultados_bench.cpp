// The results window with a large course: 2 000 records (a year of a big
// course) loaded, listed and shown; sorted by each key; searched. And a run's
// record appended to the results file, with its lock and check, beside the
// lock's own taking and release.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "CConfig.h"
#include "CResul.h"
#include "RegistrosPrueba.h"
#include "cerrojos.h"
#include "resultados.h"
#include "ventanas.h"

namespace {

constexpr int kRegistros = 2000;

// The windows and a results file of kRegistros records, made once; the file
// goes when the program ends.
struct TCurso {
    QString ruta = QDir::temp().filePath(QString("zel_bench_curso_%1.dat").arg(QCoreApplication::applicationPid()));
    TCurso() {
        CrearVentanasUnaVez();
        configF->corregir = 1;
        configF->referencia = Rejilla("a b c d a", 4);
        EscribirDat(ruta.toStdString(), CursoPrueba(kRegistros));
    }
    ~TCurso() { QFile::remove(ruta); }
};

QString FicheroCurso() {
    static const TCurso curso;
    return curso.ruta;
}

void Abrir() {
    const QString ruta = FicheroCurso();
    resulF->nRegistros = kRegistros;
    resulF->rutaDat = ruta;
    resulF->show();
}

void BM_AbrirResultados(benchmark::State& state) {
    for (auto _ : state) {
        Abrir();
        benchmark::DoNotOptimize(resulF->listaReg->count());
        resulF->reject();
    }
    state.counters["registros"] = kRegistros;
}
BENCHMARK(BM_AbrirResultados)->Unit(benchmark::kMillisecond);

// Argument: 1 surname, 2 name, 3 DNI. Each sort starts from the file's order.
void BM_OrdenarResultados(benchmark::State& state) {
    Abrir();
    for (auto _ : state) {
        state.PauseTiming();
        resulF->reject();
        Abrir();
        state.ResumeTiming();
        QAction* orden[] = {resulF->orAp, resulF->orNom, resulF->orDni};
        orden[state.range(0) - 1]->trigger();
    }
    resulF->reject();
}
BENCHMARK(BM_OrdenarResultados)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A surname that no record holds exactly: the search scores every record.
void BM_BuscarResultados(benchmark::State& state) {
    Abrir();
    for (auto _ : state) resulF->BuscarTexto(2, "Sanchez Diaz X");
    resulF->reject();
}
BENCHMARK(BM_BuscarResultados)->Unit(benchmark::kMillisecond);

// A results file of its own in the temporary folder, deleted afterwards.
QByteArray FicheroDeEjecucion(const char* nombre) {
    const QString ruta =
        QDir::temp().filePath(QString("zel_bench_%1_%2.dat").arg(nombre).arg(QCoreApplication::applicationPid()));
    QFile::remove(ruta);
    return QFile::encodeName(ruta);
}

// One record per iteration, as a run stores a sheet: the lock, the check, the
// write, the release.
void BM_AnadirRegistro(benchmark::State& state) {
    const QByteArray ruta = FicheroDeEjecucion("anadir");
    const TRegistro registro = CursoPrueba(1)[0];
    TResultados res;
    if (AbrirResultados(ruta.constData(), &res) != AperturaRes::Abierto) {
        state.SkipWithError("the results file cannot be opened");
        return;
    }
    for (auto _ : state)
        if (AnadirRegistro(&res, ruta.constData(), registro) != EstadoRes::Intacto) state.SkipWithError("not stored");
    CerrarResultados(&res, ruta.constData());
    QFile::remove(QFile::decodeName(ruta));
}
BENCHMARK(BM_AnadirRegistro)->Unit(benchmark::kMicrosecond);

// The lock alone: taken and released on the results file.
void BM_CerrojoDeResultados(benchmark::State& state) {
    const QByteArray ruta = FicheroDeEjecucion("cerrojo");
    TResultados res;
    if (AbrirResultados(ruta.constData(), &res) != AperturaRes::Abierto) {
        state.SkipWithError("the results file cannot be opened");
        return;
    }
    const int fd = ::fileno(res.fichero);
    for (auto _ : state) {
        if (TomarCerrojo(fd) != Cerrojo::Tomado) state.SkipWithError("no lock");
        SoltarCerrojo(fd);
    }
    CerrarResultados(&res, ruta.constData());
}
BENCHMARK(BM_CerrojoDeResultados)->Unit(benchmark::kMicrosecond);

}  // namespace
