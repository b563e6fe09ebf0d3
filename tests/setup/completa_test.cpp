// The whole setup, from the distribution folder the build makes: install into a
// temporary home, open a session with the installed ZEL (under a private X
// server), install again over it, uninstall, and check that only the user's
// own files are left.
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "Accesoreg.h"
#include "CMsj1Lin.h"
#include "CPrincipal.h"
#include "CSiONo.h"
#include "Desinstalar.h"
#include "Dialogos.h"
#include "Resultado.h"
#include "bibliotecas.h"
#include "entorno.h"
#include "instalacion.h"
#include "paquete.h"
#include "registro.h"
#include "sin_zel.h"
#include "sesion.h"

namespace fs = std::filesystem;

namespace {

const QString kExito = "==> ¡ INSTALACION FINALIZADA CON EXITO !";
// How long the private X server and the installed ZEL may take to show: a
// sanitizer build starts several times slower (ZEL_MARGEN_TIEMPO).
constexpr int kEsperaArranque = 30000 * ZEL_MARGEN_TIEMPO;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// A private X server on a free display; its name, such as ":7".
class ServidorX {
public:
    ServidorX() {
        proceso.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        if (proceso.waitForStarted() && proceso.waitForReadyRead(kEsperaArranque))
            pantalla = ":" + QString::fromLatin1(proceso.readAllStandardOutput()).trimmed();
    }
    ~ServidorX() {
        proceso.terminate();
        proceso.waitForFinished();
    }
    QProcess proceso;
    QString pantalla;
};

// True when a window of that title shows on the display within the time.
bool VentanaVisible(const QString& pantalla, const QString& titulo, int ms) {
    return QTest::qWaitFor(
        [&] {
            QProcess xwininfo;
            xwininfo.start("xwininfo", {"-display", pantalla, "-root", "-tree"});
            xwininfo.waitForFinished();
            return QString::fromUtf8(xwininfo.readAllStandardOutput()).contains("\"" + titulo + "\"");
        },
        ms);
}

// The environment of the installed ZEL, built from nothing so that the run is
// the same on any machine: the test's home and folders, the private display, a
// runtime folder outside the home, and a session bus address that leads nowhere
// (without one, libdbus launches a bus of its own and writes ~/.dbus).
QProcessEnvironment EntornoZel(const EntornoPrueba& entorno, const QString& pantalla) {
    QProcessEnvironment env;
    for (const std::string& v : entorno.variables) env.insert(QString::fromStdString(v), qEnvironmentVariable(v.c_str()));
    for (const char* v : {"PATH", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(v)) env.insert(v, qEnvironmentVariable(v));
    const fs::path ejecucion = entorno.raiz / "ejecucion";
    fs::create_directories(ejecucion);
    fs::permissions(ejecucion, fs::perms::owner_all);
    env.insert("XDG_RUNTIME_DIR", Q(ejecucion));
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + Q(ejecucion / "sin_bus"));
    env.insert("DISPLAY", pantalla);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ZEL_PRUEBA_MENSAJES", Q(entorno.raiz / "mensajes.txt"));
    return env;
}

}  // namespace

