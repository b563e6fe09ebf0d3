// The whole road of one test, as a teacher goes it, through the program's own
// windows: a new session; its configuration (30 questions of 4 answers, DNI and
// name blocks, the key typed in the grid, penalties, a class list of 40 in
// UTF-8); the sheet designed and saved as JPEG; 25 students' copies filled,
// scanned and recognised, either from the saved-files list (`guardadas`) or by
// the live run while the scans arrive (`directo`); then, after the saved-files
// run, the results reviewed, corrected, re-graded, exported and accepted, and
// the session reopened from the recent list after the program starts again.
// Every figure is checked against what the test wrote.
//
// With ZEL_CAPTURAS=<folder> the windows are also saved there as PNG pictures,
// reduced, as they show (scripts/capturas.sh makes the README's pictures so).
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "B5_Principal.h"
#include "CBarraProg.h"
#include "CConfig.h"
#include "CCrearPlan.h"
#include "CCrearTest.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMsj1Lin.h"
#include "CResul.h"
#include "Dialogos.h"
#include "EscrituraDni.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "VentanasPrograma.h"
#include "bytes_prueba.h"
#include "controles_prueba.h"
#include "examen.h"
#include "letras.h"
#include "libfun.h"
#include "recientes.h"

namespace {

constexpr int kPreguntas = 30;
constexpr int kRespuestas = 4;
constexpr int kAlumnos = 25;
constexpr double kPenFallada = 0.01;  // taken off the grade fraction: a third of a right answer
constexpr double kPenBlanco = 0.005;
const TDisenoPlantilla kDiseno = Diseno(true, true, kPreguntas, kRespuestas);

// One student of the class list, as the list spells it and as the sheet is written
// (capitals; the name block reads A–Z and Ñ, so accents are left out).
struct TAlumnoLista {
    QString apellido1, apellido2, nombre, dni;
};

QString Mayusculas(const QString& texto) {
    QString s = texto.toUpper();
    const QString con = "ÁÉÍÓÚÜ", sin = "AEIOUU";
    for (int i = 0; i < con.size(); ++i) s.replace(con[i], sin[i]);
    return s;
}

// A class of 40, every surname pair and DNI its own, with accents and Ñ.
std::vector<TAlumnoLista> Clase() {
    const QStringList ap1 = {"García", "Muñoz", "Fernández", "López", "Sánchez", "Ibáñez", "Romero", "Núñez"};
    const QStringList ap2 = {"Ortega", "Peña", "Castro", "Vázquez", "Herrera"};
    const QStringList nombres = {"Ana", "Luis", "Lucía", "Javier", "Carmen", "Íñigo", "Elena", "Marta"};
    std::vector<TAlumnoLista> clase;
    for (int i = 0; i < 40; ++i) {
        const int numero = 30000000 + 7919 * i;
        clase.push_back({ap1[i % 8], ap2[i % 5], nombres[(i * 3) % 8],
                         QString::number(numero) + QChar("TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23])});
    }
    return clase;
}

// The list file: "Apellidos;Nombre;DNI" lines in UTF-8.
QByteArray ListaUtf8(const std::vector<TAlumnoLista>& clase) {
    QString texto;
    for (const TAlumnoLista& a : clase) texto += a.apellido1 + " " + a.apellido2 + ";" + a.nombre + ";" + a.dni + "\r\n";
    return texto.toUtf8();
}

// The key: question q's right answer is (3q + 1) mod 4.
TRejillaTest Clave() {
    TRejillaTest clave{};
    IniciarRejilla(&clave, kPreguntas, kRespuestas);
    for (int q = 0; q < kPreguntas; ++q) clave.marcas[((3 * q + 1) % kRespuestas) * MAX_PREGUNTAS + q] = 1;
    clave.estado = 1;
    return clave;
}

// What sheet k holds: student `alumno` of the class, right, wrong and blank
// answers and a few cancelled boxes (each beside the answer that counts).
// The first sheet is all right.
struct THoja {
    int alumno = 0;
    TRellenoHoja relleno;
    QString nombreFichero;
    TEscaneo escaneo;
    int bits = 8;   // BMP depth; 0 for a JPEG
    bool color = false;
};

THoja Hoja(int k) {
    THoja h;
    h.alumno = (7 * k + 3) % 40;
    IniciarRejilla(&h.relleno.marcas, kPreguntas, kRespuestas);
    IniciarRejilla(&h.relleno.anuladas, kPreguntas, kRespuestas);
    h.relleno.marcas.estado = 1;
    std::mt19937 azar(uint32_t(1000 + k));
    for (int q = 0; q < kPreguntas; ++q) {
        const int bien = (3 * q + 1) % kRespuestas;
        const int tirada = k == 0 ? 0 : int(azar() % 10);
        const int otra = (bien + 1 + int(azar() % 3)) % kRespuestas;
        if (tirada < 6) h.relleno.marcas.marcas[bien * MAX_PREGUNTAS + q] = 1;
        else if (tirada < 8) h.relleno.marcas.marcas[otra * MAX_PREGUNTAS + q] = 1;
        else if (tirada == 9) {
            h.relleno.anuladas.marcas[otra * MAX_PREGUNTAS + q] = 1;
            h.relleno.marcas.marcas[bien * MAX_PREGUNTAS + q] = 1;
        }
    }
    // Resolutions, skews and files as a class's scans come: 200 and 300 dpi,
    // up to 2° either way, BMP of several depths and JPEG, extensions in either case.
    h.escaneo = Escaneo(k % 3 == 2 ? 300 : 200, std::vector<double>{-2, -1, 0, 1, 2}[std::size_t(k % 5)], 8);
    h.escaneo.semilla = uint32_t(k + 1);
    struct Formato { const char* extension; int bits; bool color; };
    const Formato formatos[] = {{".bmp", 8, false}, {".JPG", 0, false}, {".BMP", 1, false},
                                {".jpg", 0, true},  {".jpeg", 0, false}, {".Bmp", 24, false}};
    const Formato& f = formatos[k % 6];
    h.nombreFichero = QString("alumno_%1%2").arg(k + 1, 2, 10, QChar('0')).arg(f.extension);
    h.bits = f.bits;
    h.color = f.color;
    return h;
}

// The engine's grading of the marks the student made, with the session's rules.
TRegistro Esperado(const THoja& h) {
    TRegistro r{};
    r.lectura.rejilla = h.relleno.marcas;
    IniciarCorreccion(&r);
    CorregirReg(false, kPenFallada, kPenBlanco, &r, Clave());
    return r;
}

std::string W(const QString& texto) { return AWin1252(texto).toStdString(); }

const char* PalabraNota(double nota) {
    if (nota < 0.5) return "SUSPENSO";
    if (nota < 0.7) return "APROBADO";
    if (nota < 0.9) return "NOTABLE";
    if (nota < 1.0) return "SOBRESALIENTE";
    return "MAT. HONOR";
}

// Picks `texto` in a drop-down list with the arrow keys.
void Elegir(QComboBox* lista, const QString& texto) {
    QVERIFY(lista->findText(texto) >= 0);
    while (lista->currentText() != texto)
        QTest::keyClick(lista, lista->currentIndex() < lista->findText(texto) ? Qt::Key_Down : Qt::Key_Up);
}

void ClicCelda(QTableWidget* rejilla, int fila, int columna) {
    rejilla->scrollTo(rejilla->model()->index(fila, columna));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                      rejilla->visualRect(rejilla->model()->index(fila, columna)).center());
}

void ClicLinea(QListWidget* lista, int fila) {
    lista->scrollToItem(lista->item(fila));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(fila)).center());
}

// The window as it shows on the screen, with the window manager's frame,
// reduced to three quarters, when ZEL_CAPTURAS names a folder.
void Capturar(QWidget* ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ZEL_CAPTURAS");
    if (carpeta.isEmpty()) return;
    ventana->raise();
    QTest::qWait(300);  // the window manager frames and the window paints
    const QRect marco = ventana->frameGeometry();
    const QImage imagen =
        ventana->screen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height()).toImage();
    QVERIFY(imagen.scaledToWidth(imagen.width() * 3 / 4, Qt::SmoothTransformation)
                .save(carpeta + "/" + nombre + ".png"));
}

