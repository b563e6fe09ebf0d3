// The live run's folder rules: when a scan is complete, and moves that never
// replace a file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#include "bytes_prueba.h"
#include "escaneos.h"

namespace {

std::string Local(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

}  // namespace

class PruebaVivo : public QObject {
    Q_OBJECT

private slots:
    // A scan written in chunks is complete only once a look finds it as the
    // previous look left it; an old file is complete at once.
    void escaneoCompleto() {
        QTemporaryDir carpeta;
        const std::string ruta = Local(carpeta.filePath("hoja.bmp"));
        TSellosEscaneos sellos(std::chrono::milliseconds(60000));
        QVERIFY(!sellos.Completo(ruta));  // not there yet
        EscribirBytes(carpeta.filePath("hoja.bmp"), "BM12");
        QVERIFY(!sellos.Completo(ruta));  // first look at a fresh file
        QVERIFY(sellos.Completo(ruta));   // unchanged since
        QFile f(carpeta.filePath("hoja.bmp"));
        QVERIFY(f.open(QIODevice::Append));
        f.write("345");
        f.close();
        QVERIFY(!sellos.Completo(ruta));
        QVERIFY(sellos.Completo(ruta));

        const std::string vieja = Local(carpeta.filePath("vieja.jpg"));
        EscribirBytes(carpeta.filePath("vieja.jpg"), "x");
        std::filesystem::last_write_time(vieja, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
        QVERIFY(sellos.Completo(vieja));
    }

    void moverSinReemplazar() {
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath("s_OK");
        const auto mover = [&](const char* nombre, const QByteArray& bytes) {
            EscribirBytes(carpeta.filePath(nombre), bytes);
            return QString::fromStdString(MoverEscaneo(Local(carpeta.filePath(nombre)), Local(destino), nombre));
        };
        QCOMPARE(mover("h.bmp", "1"), destino + "/h.bmp");  // folder created
        QCOMPARE(mover("h.bmp", "2"), destino + "/h_2.bmp");
        QCOMPARE(mover("h.bmp", "3"), destino + "/h_3.bmp");
        QCOMPARE(mover("sin", "4"), destino + "/sin");
        QCOMPARE(mover("sin", "5"), destino + "/sin_2");
        QCOMPARE(LeerBytes(destino + "/h.bmp"), "1");
        QCOMPARE(LeerBytes(destino + "/h_3.bmp"), "3");
        QVERIFY(!QFile::exists(carpeta.filePath("h.bmp")));
        QVERIFY(MoverEscaneo(Local(carpeta.filePath("no_existe.bmp")), Local(destino), "no_existe.bmp").empty());
        EscribirBytes(carpeta.filePath("f.bmp"), "6");
        QVERIFY(MoverEscaneo(Local(carpeta.filePath("f.bmp")), Local(carpeta.filePath("a/b")), "f.bmp").empty());
        QVERIFY(QFile::exists(carpeta.filePath("f.bmp")));
    }
};

QTEST_MAIN(PruebaVivo)
#include "vivo_test.moc"