class PruebaCompleta : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;

    fs::path Casa(const std::string& r) const { return entorno->raiz / "casa" / r; }

    QStringList Instalar(const fs::path& carpeta) {
        if (!SinZelEnMarcha()) return {"otro ZEL en marcha"};
        delete instalarF;
        instalarF = new TinstalarF;
        instalarF->show();
        instalarF->tempo2Timer();
        QTest::mouseClick(instalarF->acepto, Qt::LeftButton);
        QTest::mouseClick(instalarF->sig, Qt::LeftButton);
        PrepararFichero(Q(carpeta));
        QTest::mouseClick(instalarF->examinar, Qt::LeftButton);
        QTest::mouseClick(instalarF->instalar, Qt::LeftButton);
        instalarF->tempoTimer();
        return instalarF->informe->toPlainText().split('\n');
    }

    void ComprobarInstalacion(const fs::path& carpeta, const fs::path& distribucion) {
        const std::string destino = carpeta.string() + "/";
        // The package's files as listed, and the icon.
        auto lista = LeerListaFicheros((distribucion / "lista_ficheros.lsf").string());
        QVERIFY(lista.has_value());
        std::erase(*lista, "ULTIMASES.ust");  // written by ZEL, not installed
        std::sort(lista->begin(), lista->end());
        QCOMPARE(FicherosBajo(carpeta), *lista);
        QCOMPARE(LeerFichero(carpeta / "ZEL_icono.ico"), LeerFichero(distribucion / "ZEL_icono.ico"));
        // The uninstaller, its list, the libraries and their record in the system
        // folder; the uninstaller starts there.
        const fs::path sistema = Casa(".local/bin");
        std::vector<std::string> enSistema = {"Desinstalar_ZEL", "lista_ficheros.lsf", kRegistroBibliotecas};
        enSistema.insert(enSistema.end(), kBibliotecas.begin(), kBibliotecas.end());
        std::sort(enSistema.begin(), enSistema.end());
        QCOMPARE(FicherosBajo(sistema), enSistema);
        QVERIFY(DesinstaladorArranca(QString::fromStdString((sistema / "Desinstalar_ZEL").string())));
        // Launchers on the desktop and in the menu, with the icon.
        for (const char* lanzador : {"Escritorio/ZEL.desktop", ".local/share/applications/ZEL/ZEL.desktop"}) {
            const std::string texto = LeerFichero(Casa(lanzador));
            QVERIFY2(texto.find("\nExec=\"" + destino + "ZEL\"\n") != std::string::npos, texto.c_str());
            QVERIFY(texto.find("\nIcon=" + destino + "ZEL_icono.ico\n") != std::string::npos);
        }
        QVERIFY(LeerFichero(Casa(".local/share/applications/ZEL/Desinstalar_ZEL.desktop"))
                    .find("\nExec=\"" + sistema.string() + "/Desinstalar_ZEL\"\n") != std::string::npos);
        // The desktop's type for .ses files, its entry and default.
        QVERIFY(LeerFichero(Casa(".local/share/mime/magic")).find("[50:application/x-zel-sesion]") !=
                std::string::npos);
        QVERIFY(LeerFichero(Casa(".local/share/mime/magic")).find("SESZEL") != std::string::npos);
        QVERIFY(LeerFichero(Casa(".local/share/mime/globs2")).find("application/x-zel-sesion:*.ses") !=
                std::string::npos);
        QVERIFY(LeerFichero(Casa(".local/share/applications/zel-sesion.desktop"))
                    .find("\nExec=\"" + destino + "ZEL\" %f\n") != std::string::npos);
        QVERIFY(LeerFichero(Casa(".config/mimeapps.list")).find("application/x-zel-sesion=zel-sesion.desktop;") !=
                std::string::npos);
        // The registry.
        const char* entrada = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZEL";
        QCOMPARE(LeerCadenaReg(RaizReg::MaquinaLocal, entrada, "UninstallString"),
                 sistema.string() + "/Desinstalar_ZEL");
        QCOMPARE(LeerCadenaReg(RaizReg::MaquinaLocal, entrada, "DisplayIcon"), destino + "ZEL_icono.ico");
        QCOMPARE(LeerCadenaReg(RaizReg::ClasesRaiz, ".ses", ""), std::string("ZEL.CORRECTOR"));
        QCOMPARE(LeerCadenaReg(RaizReg::ClasesRaiz, "ZEL.CORRECTOR\\shell\\open\\command", ""),
                 destino + "ZEL \"%1\"");
        QCOMPARE(CarpetaInstalacionCompleta(), destino);
    }

