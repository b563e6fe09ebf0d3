// The session's data readers handed a FIFO in the place of their file: each
// gives its usual answer for a file it cannot read, at once, without waiting
// on the FIFO for a writer.
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "TuberiaVigilada.h"
#include "alumnos.h"
#include "recientes.h"
#include "registros.h"
#include "sesion.h"

using Lector = std::function<bool(const char* ruta)>;  // true: the reader's answer for an unreadable file
Q_DECLARE_METATYPE(Lector)

class PruebaTuberias : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    void lectoresDeDatos_data() {
        QTest::addColumn<Lector>("respuestaDeSiempre");
        QTest::newRow("lista de alumnos") << Lector([](const char* ruta) {
            std::vector<std::string> lineas{"x"};
            return LeerListaAlumnos(ruta, &lineas) == EstadoLista::Ilegible && lineas.empty();
        });
        QTest::newRow("sesión") << Lector([](const char* ruta) {
            TDatosConf datos;
            return LeerFicheroSes(ruta, &datos) == 1;
        });
        QTest::newRow("resultados") << Lector([](const char* ruta) {
            TListaRegistros registros;
            return CargarRegistros(ruta, 10, &registros) == -1 && registros.empty();
        });
        QTest::newRow("sesiones recientes") << Lector([](const char* ruta) { return LeerRecientes(ruta).empty(); });
    }
    void lectoresDeDatos() {
        QFETCH(Lector, respuestaDeSiempre);
        const std::string ruta = carpeta_.filePath(QTest::currentDataTag()).toStdString();
        TuberiaVigilada tuberia(ruta);
        QVERIFY(tuberia.Hecha());
        QVERIFY(respuestaDeSiempre(ruta.c_str()));
        QVERIFY2(!tuberia.Esperada(), "the reader waited on the FIFO");
    }
};

QTEST_MAIN(PruebaTuberias)
#include "tuberias_test.moc"
