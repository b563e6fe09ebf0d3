// The live run: its folder rules (when a scan is complete, moves that never
// replace a file), and a whole run of the main window with the real timer and
// the real file system while scans arrive in the session folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "B5_Principal.h"
#include "CAyuda.h"
#include "CConfig.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "Texto1252.h"
#include "libfun.h"
#include "bytes_prueba.h"
#include "cerrojos.h"
#include "escaneos.h"
#include "temporal_prueba.h"
#include "ventanas_prueba.h"

namespace {

std::string Local(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

const TDisenoPlantilla kDiseno = Diseno(true, true, 20, 4);

// A filled student sheet (DNI 4815162342, GARCIA, ANA) scanned as BMP or JPEG bytes.
QByteArray HojaEscaneada(bool jpeg) {
    QTemporaryDir dir;
    const std::string ruta = Local(dir.filePath("h"));
    const QImage pagina = Escanear(HojaDeAlumno(kDiseno, RellenoDeEjemplo(kDiseno)), Escaneo(150, 0.0, 8));
    if (!(jpeg ? GuardarJpegEscaneo(pagina, ruta, false, 90) : GuardarBmpEscaneo(pagina, ruta, 8))) return {};
    return LeerBytes(dir.filePath("h"));
}

void Envejecer(const QString& ruta) {
    std::filesystem::last_write_time(Local(ruta), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

// Runs `paso` every 100 ms while the modal windows of a run are up.
class Director : public QObject {
public:
    explicit Director(std::function<void()> paso) : paso_(std::move(paso)) {
        connect(&reloj_, &QTimer::timeout, this, [this] { paso_(); });
        reloj_.start(100);
    }

private:
    std::function<void()> paso_;
    QTimer reloj_;
};

}  // namespace

Q_DECLARE_METATYPE(TsiOnoF::Respuesta)

class PruebaVivo : public QObject {
    Q_OBJECT
    VentanasDePrueba ventanas_;
    std::unique_ptr<QTemporaryDir> carpeta_;
    QString subcarpeta_;  // the session's folder below carpeta_, when not carpeta_ itself

    QString Carpeta() const { return carpeta_->path() + "/" + subcarpeta_; }

    // Makes the session folder a deep one whose path (ending in '/') has `largo` bytes.
    void CarpetaProfunda(qsizetype largo) {
        QString base = carpeta_->path() + "/";
        subcarpeta_.clear();
        while (base.size() + subcarpeta_.size() + 62 < largo) subcarpeta_ += QString(60, 'c') + "/";
        subcarpeta_ += QString(largo - base.size() - subcarpeta_.size() - 1, 'd') + "/";
        QVERIFY(QDir().mkpath(Carpeta()));
        QCOMPARE(Carpeta().size(), largo);
    }

    // Runs until `leidos` files were handled and a few ticks more (at most 40 s
    // in all), then "Salir".
    void EjecutarHasta(int leidos) {
        QElapsedTimer desde, todo;
        todo.start();
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!desde.isValid() && informeF->fichLeidos->text() == QString(" Ficheros leídos: %1").arg(leidos))
                desde.start();
            if ((desde.isValid() && desde.elapsed() > 5000) || todo.elapsed() > 40000)
                QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
    }

    // Starts a live run, does `cambiar` once its window shows (before the first
    // tick), and presses "Salir" after 20 s should the run not end by itself.
    void EjecutarCambiando(const std::function<void()>& cambiar) {
        QElapsedTimer reloj;
        reloj.start();
        bool hecho = false;
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!informeF->isVisible()) return;
            if (!hecho) {
                hecho = true;
                cambiar();
            }
            if (reloj.elapsed() > 20000) QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
    }

    QStringList Fallidos() const {
        QStringList lineas;
        for (int i = 0; i < informeFallidosF->listaFallidos->count(); ++i)
            lineas << informeFallidosF->listaFallidos->item(i)->text();
        return lineas;
    }

    // Opens the session "examen": DNI and name blocks, 20 × 4, graded against the
    // first scan of each run, identities matched against a list of three;
    // `cambiar` alters those settings first.
    void AbrirSesion(const std::function<void(TconfigF&)>& cambiar = nullptr) {
        EscribirBytes(Carpeta() + "clase.csv",
                      QString("López Ruiz;Pedro;11111111\nGarcía Muñoz;Ana;4815162342\nGarcía;Anabel;48151623\n").toUtf8());
        TconfigF conf;
        conf.IniciarDatosConf();
        conf.hayDni = conf.hayNombre = 1;
        conf.nPreg = kDiseno.preguntas;
        conf.nResp = kDiseno.respuestas;
        conf.corregir = 1;
        conf.condicionesDefecto = 1;
        conf.refInterna = 0;
        conf.primerTestRef = 1;
        conf.usarBase = 1;
        std::strcpy(conf.ficheroBase, Local(Carpeta() + "clase.csv").c_str());
        conf.configurado = 1;
        if (cambiar) cambiar(conf);
        QVERIFY(conf.GuardarConf(Carpeta() + "examen.ses"));
        PrepararFichero(Carpeta() + "examen.ses");
        ZELF->abrirSes->trigger();
        QCOMPARE(ZELF->_nomSes->text(), QString("examen"));
        QVERIFY(ZELF->ahoraBoton->isEnabled());
    }

    std::vector<TRegistro> Registros() const { return ::Registros(Carpeta() + "examen.dat"); }

private slots:
    void initTestCase() { ventanas_.Crear(msj1linF, siOnoF, configF, ayudaF, informeF, informeFallidosF); }
    void cleanupTestCase() { ventanas_.Destruir(); }
    void init() {
        carpeta_ = std::make_unique<QTemporaryDir>();
        subcarpeta_.clear();
        TZELF::entreRegistroYMovimiento = nullptr;
        configF->IniciarDatosConf();
        Tmsj1linF::mensajes.clear();
        ZELF = new TZELF;
        ZELF->rutaInstalacion = ZEL_DATOS "/";
        ZELF->show();
    }
    void cleanup() {
        antesDeEscribirRegistro = nullptr;
        abrirParaReleer = nullptr;
        delete ZELF;
        ZELF = nullptr;
    }

    // The reference scan lies in the folder when the run starts; the others come
    // while it runs: a JPEG (".JPG"), a BMP written slowly in chunks, a file that is no
    // image, a sheet whose name is taken in "examen_OK", and a text file that is
    // no scan. "Salir" once every scan has been handled.
    void ejecucionEnVivo() {
        AbrirSesion();
        const QByteArray bmp = HojaEscaneada(false), jpg = HojaEscaneada(true);
        QVERIFY(!bmp.isEmpty() && !jpg.isEmpty());
        EscribirBytes(Carpeta() + "a_ref.bmp", bmp);
        Envejecer(Carpeta() + "a_ref.bmp");
        QVERIFY(QDir(Carpeta()).mkdir("examen_OK"));
        EscribirBytes(Carpeta() + "examen_OK/f.bmp", "viejo");

        QStringList vistoLento;  // what the status window said while c.BMP was being written
        constexpr int kTrozos = 12;
        int trozos = 0;
        QTimer escritor;  // c.BMP in twelve chunks, one a second (the tick is two)
        connect(&escritor, &QTimer::timeout, this, [&] {
            QFile f(Carpeta() + "c.BMP");
            if (trozos < kTrozos && f.open(QIODevice::Append)) {
                const qsizetype de = bmp.size() * trozos / kTrozos, a = bmp.size() * (trozos + 1) / kTrozos;
                f.write(bmp.mid(de, a - de));
            }
            if (++trozos == kTrozos) escritor.stop();
        });
        QElapsedTimer reloj;
        reloj.start();
        bool llegaron = false;
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!informeF->isVisible()) return;
            if (informeF->aviso->text().contains("c.BMP")) vistoLento << informeF->avisoRes->text();
            if (!llegaron && informeF->avisoRes->text() == "REFERENCIA OK") {
                llegaron = true;
                EscribirBytes(Carpeta() + "b.JPG", jpg);
                EscribirBytes(Carpeta() + "e.bmp", "no es una imagen");
                EscribirBytes(Carpeta() + "f.bmp", bmp);
                EscribirBytes(Carpeta() + "notas.txt", "x");
                escritor.start(1000);
            }
            const bool hecho = informeF->fichLeidos->text() == " Ficheros leídos: 5";
            if (hecho || reloj.elapsed() > 90000) QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        const QString carpetaProceso = QDir::currentPath();
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);