private slots:
    void initTestCase() { Q_INIT_RESOURCE(setup); }

    void instalarUsarReinstalarYDesinstalar() {
        entorno = std::make_unique<EntornoPrueba>();
        // No message may wait for a person: each is noted in this file and answered.
        qputenv("ZEL_PRUEBA_MENSAJES", (entorno->raiz / "mensajes.txt").c_str());
        const fs::path distribucion = entorno->raiz / "ZEL_distribucion";
        fs::copy(ZEL_DISTRIBUCION, distribucion, fs::copy_options::recursive);
        QDir::setCurrent(Q(distribucion));
        Tmsj1linF mensaje;
        TsiOnoF pregunta;
        TresultadoF resultado;
        msj1linF = &mensaje;
        siOnoF = &pregunta;
        resulF = &resultado;
        const fs::path carpeta = Casa(".local/opt/ZEL");
        fs::create_directories(carpeta);

        QCOMPARE(Instalar(carpeta).last(), kExito);
        ComprobarInstalacion(carpeta, distribucion);
        if (QTest::currentTestFailed()) return;

        // The installed ZEL finds its folder through the record and opens a
        // session given on its command line.
        const fs::path sesion = Casa("Mis sesiones/prueba.ses");
        fs::create_directories(sesion.parent_path());
        QVERIFY(GuardarFicheroSes(sesion.c_str(), TDatosConf{}));
        ServidorX x;
        QVERIFY2(!x.pantalla.isEmpty(), "Xvfb no arranca");
        QProcess zel;
        zel.setProcessEnvironment(EntornoZel(*entorno, x.pantalla));
        zel.start(Q(carpeta / "ZEL"), {Q(sesion)});
        QVERIFY(zel.waitForStarted());
        const bool visto = VentanaVisible(x.pantalla, "ZEL - prueba", kEsperaArranque);
        zel.terminate();
        zel.waitForFinished();
        QVERIFY2(visto, LeerFichero(entorno->raiz / "mensajes.txt").c_str());

        // Installing again over it replaces it.
        const QStringList log = Instalar(carpeta);
        QCOMPARE(log.first(), "==> Desinstalando versión existente...");
        QCOMPARE(log.last(), kExito);
        ComprobarInstalacion(carpeta, distribucion);
        if (QTest::currentTestFailed()) return;

        // Uninstalling leaves the user's session, the shared libraries and their record only.
        QVERIFY(SinZelEnMarcha());
        desins = new Tdesins;
        desins->show();
        desins->tempoTimer();
        QString lineas;
        QTimer::singleShot(0, &resultado, [&] {
            lineas = resultado.resultado->toPlainText();
            resultado.cerrar->click();
        });
        QTest::mouseClick(desins->siBtn, Qt::LeftButton);
        QCOMPARE(lineas, "¡ ZEL HA SIDO DESINSTALADO CON EXITO !");
        delete desins;
        desins = nullptr;
        // QtProject.conf is the folder dialog's history, Qt's file for every Qt program.
        std::vector<std::string> quedan = {".config/QtProject.conf", "Mis sesiones/prueba.ses"};
        for (const char* b : kBibliotecas) quedan.push_back(std::string(".local/bin/") + b);
        quedan.push_back(std::string(".local/bin/") + kRegistroBibliotecas);
        std::sort(quedan.begin(), quedan.end());
        (void)QTest::qWaitFor([&] { return FicherosBajo(Casa("")) == quedan; }, 15000);
        QString hay;
        for (const std::string& f : FicherosBajo(Casa(""))) hay += QString::fromStdString(f) + '\n';
        QVERIFY2(FicherosBajo(Casa("")) == quedan, qPrintable(hay));
        QVERIFY(!fs::exists(carpeta));
        QVERIFY(!HayInstalacion());
        delete instalarF;
        instalarF = nullptr;
        QDir::setCurrent(QDir::tempPath());
    }
};

QTEST_MAIN(PruebaCompleta)
#include "completa_test.moc"
