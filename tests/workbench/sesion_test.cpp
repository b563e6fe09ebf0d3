// The session file: defaults, the byte layout, a bit-for-bit round trip, and
// the files the reader refuses without touching the settings.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>

#include "CConfig.h"
#include "bytes_prueba.h"
#include "libfun.h"

namespace {

// The file holds 1644 bytes before the answer key, then the whole TRejillaTest, then one last byte
// for configurado. That makes configurado's offset 1644 + sizeof(TRejillaTest), which is kTam - 1.
constexpr qsizetype kTam = 1645 + sizeof(TRejillaTest);

// Every setting away from its default, every stored byte with a value of its own.
void RellenarSinDefectos(TconfigF* c) {
    c->hayDni = 1;
    c->hayNombre = 1;
    c->nPreg = 40;
    c->nResp = 5;
    c->multirrespuesta = 1;
    c->coincidenciaTotal = 1;
    c->corregir = 1;
    // Zero is not the default for condicionesDefecto and refInterna:
    // sesionNuevaSeLeeConSusValoresPorDefecto expects refInterna to read back as 1 after
    // IniciarDatosConf.
    c->condicionesDefecto = 0;
    c->penFallada = 0.25;
    c->penBlanco = 0.125;
    c->refInterna = 0;
    c->primerTestRef = 1;
    std::memset(c->ficheroRef, 'x', sizeof c->ficheroRef);  // bytes after the terminator travel too
    std::strcpy(c->ficheroRef, "/home/profe/ref\xe1.jpg");
    // The file stores formato as five single bytes in member order: 01 02 03 0a 00 at offset 838.
    c->formato = {{1, 2, 3}, 10, 0};
    c->usarBase = 1;
    std::memset(c->ficheroBase, 'y', sizeof c->ficheroBase);
    std::strcpy(c->ficheroBase, "/home/profe/alumnos.csv");
    std::memset(&c->referencia, 0xA5, sizeof c->referencia);  // padding bytes of the key
    // IniciarRejilla runs after the fill, so the key's fields get set while the padding keeps
    // 0xA5. disposicionDelFichero checks that padding at offset 1645.
    IniciarRejilla(&c->referencia, 40, 5);
    c->referencia.estado = 1;
    c->referencia.marcas[2 * MAX_PREGUNTAS + 7] = 1;
    // The 0xA5 fill also reaches the marks. Masking with 1 turns each leftover 0xA5 into 1, so
    // every mark is 0 or 1, and the reader rejects a mark of 2.
    for (unsigned char& m : c->referencia.marcas) m = m & 1;
    c->configurado = 1;
}

// Reads a value at any byte offset of the saved file. memcpy avoids unaligned access, and the
// bytes are taken in host byte order.
template <class T>
T En(const QByteArray& b, qsizetype pos) {
    T v;
    std::memcpy(&v, b.constData() + pos, sizeof v);
    return v;
}

}  // namespace

// Registering the type lets a QTest data column hold each row's mutation as a std::function.
Q_DECLARE_METATYPE(std::function<void(QByteArray&)>)

class PruebaSesion : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    TconfigF* conf_ = nullptr;
    QString Ruta(const char* nombre) const { return carpeta_.filePath(nombre); }

