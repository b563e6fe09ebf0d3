// Rewriting a results file whose records were loaded earlier, while another ZEL
// may append records to it: what is kept after the records saved, a record
// caught half written, and a run storing a sheet during the rewrite.
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "RegistrosPrueba.h"
#include "bytes_prueba.h"
#include "registros.h"
#include "resultados.h"

namespace {

// The records of `registros` after the magic, without it.
QByteArray Cuerpo(const std::vector<TRegistro>& registros) { return Bytes(registros).mid(sizeof MAGIA_DAT); }

const std::vector<TRegistro> kCurso = CursoPrueba(4);
const std::vector<TRegistro> kPrimeros(kCurso.begin(), kCurso.begin() + 2);
const std::vector<TRegistro> kSegundos(kCurso.begin() + 2, kCurso.end());
const QByteArray kMedio = Cuerpo({kCurso[3]}).left(1000);  // a record half written

}  // namespace

class PruebaRegistros : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    std::string ruta_;
    TListaRegistros registros_;
    TCargaDat carga_;

    // Writes `bytes` as the results file and loads up to `maximo` records from
    // it; each loaded record gets a grade of its own, so that saved records are
    // told from those in the file.
    void Cargar(const QByteArray& bytes, int maximo) {
        EscribirBytes(QString::fromStdString(ruta_), bytes);
        registros_.clear();
        carga_ = {};
        QCOMPARE(CargarRegistros(ruta_.c_str(), maximo, &registros_, &carga_), maximo);
        for (auto& r : registros_) r->nota = 0.25;
    }

    QByteArray Guardados() const {
        QByteArray b;
        for (const auto& r : registros_) b += QByteArray(reinterpret_cast<const char*>(r.get()), sizeof(TRegistro));
        return b;
    }

    TReescritura Reescribir(int* total) { return ReescribirRegistros(ruta_.c_str(), registros_, &carga_, total); }

private slots:
    void initTestCase() { ruta_ = carpeta_.filePath("curso.dat").toStdString(); }

    // `fichero` is loaded (up to `maximo` records), `anadido` is appended to it
    // before the rewrite; what follows the records saved.
    void reescribir_data() {
        QTest::addColumn<QByteArray>("fichero");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QByteArray>("anadido");
        QTest::addColumn<QByteArray>("despues");
        QTest::newRow("sin cambios") << Bytes(kPrimeros) << 2 << QByteArray() << QByteArray();
        QTest::newRow("dos registros añadidos") << Bytes(kPrimeros) << 2 << Cuerpo(kSegundos) << Cuerpo(kSegundos);
        QTest::newRow("más registros que los contados al abrir")
            << Bytes(kCurso) << 2 << QByteArray() << Cuerpo(kSegundos);
        QTest::newRow("un registro a medias que ya estaba") << Bytes(kPrimeros) + kMedio << 2 << QByteArray()
                                                            << QByteArray();
        QTest::newRow("el registro a medias cortado y otro añadido")
            << Bytes(kPrimeros) + kMedio << 2 << QByteArray("cortar") << Cuerpo({kCurso[2]});
    }
    void reescribir() {
        QFETCH(QByteArray, fichero);
        QFETCH(int, maximo);
        QFETCH(QByteArray, anadido);
        QFETCH(QByteArray, despues);
        Cargar(fichero, maximo);
        const QString ruta = QString::fromStdString(ruta_);
        if (anadido == "cortar")  // a run opening the file cuts the record left half written
            EscribirBytes(ruta, Bytes(kPrimeros) + Cuerpo({kCurso[2]}));
        else
            EscribirBytes(ruta, LeerBytes(ruta) + anadido);
        int total = 0;
        QCOMPARE(Reescribir(&total), TReescritura::Hecha);
        QCOMPARE(LeerBytes(ruta), QByteArray(MAGIA_DAT, sizeof MAGIA_DAT) + Guardados() + despues);
        QCOMPARE(total, maximo + int(despues.size() / qsizetype(sizeof(TRegistro))));
    }

    // A record seen half written since the last read is being written: nothing
    // is touched. Read again at the same length, its writer stopped: dropped;
    // written whole meanwhile, it is kept.
    void registroAMedias_data() {
        QTest::addColumn<bool>("seCompleta");
        QTest::newRow("se completa") << true;
        QTest::newRow("se queda a medias") << false;
    }
    void registroAMedias() {
        QFETCH(bool, seCompleta);
        Cargar(Bytes(kPrimeros), 2);
        const QString ruta = QString::fromStdString(ruta_);
        EscribirBytes(ruta, Bytes(kPrimeros) + kMedio);
        int total = 0;
        QCOMPARE(Reescribir(&total), TReescritura::Escribiendo);
        QCOMPARE(LeerBytes(ruta), Bytes(kPrimeros) + kMedio);
        if (seCompleta) EscribirBytes(ruta, Bytes(kPrimeros) + Cuerpo({kCurso[3]}));
        QCOMPARE(Reescribir(&total), TReescritura::Hecha);
        const QByteArray despues = seCompleta ? Cuerpo({kCurso[3]}) : QByteArray();
        QCOMPARE(LeerBytes(ruta), QByteArray(MAGIA_DAT, sizeof MAGIA_DAT) + Guardados() + despues);
        QCOMPARE(total, seCompleta ? 3 : 2);
    }

    // A run stores a sheet between the rewrite's read and its rename ("Aceptar",
    // or "Eliminar todos" with no record left): the rewrite holds the file's
    // lock, so the run stores nothing then; tried again, it finds the file
    // replaced or removed, and stops. No record it was told stored is missing.
    void registroDuranteLaReescritura_data() {
        QTest::addColumn<bool>("vaciar");
        QTest::newRow("Aceptar") << false;
        QTest::newRow("Eliminar todos") << true;
    }
    void registroDuranteLaReescritura() {
        QFETCH(bool, vaciar);
        Cargar(Bytes(kPrimeros), 2);
        if (vaciar) registros_.clear();
        TResultados ejecucion;
        QCOMPARE(AbrirResultados(ruta_.c_str(), &ejecucion), AperturaRes::Abierto);
        EstadoRes durante = EstadoRes::Intacto;
        entreLecturaYReemplazo = [&] { durante = AnadirRegistro(&ejecucion, ruta_.c_str(), kCurso[2]); };
        int total = 0;
        const TReescritura hecho = Reescribir(&total);
        entreLecturaYReemplazo = nullptr;
        const EstadoRes despues = AnadirRegistro(&ejecucion, ruta_.c_str(), kCurso[3]);
        CerrarResultados(&ejecucion, ruta_.c_str());
        const QString ruta = QString::fromStdString(ruta_);
        QCOMPARE(hecho, TReescritura::Hecha);
        QCOMPARE(Registros(ruta).size(), registros_.size() + (durante == EstadoRes::Intacto ? 1 : 0));
        QCOMPARE(durante, EstadoRes::Ocupado);
        QCOMPARE(despues, EstadoRes::Perdido);
        QCOMPARE(QFile::exists(ruta), !vaciar);
    }
};

QTEST_GUILESS_MAIN(PruebaRegistros)
#include "registros_test.moc"