        QCOMPARE(QDir::currentPath(), carpetaProceso);
        QVERIFY2(reloj.elapsed() < 90000, qPrintable(informeF->fichLeidos->text()));
        QVERIFY(vistoLento.contains("NO ABIERTO"));
        QCOMPARE(vistoLento.last(), QString("OK"));
        const QString ok = Carpeta() + "examen_OK/";
        QCOMPARE(QDir(ok).entryList(QDir::Files, QDir::Name),
                 (QStringList{"REF__a_ref.bmp", "b.JPG", "c.BMP", "f.bmp", "f_2.bmp"}));
        QCOMPARE(LeerBytes(ok + "c.BMP"), bmp);
        QCOMPARE(LeerBytes(ok + "f.bmp"), QByteArray("viejo"));
        QCOMPARE(QDir(Carpeta() + "examen_NO_OK").entryList(QDir::Files), QStringList{"e.bmp"});
        QCOMPARE(QDir(Carpeta()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"clase.csv", "examen.dat", "examen.ses", "notas.txt"}));

        const std::vector<TRegistro> regs = Registros();
        QCOMPARE(regs.size(), 3u);
        QStringList imagenes;
        for (const TRegistro& r : regs) {
            imagenes << QFile::decodeName(r.imagen);
            QCOMPARE(r.corregido, 1);
            QCOMPARE(r.nota, 1.0);
            QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray("4815162342"));
            QCOMPARE(QByteArray(r.lectura.nombre.apellidos), AWin1252("García Muñoz"));
            QCOMPARE(QByteArray(r.lectura.nombre.nombre), QByteArray("Ana"));
        }
        QCOMPARE(imagenes, (QStringList{ok + "b.JPG", ok + "f_2.bmp", ok + "c.BMP"}));  // c.BMP waited
        QCOMPARE(informeFallidosF->fichRec->text(), QString("3"));
        QCOMPARE(informeFallidosF->listaFallidos->count(), 3);
        QCOMPARE(informeFallidosF->listaFallidos->item(0)->text(), Carpeta() + "examen_NO_OK/e.bmp");
        QVERIFY(informeFallidosF->listaFallidos->item(1)->text().startsWith(" !! >> No se pudo reconocer la imagen."));
        QVERIFY(ZELF->resBtn->isEnabled());
    }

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
        // The name a move would take next; a dangling link takes its name too.
        QVERIFY(QFile::link(carpeta.filePath("no_existe"), destino + "/h_4.bmp"));
        QCOMPARE(QString::fromStdString(DestinoLibre(Local(destino), "h.bmp")), destino + "/h_5.bmp");
        QCOMPARE(QString::fromStdString(DestinoLibre(Local(carpeta.filePath("nueva")), "h.bmp")),
                 carpeta.filePath("nueva") + "/h.bmp");
        QVERIFY(DestinoLibre(Local(carpeta.filePath("a/b")), "h.bmp").empty());
        QVERIFY(!QFile::exists(carpeta.filePath("h.bmp")));
        QVERIFY(MoverEscaneo(Local(carpeta.filePath("no_existe.bmp")), Local(destino), "no_existe.bmp").empty());
        EscribirBytes(carpeta.filePath("f.bmp"), "6");
        QVERIFY(MoverEscaneo(Local(carpeta.filePath("f.bmp")), Local(carpeta.filePath("a/b")), "f.bmp").empty());
        QVERIFY(QFile::exists(carpeta.filePath("f.bmp")));
    }

    // The first scan is to be the key but is no sheet: the run ends on its own
    // with the message, the scan stays, the key is kept and nothing is stored.
    void referenciaIlegible() {
        AbrirSesion();
        IniciarRejilla(&configF->referencia, 7, 3);
        configF->referencia.estado = 1;
        EscribirBytes(Carpeta() + "a.bmp", "no es una hoja");
        Envejecer(Carpeta() + "a.bmp");
        Tmsj1linF::PrepararRespuesta();
        Director director([] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ No se pudo obtener la referencia. Asegúrese que el formato del fichero y de la "
                             "plantilla son correctos. Se abortará el reconocimiento !"});
        QCOMPARE(informeF->parar, 0);  // ended by the run, not by "Salir"
        QVERIFY(QFile::exists(Carpeta() + "a.bmp"));
        QVERIFY(!QFile::exists(Carpeta() + "examen.dat"));
        QCOMPARE(configF->referencia.nPreg, 7);
        QCOMPARE(informeFallidosF->fichRec->text(), QString("0"));
    }

    // "examen_OK" or "examen_NO_OK" cannot be a folder (a file or a dangling
    // link takes its name): scans would stay in the session folder and be stored
    // again by every run. The run does not start, and nothing is made or moved.
    void carpetaDeDestinoOcupada_data() {
        QTest::addColumn<QString>("carpeta");
        QTest::addColumn<bool>("enlace");
        QTest::newRow("_OK a file") << "examen_OK" << false;
        QTest::newRow("_NO_OK a file") << "examen_NO_OK" << false;
        QTest::newRow("_OK a dangling link") << "examen_OK" << true;
    }
    void carpetaDeDestinoOcupada() {
        QFETCH(QString, carpeta);
        QFETCH(bool, enlace);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        if (enlace) QVERIFY(QFile::link(Carpeta() + "no_existe", Carpeta() + carpeta));
        else EscribirBytes(Carpeta() + carpeta, "fichero");
        EscribirBytes(Carpeta() + "y.bmp", HojaEscaneada(false));
        Envejecer(Carpeta() + "y.bmp");
        Tmsj1linF::PrepararRespuesta();
        bool empezada = false;
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (informeF->isVisible()) empezada = true;
            if (empezada && informeF->fichLeidos->text() == " Ficheros leídos: 1")
                QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ No se pueden mover las imágenes a la carpeta " + Carpeta() + carpeta +
                             ". Revise que no haya un fichero con ese nombre y que se pueda crear y escribir en ella. "
                             "No se iniciará el reconocimiento !"});
        QVERIFY(!empezada);
        QVERIFY(QFile::exists(Carpeta() + "y.bmp"));
        QVERIFY(!QFile::exists(Carpeta() + "examen.dat"));
        QCOMPARE(QFileInfo(Carpeta() + carpeta).isSymLink(), enlace);
        if (!enlace) QCOMPARE(LeerBytes(Carpeta() + carpeta), QByteArray("fichero"));
    }

    // "examen_OK" and "examen_NO_OK" become files once the run is under way. A
    // failed scan that cannot be moved is listed where it stays, once; a sheet
    // that cannot be moved to "examen_OK" is not stored: the run stops with the
    // message, the scan stays uncounted.
    void carpetaOcupadaDuranteLaEjecucion() {
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        EscribirBytes(Carpeta() + "x.bmp", "no es una hoja");
        EscribirBytes(Carpeta() + "y.bmp", HojaEscaneada(false));
        for (const char* n : {"x.bmp", "y.bmp"}) Envejecer(Carpeta() + n);
        Tmsj1linF::PrepararRespuesta();
        EjecutarCambiando([&] {
            for (const char* n : {"examen_OK", "examen_NO_OK"}) EscribirBytes(Carpeta() + n, "fichero");
        });
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ No se pueden mover las imágenes a la carpeta " + Carpeta() + "examen_OK" +
                             ". Revise que no haya un fichero con ese nombre y que se pueda crear y escribir en ella. "
                             "No se guardó el registro de " + Carpeta() + "y.bmp. Se detendrá el reconocimiento !"});
        QCOMPARE(informeF->parar, 0);  // ended by the run
        QCOMPARE(informeF->fichLeidos->text(), QString(" Ficheros leídos: 1"));
        QCOMPARE(ZELF->lisTemp, QStringList{"x.bmp"});
        QCOMPARE(Fallidos().value(0), Carpeta() + "x.bmp");
        QCOMPARE(informeFallidosF->fichRec->text(), QString("0"));
        QVERIFY(QFile::exists(Carpeta() + "x.bmp") && QFile::exists(Carpeta() + "y.bmp"));
        QVERIFY(!QFile::exists(Carpeta() + "examen.dat"));  // made by the run, and no record
        QCOMPARE(LeerBytes(Carpeta() + "examen_OK"), QByteArray("fichero"));
    }

    // Scans the run cannot read or store, each listed as failed once, with its
    // reason and no record, however many times the run looks at the folder: a
    // link to a device, a name in Latin-1 (it goes to "examen_NO_OK"), a name
    // Windows-1252 cannot hold, and a sheet whose path fits the record's 699
    // bytes in the session folder but not once in "examen_OK/". The sheets that
    // cannot be stored stay where they are; a FIFO holds nothing up.
    void ficherosQueNoSeLeen() {
        CarpetaProfunda(690);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        const QByteArray bmp = HojaEscaneada(false);
        const std::string carpeta = Local(Carpeta());
        QVERIFY(QFile::link("/dev/zero", Carpeta() + "cero.bmp"));
        QCOMPARE(::mkfifo((carpeta + "tuberia.bmp").c_str(), 0600), 0);
        std::ofstream(carpeta + "hoja_\xf1.bmp", std::ios::binary).write(bmp.constData(), bmp.size());
        for (const char* n : {"Łódź.bmp", "larga.bmp"}) {
            EscribirBytes(Carpeta() + n, bmp);
            Envejecer(Carpeta() + n);
        }
        EjecutarHasta(4);

        const QString caracteres = " !! >> La ruta del fichero tiene caracteres que no se pueden guardar en el registro. "
                                   "Cambie el fichero a una carpeta y un nombre sin ellos.";
        const QString larga = " !! >> La ruta del fichero es demasiado larga para guardarla en el registro (más de 699 "
                              "caracteres). Cambie el fichero a una carpeta de nombre más corto.";
        const QString noAbre = " !! >> El fichero no se pudo abrir. Revise que exista el fichero";
        const QString sep(78, '-');
        QCOMPARE(Fallidos(), (QStringList{Carpeta() + "examen_NO_OK/hoja_\uFFFD.bmp", TZELF::kMotivoNoUtf8, sep,
                                          Carpeta() + "cero.bmp", noAbre, sep,
                                          Carpeta() + "larga.bmp", larga, sep,
                                          Carpeta() + "Łódź.bmp", caracteres, sep}));
        QCOMPARE(informeF->fichLeidos->text(), QString(" Ficheros leídos: 4"));
        QVERIFY(std::filesystem::is_fifo(carpeta + "tuberia.bmp"));  // no scan: the folder's listing leaves it out
        QVERIFY(std::filesystem::exists(carpeta + "examen_NO_OK/hoja_\xf1.bmp"));
        QVERIFY(QFile::exists(Carpeta() + "larga.bmp") && QFile::exists(Carpeta() + "Łódź.bmp"));
        QVERIFY(Registros().empty());
        QCOMPARE(informeFallidosF->fichRec->text(), QString("0"));
    }

    // Another ZEL holds the results file's lock (its results window is writing
    // the file) when the run would store a sheet: while it is held the sheet
    // stays in the session folder, uncounted, and nothing is written; once it
    // is released the sheet is stored and moved at a later tick, with no message.
    void esperaAlCerrojo() {
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        EscribirBytes(Carpeta() + "a.bmp", HojaEscaneada(false));
        Envejecer(Carpeta() + "a.bmp");
        const QString dat = Carpeta() + "examen.dat";
        EscribirBytes(dat, "DATZEL");
        int otro = ::open(QFile::encodeName(dat).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(otro >= 0);
        QCOMPARE(TomarCerrojo(otro), Cerrojo::Tomado);
        QStringList alSoltar;  // the results file, the scan and the count when the lock went
        QElapsedTimer reloj;
        reloj.start();
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            // The sheet was read and its record waits for the lock.
            if (otro >= 0 && informeF->avisoRes->text() == TZELF::kEnEspera) {
                alSoltar << LeerBytes(dat) << QString::number(QFile::exists(Carpeta() + "a.bmp"))
                         << informeF->fichLeidos->text();
                ::close(otro);
                otro = -1;
            }
            if ((otro < 0 && informeF->fichLeidos->text() == " Ficheros leídos: 1") || reloj.elapsed() > 20000)
                QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        if (otro >= 0) ::close(otro);
        QCOMPARE(alSoltar, (QStringList{"DATZEL", "1", " Ficheros leídos: 0"}));
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        QCOMPARE(informeFallidosF->fichRec->text(), QString("1"));
        QCOMPARE(Registros().size(), 1u);
        QCOMPARE(QFile::decodeName(Registros()[0].imagen), Carpeta() + "examen_OK/a.bmp");
        QVERIFY(QFile::exists(Carpeta() + "examen_OK/a.bmp"));
    }

    // A kill at any moment of a sheet's storing (here: at the seam between its
    // record and its move) leaves each scan either with its record, naming where
    // it will be, or still in the session folder.
    void muerteEntreRegistroYMovimiento() {
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        const QByteArray bmp = HojaEscaneada(false);
        const QStringList nombres = {"a.bmp", "b.bmp"};
        for (const QString& n : nombres) {
            EscribirBytes(Carpeta() + n, bmp);
            Envejecer(Carpeta() + n);
        }
        QStringList perdidas;
        int vistas = 0;
        TZELF::entreRegistroYMovimiento = [&] {
            ++vistas;
            QStringList guardadas;
            for (const TRegistro& r : Registros()) guardadas << QFile::decodeName(r.imagen);
            for (const QString& n : nombres)
                if (!QFile::exists(Carpeta() + n) && !guardadas.contains(Carpeta() + "examen_OK/" + n)) perdidas << n;
        };
        EjecutarHasta(2);
        QCOMPARE(vistas, 2);
        QCOMPARE(perdidas, QStringList());
        QCOMPARE(QDir(Carpeta() + "examen_OK").entryList(QDir::Files, QDir::Name), nombres);
        QCOMPARE(Registros().size(), 2u);
    }

    // A record that cannot be written (the file size limit stands for a full
    // disk) ends the run with the message; the scans after it are not touched.
    // A scan deep in folders shows in the status line with its file name whole
    // and an ellipsis where the folders were cut, within the label's width.
    void rutaLargaEnElAviso() {
        CarpetaProfunda(300);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1; });
        EscribirBytes(Carpeta() + "alumno_11.bmp", "no es una imagen");
        Envejecer(Carpeta() + "alumno_11.bmp");
        QString visto;
        bool cabe = false;
        QElapsedTimer reloj;
        reloj.start();
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!informeF->isVisible()) return;
            if (visto.isEmpty() && informeF->aviso->text().startsWith(Carpeta() + "alumno_11.bmp")) {
                visto = informeF->aviso->TextoVisible();
                cabe = informeF->aviso->fontMetrics().horizontalAdvance(visto) <=
                       informeF->aviso->contentsRect().width();
            }
            if (!visto.isEmpty() || reloj.elapsed() > 20000) QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        QVERIFY2(visto.contains(QChar(0x2026)), qPrintable(visto));
        QVERIFY2(visto.contains("/alumno_11.bmp"), qPrintable(visto));
        QVERIFY2(cabe, qPrintable(visto));
    }

    void registroSinGuardar() {
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        const QByteArray bmp = HojaEscaneada(false);
        for (const char* n : {"a.bmp", "b.bmp"}) {
            EscribirBytes(Carpeta() + n, bmp);
            Envejecer(Carpeta() + n);
        }
        Tmsj1linF::PrepararRespuesta();
        Director director([] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
        });
        DiscoLleno lleno(6 + sizeof(TRegistro) / 2);
        QVERIFY(lleno.puesto());
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        lleno.quitar();
        QCOMPARE(Tmsj1linF::mensajes.size(), 1);
        QVERIFY2(Tmsj1linF::mensajes[0].startsWith("¡ No se pudo guardar el registro de " + Carpeta() + "a.bmp "),
                 qPrintable(Tmsj1linF::mensajes[0]));
        QCOMPARE(informeF->parar, 0);  // ended by the run
        QCOMPARE(informeF->fichLeidos->text(), QString(" Ficheros leídos: 0"));
        QVERIFY(QFile::exists(Carpeta() + "a.bmp"));  // its record was not stored: it was not moved
        QVERIFY(QFile::exists(Carpeta() + "b.bmp"));
        QVERIFY(!QFile::exists(Carpeta() + "examen.dat"));  // it held no record
        QCOMPARE(informeFallidosF->fichRec->text(), QString("0"));
    }

    // What has the single name earlier builds gave a JPEG's temporary bitmap is
    // left alone: a link to a file outside the session folder keeps that file
    // as it was, a FIFO holds nothing up. The JPEG sheets are read through
    // bitmaps of their own, and none is left behind.
    void temporalDelJpegEsPropio_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("link") << false;
        QTest::newRow("FIFO") << true;
    }
    void temporalDelJpegEsPropio() {
        QFETCH(bool, fifo);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        QTemporaryDir fuera;
        const QString antiguo = Carpeta() + "TEMPORAL_JPEG_A_BMP.bmp";
        EscribirBytes(fuera.filePath("fuera.bmp"), "no se toca");
        if (fifo) QCOMPARE(::mkfifo(Local(antiguo).c_str(), 0600), 0);
        else QVERIFY(QFile::link(fuera.filePath("fuera.bmp"), antiguo));
        const QByteArray jpg = HojaEscaneada(true);
        for (const char* n : {"a.jpg", "b.JPEG"}) {
            EscribirBytes(Carpeta() + n, jpg);
            Envejecer(Carpeta() + n);
        }
        EjecutarHasta(2);
        QCOMPARE(LeerBytes(fuera.filePath("fuera.bmp")), QByteArray("no se toca"));
        QCOMPARE(QFileInfo(antiguo).isSymLink(), !fifo);
        QCOMPARE(std::filesystem::is_fifo(Local(antiguo)), fifo);
        QCOMPARE(Registros().size(), 2u);
        QCOMPARE(QDir(Carpeta() + "examen_OK").entryList(QDir::Files, QDir::Name), (QStringList{"a.jpg", "b.JPEG"}));
        QCOMPARE(TemporalesEn(Carpeta()), QStringList{});
    }

    // The results file is deleted, replaced by another copy, or emptied in place
    // while the run waits: the next sheet's record would go to a file no one will
    // see again, or to one without its magic. The run stops with a message naming
    // the sheet where it stays, in the session folder, uncounted; the file now
    // at that path is left as it is.
    void resultadosQueYaNoEstan_data() { FilasResultadosCambiados(); }
    void resultadosQueYaNoEstan() {
        QFETCH(QString, cambio);
        QFETCH(QString, dicho);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        EscribirBytes(Carpeta() + "a.bmp", HojaEscaneada(false));
        Envejecer(Carpeta() + "a.bmp");
        const QString dat = Carpeta() + "examen.dat";
        const QByteArray otro = "DATZEL" + QByteArray(sizeof(TRegistro), '\x02');
        Tmsj1linF::PrepararRespuesta();
        EjecutarCambiando([&] {
            EscribirBytes(Carpeta() + "otro.dat", otro);
            CambiarResultados(cambio, dat, Carpeta() + "otro.dat");
        });
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ El fichero de resultados " + dat + dicho +
                             " durante el reconocimiento. No se guardó el registro de " + Carpeta() +
                             "a.bmp. Se detendrá el reconocimiento !"});
        QCOMPARE(informeF->parar, 0);  // ended by the run
        QCOMPARE(informeF->fichLeidos->text(), QString(" Ficheros leídos: 0"));
        QCOMPARE(informeFallidosF->fichRec->text(), QString("0"));
        QCOMPARE(informeF->avisoRes->text(), TZELF::kNoGuardado);  // never "OK"
        QVERIFY(QFile::exists(Carpeta() + "a.bmp"));
        QVERIFY(!QFile::exists(Carpeta() + "examen_OK/a.bmp"));
        ResultadosComoSeCambiaron(cambio, dat, otro);
    }

    // The look at a stored record in the file bearing the name fails (no
    // descriptor left, a share's passing error): once, it is looked at again and
    // the scan moves to "examen_OK"; every time, the run stops saying the record
    // was written but not checked, with the record in the file and the scan in
    // the session folder.
    void miradaNegada_data() { FilasMiradasNegadas(); }
    void miradaNegada() {
        QFETCH(int, fallos);
        QFETCH(bool, guardada);
        AbrirSesion([](TconfigF& c) { c.primerTestRef = 0, c.refInterna = 1, c.usarBase = 0; });
        EscribirBytes(Carpeta() + "a.bmp", HojaEscaneada(false));
        Envejecer(Carpeta() + "a.bmp");
        Tmsj1linF::PrepararRespuesta();
        NegarMiradas(fallos);
        EjecutarHasta(1);
        QCOMPARE(Tmsj1linF::mensajes,
                 guardada ? QStringList{} : QStringList{DichoSinComprobar(Carpeta() + "a.bmp")});
        QCOMPARE(informeF->fichLeidos->text(), QString(" Ficheros leídos: %1").arg(guardada ? 1 : 0));
        if (!guardada) QCOMPARE(informeF->avisoRes->text(), TZELF::kSinComprobar);
        QCOMPARE(Registros().size(), 1u);  // written, whatever the look said
        QCOMPARE(QFile::exists(Carpeta() + "a.bmp"), !guardada);
        QCOMPARE(QFile::exists(Carpeta() + "examen_OK/a.bmp"), guardada);
    }

    // A student list that cannot be read: "No" starts no run, "Sí" runs without
    // it. An empty folder only waits, and leaves no results file.
    void listaIlegible_data() {
        QTest::addColumn<TsiOnoF::Respuesta>("respuesta");
        QTest::addColumn<bool>("ejecuta");
        QTest::newRow("No") << TsiOnoF::Respuesta::No << false;
        QTest::newRow("Sí") << TsiOnoF::Respuesta::Si << true;
    }
    void listaIlegible() {
        QFETCH(TsiOnoF::Respuesta, respuesta);
        QFETCH(bool, ejecuta);
        AbrirSesion([&](TconfigF& c) { std::strcpy(c.ficheroBase, Local(Carpeta() + "no_existe.csv").c_str()); });
        TsiOnoF::preguntas.clear();
        TsiOnoF::PrepararRespuesta(respuesta);
        QElapsedTimer visto;  // two ticks of an empty folder, then "Salir"
        QString estado;
        Director director([&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!informeF->isVisible()) return;
            if (!visto.isValid()) visto.start();
            estado = informeF->aviso->text();
            if (visto.elapsed() > 4500) QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        QVERIFY(TsiOnoF::preguntas[0].startsWith("No se pudo leer o está vacio el fichero de referencia"));
        QCOMPARE(visto.isValid(), ejecuta);
        if (ejecuta) QCOMPARE(estado, QString("ESPERANDO IMAGENES ......  "));
        QVERIFY(!QFile::exists(Carpeta() + "examen.dat"));
        QCOMPARE(ZELF->compararAlumnos, 0);
    }
};

QTEST_MAIN(PruebaVivo)
#include "vivo_test.moc"
