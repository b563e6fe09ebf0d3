// The main window's saved-files panel and the run over saved files, driven
// through the window's own buttons: the list commands, the refill from the
// session folder, whole runs over composed, filled and "scanned" sheets in BMP
// and JPEG, the report, the results file in every state it can be found in, and
// the viewer and results commands.
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "B5_Principal.h"
#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CBarraProg.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearPlan.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CInformeFallidos.h"
#include "CInicio.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CRenomSes.h"
#include "CResul.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "Escaner.h"
#include "EtiquetaRecortada.h"
#include "Relleno.h"
#include "TuberiaVigilada.h"
#include "bytes_prueba.h"
#include "cerrojos.h"
#include "examen.h"
#include "temporal_prueba.h"
#include "ventanas_prueba.h"

namespace {

const TDisenoPlantilla kDiseno = {false, false, 10, 4, true};
const QString kSeparador(78, '-');
const QString kNoAbre = " !! >> El fichero no se pudo abrir. Revise que exista el fichero";
const QString kNoConvertido =
    " !! >> El fichero no se pudo abrir. Revise que exista el fichero y que tenga un formato de imagen válido "
    "(*.bmp; *.jpg; *.jpeg).";
const QString kNoReconocido =
    " !! >> No se pudo reconocer la imagen. Revise que exista el fichero y que tenga un formato de imagen válido "
    "(*.bmp; *.jpg; *.jpeg). Revise además el formato de la plantilla escaneada.";
const QString kUnaYaGuardada =
    "Hay 1 fichero de la lista que ya tiene un registro en el fichero de resultados. ¿Desea guardarlo otra vez?\nSi "
    "responde «No», no se leerá y seguirá en la lista; se reconocerán solo los demás.";

// Answer a marked for the first `aciertos` questions, b for the rest.
TRejillaTest Marcas(int aciertos) {
    TRejillaTest r{};
    r.estado = 1;
    r.nPreg = kDiseno.preguntas;
    r.nResp = kDiseno.respuestas;
    for (int q = 0; q < kDiseno.preguntas; ++q) r.marcas[(q < aciertos ? 0 : 1) * MAX_PREGUNTAS + q] = 1;
    return r;
}

// A filled sheet "scanned" at 150 dpi, drawn once per program.
const QImage& Pagina(int aciertos) {
    static std::map<int, QImage> paginas;
    QImage& p = paginas[aciertos];
    if (p.isNull()) p = Escanear(HojaDeAlumno(kDiseno, TRellenoHoja{Marcas(aciertos), {}}), Escaneo(150, 0.0, 6));
    return p;
}

QImage PaginaEnBlanco() {
    QImage p(1240, 1754, QImage::Format_Grayscale8);
    p.fill(255);
    return p;
}

// What the run report showed when it came up.
struct Informe {
    bool mostrado = false;
    QString reconocidos, noReconocidos;
    QStringList lineas;
};

// Waits up to 5 s until `n` open files of this process are `ruta`; true once they are.
bool EsperarAperturas(const QString& ruta, int n) {
    const std::filesystem::path fichero = std::filesystem::canonical(QFile::encodeName(ruta).toStdString());
    for (int intento = 0; intento < 500; ++intento) {
        int abiertos = 0;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(fd.path(), error) == fichero) ++abiertos;
        }
        if (abiertos >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

class PruebaGuardadas : public QObject {
    Q_OBJECT
    VentanasDePrueba ventanas_;
    std::unique_ptr<QTemporaryDir> instalacion_;
    std::unique_ptr<QTemporaryDir> sesiones_;

    QString Carpeta() const { return sesiones_->path() + "/"; }
    QString Dat() const { return Carpeta() + "examen.dat"; }

    // A session "examen" graded against the key "all a" (or the first sheet),
    // with no penalties, opened in a fresh main window.
    void AbrirSesion(bool primerTestRef = false) {
        configF->IniciarDatosConf();
        configF->nPreg = kDiseno.preguntas;
        configF->nResp = kDiseno.respuestas;
        configF->corregir = 1;
        configF->refInterna = primerTestRef ? 0 : 1;
        configF->primerTestRef = primerTestRef ? 1 : 0;
        configF->referencia = Marcas(kDiseno.preguntas);
        configF->configurado = 1;
        QVERIFY(configF->GuardarConf(Carpeta() + "examen.ses"));
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion_->path() + "/";
        ZELF->show();
        QCOMPARE(ZELF->tempo2->interval(), 400);  // the run's tick
        ZELF->tempo2->setInterval(0);             // the same ticks, without the waits
        PrepararFichero(Carpeta() + "examen.ses");
        ZELF->abrirSes->trigger();
        QCOMPARE(ZELF->_nomSes->text(), QString("examen"));
        QVERIFY(ZELF->guardadasBtn->isEnabled());
    }
    void Panel() { QTest::mouseClick(ZELF->guardadasBtn, Qt::LeftButton); }
    void Anadir(const QStringList& rutas) {
        PrepararFicheros(rutas);
        QTest::mouseClick(ZELF->anadirBtn, Qt::LeftButton);
    }
    QStringList Lista() const {
        QStringList l;
        for (int i = 0; i < ZELF->imList->count(); ++i) l << ZELF->imList->item(i)->text();
        return l;
    }
    void Guardar(const QImage& pagina, const QString& nombre) {
        const QString ruta = Carpeta() + nombre;
        const bool jpeg = nombre.endsWith("jpg", Qt::CaseInsensitive) || nombre.endsWith("jpeg", Qt::CaseInsensitive);
        QVERIFY(jpeg ? GuardarJpegEscaneo(pagina, ruta.toStdString(), nombre.contains("color"), 90)
                     : GuardarBmpEscaneo(pagina, ruta.toStdString(), 8));
    }
    // Presses "Iniciar reconocimiento"; every message is answered at once and the
    // report is read and closed when it comes up.
    Informe Reconocer() {
        Informe informe;
        Tmsj1linF::PrepararRespuesta(5);
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            if (!informeFallidosF->isVisible()) return;
            informe.mostrado = true;
            informe.reconocidos = informeFallidosF->fichRec->text();
            informe.noReconocidos = informeFallidosF->fichNoRec->text();
            for (int i = 0; i < informeFallidosF->listaFallidos->count(); ++i)
                informe.lineas << informeFallidosF->listaFallidos->item(i)->text();
            informeFallidosF->reject();
        });
        vigia.start();
        QTest::mouseClick(ZELF->reconocerBtn, Qt::LeftButton);
        return informe;
    }

private slots:
    void initTestCase() {
        ventanas_.Crear(msj1linF, siOnoF, configF, ayudaF, renomSesF, acercaDeF, inicioF, barraProgF,
                        informeFallidosF, imagenF, resulF, creaPlanF,
                        // The windows the results window works with.
                        creaTstF, formatoResF, busAutoF, datPrevF, datCorF, datNoCorF, erRecF, posibleErF, masDatF);
    }
    void cleanupTestCase() { ventanas_.Destruir(); }
    void init() {
        instalacion_ = std::make_unique<QTemporaryDir>();
        sesiones_ = std::make_unique<QTemporaryDir>();
        Tmsj1linF::mensajes.clear();
    }
    void cleanup() {
        antesDeEscribirRegistro = nullptr;
        abrirParaReleer = nullptr;
        leerParaReleer = nullptr;
        imagenF->hide();
        imagenF->setParent(nullptr);  // the viewer belongs to the window that showed it
        delete ZELF;
        ZELF = nullptr;
    }

    // The panel lists the session folder's scans by name, in any letter case of
    // their extensions (a JPEG's temporary bitmap left behind is no scan); the
    // folder's files replace every entry from before.
    void panelSeLlenaDesdeLaCarpeta() {
        for (const char* nombre : {"c.jpeg", "B.JPG", "a.Bmp", "notas.txt", "examen.dat", "TEMPORAL_JPEG_A_BMP.bmp"})
            EscribirBytes(Carpeta() + nombre, "x");
        AbrirSesion();
        ZELF->imList->addItems({"1", "2", "3", "4", "5"});
        Panel();
        QVERIFY(ZELF->recGrupo2->isVisible());
        QVERIFY(ZELF->relleno->isVisible());
        QVERIFY(!ZELF->recGrupo1->isVisible());
        QVERIFY(!ZELF->resulGrupo->isVisible());
        QCOMPARE(Lista(), (QStringList{Carpeta() + "a.Bmp", Carpeta() + "B.JPG", Carpeta() + "c.jpeg"}));
        QCOMPARE(ZELF->recGrupo2->title(), QString(" 2 - Reconocimiento de ficheros ya guardados (3 ficheros) "));

        // Only once per session opening: the user's removals stand.
        QTest::mouseClick(ZELF->quitarTodasBtn, Qt::LeftButton);
        QTest::mouseClick(ZELF->cancela, Qt::LeftButton);
        QVERIFY(!ZELF->recGrupo2->isVisible());
        QVERIFY(ZELF->recGrupo1->isVisible() && ZELF->resulGrupo->isVisible());
        Panel();
        QCOMPARE(ZELF->imList->count(), 0);
        QCOMPARE(ZELF->recGrupo2->title(), QString(" 2 - Reconocimiento de ficheros ya guardados (0 ficheros) "));
    }