QStringList Lineas(const QString& ruta) {
    return QString::fromLatin1(LeerBytes(ruta)).split("\r\n", Qt::SkipEmptyParts);
}

}  // namespace

class PruebaRecorrido : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> raiz_;
    std::vector<TAlumnoLista> clase_ = Clase();
    std::vector<THoja> hojas_;

    QString Instalacion() const { return raiz_->path() + "/instalacion/"; }
    QString Carpeta() const { return raiz_->path() + "/Exámenes 4º B/"; }
    QString Escaneos() const { return raiz_->path() + "/escaneos de 4º B/"; }
    QString Ses() const { return Carpeta() + "física_2ª_evaluación.ses"; }
    QString Dat() const { return Carpeta() + "física_2ª_evaluación.dat"; }
    QString Plantilla() const { return raiz_->path() + "/plantilla/hoja.jpg"; }

    void Arrancar() {
        CrearVentanas();
        ZELF->rutaInstalacion = Instalacion();
        ZELF->show();
        QVERIFY(QTest::qWaitForWindowExposed(ZELF));
    }

    void NuevaSesion() {
        PrepararFichero(Ses());
        ZELF->nuevaSes->trigger();
        QCOMPARE(ZELF->_nomSes->text(), QString("física_2ª_evaluación"));
        QCOMPARE(ZELF->_ruta->text(), Carpeta());
    }

    // "Cambiar configuración": both blocks, 30 × 4, penalties, the key typed in
    // the grid, the class list, grades as words.
    void Configurar() {
        const QString lista = Carpeta() + "alumnos 4º B.csv";
        EscribirBytes(lista, ListaUtf8(clase_));
        QTimer::singleShot(0, configF, [&] {
            Clic(configF->_haydni);
            Clic(configF->_haynom);
            Escribir(configF->_npreg, QString::number(kPreguntas));
            Escribir(configF->_nresp, QString::number(kRespuestas));
            Clic(configF->_condEsp);
            Escribir(configF->_ptfa, "0,01");
            Escribir(configF->_ptblan, "0,005");
            QTimer::singleShot(0, creaTstF, [] {
                for (int q = 0; q < kPreguntas; ++q) ClicCelda(creaTstF->rejilla, (3 * q + 1) % kRespuestas, q);
                Clic(creaTstF->acepta);
            });
            Clic(configF->intref);
            Clic(configF->_usarBase);
            PrepararFichero(lista);
            Clic(configF->buscaBtn);
            QTimer::singleShot(0, formatoResF, [] {
                Elegir(formatoResF->pos0, "Apellidos");
                Elegir(formatoResF->pos1, "Nombre");
                Elegir(formatoResF->pos2, "DNI");
                Clic(formatoResF->notaLit);
                Clic(formatoResF->acepta);
            });
            Clic(configF->formatoRes);
            Capturar(configF, "configuracion");
            Clic(configF->acepta);
        });
        Clic(ZELF->configura);
        QVERIFY(!configF->isVisible());
        QCOMPARE(int(configF->configurado), 1);
        QCOMPARE(configF->nPreg, kPreguntas);
        QCOMPARE(configF->penFallada, kPenFallada);
        QCOMPARE(configF->penBlanco, kPenBlanco);
        QCOMPARE(TextoRejilla(configF->referencia), TextoRejilla(Clave()));
        QCOMPARE(QFile::decodeName(configF->ficheroBase), lista);
        QCOMPARE(ZELF->faLabel->text(), "* 0,01 puntos a restar por pregunta fallada");
        QVERIFY(ZELF->guardadasBtn->isEnabled());
        Capturar(ZELF, "principal");
    }

    // Plantilla → Crear: a header with a logo and two texts over the session's
    // blocks and test size, saved as JPEG.
    void Disenar() {
        QVERIFY(QDir().mkpath(raiz_->path() + "/plantilla"));
        QTimer::singleShot(0, creaPlanF, [&] {
            creaPlanF->cabeceras->setCurrentIndex(5);  // "Cabecera 6": a logo on the left, two texts
            PrepararFichero(ZEL_DATOS "/ZEL_icono.ico");
            creaPlanF->menuLogo1.abrir->trigger();
            creaPlanF->texto1->setPlainText("IES Ejemplo · Departamento de Física y Química");
            creaPlanF->texto2->setPlainText("Física · 2ª evaluación · 4º ESO B");
            // The session's blocks and test size come filled in.
            QVERIFY(creaPlanF->incluirdni->isChecked() && creaPlanF->incluirnom->isChecked());
            QCOMPARE(creaPlanF->Npregun->text(), QString::number(kPreguntas));
            QCOMPARE(creaPlanF->Nrespues->text(), QString::number(kRespuestas));
            Capturar(creaPlanF, "disenador");
            creaPlanF->guardarImDialog->selectNameFilter("JPEG (*.jpg *.jpeg)");
            PrepararFichero(Plantilla());
            Tmsj1linF::PrepararRespuesta();
            QTest::mouseClick(creaPlanF->Crea, Qt::LeftButton);
            imagenF->close();
            QTest::mouseClick(creaPlanF->Cance, Qt::LeftButton);
        });
        ZELF->crear->trigger();
        QVERIFY(!creaPlanF->isVisible());
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"Plantilla creada en: \"" + Plantilla() + "\""});
        Tmsj1linF::mensajes.clear();
    }

    // The saved template, as printed: 25 copies filled by the students and
    // scanned into `carpeta`, then a blank page.
    void RellenarYEscanear(const QString& carpeta) {
        QImageReader lector(Plantilla());
        lector.setDecideFormatFromContent(true);
        const QImage plantilla = lector.read().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(plantilla.size(), QSize(647, 942));
        hojas_.clear();
        for (int k = 0; k < kAlumnos; ++k) {
            THoja h = Hoja(k);
            const TAlumnoLista& a = clase_[std::size_t(h.alumno)];
            QImage hoja = plantilla;
            RellenarRejilla(hoja, kDiseno, h.relleno.marcas);
            for (int q = 0; q < kPreguntas; ++q)
                for (int r = 0; r < kRespuestas; ++r)
                    if (h.relleno.anuladas.marcas[r * MAX_PREGUNTAS + q]) AnularRespuesta(hoja, kDiseno, q, r);
            TPluma pluma;
            pluma.semilla = uint32_t(k + 1);
            EscribirDniAMano(hoja, kDiseno, a.dni.left(8).toLatin1().constData(), pluma);
            std::mt19937 azar(uint32_t(k + 7));
            TEstiloLetra estilo;
            estilo.forma = k % 3;
            const QImage pagina = Escanear(hoja, h.escaneo, [&](QPainter& p) {
                const QString lineas[] = {a.apellido1, a.apellido2, a.nombre};
                for (int l = 0; l < 3; ++l)
                    EscribirNombreAMano(p, kDiseno, l, W(Mayusculas(lineas[l])).c_str(), estilo, azar);
            });
            const std::string ruta = QFile::encodeName(carpeta + h.nombreFichero).toStdString();
            QVERIFY(h.bits ? GuardarBmpEscaneo(pagina, ruta, h.bits) : GuardarJpegEscaneo(pagina, ruta, h.color, 90));
            hojas_.push_back(h);
        }
        QImage blanca(647, 942, QImage::Format_RGB32);
        blanca.fill(Qt::white);
        QVERIFY(GuardarBmpEscaneo(Escanear(blanca, Escaneo(200, 0, 8)), QFile::encodeName(carpeta + "en_blanco.bmp").toStdString(), 8));
    }

    // The records of the results file, in their order, against the sheets
    // whose image each names: identity from the list, marks as written, grade
    // as the engine grades them.
    void ComprobarRegistros(const std::vector<TRegistro>& registros, const QString& carpetaImagenes) {
        QCOMPARE(int(registros.size()), kAlumnos);
        std::map<QString, const THoja*> porFichero;
        for (const THoja& h : hojas_) porFichero[carpetaImagenes + h.nombreFichero] = &h;
        for (const TRegistro& r : registros) {
            const QString imagen = DesdeWin1252(r.imagen);
            QVERIFY2(porFichero.count(imagen), qPrintable(imagen));
            const THoja& h = *porFichero[imagen];
            const TAlumnoLista& a = clase_[std::size_t(h.alumno)];
            const QByteArray quien = h.nombreFichero.toUtf8();
            QVERIFY2(r.lectura.localizada, quien);
            QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray::fromStdString(W(a.dni)));
            QCOMPARE(QByteArray(r.lectura.nombre.apellidos), QByteArray::fromStdString(W(a.apellido1 + " " + a.apellido2)));
            QCOMPARE(QByteArray(r.lectura.nombre.nombre), QByteArray::fromStdString(W(a.nombre)));
            QCOMPARE(int(r.estadoDni), 1);
            QCOMPARE(int(r.estadoNombre), 1);
            QCOMPARE(TextoRejilla(r.lectura.rejilla), TextoRejilla(h.relleno.marcas));
            QCOMPARE(int(r.corregido), 1);
            QCOMPARE(r.nota, Esperado(h).nota);
        }
    }

    // "Iniciar reconocimiento"; the report is read and closed when it shows.
    QStringList Reconocer() {
        QStringList informe;
        Tmsj1linF::PrepararRespuesta(5);
        QTimer vigia;
        vigia.setInterval(20);
        bool capturada = false;
        connect(&vigia, &QTimer::timeout, [&] {
            if (barraProgF->isVisible() && !capturada && ZELF->indFich >= 4) {
                capturada = true;
                Capturar(barraProgF, "progreso");
            }
            if (!informeFallidosF->isVisible()) return;
            informe << informeFallidosF->fichRec->text() << informeFallidosF->fichNoRec->text();
            for (int i = 0; i < informeFallidosF->listaFallidos->count(); ++i)
                informe << informeFallidosF->listaFallidos->item(i)->text();
            informeFallidosF->reject();
        });
        vigia.start();
        QTest::mouseClick(ZELF->reconocerBtn, Qt::LeftButton);
        return informe;
    }

    // In the results window: one name and one mark corrected, the record graded
    // again, grades exported as words (";") and as numbers (fixed width), the
    // records exported, and "Aceptar".
    void Revisar(int filaNombre, int filaMarca) {
        QCOMPARE(resulF->listaReg->count(), kAlumnos);
        Capturar(resulF, "resultados");
        ClicLinea(resulF->listaReg, filaNombre);
        QTest::mouseClick(resulF->verIm, Qt::LeftButton);  // the scan, to read the name on it
        QVERIFY(imagenF->isVisible());
        imagenF->close();
        resulF->nom->selectAll();
        resulF->nom->insert("María Ángeles");  // as pasted: key clicks carry no accents

        // Sheet filaMarca's first wrong answer becomes the right one, as the teacher
        // reads it on the scan; "Volver a corregir" grades the record again.
        ClicLinea(resulF->listaReg, filaMarca);
        const TRejillaTest marcas = resulF->regAct->lectura.rejilla;
        int q = 0;
        while (q < kPreguntas && marcas.marcas[((3 * q + 1) % kRespuestas) * MAX_PREGUNTAS + q]) ++q;
        QVERIFY(q < kPreguntas);
        QTest::mouseClick(resulF->modifTst, Qt::LeftButton);
        QVERIFY(creaTstF->isVisible());
        for (int r = 0; r < kRespuestas; ++r)
            if (marcas.marcas[r * MAX_PREGUNTAS + q]) ClicCelda(creaTstF->rejilla, r, q);
        ClicCelda(creaTstF->rejilla, (3 * q + 1) % kRespuestas, q);
        QTest::mouseClick(creaTstF->acepta, Qt::LeftButton);
        QTest::mouseClick(resulF->corregir, Qt::LeftButton);
        QCOMPARE(int(resulF->regAct->corregido), 2);

        Exportar("guardaNotas", "Formato CSV (*.csv)", "notas_palabras");
        QTimer::singleShot(0, formatoResF, [] {
            Clic(formatoResF->notaNum);
            Escribir(formatoResF->numPond, "10");
            Clic(formatoResF->acepta);
        });
        resulF->formato->trigger();
        Exportar("guardaNotas", "Formato TXT (*.txt)", "notas_numeros");
        Exportar("guardarTodos", "Formato TXT (*.txt)", "registros");
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
    }

    void Exportar(const char* accion, const QString& filtro, const QString& nombre) {
        resulF->guardarDialog->selectNameFilter(filtro);
        PrepararFichero(Carpeta() + nombre);
        Tmsj1linF::PrepararRespuesta();
        resulF->findChild<QAction*>(accion)->trigger();
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        PrepararAplicacion();
    }

    void init() {
        raiz_ = std::make_unique<QTemporaryDir>();
        for (const QString& carpeta : {Instalacion(), Carpeta(), Escaneos()}) QVERIFY(QDir().mkpath(carpeta));
        for (const char* dato : {"PARAM.txt", "PESOS.dat"})
            QVERIFY(QFile::copy(QString(ZEL_DATOS "/") + dato, Instalacion() + dato));
        Tmsj1linF::mensajes.clear();
        Arrancar();
    }
    void cleanup() { DestruirVentanas(); }

    void guardadas() {
        NuevaSesion();
        Configurar();
        Disenar();
        RellenarYEscanear(Escaneos());

        // The saved-files list: the 25 scans, a page left blank, and one the
        // teacher removed from the folder after adding it.
        QTest::mouseClick(ZELF->guardadasBtn, Qt::LeftButton);
        QCOMPARE(ZELF->imList->count(), 0);  // the session folder holds no scan
        QStringList rutas;
        for (const THoja& h : hojas_) rutas << Escaneos() + h.nombreFichero;
        rutas.insert(10, Escaneos() + "en_blanco.bmp");
        rutas.insert(20, Escaneos() + "perdida.bmp");
        EscribirBytes(Escaneos() + "perdida.bmp", "BM");
        PrepararFicheros(rutas);
        QTest::mouseClick(ZELF->anadirBtn, Qt::LeftButton);
        QVERIFY(QFile::remove(Escaneos() + "perdida.bmp"));
        QCOMPARE(ZELF->imList->count(), kAlumnos + 2);
        ZELF->tempo2->setInterval(0);  // the same ticks, without the waits
        const QStringList informe = Reconocer();
        QCOMPARE(informe.value(0), QString::number(kAlumnos));
        QCOMPARE(informe.value(1), "2");
        QVERIFY(informe.contains(Escaneos() + "en_blanco.bmp"));
        QVERIFY(informe.contains(Escaneos() + "perdida.bmp"));
        QCOMPARE(Tmsj1linF::mensajes.join("|"), QString());
        ComprobarRegistros(Registros(Dat()), Escaneos());
        if (QTest::currentTestFailed()) return;

        // Review: the list line of record 3 gets another name, record 7 a mark.
        const std::vector<TRegistro> leidos = Registros(Dat());
        QTimer::singleShot(0, resulF, [&] { Revisar(3, 7); });
        Tmsj1linF::PrepararRespuesta(5);  // more than expected: a stray message never waits
        QTest::mouseClick(ZELF->resBtn, Qt::LeftButton);
        QVERIFY(!resulF->isVisible());
        QCOMPARE(Tmsj1linF::mensajes.size(), 3);  // one "guardados con éxito" per export
        std::vector<TRegistro> aceptados = Registros(Dat());
        QCOMPARE(int(aceptados.size()), kAlumnos);
        QCOMPARE(QByteArray(aceptados[3].lectura.nombre.nombre), QByteArray::fromStdString(W("María Ángeles")));
        TRegistro corregido = leidos[7];
        corregido.lectura.rejilla = aceptados[7].lectura.rejilla;
        IniciarCorreccion(&corregido);
        CorregirReg(false, kPenFallada, kPenBlanco, &corregido, Clave());
        QVERIFY(aceptados[7].nota > leidos[7].nota);
        QCOMPARE(aceptados[7].nota, corregido.nota);
        QCOMPARE(int(aceptados[7].corregido), 2);
        for (int i : {3, 7}) aceptados[std::size_t(i)] = leidos[std::size_t(i)];
        QVERIFY(std::memcmp(aceptados.data(), leidos.data(), aceptados.size() * sizeof(TRegistro)) == 0);

        // The exports: a line per record, in the list's order.
        const std::vector<TRegistro> finales = Registros(Dat());
        const QStringList palabras = Lineas(Carpeta() + "notas_palabras.csv");
        const QStringList numeros = Lineas(Carpeta() + "notas_numeros.txt");
        const QStringList registros = Lineas(Carpeta() + "registros.txt");
        QCOMPARE(palabras.size(), kAlumnos + 1);
        QCOMPARE(numeros.size(), kAlumnos + 2);  // heading and rule
        for (int i = 0; i < kAlumnos; ++i) {
            const TRegistro& r = finales[std::size_t(i)];
            const QStringList celdas = palabras[i + 1].split(';');
            QCOMPARE(celdas.value(0).trimmed(), QString::fromLatin1(r.lectura.nombre.apellidos));
            QCOMPARE(celdas.value(1).trimmed(), QString::fromLatin1(r.lectura.nombre.nombre));
            QCOMPARE(celdas.value(2).trimmed(), QString::fromLatin1(r.lectura.dni.digitos));
            QCOMPARE(celdas.value(3).trimmed(), QString(PalabraNota(r.nota)));
            char nota[32];  // as the C library writes it, in the user's locale
            std::snprintf(nota, sizeof nota, "%.3f", r.nota * 10);
            QVERIFY(numeros[i + 2].endsWith(QString::fromLatin1(nota)));
            QVERIFY(numeros[i + 2].contains(QString::fromLatin1(r.lectura.dni.digitos)));
            QVERIFY(registros.filter(QString::fromLatin1(r.lectura.dni.digitos)).size() == 1);
        }

        // The program ends and starts again; the session comes back from the recent list.
        const QByteArray datAceptado = LeerBytes(Dat());
        ZELF->close();
        QCOMPARE(LeerRecientes(QFile::encodeName(Instalacion() + "ULTIMASES.ust").constData()).size(), std::size_t(2));
        DestruirVentanas();
        Arrancar();
        QVERIFY(ZELF->ses1->isVisible());
        QCOMPARE(ZELF->ses1->text(), Carpeta() + "física_2ª_evaluación");
        ZELF->ses1->trigger();
        QCOMPARE(ZELF->_nomSes->text(), QString("física_2ª_evaluación"));
        QCOMPARE(configF->nPreg, kPreguntas);
        QCOMPARE(configF->penFallada, kPenFallada);
        QCOMPARE(TextoRejilla(configF->referencia), TextoRejilla(Clave()));
        QCOMPARE(int(configF->formato.escala), 10);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(configF->formato.columnas), 3), QByteArray("\2\3\1"));
        QCOMPARE(QFile::decodeName(configF->ficheroBase), Carpeta() + "alumnos 4º B.csv");
        QCOMPARE(ZELF->faLabel->text(), "* 0,01 puntos a restar por pregunta fallada");
        QVERIFY(ZELF->resBtn->isEnabled());
        QStringList lineasLista;
        QTimer::singleShot(0, resulF, [&] {
            for (int i = 0; i < resulF->listaReg->count(); ++i) lineasLista << resulF->listaReg->item(i)->text();
            QTest::mouseClick(resulF->cancela, Qt::LeftButton);
        });
        QTest::mouseClick(ZELF->resBtn, Qt::LeftButton);
        QCOMPARE(lineasLista.size(), kAlumnos);
        QVERIFY(lineasLista[3].contains("María Ángeles"));
        QCOMPARE(LeerBytes(Dat()), datAceptado);
    }

    // The live run: the scans are copied into the session folder while it runs;
    // the same records, and every scan ends in <name>_OK or <name>_NO_OK.
    void directo() {
        NuevaSesion();
        Configurar();
        Disenar();
        RellenarYEscanear(Escaneos());
        ZELF->temporizador->setInterval(50);  // the same ticks, without the waits
        bool copiadas = false;
        QElapsedTimer reloj;
        reloj.start();
        QTimer vigia;
        vigia.setInterval(20);
        connect(&vigia, &QTimer::timeout, [&] {
            if (informeFallidosF->isVisible()) informeFallidosF->reject();
            if (!informeF->isVisible()) return;
            if (!copiadas) {
                copiadas = true;
                for (const QString& f : QDir(Escaneos()).entryList(QDir::Files)) QFile::copy(Escaneos() + f, Carpeta() + f);
            }
            // "Salir" once every scan was handled, or after two minutes, so a scan
            // never picked up fails the test rather than holding it.
            if (informeF->fichLeidos->text() == QString(" Ficheros leídos: %1").arg(kAlumnos + 1) ||
                reloj.hasExpired(120000))
                QTest::mouseClick(informeF->salir, Qt::LeftButton);
        });
        vigia.start();
        Tmsj1linF::PrepararRespuesta(5);
        QTest::mouseClick(ZELF->ahoraBoton, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{});
        const QString ok = Carpeta() + "física_2ª_evaluación_OK/";
        ComprobarRegistros(Registros(Dat()), ok);
        QCOMPARE(QDir(ok).entryList(QDir::Files).size(), kAlumnos);
        QCOMPARE(QDir(Carpeta() + "física_2ª_evaluación_NO_OK").entryList(QDir::Files), QStringList{"en_blanco.bmp"});
        QCOMPARE(QDir(Carpeta()).entryList({"*.bmp", "*.jpg", "*.jpeg"}, QDir::Files), QStringList{});
    }
};

QTEST_MAIN(PruebaRecorrido)
#include "recorrido_test.moc"