private slots:
    // Qt calls init and cleanup around every test function, so each test works on its own
    // TconfigF.
    void init() { conf_ = new TconfigF; }
    void cleanup() { delete conf_; }

    // The non-default fill before the read shows that LeerConf overwrites every checked field with
    // the file's values, not just the ones that differ. A default session file still has the full
    // kTam size.
    void sesionNuevaSeLeeConSusValoresPorDefecto() {
        RellenarSinDefectos(conf_);
        conf_->IniciarDatosConf();
        QVERIFY(conf_->GuardarConf(Ruta("nueva.ses")));
        RellenarSinDefectos(conf_);
        QCOMPARE(conf_->LeerConf(Ruta("nueva.ses")), 0);
        QCOMPARE(conf_->configurado, 0);
        QCOMPARE(conf_->corregir, 0);
        QCOMPARE(conf_->refInterna, 1);
        QCOMPARE(conf_->formato.letras, 1);
        QCOMPARE(conf_->formato.escala, 0);
        QCOMPARE(conf_->ficheroRef[0], '\0');
        QCOMPARE(conf_->ficheroBase[0], '\0');
        QCOMPARE(conf_->referencia.estado, 0);
        QCOMPARE(conf_->referencia.nPreg, 0);
        QCOMPARE(conf_->referencia.nResp, 0);
        QCOMPARE(LeerBytes(Ruta("nueva.ses")).size(), kTam);
    }

    void iniciarDatosConfNoTocaElEstado() {
        conf_->aceptado = 1;
        conf_->refExternaLeida = 1;
        conf_->rutaSesion = "/tmp/sesiones/";
        conf_->IniciarDatosConf();
        QCOMPARE(conf_->aceptado, 1);
        QCOMPARE(conf_->refExternaLeida, 1);
        QCOMPARE(conf_->rutaSesion, "/tmp/sesiones/");
    }

    // These offsets fix the byte layout. The string at 38 runs for 800 bytes up to formato at 838,
    // and the one at 844 runs up to the key at 1644.
    void disposicionDelFichero() {
        RellenarSinDefectos(conf_);
        QVERIFY(conf_->GuardarConf(Ruta("d.ses")));
        const QByteArray b = LeerBytes(Ruta("d.ses"));
        QCOMPARE(b.size(), kTam);
        QCOMPARE(b.left(6), "SESZEL");
        QCOMPARE(En<unsigned char>(b, 6), 1);       // hayDni
        QCOMPARE(En<int32_t>(b, 8), 40);            // nPreg
        QCOMPARE(En<int32_t>(b, 12), 5);            // nResp
        QCOMPARE(En<unsigned char>(b, 18), 1);      // corregir
        QCOMPARE(En<double>(b, 20), 0.25);          // penFallada
        QCOMPARE(En<double>(b, 28), 0.125);         // penBlanco
        QCOMPARE(En<unsigned char>(b, 37), 1);      // primerTestRef
        QCOMPARE(b.mid(38, 20), QByteArray("/home/profe/ref\xe1.jpg"));
        QCOMPARE(b.mid(838, 5), QByteArray("\x01\x02\x03\x0a\x00", 5));  // formato
        QCOMPARE(En<unsigned char>(b, 843), 1);     // usarBase
        QCOMPARE(b.mid(844, 23), QByteArray("/home/profe/alumnos.csv"));
        QCOMPARE(En<unsigned char>(b, 1644), 1);    // referencia.estado
        QCOMPARE(En<unsigned char>(b, 1645), 0xA5); // its padding
        QCOMPARE(En<int32_t>(b, 1648), 40);         // referencia.nPreg
        QCOMPARE(En<unsigned char>(b, kTam - 1), 1);  // configurado
    }

    void idaYVueltaBitABit() {
        RellenarSinDefectos(conf_);
        QVERIFY(conf_->GuardarConf(Ruta("a.ses")));
        // otra starts from defaults, so everything it saves again must come from the file, down to
        // the padding and the bytes after each terminator.
        TconfigF otra;
        otra.IniciarDatosConf();
        QCOMPARE(otra.LeerConf(Ruta("a.ses")), 0);
        QVERIFY(otra.GuardarConf(Ruta("b.ses")));
        QCOMPARE(LeerBytes(Ruta("b.ses")), LeerBytes(Ruta("a.ses")));
        QCOMPARE(std::memcmp(&otra.referencia, &conf_->referencia, sizeof(TRejillaTest)), 0);
        QCOMPARE(std::memcmp(otra.ficheroRef, conf_->ficheroRef, TAM_RUTA_CONF), 0);
        // GuardarConf leaves no companion file matching *.ses.* beside the session.
        QVERIFY(QDir(carpeta_.path()).entryList({"*.ses.*"}).isEmpty());  // no temporary left
    }

    void ficherosRechazados_data() {
        QTest::addColumn<std::function<void(QByteArray&)>>("estropear");
        QTest::addColumn<int>("resultado");
        // Copies the raw bytes of valor at pos. Its type sets the width: 4 bytes for int32_t, 1
        // for uint8_t, 8 for double.
        auto poner = [](qsizetype pos, auto valor) {
            return std::function<void(QByteArray&)>([pos, valor](QByteArray& b) {
                std::memcpy(b.data() + pos, &valor, sizeof valor);
            });
        };
        QTest::newRow("fichero de resultados") << std::function<void(QByteArray&)>(
            [](QByteArray& b) { b.replace(0, 6, "DATZEL"); }) << 2;
        QTest::newRow("corto") << std::function<void(QByteArray&)>([](QByteArray& b) { b.chop(1); }) << 2;
        QTest::newRow("sólo la marca") << std::function<void(QByteArray&)>([](QByteArray& b) { b.truncate(6); }) << 2;
        QTest::newRow("largo") << std::function<void(QByteArray&)>([](QByteArray& b) { b.append('\0'); }) << 2;
        QTest::newRow("101 preguntas") << poner(8, int32_t(101)) << 2;
        QTest::newRow("preguntas negativas") << poner(8, int32_t(-1)) << 2;
        QTest::newRow("16 respuestas") << poner(12, int32_t(16)) << 2;
        // Byte 16 is one of the one-byte flags between nResp at 12 and penFallada at 20. Only 0
        // and 1 are accepted there.
        QTest::newRow("bandera 2") << poner(16, uint8_t(2)) << 2;
        QTest::newRow("penalización 1.5") << poner(20, 1.5) << 2;
        QTest::newRow("penalización NaN") << poner(28, std::nan("")) << 2;
        // Fills all 800 bytes of the first path with 'r', so the path has no terminator inside its
        // field.
        QTest::newRow("ruta sin terminar") << std::function<void(QByteArray&)>(
            [](QByteArray& b) { b.replace(38, 800, QByteArray(800, 'r')); }) << 2;
        // Offset 839 is the second of formato's three leading bytes.
        QTest::newRow("columna 4") << poner(839, uint8_t(4)) << 2;
        QTest::newRow("clave de 101 preguntas") << poner(1648, int32_t(101)) << 2;
        QTest::newRow("estado de clave 3") << poner(1644, uint8_t(3)) << 2;
        QTest::newRow("marca 2") << poner(1656, uint8_t(2)) << 2;
        QTest::newRow("configurado 2") << poner(kTam - 1, uint8_t(2)) << 2;
    }
    void ficherosRechazados() {
        QFETCH(std::function<void(QByteArray&)>, estropear);
        QFETCH(int, resultado);
        RellenarSinDefectos(conf_);
        QVERIFY(conf_->GuardarConf(Ruta("buena.ses")));
        QByteArray bytes = LeerBytes(Ruta("buena.ses"));
        estropear(bytes);
        EscribirBytes(Ruta("mala.ses"), bytes);
        // The settings are reset to defaults, which differ from the corrupted file. Any partial
        // copy from the rejected file would show up as a difference between antes.ses and
        // despues.ses.
        conf_->IniciarDatosConf();
        QVERIFY(conf_->GuardarConf(Ruta("antes.ses")));
        QCOMPARE(conf_->LeerConf(Ruta("mala.ses")), resultado);
        QVERIFY(conf_->GuardarConf(Ruta("despues.ses")));
        QCOMPARE(LeerBytes(Ruta("despues.ses")), LeerBytes(Ruta("antes.ses")));  // nothing changed
    }

    void ficheroQueNoExiste() {
        RellenarSinDefectos(conf_);
        QVERIFY(conf_->GuardarConf(Ruta("antes.ses")));
        // A missing file returns 1. That is distinct from the 2 returned for a file that exists
        // but is refused.
        QCOMPARE(conf_->LeerConf(Ruta("no_existe.ses")), 1);
        QVERIFY(conf_->GuardarConf(Ruta("despues.ses")));
        QCOMPARE(LeerBytes(Ruta("despues.ses")), LeerBytes(Ruta("antes.ses")));
    }

    void guardarFallidoNoDejaNada() {
        const QString ruta = Ruta("no_hay_carpeta/s.ses");
        // The parent folder does not exist, so the save fails and must leave no file at that path.
        QVERIFY(!conf_->GuardarConf(ruta));
        QVERIFY(!QFile::exists(ruta));
    }

    void guardarReemplazaElFicheroAnterior() {
        RellenarSinDefectos(conf_);
        QVERIFY(conf_->GuardarConf(Ruta("r.ses")));
        QFile::setPermissions(Ruta("r.ses"), QFile::ReadOwner | QFile::WriteOwner);
        conf_->IniciarDatosConf();
        QVERIFY(conf_->GuardarConf(Ruta("r.ses")));
        TconfigF otra;
        QCOMPARE(otra.LeerConf(Ruta("r.ses")), 0);
        QCOMPARE(otra.configurado, 0);
        // The mask keeps the owner, group and other permission bits. The replaced file must still
        // carry the owner-only read and write set before the second save.
        QCOMPARE(QFile::permissions(Ruta("r.ses")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    }
};

// QTEST_MAIN supplies main. The moc include is needed because this Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(PruebaSesion)
#include "sesion_test.moc"