    // Another session, opened or created, lists its own folder's scans and no
    // entry of the session left (from its folder or added by hand): a run stores
    // only its own sheets.
    void otraSesionListaSusEscaneos_data() {
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<int>("escaneos");  // in the other session's folder
        QTest::newRow("opened, fewer scans") << false << 1;
        QTest::newRow("opened, no scans") << false << 0;
        QTest::newRow("created") << true << 1;
    }
    void otraSesionListaSusEscaneos() {
        QFETCH(bool, nueva);
        QFETCH(int, escaneos);
        for (const char* n : {"a1.bmp", "a2.bmp", "a3.bmp", "aparte/a4.bmp"}) {
            QVERIFY(QDir(Carpeta()).mkpath("aparte"));
            Guardar(Pagina(10), n);
        }
        const QString otra = Carpeta() + "otra/";
        QVERIFY(QDir().mkpath(otra));
        for (int i = 0; i < escaneos; ++i) Guardar(Pagina(10), QString("otra/b%1.bmp").arg(i));
        AbrirSesion();
        Panel();
        Anadir({Carpeta() + "aparte/a4.bmp"});
        QCOMPARE(ZELF->imList->count(), 4);
        QTest::mouseClick(ZELF->cancela, Qt::LeftButton);

        PrepararFichero(otra + "otra.ses");
        if (nueva) {
            ZELF->nuevaSes->trigger();
            ZELF->guardadasBtnClick();  // as "Reconocer guardadas" once the new session is configured
        } else {
            QVERIFY(QFile::copy(Carpeta() + "examen.ses", otra + "otra.ses"));
            ZELF->abrirSes->trigger();
            Panel();
        }
        QCOMPARE(ZELF->_ruta->text(), otra);
        QStringList propios;
        for (int i = 0; i < escaneos; ++i) propios << otra + QString("b%1.bmp").arg(i);
        QCOMPARE(Lista(), propios);
        QCOMPARE(ZELF->recGrupo2->title(), escaneos == 1
                                               ? QString(" 2 - Reconocimiento de ficheros ya guardados (1 fichero) ")
                                               : QString(" 2 - Reconocimiento de ficheros ya guardados (0 ficheros) "));
        if (nueva) return;
        Reconocer();
        std::vector<TRegistro> r;
        if (QFile::exists(otra + "otra.dat")) r = Registros(otra + "otra.dat");
        QCOMPARE(r.size(), size_t(escaneos));
        if (escaneos) QCOMPARE(QString(r[0].imagen), propios[0]);
    }

    void quitarYTitulo_data() {
        QTest::addColumn<int>("entradas");
        QTest::addColumn<QList<int>>("elegidas");
        QTest::addColumn<QStringList>("quedan");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("one entry, not selected") << 1 << QList<int>{} << QStringList{} << QString();
        QTest::newRow("two, none selected") << 2 << QList<int>{} << QStringList{"f0", "f1"}
                                            << "Hay que seleccionar al menos 1 fichero";
        QTest::newRow("three, two selected") << 3 << QList<int>{0, 2} << QStringList{"f1"} << QString();
    }
    void quitarYTitulo() {
        QFETCH(int, entradas);
        QFETCH(QList<int>, elegidas);
        QFETCH(QStringList, quedan);
        QFETCH(QString, mensaje);
        AbrirSesion();
        Panel();
        QStringList rutas;
        for (int i = 0; i < entradas; ++i) rutas << QString("f%1").arg(i);
        Anadir(rutas);
        for (int i : elegidas) ZELF->imList->item(i)->setSelected(true);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(ZELF->quitarBtn, Qt::LeftButton);
        QCOMPARE(Lista(), quedan);
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(ZELF->recGrupo2->title(), quedan.size() == 1
                                               ? QString(" 2 - Reconocimiento de ficheros ya guardados (1 fichero) ")
                                               : QString(" 2 - Reconocimiento de ficheros ya guardados (%1 ficheros) ")
                                                     .arg(quedan.size()));
    }

    // "Añadir" lists a scan once: a path already listed (from the session folder
    // or added before, however spelt) is passed over, so that one run never
    // stores a sheet twice. Letter case tells names apart, as the system does.
    void anadirNoRepiteEntradas_data() {
        QTest::addColumn<QStringList>("antes");  // added first, after the folder's "hoja.bmp"
        QTest::addColumn<QStringList>("despues");
        QTest::addColumn<QStringList>("lista");  // "<carpeta>/" stands for the session folder
        const QString hoja = "<carpeta>/hoja.bmp";
        QTest::newRow("added again") << QStringList{"/x/a.bmp"} << QStringList{"/x/a.bmp", "/x/b.JPG"}
                                     << QStringList{hoja, "/x/a.bmp", "/x/b.JPG"};
        QTest::newRow("spelt otherwise") << QStringList{"/x/a.bmp"}
                                         << QStringList{"/x/./a.bmp", "/x/y/../a.bmp", "/x//a.bmp"}
                                         << QStringList{hoja, "/x/a.bmp"};
        QTest::newRow("twice in one choice") << QStringList{} << QStringList{"/x/a.bmp", "/x/a.bmp"}
                                             << QStringList{hoja, "/x/a.bmp"};
        QTest::newRow("listed from the folder") << QStringList{} << QStringList{"<carpeta>/hoja.bmp"}
                                                << QStringList{hoja};
        QTest::newRow("other letter case") << QStringList{"/x/a.bmp"} << QStringList{"/x/A.bmp"}
                                           << QStringList{hoja, "/x/a.bmp", "/x/A.bmp"};
    }
    void anadirNoRepiteEntradas() {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, despues);
        QFETCH(QStringList, lista);
        EscribirBytes(Carpeta() + "hoja.bmp", "x");
        AbrirSesion();
        Panel();
        for (QStringList* rutas : {&antes, &despues, &lista}) rutas->replaceInStrings("<carpeta>/", Carpeta());
        if (!antes.isEmpty()) Anadir(antes);
        Anadir(despues);
        QCOMPARE(Lista(), lista);
        QCOMPARE(ZELF->recGrupo2->title(),
                 QString(" 2 - Reconocimiento de ficheros ya guardados (%1) ")
                     .arg(lista.size() == 1 ? QString("1 fichero") : QString("%1 ficheros").arg(lista.size())));
        QCOMPARE(ZELF->abrirImDialog->directory().absolutePath() + "/", Carpeta());
        Anadir({});  // "Cancelar"
        QCOMPARE(Lista(), lista);
    }

    // A symbolic link and the scan it points to are one sheet: "Añadir" lists it
    // once, whichever of the two comes first (a link to a folder as well), and a
    // run asks before storing through a link a scan a record already names. The
    // entries, and the records, keep the path as chosen.
    void enlacesAUnaMismaHoja_data() {
        QTest::addColumn<bool>("guardada");       // a first run stored the folder's "hoja.bmp"
        QTest::addColumn<QStringList>("anadidas");  // one "Añadir" each, in order; "<carpeta>/": the session folder
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<bool>("pregunta");       // the run asks about one stored scan ("No")
        const QString hoja = "<carpeta>/hoja.bmp", enlace = "<carpeta>/aparte/enlace.bmp";
        QTest::newRow("link to a listed file") << false << QStringList{enlace} << QStringList{hoja} << false;
        QTest::newRow("file listed through a link")
            << false << QStringList{"<carpeta>/aparte/enlace_b.bmp", "<carpeta>/aparte/b.bmp"}
            << QStringList{hoja, "<carpeta>/aparte/enlace_b.bmp"} << false;
        QTest::newRow("through a linked folder") << false << QStringList{"<carpeta>/aparte/sesion/hoja.bmp"}
                                                 << QStringList{hoja} << false;
        QTest::newRow("link to a stored file") << true << QStringList{enlace} << QStringList{enlace} << true;
    }
    void enlacesAUnaMismaHoja() {
        QFETCH(bool, guardada);
        QFETCH(QStringList, anadidas);
        QFETCH(QStringList, lista);
        QFETCH(bool, pregunta);
        QVERIFY(QDir(Carpeta()).mkpath("aparte"));
        Guardar(Pagina(10), "hoja.bmp");
        Guardar(Pagina(10), "aparte/b.bmp");
        QVERIFY(QFile::link(Carpeta() + "hoja.bmp", Carpeta() + "aparte/enlace.bmp"));
        QVERIFY(QFile::link(Carpeta() + "aparte/b.bmp", Carpeta() + "aparte/enlace_b.bmp"));
        QVERIFY(QFile::link(Carpeta(), Carpeta() + "aparte/sesion"));
        AbrirSesion();
        Panel();
        if (guardada) QCOMPARE(Reconocer().reconocidos, QString("1"));
        for (QStringList* rutas : {&anadidas, &lista}) rutas->replaceInStrings("<carpeta>/", Carpeta());
        for (const QString& ruta : anadidas) Anadir({ruta});
        QCOMPARE(Lista(), lista);

        TsiOnoF::preguntas.clear();
        if (pregunta) TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::No);
        Reconocer();
        QCOMPARE(TsiOnoF::preguntas, pregunta ? QStringList{kUnaYaGuardada} : QStringList{});
        QStringList nombradas;  // by the records the second run stored
        const std::vector<TRegistro> r = Registros(Dat());
        for (std::size_t i = guardada ? 1 : 0; i < r.size(); ++i) nombradas << QString(r[i].imagen);
        QCOMPARE(nombradas, pregunta ? QStringList{} : lista);
        QCOMPARE(Lista(), pregunta ? lista : QStringList{});
    }

    // A session opened again lists the scans its runs stored before. A run
    // asks once whether to store those again: "Sí" reads every entry, "No"
    // only the others, and those stay listed; with none left it does not start
    // and the results file is left as it was. An answer key taken from the
    // first entry is read whether a record names it or not.
    void escaneosYaGuardados_data() {
        QTest::addColumn<QStringList>("guardados");  // stored by a first run, the configured key grading
        QTest::addColumn<bool>("clave");             // the second run takes its key from the first entry
        QTest::addColumn<bool>("tarde");             // a scan "9_tarde.bmp" came after the first run
        QTest::addColumn<bool>("si");                // the answer
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("reconocidos");    // empty: the run does not start
        QTest::addColumn<QStringList>("quedan");     // the list afterwards
        const QStringList tres{"0_clave.bmp", "1_a.bmp", "2_b.bmp"};
        const QString varios = "Hay %1 ficheros de la lista que ya tienen un registro en el fichero de resultados. "
                               "¿Desea guardarlos otra vez?\nSi responde «No», no se leerán y seguirán en la lista; "
                               "se reconocerán solo los demás.";
        QTest::newRow("No, a late scan") << tres << false << true << false << varios.arg(3) << "1" << tres;
        QTest::newRow("Sí, a late scan") << tres << false << true << true << varios.arg(3) << "4" << QStringList{};
        QTest::newRow("No, none left") << tres << false << false << false << varios.arg(3) << QString() << tres;
        QTest::newRow("Sí, none new") << tres << false << false << true << varios.arg(3) << "3" << QStringList{};
        QTest::newRow("one stored, No") << QStringList{"1_a.bmp"} << false << true << false << kUnaYaGuardada << "1"
                                        << QStringList{"1_a.bmp"};
        QTest::newRow("key first, No") << tres << true << true << false << varios.arg(2) << "1"
                                       << QStringList{"0_clave.bmp", "1_a.bmp", "2_b.bmp"};
        QTest::newRow("key first, only the key left") << tres << true << false << false << varios.arg(2)
                                                      << QString() << tres;
    }
    void escaneosYaGuardados() {
        QFETCH(QStringList, guardados);
        QFETCH(bool, clave);
        QFETCH(bool, tarde);
        QFETCH(bool, si);
        QFETCH(QString, pregunta);
        QFETCH(QString, reconocidos);
        QFETCH(QStringList, quedan);
        for (const QString& n : guardados) Guardar(Pagina(10), n);
        AbrirSesion();
        Panel();
        QCOMPARE(Reconocer().reconocidos, QString::number(guardados.size()));
        if (tarde) Guardar(Pagina(7), "9_tarde.bmp");
        const QByteArray antes = LeerBytes(Dat());

        PrepararFichero(Carpeta() + "examen.ses");  // opened again: every scan of the folder is listed
        ZELF->abrirSes->trigger();
        Panel();
        if (clave) {
            configF->refInterna = 0;
            configF->primerTestRef = 1;
            configF->referencia = TRejillaTest{};  // the key must come from the first sheet
        }
        TsiOnoF::preguntas.clear();
        TsiOnoF::PrepararRespuesta(si ? TsiOnoF::Respuesta::Si : TsiOnoF::Respuesta::No);
        const Informe informe = Reconocer();
        QCOMPARE(TsiOnoF::preguntas, QStringList{pregunta});
        QCOMPARE(informe.mostrado, !reconocidos.isEmpty());
        for (QString& n : quedan) n.prepend(Carpeta());
        QCOMPARE(Lista(), quedan);
        if (reconocidos.isEmpty()) {
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ Todos los ficheros de la lista ya tienen un registro en el "
                                                      "fichero de resultados. No se iniciará el reconocimiento !"});
            QCOMPARE(LeerBytes(Dat()), antes);
            return;
        }
        QCOMPARE(Tmsj1linF::mensajes, QStringList{});
        QCOMPARE(informe.reconocidos, reconocidos);
        const std::vector<TRegistro> r = Registros(Dat());
        QCOMPARE(r.size(), size_t(guardados.size() + reconocidos.toInt()));
        if (!si) QCOMPARE(QString(r.back().imagen), Carpeta() + "9_tarde.bmp");
        if (clave) QCOMPARE(r.back().nota, 0.7);  // graded against the key read from the first entry
    }

    // The whole road: the first entry is the answer key; BMP and JPEG scans
    // (colour and grey, any letter case) are graded and stored; a missing file,
    // a file that is no image, a JPEG that cannot be decoded and a blank page are
    // reported with their reasons.
    void recorridoCompleto() {
        Guardar(Pagina(10), "0_clave.bmp");
        Guardar(Pagina(10), "1_bien.bmp");
        Guardar(Pagina(5), "2_mitad_color.JPG");
        Guardar(Pagina(7), "3_siete.jpeg");
        Guardar(PaginaEnBlanco(), "4_blanca.bmp");
        EscribirBytes(Carpeta() + "5_texto.bmp", "no es una imagen");
        EscribirBytes(Carpeta() + "6_roto.jpg", "\xFF\xD8\xFF\xE0 roto");
        AbrirSesion(true);
        configF->referencia = TRejillaTest{};  // the key must come from the first sheet
        Panel();
        Anadir({Carpeta() + "no_existe.bmp"});
        QCOMPARE(ZELF->imList->count(), 8);

        const Informe informe = Reconocer();
        QVERIFY(informe.mostrado);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{});
        QCOMPARE(informe.reconocidos, QString("3"));
        QCOMPARE(informe.noReconocidos, QString("4"));
        QCOMPARE(informe.lineas, (QStringList{Carpeta() + "4_blanca.bmp", kNoReconocido, kSeparador,
                                              Carpeta() + "5_texto.bmp", kNoReconocido, kSeparador,
                                              Carpeta() + "6_roto.jpg", kNoConvertido, kSeparador,
                                              Carpeta() + "no_existe.bmp", kNoAbre, kSeparador}));
        QCOMPARE(barraProgF->barra->value(), barraProgF->barra->maximum());
        QCOMPARE(barraProgF->avisoRes->text(), QString("NO ABIERTO"));
        QCOMPARE(TemporalesEn(Carpeta()), QStringList{});
        QVERIFY(ZELF->lisTemp.isEmpty());
        QVERIFY(ZELF->resBtn->isEnabled());

        // The key read from the first sheet replaced the configured one.
        QCOMPARE(configF->referencia.estado, static_cast<unsigned char>(1));
        QCOMPARE(std::memcmp(configF->referencia.marcas, Marcas(10).marcas, sizeof Marcas(10).marcas), 0);

        const std::vector<TRegistro> r = Registros(Dat());
        QCOMPARE(LeerBytes(Dat()).left(6), QByteArray("DATZEL"));
        QCOMPARE(LeerBytes(Dat()).size(), qsizetype(6 + 3 * sizeof(TRegistro)));
        const struct {
            const char* fichero;
            double nota;
        } esperados[] = {{"1_bien.bmp", 1.0}, {"2_mitad_color.JPG", 0.5}, {"3_siete.jpeg", 0.7}};
        for (size_t i = 0; i < 3; ++i) {
            QCOMPARE(QString(r[i].imagen), Carpeta() + esperados[i].fichero);
            QCOMPARE(r[i].corregido, static_cast<unsigned char>(1));
            QCOMPARE(r[i].nota, esperados[i].nota);
            QCOMPARE(r[i].estadoDni, static_cast<unsigned char>(0));
        }
    }

    // After a run the entries whose records were stored leave the list; the
    // failed ones stay for the report and a second try, and so does an answer
    // key taken from the first entry, so that a second run, after late scans
    // were added, reads its key first again. No sheet is stored twice.
    void segundaEjecucionSinRepetir_data() {
        QTest::addColumn<bool>("primerTestRef");
        QTest::newRow("configured key") << false;
        QTest::newRow("first entry is the key") << true;
    }
    void segundaEjecucionSinRepetir() {
        QFETCH(bool, primerTestRef);
        if (primerTestRef) Guardar(Pagina(10), "0_clave.bmp");
        Guardar(Pagina(10), "1_bien.bmp");
        Guardar(PaginaEnBlanco(), "2_blanca.bmp");
        Guardar(Pagina(5), "3_mitad.bmp");
        QVERIFY(QDir(Carpeta()).mkpath("tarde"));
        Guardar(Pagina(7), "tarde/4_siete.bmp");
        AbrirSesion(primerTestRef);
        Panel();
        const QStringList quedan = primerTestRef ? QStringList{Carpeta() + "0_clave.bmp", Carpeta() + "2_blanca.bmp"}
                                                 : QStringList{Carpeta() + "2_blanca.bmp"};
        // Marking the stored entries leaves the items alone: the list is not laid out again per sheet.
        QSignalSpy cambios(ZELF->imList->model(), &QAbstractItemModel::dataChanged);
        QCOMPARE(Reconocer().reconocidos, QString("2"));
        QCOMPARE(cambios.count(), 0);
        QCOMPARE(Lista(), quedan);
        QCOMPARE(ZELF->recGrupo2->title(),
                 QString(" 2 - Reconocimiento de ficheros ya guardados (%1) ")
                     .arg(primerTestRef ? "2 ficheros" : "1 fichero"));

        Anadir({Carpeta() + "tarde/4_siete.bmp"});
        const Informe segunda = Reconocer();
        QCOMPARE(segunda.reconocidos, QString("1"));
        QCOMPARE(segunda.lineas, (QStringList{Carpeta() + "2_blanca.bmp", kNoReconocido, kSeparador}));
        QStringList imagenes;
        for (const TRegistro& r : Registros(Dat())) imagenes << QString(r.imagen);
        QCOMPARE(imagenes, (QStringList{Carpeta() + "1_bien.bmp", Carpeta() + "3_mitad.bmp",
                                        Carpeta() + "tarde/4_siete.bmp"}));
        QCOMPARE(Registros(Dat()).back().nota, 0.7);  // graded against the key
        QCOMPARE(Lista(), quedan);
    }

    // The results file as the run finds it, and what the run does with it.
    // A FIFO is refused at once, never waited on; a file that cannot be made a
    // results file (a file-size limit stands for a full disk) is not left behind.
    // A link to a results file is appended through; a dangling link is refused,
    // and neither it nor a file at its end is made or removed.
    void ficheroDeResultados_data() {
        QTest::addColumn<QByteArray>("antes");     // content; "<dir>" a folder, "<fifo>" a FIFO, "<lleno>" no room,
                                                    // "<colgante>" a dangling link, "<enlace>" a link to "otro.dat"
        QTest::addColumn<bool>("arranca");          // the run starts
        QTest::addColumn<QByteArray>("cabecera");   // what precedes the new record afterwards
        const QByteArray registro(sizeof(TRegistro), '\x01');
        QTest::newRow("new") << QByteArray() << true << QByteArray("DATZEL");
        QTest::newRow("magic only") << QByteArray("DATZEL") << true << QByteArray("DATZEL");
        QTest::newRow("beginning of the magic") << QByteArray("DAT") << true << QByteArray("DATZEL");
        QTest::newRow("one record") << "DATZEL" + registro << true << "DATZEL" + registro;
        QTest::newRow("record cut by a crash") << "DATZEL" + registro + registro.left(100) << true
                                               << "DATZEL" + registro;
        QTest::newRow("wrong magic") << "DATZEX" + registro << false << QByteArray();
        QTest::newRow("six other bytes") << QByteArray("ABCDEF") << false << QByteArray();
        QTest::newRow("cannot be opened") << QByteArray("<dir>") << false << QByteArray();
        QTest::newRow("FIFO") << QByteArray("<fifo>") << false << QByteArray();
        QTest::newRow("cannot be created (full disk)") << QByteArray("<lleno>") << false << QByteArray();
        QTest::newRow("dangling link") << QByteArray("<colgante>") << false << QByteArray();
        QTest::newRow("link to a results file") << QByteArray("<enlace>") << true << "DATZEL" + registro;
    }
    void ficheroDeResultados() {
        QFETCH(QByteArray, antes);
        QFETCH(bool, arranca);
        QFETCH(QByteArray, cabecera);
        Guardar(Pagina(10), "hoja.bmp");
        const QString otro = Carpeta() + "otro.dat";
        if (antes == "<dir>") QVERIFY(QDir().mkdir(Dat()));
        else if (antes == "<fifo>") QCOMPARE(::mkfifo(QFile::encodeName(Dat()).constData(), 0600), 0);
        else if (antes == "<colgante>" || antes == "<enlace>") QVERIFY(QFile::link(otro, Dat()));
        else if (!antes.startsWith('<')) EscribirBytes(Dat(), antes);
        if (antes == "<enlace>") EscribirBytes(otro, cabecera);
        AbrirSesion();
        Panel();
        DiscoLleno lleno(antes == "<lleno>" ? 3 : RLIM_INFINITY);
        const Informe informe = Reconocer();
        lleno.quitar();
        QCOMPARE(informe.mostrado, arranca);
        if (!arranca) {
            QCOMPARE(Tmsj1linF::mensajes.size(), 1);
            if (antes.startsWith('<')) {
                QCOMPARE(Tmsj1linF::mensajes[0],
                         QString("¡ No se pudo crear o abrir el fichero donde se guardarían los resultados ! "));
                QCOMPARE(QFileInfo(Dat()).isDir(), antes == "<dir>");
                QCOMPARE(std::filesystem::is_fifo(QFile::encodeName(Dat()).toStdString()), antes == "<fifo>");
                QCOMPARE(QFileInfo(Dat()).isSymLink(), antes == "<colgante>");
                QCOMPARE(QFileInfo::exists(Dat()), antes != "<lleno>" && antes != "<colgante>");
            } else {
                QVERIFY2(Tmsj1linF::mensajes[0].contains(Dat()), qPrintable(Tmsj1linF::mensajes[0]));
                QCOMPARE(LeerBytes(Dat()), antes);  // never touched
            }
            return;
        }
        const QByteArray despues = LeerBytes(Dat());
        QCOMPARE(despues.size(), cabecera.size() + qsizetype(sizeof(TRegistro)));
        QCOMPARE(despues.left(cabecera.size()), cabecera);
        QCOMPARE(QString(Registros(Dat()).back().imagen), Carpeta() + "hoja.bmp");
        QCOMPARE(QFileInfo(Dat()).isSymLink(), antes == "<enlace>");
    }

    // A results file its user made read-only (0444, as a teacher keeps a finished
    // exam) is one the run cannot open, for root too: said, with that cause, and
    // left as it was.
    void resultadosProtegidos() {
        const QByteArray antes = "DATZEL" + QByteArray(sizeof(TRegistro), '\x01');
        Guardar(Pagina(10), "hoja.bmp");
        EscribirBytes(Dat(), antes);
        QVERIFY(QFile::setPermissions(Dat(), kSoloLectura));
        AbrirSesion();
        Panel();
        QVERIFY(!Reconocer().mostrado);
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ No se pudo crear o abrir el fichero donde se guardarían los resultados !" +
                             DichoProtegido(Dat())});
        QCOMPARE(LeerBytes(Dat()), antes);
        QCOMPARE(Permisos(Dat()), kSoloLectura);
    }

    // A run that stores nothing deletes a results file it created, and keeps
    // every file it found: one that held records, and one that held none
    // (empty, or the magic alone), which it did not make.
    void sinRegistrosNoQuedaFichero() {
        EscribirBytes(Carpeta() + "roto.bmp", "x");
        AbrirSesion();
        Panel();
        QVERIFY(Reconocer().mostrado);
        QVERIFY(!QFile::exists(Dat()));

        const QByteArray conUno = "DATZEL" + QByteArray(sizeof(TRegistro), '\x02');
        for (const QByteArray& antes : {conUno, QByteArray("DATZEL"), QByteArray()}) {
            EscribirBytes(Dat(), antes);
            QVERIFY(Reconocer().mostrado);
            QCOMPARE(LeerBytes(Dat()).size(), std::max(antes.size(), qsizetype(6)));
        }
    }

    // A record that cannot be written (the file may not grow) ends the run with a
    // message; the records written before stay whole and nothing half-written follows.
    void registroNoEscritoTerminaElRun() {
        for (const char* n : {"a.bmp", "b.bmp", "c.bmp"}) Guardar(Pagina(10), n);
        AbrirSesion();
        Panel();
        DiscoLleno lleno(6 + sizeof(TRegistro) * 3 / 2);
        QVERIFY(lleno.puesto());
        const Informe informe = Reconocer();
        lleno.quitar();
        QVERIFY(informe.mostrado);
        QCOMPARE(informe.reconocidos, QString("1"));
        QCOMPARE(Tmsj1linF::mensajes.size(), 1);
        QVERIFY2(Tmsj1linF::mensajes[0].startsWith("¡ No se pudo guardar el registro de " + Carpeta() + "b.bmp"),
                 qPrintable(Tmsj1linF::mensajes[0]));
        QCOMPARE(LeerBytes(Dat()).size(), qsizetype(6 + sizeof(TRegistro)));
        QCOMPARE(QString(Registros(Dat())[0].imagen), Carpeta() + "a.bmp");
        QCOMPARE(Lista(), (QStringList{Carpeta() + "b.bmp", Carpeta() + "c.bmp"}));  // the one stored leaves
    }

    // The results file is deleted, replaced by another copy, or emptied in place
    // once the run has opened it: the next record would go to a file no one will
    // see again, or to one without its magic. The run stops with a message before
    // it, and the file now at that path is left as it is.
    void resultadosQueYaNoEstan_data() { FilasResultadosCambiados(); }
    void resultadosQueYaNoEstan() {
        QFETCH(QString, cambio);
        QFETCH(QString, dicho);
        for (const char* n : {"a.bmp", "b.bmp"}) Guardar(Pagina(10), n);
        AbrirSesion();
        Panel();
        const QByteArray otro = "DATZEL" + QByteArray(sizeof(TRegistro), '\x02');
        EscribirBytes(Carpeta() + "otro.dat", otro);
        QTimer vigia;
        vigia.setInterval(1);
        connect(&vigia, &QTimer::timeout, [&] {
            if (!barraProgF->isVisible() || vigia.property("hecho").toBool()) return;
            vigia.setProperty("hecho", true);
            CambiarResultados(cambio, Dat(), Carpeta() + "otro.dat");
        });
        ZELF->tempo2->setInterval(300);  // time to act before the first tick
        vigia.start();
        const Informe informe = Reconocer();
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ El fichero de resultados " + Dat() + dicho +
                             " durante el reconocimiento. No se guardó el registro de " + Carpeta() +
                             "a.bmp. Se detendrá el reconocimiento !"});
        QCOMPARE(informe.reconocidos, QString("0"));
        QCOMPARE(barraProgF->avisoRes->text(), TZELF::kNoGuardado);  // never "OK"
        ResultadosComoSeCambiaron(cambio, Dat(), otro);
    }

    // The look at a stored record in the file bearing the name fails (no
    // descriptor left, a share's passing error): once, it is looked at again and
    // the run goes on; every time, the run stops saying the record was written
    // but not checked, with the record in the file and the scan still listed.
    void miradaNegada_data() { FilasMiradasNegadas(); }
    void miradaNegada() {
        QFETCH(int, fallos);
        QFETCH(bool, guardada);
        for (const char* n : {"a.bmp", "b.bmp"}) Guardar(Pagina(10), n);
        AbrirSesion();
        Panel();
        NegarMiradas(fallos);
        const Informe informe = Reconocer();
        QCOMPARE(Tmsj1linF::mensajes,
                 guardada ? QStringList{} : QStringList{DichoSinComprobar(Carpeta() + "a.bmp")});
        QCOMPARE(informe.reconocidos, QString(guardada ? "2" : "0"));
        QCOMPARE(barraProgF->avisoRes->text(), guardada ? QString("OK") : TZELF::kSinComprobar);
        QCOMPARE(Registros(Dat()).size(), guardada ? 2u : 1u);  // written, whatever the look said
        QCOMPARE(Lista(), guardada ? QStringList{} : (QStringList{Carpeta() + "a.bmp", Carpeta() + "b.bmp"}));
    }

    // What one look at a stored record finds in the file bearing the name, and
    // AnadirRegistro says: the record there, as refused looks go; the file gone,
    // cut short or another one in its place (looked at once, not again).
    void releerElRegistro_data() {
        QTest::addColumn<QString>("mirada");
        QTest::addColumn<int>("estado");
        QTest::addColumn<int>("intentos");
        QTest::newRow("refused 4 times, then read") << "negada 4" << int(EstadoRes::Intacto) << 5;
        QTest::newRow("refused every time") << "negada" << int(EstadoRes::SinComprobar) << 5;
        QTest::newRow("deleted") << "borrado" << int(EstadoRes::Perdido) << 1;
        QTest::newRow("cut short") << "cortado" << int(EstadoRes::Modificado) << 1;
        // Through a share a read may bring part of what was asked: read on.
        QTest::newRow("read cut in two") << "leída a trozos" << int(EstadoRes::Intacto) << 1;
        QTest::newRow("another file") << "otro" << int(EstadoRes::Perdido) << 1;
        // As a replaced file on a share whose inode numbers follow the name.
        QTest::newRow("other bytes in its place") << "sobrescrito" << int(EstadoRes::Perdido) << 1;
    }
    void releerElRegistro() {
        QFETCH(QString, mirada);
        const QByteArray dat = QFile::encodeName(Dat());
        TResultados res;
        QCOMPARE(AbrirResultados(dat.constData(), &res), AperturaRes::Abierto);
        int intentos = 0;
        abrirParaReleer = [&](const char* ruta) -> std::FILE* {
            ++intentos;
            if (mirada == "negada" || (mirada == "negada 4" && intentos <= 4)) {
                errno = EIO;
                return nullptr;
            }
            if (mirada == "borrado") QFile::remove(Dat());
            if (mirada == "cortado") QFile::resize(Dat(), 6 + qint64(sizeof(TRegistro)) / 2);
            if (mirada == "sobrescrito") {
                QFile f(Dat());
                const bool escrito = f.open(QIODevice::ReadWrite) && f.seek(6) &&
                                     f.write(QByteArray(sizeof(TRegistro), '\x07')) == qint64(sizeof(TRegistro));
                if (!escrito) QTest::qFail("the record could not be written over", __FILE__, __LINE__);
            }
            if (mirada == "otro") {
                EscribirBytes(Carpeta() + "otro.dat", "DATZEL" + QByteArray(sizeof(TRegistro), '\x07'));
                std::rename(QFile::encodeName(Carpeta() + "otro.dat").constData(), ruta);
            }
            return AbrirFichero(ruta, "rb");
        };
        if (mirada == "leída a trozos")
            leerParaReleer = [](int fd, void* bytes, std::size_t cuantos, off_t desde) {
                return ::pread(fd, bytes, std::max<std::size_t>(cuantos / 2, 1), desde);
            };
        TRegistro registro{};
        registro.nota = 0.5;
        QTEST(int(AnadirRegistro(&res, dat.constData(), registro)), "estado");
        QTEST(intentos, "intentos");
        CerrarResultados(&res, dat.constData());
    }

    // Another program puts a file of its own at the results path while a run
    // opens it, at a different moment each time: whichever comes first, that
    // file is never removed. The run opens it as found (and leaves a foreign
    // one alone), or it replaces the run's new file, which the run then does not
    // take for its own.
    void ficheroAjenoAlAbrir() {
        const QByteArray dat = QFile::encodeName(Dat()), ajeno = QFile::encodeName(Carpeta() + "ajeno");
        int quitados = 0;
        for (int i = 0; i < 3000; ++i) {
            EscribirBytes(Carpeta() + "ajeno", "ABCDEF");
            std::atomic<bool> ya{false};
            std::thread otro([&] {
                while (!ya) {
                }
                for (std::atomic<int> espera = 0; espera < i % 300; ++espera) {
                }
                std::rename(ajeno.constData(), dat.constData());
            });
            ya = true;
            TResultados res;
            if (AbrirResultados(dat.constData(), &res) == AperturaRes::Abierto) CerrarResultados(&res, dat.constData());
            otro.join();
            if (LeerBytes(Dat()) != "ABCDEF") ++quitados;
            QFile::remove(Dat());
        }
        QCOMPARE(quitados, 0);
    }

    // Another ZEL holds the results file's lock (its results window is writing
    // the file) when the run would store the first sheet: the run stores nothing
    // while it is held, and the same sheet once it is released, at a later
    // tick; every sheet is stored once, counted, with no message.
    void esperaAlCerrojo() {
        for (const char* n : {"a.bmp", "b.bmp"}) Guardar(Pagina(10), n);
        EscribirBytes(Dat(), "DATZEL");
        AbrirSesion();
        Panel();
        int otro = ::open(QFile::encodeName(Dat()).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(otro >= 0);
        QCOMPARE(TomarCerrojo(otro), Cerrojo::Tomado);
        QByteArray alSoltar;
        QTimer vigia;
        vigia.setInterval(1);
        connect(&vigia, &QTimer::timeout, [&] {
            // The sheet was read and its record waits for the lock.
            if (otro < 0 || barraProgF->avisoRes->text() != TZELF::kEnEspera) return;
            alSoltar = LeerBytes(Dat());
            ::close(otro);
            otro = -1;
        });
        vigia.start();
        const Informe informe = Reconocer();
        if (otro >= 0) ::close(otro);
        QCOMPARE(alSoltar, QByteArray("DATZEL"));
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        QCOMPARE(informe.reconocidos, QString("2"));
        const std::vector<TRegistro> guardados = Registros(Dat());
        QCOMPARE(guardados.size(), 2u);
        QCOMPARE(QString(guardados[0].imagen), Carpeta() + "a.bmp");
        QCOMPARE(QString(guardados[1].imagen), Carpeta() + "b.bmp");
        QCOMPARE(Lista(), QStringList());
    }

    // Two runs append to one results file: the second run's record lands after
    // the first's, even from a stream that stood at the end it found before that
    // record was appended (the moment between a seek to the end and the write).
    void dosEjecucionesAnaden() {
        const QByteArray dat = QFile::encodeName(Dat());
        EscribirBytes(Dat(), "DATZEL");
        TResultados primera, segunda;
        QCOMPARE(AbrirResultados(dat.constData(), &primera), AperturaRes::Abierto);
        QCOMPARE(AbrirResultados(dat.constData(), &segunda), AperturaRes::Abierto);
        TRegistro registro{};
        registro.nota = 0.5;
        QCOMPARE(AnadirRegistro(&segunda, dat.constData(), registro), EstadoRes::Intacto);
        registro.nota = 0.75;
        QCOMPARE(EscribirReg(primera.fichero, registro), 1);
        CerrarResultados(&primera, dat.constData());
        CerrarResultados(&segunda, dat.constData());
        const std::vector<TRegistro> guardados = Registros(Dat());
        QCOMPARE(guardados.size(), 2u);
        QCOMPARE(guardados[0].nota, 0.5);
        QCOMPARE(guardados[1].nota, 0.75);
    }

    // A run opening the results file while another run is writing a record
    // (half of it there, the lock held) does not take it for one a crash left
    // and cut it: it waits for the lock, and gives up after that wait with the
    // file untouched. Once the record is whole and the lock released it opens
    // the file as it is.
    void abrirNoCortaUnRegistroQueSeEscribe() {
        const QByteArray dat = QFile::encodeName(Dat());
        const QByteArray registro(sizeof(TRegistro), '\x04');
        const QByteArray aMedias = "DATZEL" + registro + registro.left(100);
        EscribirBytes(Dat(), aMedias);
        const int otra = ::open(dat.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(otra >= 0);
        QCOMPARE(TomarCerrojo(otra), Cerrojo::Tomado);
        TResultados res;
        const AperturaRes conCerrojo = AbrirResultados(dat.constData(), &res);
        if (res.fichero) CerrarResultados(&res, dat.constData());
        QCOMPARE(LeerBytes(Dat()), aMedias);
        QCOMPARE(conCerrojo, AperturaRes::Ocupado);
        EscribirBytes(Dat(), "DATZEL" + registro + registro);
        ::close(otra);
        QCOMPARE(AbrirResultados(dat.constData(), &res), AperturaRes::Abierto);
        CerrarResultados(&res, dat.constData());
        QCOMPARE(LeerBytes(Dat()), "DATZEL" + registro + registro);
    }

    // A run that stored nothing deletes the results file it made, with the magic
    // alone, under the file's lock and after a move aside to a name of its own.
    // A record a writer without the lock appends between the size check and the
    // move aside is seen after the move: the file is put back with it. A file a
    // killed ZEL left at the name it moved files aside to is no hindrance.
    void borrarElVacioPropio_data() {
        QTest::addColumn<QString>("durante");
        QTest::newRow("a file left aside by a killed ZEL") << "dejado";
        QTest::newRow("a writer without the lock appends") << "sin cerrojo";
    }
    void borrarElVacioPropio() {
        QFETCH(QString, durante);
        const QByteArray dat = QFile::encodeName(Dat());
        const QByteArray registro(sizeof(TRegistro), '\x03');
        if (durante == "dejado") EscribirBytes(Dat() + ".zel_aparte", "dejado");
        TResultados propia;
        QCOMPARE(AbrirResultados(dat.constData(), &propia), AperturaRes::Abierto);
        QVERIFY(propia.creado);
        antesDeApartarResultados = [&] {
            if (durante != "sin cerrojo") return;
            QFile f(Dat());
            QVERIFY(f.open(QIODevice::Append));
            f.write(registro);
        };
        CerrarResultados(&propia, dat.constData());
        antesDeApartarResultados = nullptr;
        CerrarResultados(&propia, dat.constData());  // closing twice is harmless
        if (durante == "sin cerrojo") {
            QCOMPARE(LeerBytes(Dat()), "DATZEL" + registro);
            QCOMPARE(QDir(Carpeta()).entryList({"examen.dat*"}, QDir::Files), QStringList{"examen.dat"});
        } else {
            QCOMPARE(QDir(Carpeta()).entryList({"examen.dat*"}, QDir::Files), QStringList{"examen.dat.zel_aparte"});
            QCOMPARE(LeerBytes(Dat() + ".zel_aparte"), QByteArray("dejado"));
        }
    }

    // A run that made the results file and stored nothing leaves it while
    // another run (another ZEL sharing the folder) has it open, whichever
    // closes first, and even when that run opens it in the very moment of the
    // deletion: the other run's records are stored in the file at that name.
    void elVacioDeOtraEjecucionSeQueda_data() {
        QTest::addColumn<QString>("cuando");
        QTest::newRow("opened before") << "antes";
        QTest::newRow("opened while it is deleted") << "durante";
    }
    void elVacioDeOtraEjecucionSeQueda() {
        QFETCH(QString, cuando);
        const QByteArray dat = QFile::encodeName(Dat());
        TResultados propia, otra;
        QCOMPARE(AbrirResultados(dat.constData(), &propia), AperturaRes::Abierto);
        QVERIFY(propia.creado);
        std::thread abre;
        AperturaRes abierta = AperturaRes::NoSePudoAbrir;
        if (cuando == "antes") abierta = AbrirResultados(dat.constData(), &otra);
        // The other run opens the file once the deletion has begun, and holds it
        // open before the file is moved aside.
        antesDeApartarResultados = [&] {
            if (cuando != "durante") return;
            abre = std::thread([&] { abierta = AbrirResultados(dat.constData(), &otra); });
            QVERIFY(EsperarAperturas(Dat(), 2));
        };
        CerrarResultados(&propia, dat.constData());
        antesDeApartarResultados = nullptr;
        if (abre.joinable()) abre.join();
        QCOMPARE(abierta, AperturaRes::Abierto);
        TRegistro registro{};
        registro.nota = 0.5;
        QCOMPARE(AnadirRegistro(&otra, dat.constData(), registro), EstadoRes::Intacto);
        CerrarResultados(&otra, dat.constData());
        const std::vector<TRegistro> guardados = Registros(Dat());
        QCOMPARE(guardados.size(), 1u);
        QCOMPARE(guardados[0].nota, 0.5);
    }

    // A reference sheet that yields no key, or does not open, ends the run with
    // its message; the configured key stays.
    void referenciaFallida_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("blank page") << "0_blanca.bmp"
                                    << "¡ No se pudo obtener la referencia. Asegúrese que el formato del fichero y de "
                                       "la imagen son correctos. Se abortará el reconocimiento!";
        QTest::newRow("missing") << "0_no_existe.bmp"
                                 << "¡ No se pudo abrir el primer fichero para usarlo como referencia !. Se detendrá "
                                    "el reconocimiento. Revise que exista el fichero y que tenga un formato válido";
    }
    void referenciaFallida() {
        QFETCH(QString, fichero);
        QFETCH(QString, mensaje);
        Guardar(PaginaEnBlanco(), "0_blanca.bmp");
        Guardar(Pagina(10), "1_bien.bmp");
        AbrirSesion(true);
        Panel();
        ZELF->imList->item(0)->setText(Carpeta() + fichero);
        const TRejillaTest clave = configF->referencia;
        const Informe informe = Reconocer();
        QVERIFY(informe.mostrado);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        QCOMPARE(informe.reconocidos, QString("0"));
        QCOMPARE(informe.noReconocidos, QString("0"));
        QCOMPARE(std::memcmp(&configF->referencia, &clave, sizeof clave), 0);
        QVERIFY(!QFile::exists(Dat()));
    }

    // A list holding only the reference sheet reads the key and stores nothing;
    // the results file it created is gone afterwards.
    void soloLaReferencia() {
        Guardar(Pagina(10), "clave.jpg");
        AbrirSesion(true);
        configF->referencia = TRejillaTest{};
        Panel();
        const Informe informe = Reconocer();
        QCOMPARE(informe.reconocidos, QString("0"));
        QCOMPARE(informe.noReconocidos, QString("0"));
        QCOMPARE(barraProgF->avisoRes->text(), QString("REFERENCIA OK"));
        QCOMPARE(configF->referencia.estado, static_cast<unsigned char>(1));
        QVERIFY(!QFile::exists(Dat()));
        QCOMPARE(TemporalesEn(Carpeta()), QStringList{});
    }

    // "Cancelar" takes effect at the next tick: what was stored stays, nothing more is read.
    void cancelarAlPrimerRegistro() {
        for (const char* n : {"a.bmp", "b.bmp", "c.bmp"}) Guardar(Pagina(10), n);
        AbrirSesion();
        Panel();
        QTimer vigia;
        vigia.setInterval(1);
        connect(&vigia, &QTimer::timeout, [&] {
            if (barraProgF->isVisible() && barraProgF->avisoRes->text() == "OK")
                QTest::mouseClick(barraProgF->cerrar, Qt::LeftButton);
        });
        ZELF->tempo2->setInterval(50);  // time for the click between two ticks
        vigia.start();
        const Informe informe = Reconocer();
        QCOMPARE(informe.reconocidos, QString("1"));
        QCOMPARE(barraProgF->parar, static_cast<unsigned char>(1));
        QCOMPARE(Registros(Dat()).size(), size_t(1));
        QVERIFY(!ZELF->tempo2->isActive());
        QCOMPARE(Lista(), (QStringList{Carpeta() + "b.bmp", Carpeta() + "c.bmp"}));  // the ones not read stay
    }

    // More entries than the bar has steps: it still advances in proportion.
    void barraConMuchasEntradas() {
        AbrirSesion();
        Panel();
        QStringList rutas;
        for (int i = 0; i < 150; ++i) rutas << Carpeta() + QString("falta%1.bmp").arg(i);
        Anadir(rutas);
        QList<int> valores;
        connect(barraProgF->barra, &QProgressBar::valueChanged, [&](int v) { valores << v; });
        const Informe informe = Reconocer();
        barraProgF->barra->disconnect();
        QCOMPARE(informe.noReconocidos, QString("150"));
        QVERIFY(valores.contains(50));
        QCOMPARE(valores.constLast(), 100);
    }

    // The progress window fits the path being read to its line: the folders give
    // way to "…" and the file name stays whole; a name too long for the line
    // keeps its end.
    void rutaLargaEnLaBarra_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<bool>("cortada");
        QTest::addColumn<QString>("fin");  // the end of the path shown whole
        QTest::newRow("corta") << "/home/ana/alumno_11.jpg" << false << "/home/ana/alumno_11.jpg";
        QTest::newRow("carpetas largas")
            << "/home/ana/Exámenes de 2024/Exámenes del grupo de 4º B de la tarde/escaneos del lunes/alumno_11.jpg"
            << true << "alumno_11.jpg";
        QTest::newRow("nombre largo")
            << "/home/ana/examen_de_recuperación_de_matemáticas_del_grupo_de_4º_B_de_la_tarde_alumno_11.jpg" << true
            << "alumno_11.jpg";
    }
    void rutaLargaEnLaBarra() {
        QFETCH(QString, ruta);
        QFETCH(bool, cortada);
        QFETCH(QString, fin);
        AbrirSesion();
        Panel();
        Anadir({ruta});
        QVERIFY(Reconocer().mostrado);
        const TEtiquetaRuta* aviso = barraProgF->aviso;
        const QString visible = aviso->TextoVisible();
        const QString todo = aviso->text();
        QVERIFY(todo.startsWith(ruta));
        QVERIFY2(aviso->fontMetrics().horizontalAdvance(visible) <= aviso->contentsRect().width(), qPrintable(visible));
        QCOMPARE(visible.contains(QChar(0x2026)), cortada);
        QVERIFY2(visible.endsWith(todo.mid(todo.lastIndexOf(fin))), qPrintable(visible));
    }

    // A path longer than the record's image field is a failed entry, not cut.
    void rutaDemasiadoLarga() {
        QString carpeta = Carpeta();
        while (carpeta.size() < 720) carpeta += QString(60, 'c') + "/";
        QVERIFY(QDir().mkpath(carpeta));
        const QString larga = carpeta + "hoja.bmp";
        QVERIFY(GuardarBmpEscaneo(Pagina(10), larga.toStdString(), 8));
        AbrirSesion();
        Panel();
        Anadir({larga});
        const Informe informe = Reconocer();
        QCOMPARE(informe.reconocidos, QString("0"));
        QCOMPARE(informe.lineas.size(), 3);
        QCOMPARE(informe.lineas[0], larga);
        QVERIFY2(informe.lineas[1].startsWith(" !! >> La ruta del fichero es demasiado larga"),
                 qPrintable(informe.lineas[1]));
        QVERIFY(!QFile::exists(Dat()));
    }

    // Files the run cannot read or store, each a failed entry with its reason and
    // no record, and none holding the run up: a FIFO (a blocking open would wait
    // for a writer for ever), a link to a device, a scan whose name is Latin-1
    // (listed from the folder, though QDir passes it over), and a sheet in a
    // folder whose name Windows-1252 cannot hold.
    void ficherosQueNoSeLeen() {
        QVERIFY(QDir(Carpeta()).mkpath("otros") && QDir(Carpeta()).mkpath("Łódź"));
        QCOMPARE(::mkfifo(QFile::encodeName(Carpeta() + "otros/tuberia.bmp").constData(), 0600), 0);
        QVERIFY(QFile::link("/dev/zero", Carpeta() + "otros/cero.bmp"));
        QVERIFY(GuardarBmpEscaneo(Pagina(10), (Carpeta() + "Łódź/hoja.bmp").toStdString(), 8));
        QVERIFY(GuardarBmpEscaneo(Pagina(10), QFile::encodeName(Carpeta()).toStdString() + "hoja_\xf1.bmp", 8));
        AbrirSesion();
        Panel();
        QCOMPARE(Lista(), QStringList{Carpeta() + "hoja_\uFFFD.bmp"});
        Anadir({Carpeta() + "otros/tuberia.bmp", Carpeta() + "otros/cero.bmp", Carpeta() + "Łódź/hoja.bmp"});
        const Informe informe = Reconocer();
        QCOMPARE(informe.reconocidos, QString("0"));
        QCOMPARE(informe.noReconocidos, QString("4"));
        const QString caracteres = " !! >> La ruta del fichero tiene caracteres que no se pueden guardar en el registro. "
                                   "Cambie el fichero a una carpeta y un nombre sin ellos.";
        QCOMPARE(informe.lineas,
                 (QStringList{Carpeta() + "hoja_\uFFFD.bmp", TZELF::kMotivoNoUtf8, kSeparador,
                              Carpeta() + "otros/tuberia.bmp", kNoAbre, kSeparador,
                              Carpeta() + "otros/cero.bmp", kNoAbre, kSeparador,
                              Carpeta() + "Łódź/hoja.bmp", caracteres, kSeparador}));
        QVERIFY(!QFile::exists(Dat()));
    }

    // The student list is a FIFO: the run asks whether to go on without it, as
    // for a list it cannot read, at once, and goes on when told so.
    void listaDeAlumnosEnUnaTuberia() {
        Guardar(Pagina(10), "hoja.bmp");
        const QByteArray lista = QFile::encodeName(Carpeta() + "alumnos.csv");
        TuberiaVigilada tuberia(lista.toStdString());
        QVERIFY(tuberia.Hecha());
        AbrirSesion();
        configF->hayNombre = 1;
        configF->usarBase = 1;
        std::strcpy(configF->ficheroBase, lista.constData());
        Panel();
        TsiOnoF::preguntas.clear();
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        const Informe informe = Reconocer();
        QVERIFY2(!tuberia.Esperada(), "the run waited on the FIFO");
        QCOMPARE(TsiOnoF::preguntas,
                 QStringList{"No se pudo leer o está vacio el fichero de referencia para el reconocimiento del DNI y/o "
                             "del Nombre. Si continua, no se usará ninguna referencia para mejorar el reconocimiento. "
                             "¿Desea continuar?"});
        QVERIFY(informe.mostrado);
    }

    // A full session folder (a file-size limit) leaves no room for a JPEG's
    // temporary bitmap: that is the reason given, not an unreadable scan.
    void temporalSinSitio() {
        Guardar(Pagina(10), "hoja.jpg");
        AbrirSesion();
        Panel();
        DiscoLleno lleno(4096);
        QVERIFY(lleno.puesto());
        const Informe informe = Reconocer();
        lleno.quitar();
        QCOMPARE(SinAzar(informe.lineas.join('\n')),
                 QStringList({Carpeta() + "hoja.jpg",
                              " !! >> No se pudo escribir el fichero temporal " + Carpeta() +
                                  "TEMPORAL_JPEG_A_BMP.XXXXXX para leer la imagen JPEG. Revise que quede espacio "
                                  "libre en el disco.",
                              kSeparador})
                     .join('\n'));
        QCOMPARE(TemporalesEn(Carpeta()), QStringList{});
    }

    void visualizar_data() {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<int>("elegida");  // −1: none
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("two, none selected") << QStringList{"a.bmp", "b.JPG"} << -1
                                            << "Hay que seleccionar 1 fichero" << QString();
        QTest::newRow("missing") << QStringList{"no_existe.bmp"} << -1 << "¡ No se pudo abrir el fichero de imagen !"
                                 << QString();
        QTest::newRow("not an image") << QStringList{"texto.jpg"} << -1 << "¡ No se pudo leer el fichero de imagen !"
                                      << QString();
        QTest::newRow("JPEG, the only entry") << QStringList{"b.JPG"} << -1 << QString() << "b.JPG";
        QTest::newRow("BMP, selected") << QStringList{"b.JPG", "a.bmp"} << 1 << QString() << "a.bmp";
    }
    void visualizar() {
        QFETCH(QStringList, entradas);
        QFETCH(int, elegida);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QImage pagina(40, 60, QImage::Format_Grayscale8);
        pagina.fill(200);
        QVERIFY(QDir(Carpeta()).mkdir("im"));
        Guardar(pagina, "im/a.bmp");
        Guardar(pagina, "im/b.JPG");
        EscribirBytes(Carpeta() + "im/texto.jpg", "no");
        AbrirSesion();
        Panel();
        for (QString& e : entradas) e = Carpeta() + "im/" + e;
        Anadir(entradas);
        if (elegida >= 0) ZELF->imList->item(elegida)->setSelected(true);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(ZELF->visualizarBtn, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(imagenF->isVisible(), !titulo.isEmpty());
        if (titulo.isEmpty()) return;
        QCOMPARE(imagenF->windowTitle(), Carpeta() + "im/" + titulo);
        // Fitted to the window as it opens: the 40 × 60 page fills its height.
        QTRY_VERIFY(imagenF->imagen->pixmap().height() >= imagenF->marco->viewport()->height() - 1);
        QCOMPARE(imagenF->imagen->pixmap().width() * 3, imagenF->imagen->pixmap().height() * 2);
    }

    // Plantilla → Visualizar starts in the session folder, or in the
    // installation folder when no session is open; a file that is no picture,
    // or a FIFO (never waited on), is refused.
    void verPlantilla() {
        QImage hoja(30, 40, QImage::Format_Grayscale8);
        hoja.fill(0);
        QVERIFY(GuardarJpegEscaneo(hoja, instalacion_->filePath("plantilla.jpg").toStdString(), false, 100));
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion_->path() + "/";
        ZELF->show();
        PrepararFichero(instalacion_->filePath("plantilla.jpg"));
        ZELF->ver->trigger();
        QCOMPARE(ZELF->abrirImDialog->directory().absolutePath(), instalacion_->path());
        QVERIFY(imagenF->isVisible());
        QCOMPARE(imagenF->windowTitle(), instalacion_->filePath("plantilla.jpg"));

        EscribirBytes(Carpeta() + "mala.bmp", "no");
        TuberiaVigilada bmp(QFile::encodeName(Carpeta() + "tuberia.bmp").toStdString());
        TuberiaVigilada jpeg(QFile::encodeName(Carpeta() + "tuberia.jpg").toStdString());
        QVERIFY(bmp.Hecha() && jpeg.Hecha());
        for (const char* nombre : {"mala.bmp", "tuberia.bmp", "tuberia.jpg"}) {
            Tmsj1linF::mensajes.clear();
            Tmsj1linF::PrepararRespuesta();
            PrepararFichero(Carpeta() + nombre);
            ZELF->ver->trigger();
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo abrir la plantilla !"});
        }
        QVERIFY2(!bmp.Esperada() && !jpeg.Esperada(), "the viewer waited on a FIFO");
    }

    // Plantilla → Crear hands the designer the session's test and folder.
    void crearPlantilla() {
        for (const bool conSesion : {false, true}) {
            if (conSesion) {
                AbrirSesion();
            } else {
                ZELF = new TZELF;
                ZELF->rutaInstalacion = instalacion_->path() + "/";
                ZELF->show();
            }
            configF->hayDni = 1;
            configF->hayNombre = 0;
            QStringList visto;
            QTimer::singleShot(0, [&] {
                visto << creaPlanF->rutaGuardar << creaPlanF->rutaInstalacion
                      << QString::number(creaPlanF->incluirdni->isChecked())
                      << QString::number(creaPlanF->incluirnom->isChecked()) << creaPlanF->Npregun->text()
                      << creaPlanF->Nrespues->text();
                creaPlanF->reject();
            });
            ZELF->crear->trigger();
            const QString instalacion = instalacion_->path() + "/";
            QCOMPARE(visto, (QStringList{conSesion ? Carpeta() : instalacion, instalacion, "1", "0",
                                         QString::number(configF->nPreg), QString::number(configF->nResp)}));
            delete ZELF;
            ZELF = nullptr;
        }
    }

    void visualizarResultados_data() {
        QTest::addColumn<QByteArray>("contenido");  // "<none>": no file; "<FIFO>": a FIFO
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("registros");
        const QByteArray registro(sizeof(TRegistro), '\0');
        QTest::newRow("missing") << QByteArray("<none>") << "¡ No se pudo abrir el fichero de resultados !" << 0;
        QTest::newRow("FIFO") << QByteArray("<FIFO>") << "¡ No se pudo abrir el fichero de resultados !" << 0;
        QTest::newRow("magic and half a record") << "DATZEL" + registro.left(1000)
                                                 << "¡ El fichero de resultados está vacio !" << 0;
        QTest::newRow("wrong magic") << "DATZEX" + registro << "¡ Formato incorrecto del fichero de resultados !" << 0;
        QTest::newRow("two records and a piece") << "DATZEL" + registro + registro + "xx" << QString() << 2;
    }
    void visualizarResultados() {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        QFETCH(int, registros);
        EscribirBytes(Dat(), "DATZEL" + QByteArray(sizeof(TRegistro), '\0'));
        AbrirSesion();
        QVERIFY(ZELF->resBtn->isEnabled());
        std::unique_ptr<TuberiaVigilada> tuberia;
        if (contenido.startsWith('<')) QVERIFY(QFile::remove(Dat()));
        if (contenido == "<FIFO>") tuberia = std::make_unique<TuberiaVigilada>(QFile::encodeName(Dat()).toStdString());
        else if (contenido != "<none>") EscribirBytes(Dat(), contenido);
        int vistos = -1;
        if (mensaje.isEmpty()) {
            // The results window: it gets its input, and the user deletes every record.
            QTimer::singleShot(0, [&] {
                vistos = resulF->nRegistros;
                QCOMPARE(resulF->rutaSes, Carpeta());
                QCOMPARE(resulF->nomSes, QString("examen"));
                QCOMPARE(resulF->rutaDat, Dat());
                QCOMPARE(resulF->windowTitle(), QString("Resultados - examen"));
                resulF->nRegistros = 0;
                resulF->reject();
            });
        }
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(ZELF->resBtn, Qt::LeftButton);
        QVERIFY2(!tuberia || !tuberia->Esperada(), "\"Resultados\" waited on the FIFO");
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (mensaje.isEmpty()) QCOMPARE(vistos, registros);
        QVERIFY(!ZELF->resBtn->isEnabled());
    }

    // Opening a session refills the list next time and empties the skip list;
    // so does deleting the session.
    void aperturaYBorradoVacianLisTemp() {
        AbrirSesion();
        Panel();
        QCOMPARE(ZELF->recargarLista, static_cast<unsigned char>(0));
        QCOMPARE(ZELF->temporizador->interval(), 2000);
        QVERIFY(!ZELF->tempo2->isActive() && !ZELF->temporizador->isActive());
        ZELF->lisTemp << "TEMPORAL_JPEG_A_BMP.bmp";
        PrepararFichero(Carpeta() + "examen.ses");
        ZELF->abrirSes->trigger();
        QVERIFY(ZELF->lisTemp.isEmpty());
        QCOMPARE(ZELF->recargarLista, static_cast<unsigned char>(1));
        QCOMPARE(ZELF->listaFich1.absolutePath() + "/", Carpeta());

        ZELF->lisTemp << "x.bmp";
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        ZELF->borrarSes->trigger();
        QVERIFY(ZELF->lisTemp.isEmpty());
    }
};

QTEST_MAIN(PruebaGuardadas)
#include "guardadas_test.moc"
