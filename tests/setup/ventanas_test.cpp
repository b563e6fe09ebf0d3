// The installer's wizard and run, and the uninstaller, on a small hand-made
// distribution folder in a temporary home.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QClipboard>
#include <QMenu>
#include <QDir>
#include <QGroupBox>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "Accesoreg.h"
#include "CMsj1Lin.h"
#include "CPrincipal.h"
#include "CSiONo.h"
#include "Desinstalar.h"
#include "Dialogos.h"
#include "Formulario.h"
#include "Resultado.h"
#include "TuberiaVigilada.h"
#include "Ventana.h"
#include "bibliotecas.h"
#include "entorno.h"
#include "instalacion.h"
#include "paquete.h"
#include "registro.h"
#include "sin_zel.h"

namespace fs = std::filesystem;

namespace {

// Sixty-eight dashes; the separator closes each part of the installer's log, and logs are compared
// line by line.
const QString kSeparador(68, '-');
const QString kExito = "==> ¡ INSTALACION FINALIZADA CON EXITO !";
const QString kFracaso = "==> ¡ EL PROGRAMA NO SE HA INSTALADO !";
// The three success lines in log order; a run without the desktop launcher drops only the first,
// through mid(1).
const QStringList kBienInstalado = {"- Acceso directo en el Escritorio creado",
                                    "- Acceso directo en el Menú Inicio creado",
                                    "- Ficheros '.ses' vinculados a ZEL"};
// The hand-made uninstaller: a script that starts, whatever libraries lie beside it.
const std::string kDesinstaladorFalso = "#!/bin/sh\nexit 0\n";

// open_memstream grows its buffer with malloc; datos and n are complete only after fclose, and the
// buffer is freed once copied into the string.
std::string Paquete(const std::vector<std::pair<std::string, std::string>>& ficheros) {
    char* datos = nullptr;
    std::size_t n = 0;
    std::FILE* f = open_memstream(&datos, &n);
    EscribirPaquete(f, ficheros);
    std::fclose(f);
    std::string bytes(datos, n);
    std::free(datos);
    return bytes;
}

// How the source folder differs from a good one.
enum class Origen { Bueno, RegistroVacio, PaqueteCortado, SinPaquete, SinDesinstalador };

// What lies at a library's name in the system folder before an installation,
// or is put there by another program while the installer copies.
enum class Previa {
    // A file of another program, there before the installation.
    Ajena,
    // ZEL's own copy, left by an earlier installation and its uninstallation.
    DeInstalacionAnterior,
    // That copy, overwritten by another program afterwards.
    DeZelCambiada,
    RegistroConLineaExtrana,  // ZEL's copy, its record with a stray word at the top
    // A regular file put at the library's name just before the installer places it there.
    AjenaDuranteLaCopia,
    EnlaceDuranteLaCopia,     // a link to another program's file
};

// split keeps an empty last entry for a trailing newline, so the expected logs also tell whether
// the text ends in one.
QStringList Lineas(const QString& texto) { return texto.split('\n'); }

// Lowercase hex SHA-256 of the bytes, as written into the user's sums file in registroEnlazado.
std::string Sha256(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// Sets an environment variable for a scope, then puts back what was there.
class VariableDeEntorno {
public:
    VariableDeEntorno(const char* variable, const QByteArray& valor)
        : nombre(variable), habia(qEnvironmentVariableIsSet(variable)), antes(qgetenv(variable)) {
        qputenv(nombre, valor);
    }
    ~VariableDeEntorno() {
        if (habia) qputenv(nombre, antes);
        else qunsetenv(nombre);
    }
    VariableDeEntorno(const VariableDeEntorno&) = delete;
    VariableDeEntorno& operator=(const VariableDeEntorno&) = delete;

private:
    // Only the pointer is kept, so the name passed in must outlive the object, as the string
    // literal used here does.
    const char* nombre;
    bool habia;
    QByteArray antes;
};

}  // namespace
// QTest data columns and QFETCH need both enums registered with the meta-type system.
Q_DECLARE_METATYPE(Origen)
Q_DECLARE_METATYPE(Previa)

class PruebaSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> entorno;
    // origen is the distribution folder and current folder; sistema is casa/.local/bin, the folder
    // ZEL_SISTEMA names.
    fs::path origen, sistema;
    // Filled by EscribirDesinstaladorReal; bibliotecaEnElSistema points LD_LIBRARY_PATH at one of
    // these folders.
    std::map<std::string, fs::path> delSistema;  // where the loader finds each library for the built programs

    // A path under the temporary HOME; Casa("") ends with a slash.
    fs::path Casa(const std::string& r) const { return entorno->raiz / "casa" / r; }

    // A source holds a package with a shell-script program and one help file, the list naming
    // both, the icon, the conditions, the uninstaller unless left out, and each library name with
    // placeholder bytes.
    void EscribirOrigen(Origen tipo) {
        std::vector<std::pair<std::string, std::string>> ficheros = {{"ZEL", "#!/bin/sh\nexit 0\n"},
                                                                     {"aB5_Principal.txt", "ayuda"}};
        std::string paquete = Paquete(ficheros);
        // The second packaged file has no bytes, which the installer reports as empty.
        if (tipo == Origen::RegistroVacio) paquete = Paquete({ficheros[0], {"vacio", ""}});
        // Dropping the last byte cuts the package's last contents short.
        if (tipo == Origen::PaqueteCortado) paquete.pop_back();
        if (tipo != Origen::SinPaquete) EscribirFichero(origen / "ZEL.pkt", paquete);
        EscribirFichero(origen / "lista_ficheros.lsf", "ZEL\naB5_Principal.txt\n");
        EscribirFichero(origen / "ZEL_icono.ico", "icono");
        EscribirFichero(origen / "ZEL_a.ct", "Condiciones de uso");
        if (tipo != Origen::SinDesinstalador) {
            EscribirFichero(origen / "Desinstalar_ZEL", kDesinstaladorFalso);
            // The uninstaller is copied as a program, so it needs the owner's exec bit.
            fs::permissions(origen / "Desinstalar_ZEL", fs::perms::owner_exec, fs::perm_options::add);
        }
        for (const char* b : kBibliotecas) EscribirFichero(origen / b, "biblioteca");
    }

    // The built uninstaller in the source folder, with the libraries it loads
    // taken from where the loader finds them, as the distribution tool takes them.
    void EscribirDesinstaladorReal() {
        fs::copy_file(ZEL_DESINSTALADOR, origen / "Desinstalar_ZEL", fs::copy_options::overwrite_existing);
        QProcess ldd;
        // ldd prints each library the loader resolves as name, "=>", path and address.
        ldd.start("ldd", {ZEL_DESINSTALADOR});
        QVERIFY(ldd.waitForFinished());
        std::size_t copiadas = 0;
        for (const QString& linea : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split('\n')) {
            // simplified collapses the blanks, so the fields split on single spaces.
            const QStringList campos = linea.simplified().split(' ');
            const auto nuestra = [&](const char* b) { return campos[0] == b; };
            // Lines without a resolved path, and libraries not in kBibliotecas, are skipped.
            if (campos.size() < 3 || campos[1] != "=>" || std::none_of(kBibliotecas.begin(), kBibliotecas.end(), nuestra))
                continue;
            fs::copy_file(campos[2].toStdString(), origen / campos[0].toStdString(), fs::copy_options::overwrite_existing);
            delSistema[campos[0].toStdString()] = campos[2].toStdString();
            ++copiadas;
        }
        // Every library in kBibliotecas must be found and copied; a failed check here returns only
        // from this helper, so callers check currentTestFailed.
        QCOMPARE(copiadas, kBibliotecas.size());
    }

    // Opens the installer and runs its start-up checks, by default once no
    // other test's ZEL runs.
    void AbrirInstalador(bool esperarSinZel = true) {
        // Waits up to a minute for no ZEL to run, unless the test runs its own.
        if (esperarSinZel) QVERIFY(SinZelEnMarcha());
        // Replaces a window left by an earlier call in the same test.
        delete instalarF;
        instalarF = new TinstalarF;
        instalarF->show();
        // Calls the start-up timer's slot at once instead of waiting for the timer.
        instalarF->tempo2Timer();
    }

    // Goes through the wizard into `carpeta` and runs the installation; the log.
    QStringList Instalar(const fs::path& carpeta, bool escritorio = true) {
        AbrirInstalador();
        QTest::mouseClick(instalarF->acepto, Qt::LeftButton);
        QTest::mouseClick(instalarF->sig, Qt::LeftButton);
        // Queues carpeta as the answer of the folder dialog that Examinar opens.
        PrepararFichero(QString::fromStdString(carpeta.string()));
        QTest::mouseClick(instalarF->examinar, Qt::LeftButton);
        instalarF->escritorio->setChecked(escritorio);
        QTest::mouseClick(instalarF->instalar, Qt::LeftButton);
        // A run that did not start its timer, such as one with no folder chosen, gives an empty
        // log.
        if (!instalarF->tempo->isActive()) return {};
        // Runs the installation through the timer's slot now, so the log is complete on return.
        instalarF->tempoTimer();
        return Lineas(instalarF->informe->toPlainText());
    }

    // Answers the uninstaller's question with "Sí" and closes its result window;
    // the result's lines.
    QStringList Desinstalar() {
        // A marker line that fails any comparison with an expected result.
        if (!SinZelEnMarcha()) return {"otro ZEL en marcha"};
        delete desins;
        desins = new Tdesins;
        desins->show();
        desins->tempoTimer();
        QStringList lineas;
        // Queued before the click, this runs from the event loop turned while the click is
        // handled, reads the result window the uninstaller filled and closes it; lineas is
        // captured by reference and holds the lines when mouseClick returns.
        QTimer::singleShot(0, resulF, [&] {
            lineas = Lineas(resulF->resultado->toPlainText());
            resulF->cerrar->click();
        });
        QTest::mouseClick(desins->siBtn, Qt::LeftButton);
        return lineas;
    }

    // Waits until the self-deleting script has removed the uninstaller's files:
    // the libraries and their record stay.
    bool ScriptTerminado() {
        // FicherosBajo returns sorted names, so the expected list is sorted the same way.
        std::vector<std::string> quedan(kBibliotecas.begin(), kBibliotecas.end());
        quedan.push_back(kRegistroBibliotecas);
        std::sort(quedan.begin(), quedan.end());
        // The script runs on its own after the uninstaller ends; the wait is bounded at 15
        // seconds.
        return QTest::qWaitFor([&] { return FicherosBajo(sistema) == quedan; }, 15000);
    }

private slots:
    // Registers the resources compiled under the name setup.
    void initTestCase() { Q_INIT_RESOURCE(setup); }

    void init() {
        // Each test function gets a new temporary home, store and environment.
        entorno = std::make_unique<EntornoPrueba>();
        origen = entorno->raiz / "origen";
        sistema = Casa(".local/bin");
        fs::create_directories(origen);
        fs::create_directories(Casa(".local/opt"));
        // Relative names that the programs open resolve inside origen.
        QDir::setCurrent(QString::fromStdString(origen.string()));
        msj1linF = new Tmsj1linF;
        siOnoF = new TsiOnoF;
        resulF = new TresultadoF;
        // The static message and question lists are cleared, so each test reads only its own.
        Tmsj1linF::mensajes.clear();
        TsiOnoF::preguntas.clear();
    }

    void cleanup() {
        // The hook captures a test function's locals by reference; clearing it keeps it from being
        // called once they are gone.
        antesDeOcuparBiblioteca = nullptr;
        delete instalarF;
        instalarF = nullptr;
        // Without this, deleting an uninstaller that succeeded would start its self-deleting
        // script.
        if (desins) desins->autoborrar = false;
        delete desins;
        desins = nullptr;
        delete resulF;
        delete siOnoF;
        delete msj1linF;
        // The current folder leaves the temporary tree before reset removes it.
        QDir::setCurrent(QDir::tempPath());
        entorno.reset();
    }

    void paginasDelAsistente() {
        EscribirOrigen(Origen::Bueno);
        AbrirInstalador();
        TinstalarF* w = instalarF;
        QCOMPARE(w->windowTitle(), "Instalación de ZEL");
        QCOMPARE(w->size(), QSize(409, 337));
        QVERIFY(w->g2->isVisible());
        QCOMPARE(w->cond->toPlainText(), "Condiciones de uso");
        QVERIFY(w->noAcepto->isChecked());
        QVERIFY(!w->sig->isEnabled());
        QVERIFY(!w->ant->isEnabled());
        // The conditions' popup menu: "Copiar" only with a selection.
        w->menuPopup({5, 5});
        QVERIFY(!w->copiar->isEnabled());
        w->menu->close();
        w->selTodo->trigger();
        w->menuPopup({5, 5});
        QVERIFY(w->copiar->isEnabled());
        w->menu->close();
        w->copiar->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), "Condiciones de uso");
        // Next follows the radio buttons: enabled with acepto, disabled with noAcepto.
        QTest::mouseClick(w->acepto, Qt::LeftButton);
        QVERIFY(w->sig->isEnabled());
        QTest::mouseClick(w->noAcepto, Qt::LeftButton);
        QVERIFY(!w->sig->isEnabled());
        QTest::mouseClick(w->acepto, Qt::LeftButton);
        QTest::mouseClick(w->sig, Qt::LeftButton);
        QVERIFY(w->g4->isVisible() && !w->g2->isVisible());
        QVERIFY(w->instalar->isVisible() && !w->sig->isVisible() && w->ant->isEnabled());
        QVERIFY(w->escritorio->isChecked());
        // Back returns to the conditions page; Next stays enabled because acepto is still checked.
        QTest::mouseClick(w->ant, Qt::LeftButton);
        QVERIFY(w->g2->isVisible() && !w->g4->isVisible() && !w->instalar->isVisible());
        QVERIFY(w->sig->isVisible() && w->sig->isEnabled() && !w->ant->isEnabled());
        QTest::mouseClick(w->sig, Qt::LeftButton);
        // "Instalar" with no folder chosen: the message, nothing else.
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(w->instalar, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes.last().trimmed(),
                 "Pulse 'Examinar' para seleccionar la carpeta donde se instalará el programa");
        QVERIFY(w->g4->isVisible() && !w->tempo->isActive());
        // A cancelled folder dialog leaves the folder empty.
        PrepararFichero({});
        QTest::mouseClick(w->examinar, Qt::LeftButton);
        QVERIFY(w->destino->text().isEmpty());
        // Leaving before the run is asked; "No" stays.
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::No);
        QTest::mouseClick(w->salir, Qt::LeftButton);
        QCOMPARE(TsiOnoF::preguntas.last(),
                 "Se interrumpió la instalación. Si sale ahora no se instalará ZEL. ¿Desea salir?");
        QVERIFY(w->isVisible());
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        // Leaving before the run writes no installation record.
        QVERIFY(!HayInstalacion());
    }

    void entradaCondiciones_data() {
        QTest::addColumn<QByteArray>("condiciones");  // empty: no file; "<FIFO>": a FIFO
        QTest::addColumn<bool>("paquete");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("puedeAceptar");
        // Without the package the message shows and the conditions page does not.
        QTest::newRow("sin paquete") << QByteArray("x") << false
                                     << "ERROR: No se encuentra o no se puede abrir el paquete de datos" << "" << false;
        // A missing or unreadable conditions file shows this fixed text, and the conditions cannot
        // be accepted.
        QTest::newRow("sin condiciones") << QByteArray() << true << "" << " ¡¡ NO SE PUDO LEER EL FICHERO !!" << false;
        QTest::newRow("FIFO") << QByteArray("<FIFO>") << true << "" << " ¡¡ NO SE PUDO LEER EL FICHERO !!" << false;
        // Single-byte accented letters are decoded to the shown text; the UTF-8 row loses its
        // byte-order mark.
        QTest::newRow("windows-1252") << QByteArray("Condici\xf3n \xfanica") << true << "" << "Condición única" << true;
        QTest::newRow("utf-8 con BOM") << QByteArray("\xef\xbb\xbf" "Condición") << true << "" << "Condición" << true;
    }
    // The wizard's group boxes hold their controls inside the frame, below the
    // title, in the style and font in use.
    void marcosContienenSusControles() {
        EscribirOrigen(Origen::Bueno);
        AbrirInstalador();
        // Only each group box's direct children are checked against InteriorMarco's rectangle; a
        // failure names the box and the control.
        for (const QGroupBox* marco : instalarF->findChildren<QGroupBox*>())
            for (const QWidget* control : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(InteriorMarco(marco).contains(control->geometry()),
                         qPrintable(marco->objectName() + "/" + control->objectName()));
    }
    // Controls that share a row in the wizard's form still share it.
    void filasSeConservan() {
        EscribirOrigen(Origen::Bueno);
        AbrirInstalador();
        // FilasRotas compares the wizard with the form sources under ZEL_FUENTES "/setup", and
        // gives one string for each broken row.
        const QStringList rotas = FilasRotas({ZEL_FUENTES "/setup"}, instalarF);
        QVERIFY2(rotas.isEmpty(), qPrintable(rotas.join("; ")));
    }

    void entradaCondiciones() {
        QFETCH(QByteArray, condiciones);
        QFETCH(bool, paquete);
        QFETCH(QString, mensaje);
        QFETCH(QString, texto);
        QFETCH(bool, puedeAceptar);
        EscribirOrigen(paquete ? Origen::Bueno : Origen::SinPaquete);
        // The good source's conditions are removed, so each row puts its own or none.
        fs::remove(origen / "ZEL_a.ct");
        std::unique_ptr<TuberiaVigilada> tuberia;
        if (condiciones == "<FIFO>") {
            tuberia = std::make_unique<TuberiaVigilada>((origen / "ZEL_a.ct").string());
            QVERIFY(tuberia->Hecha());
        }
        else if (!condiciones.isEmpty()) EscribirFichero(origen / "ZEL_a.ct", condiciones.toStdString());
        Tmsj1linF::PrepararRespuesta();
        AbrirInstalador();
        // A null tuberia, in every row but FIFO, passes this check.
        QVERIFY2(!tuberia || !tuberia->Esperada(), "the installer waited on the FIFO");
        // No message compares as an empty string, which rows without one expect.
        QCOMPARE(Tmsj1linF::mensajes.isEmpty() ? QString() : Tmsj1linF::mensajes.last().trimmed(), mensaje);
        QCOMPARE(instalarF->g2->isVisible(), paquete);
        if (paquete) QCOMPARE(instalarF->cond->toPlainText(), texto);
        // acepto counts only when the conditions page shows.
        QCOMPARE(instalarF->acepto->isEnabled() && paquete, puedeAceptar);
        if (paquete) QTest::mouseClick(instalarF->acepto, Qt::LeftButton);
        // Next is enabled only after accepting conditions that could be read.
        QCOMPARE(instalarF->sig->isEnabled(), puedeAceptar);
        QVERIFY(instalarF->salir->isEnabled());
    }

    // A FIFO in the installation folder in a packaged file's place is neither
    // waited on nor written into, and the failed run leaves it there.
    void tuberiaEnLaCarpetaDeInstalacion() {
        EscribirOrigen(Origen::Bueno);
        const fs::path carpeta = Casa(".local/opt/ZEL");
        fs::create_directories(carpeta);
        // The FIFO takes the name of the help file, which the package writes into the folder.
        TuberiaVigilada tuberia((carpeta / "aB5_Principal.txt").string());
        QVERIFY(tuberia.Hecha());
        const QStringList informe = Instalar(carpeta);
        QVERIFY2(!tuberia.Esperada(), "the installer waited on the FIFO");
        QVERIFY(informe.contains("- ERROR: No se pudo guardar uno de los ficheros. Puede que falten ficheros o que la "
                                 "ruta sea incorrecta"));
        QVERIFY(fs::is_fifo(carpeta / "aB5_Principal.txt"));
        // The failed run never marks the installation done.
        QVERIFY(!instalarF->instalado);
    }

    void instalacion_data() {
        QTest::addColumn<Origen>("tipo");
        QTest::addColumn<bool>("escritorio");
        QTest::addColumn<QStringList>("informe");
        QTest::addColumn<QStringList>("instalados");
        const QStringList inicio = {"==> Instalando ZEL..."};
        // FicherosBajo sorts by bytes, so "ZEL_icono.ico" comes before "aB5_Principal.txt" because
        // 'Z' sorts before 'a'; the icon comes from the source folder, not from the package.
        const QStringList todos = {"ZEL", "ZEL_icono.ico", "aB5_Principal.txt"};
        QTest::newRow("bien") << Origen::Bueno << true << inicio + kBienInstalado + QStringList{kSeparador, kExito} << todos;
        QTest::newRow("sin escritorio") << Origen::Bueno << false
                                        << inicio + kBienInstalado.mid(1) + QStringList{kSeparador, kExito} << todos;
        QTest::newRow("registro vacio")
            << Origen::RegistroVacio << true
            << inicio + QStringList{"- ERROR: Uno de los ficheros que se debería copiar está vacío", kSeparador, kFracaso}
            << QStringList();
        QTest::newRow("paquete cortado")
            << Origen::PaqueteCortado << true
            << inicio + QStringList{"- ERROR: No se encuentra o no se pudo abrir el paquete de datos", kSeparador, kFracaso}
            << QStringList();
        QTest::newRow("sin desinstalador")
            << Origen::SinDesinstalador << true
            << inicio + QStringList{"- ERROR: No se pudo copiar el desinstalador de ZEL", kSeparador, kFracaso}
            << QStringList();
    }
    void instalacion() {
        QFETCH(Origen, tipo);
        QFETCH(bool, escritorio);
        QFETCH(QStringList, informe);
        QFETCH(QStringList, instalados);
        EscribirOrigen(tipo);
        const fs::path carpeta = Casa(".local/opt/ZEL");
        fs::create_directories(carpeta);
        QCOMPARE(Instalar(carpeta, escritorio), informe);
        QVERIFY(instalarF->salir->isEnabled() && !instalarF->ant->isEnabled());
        QStringList hay;
        for (const std::string& f : FicherosBajo(carpeta)) hay << QString::fromStdString(f);
        QCOMPARE(hay, instalados);
        // A row that expects files is a successful run; the checks below follow from that.
        const bool bien = !instalados.isEmpty();
        QCOMPARE(instalarF->instalado, bien);
        // The desktop launcher exists only after a good run with its box checked.
        QCOMPARE(fs::exists(Casa("Escritorio/ZEL.desktop")), bien && escritorio);
        QCOMPARE(fs::exists(Casa(".local/share/applications/ZEL/Desinstalar_ZEL.desktop")), bien);
        // Only a good run sets the complete mark.
        QCOMPARE(CarpetaInstalacionCompleta().empty(), !bien);
        // The record and the Uninstall entry of the run stay even when it failed.
        QCOMPARE(CarpetaInstalada(), carpeta.string() + "/");
        QVERIFY(ExisteClaveReg(RaizReg::MaquinaLocal, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZEL"));
        const auto ejecutable = [&](const char* f) {
            return (fs::status(carpeta / f).permissions() & fs::perms::owner_exec) != fs::perms::none;
        };
        // Only the program gets the owner's exec bit; the help file does not.
        if (bien) QVERIFY(ejecutable("ZEL") && !ejecutable("aB5_Principal.txt"));
        // Leaving after the run closes at once.
        QTest::mouseClick(instalarF->salir, Qt::LeftButton);
        QVERIFY(!instalarF->isVisible());
        // After a run, leaving asks nothing.
        QVERIFY(TsiOnoF::preguntas.isEmpty());
    }

    // Libraries already in the system folder that ZEL did not put there stay,
    // also through a second installation, while the uninstaller still starts;
    // the uninstaller and its list are always replaced.
    void bibliotecasPresentesSeConservan() {
        EscribirOrigen(Origen::Bueno);
        // A library at index 1 that ZEL did not put there.
        EscribirFichero(sistema / kBibliotecas[1], "mía");
        EscribirFichero(sistema / "Desinstalar_ZEL", "viejo");
        EscribirFichero(sistema / "lista_ficheros.lsf", "viejo");
        fs::create_directories(Casa(".local/opt/ZEL"));
        QCOMPARE(Instalar(Casa(".local/opt/ZEL")).last(), kExito);
        QCOMPARE(LeerFichero(sistema / kBibliotecas[1]), "mía");
        QCOMPARE(LeerFichero(sistema / kBibliotecas[0]), "biblioteca");
        // The uninstaller and the list are written over in every case.
        QCOMPARE(LeerFichero(sistema / "Desinstalar_ZEL"), kDesinstaladorFalso);
        QCOMPARE(LeerFichero(sistema / "lista_ficheros.lsf"), "ZEL\naB5_Principal.txt\n");
        // Even a newer library in the source does not replace the user's.
        EscribirFichero(origen / kBibliotecas[1], "biblioteca nueva");
        QCOMPARE(Instalar(Casa(".local/opt/ZEL")).last(), kExito);
        QCOMPARE(LeerFichero(sistema / kBibliotecas[1]), "mía");
    }

    // The built uninstaller is installed where a file of one library's name
    // lies: ZEL's copy of an earlier installation is replaced and the
    // uninstaller starts; any other file stays, also one put at a free name
    // while the installer copies, and the installation fails naming it, since
    // the uninstaller would not start beside it. The check that it starts runs
    // as the menu starts it: the installer's own LD_LIBRARY_PATH, which finds
    // the library elsewhere, does not hide the file in the way.
    void bibliotecaEnElSistema_data() {
        QTest::addColumn<Previa>("previa");
        QTest::addColumn<int>("cual");  // index in kBibliotecas
        QTest::addColumn<bool>("rutaDelCargador");  // LD_LIBRARY_PATH leads to the system's own copy
        QTest::addColumn<bool>("reemplazada");
        QTest::newRow("ajena") << Previa::Ajena << 2 << false << false;
        QTest::newRow("ajena, con LD_LIBRARY_PATH") << Previa::Ajena << 2 << true << false;
        QTest::newRow("de una instalación anterior") << Previa::DeInstalacionAnterior << 2 << false << true;
        QTest::newRow("de una instalación anterior, registro con una línea extraña")
            << Previa::RegistroConLineaExtrana << 2 << false << true;
        QTest::newRow("de ZEL, cambiada después") << Previa::DeZelCambiada << 3 << false << false;
        QTest::newRow("ajena, puesta durante la copia") << Previa::AjenaDuranteLaCopia << 2 << false << false;
        QTest::newRow("enlace, puesto durante la copia") << Previa::EnlaceDuranteLaCopia << 2 << false << false;
    }
    void bibliotecaEnElSistema() {
        QFETCH(Previa, previa);
        QFETCH(int, cual);
        QFETCH(bool, rutaDelCargador);
        QFETCH(bool, reemplazada);
        const fs::path biblioteca = sistema / kBibliotecas[cual];
        const fs::path carpeta = Casa(".local/opt/ZEL");
        const std::string ajena = "no es de ZEL";
        // Another program's file, outside the system folder, for the link case.
        const fs::path otroPrograma = entorno->raiz / "otro" / kBibliotecas[cual];
        if (previa == Previa::Ajena) {
            EscribirFichero(biblioteca, ajena);
        } else if (previa == Previa::AjenaDuranteLaCopia || previa == Previa::EnlaceDuranteLaCopia) {
            EscribirFichero(otroPrograma, ajena);
            // Runs before the installer places each library, with its destination, and acts only
            // for the chosen one; it captures locals by reference, which is why cleanup clears it.
            antesDeOcuparBiblioteca = [&](const std::string& destino) {
                if (destino != biblioteca.string()) return;
                if (previa == Previa::AjenaDuranteLaCopia) EscribirFichero(biblioteca, ajena);
                else fs::create_symlink(otroPrograma, biblioteca);
            };
        } else {
            // An earlier ZEL, whose libraries differ from the built ones, installed and removed.
            EscribirOrigen(Origen::Bueno);
            fs::create_directories(carpeta);
            // Installs with the placeholder libraries, uninstalls and waits for the script, so the
            // system folder holds only those libraries and their record.
            QCOMPARE(Instalar(carpeta).last(), kExito);
            QCOMPARE(Desinstalar(), QStringList{"¡ ZEL HA SIDO DESINSTALADO CON EXITO !"});
            delete desins;
            desins = nullptr;
            QVERIFY(ScriptTerminado());
            if (previa == Previa::DeZelCambiada) EscribirFichero(biblioteca, "cambiada por otro programa");
            if (previa == Previa::RegistroConLineaExtrana)
                EscribirFichero(sistema / kRegistroBibliotecas, "extraña\n" + LeerFichero(sistema / kRegistroBibliotecas));
        }
        // In the during-copy cases the file does not exist yet, so antes is ajena, what the hook
        // will write or what its link leads to.
        const std::string antes = fs::exists(biblioteca) ? LeerFichero(biblioteca) : ajena;
        fs::create_directories(carpeta);
        EscribirOrigen(Origen::Bueno);
        // Replaces the placeholder uninstaller and libraries with the built one and the copies its
        // loader resolves.
        EscribirDesinstaladorReal();
        // A failed check inside the helper only left the helper, so the test stops here.
        if (QTest::currentTestFailed()) return;
        std::optional<VariableDeEntorno> rutaDeBibliotecas;
        // Set only for the run and reset right after, so the later start check runs without it.
        if (rutaDelCargador)
            rutaDeBibliotecas.emplace("LD_LIBRARY_PATH",
                                      QByteArray::fromStdString(delSistema[kBibliotecas[cual]].parent_path().string()));
        const QStringList informe = Instalar(carpeta);
        rutaDeBibliotecas.reset();
        // No temporary name containing ".~zel~" may be left behind.
        for (const std::string& f : FicherosBajo(sistema)) QVERIFY2(f.find(".~zel~") == std::string::npos, f.c_str());
        if (reemplazada) {
            QCOMPARE(informe.last(), kExito);
            for (const char* b : kBibliotecas) QVERIFY2(LeerFichero(sistema / b) == LeerFichero(origen / b), b);
            // The uninstaller, beside the replaced libraries, must start.
            QVERIFY(DesinstaladorArranca(QString::fromStdString((sistema / "Desinstalar_ZEL").string())));
        } else {
            const QString ruta = QString::fromStdString(biblioteca.string());
            const QStringList fin = {"- ERROR: El desinstalador de ZEL no puede arrancar: el fichero \"" + ruta +
                                         "\" no lo puso ZEL y ocupa el lugar de una de sus bibliotecas. Bórrelo o "
                                         "cámbielo de nombre y vuelva a instalar",
                                     kSeparador, kFracaso};
            // The last three lines: the error naming the file, the separator and the failure line.
            QCOMPARE(informe.mid(informe.size() - fin.size()), fin);
            // The file is unchanged; in the link case it is read through the link.
            QCOMPARE(LeerFichero(biblioteca), antes);
            QCOMPARE(fs::is_symlink(biblioteca), previa == Previa::EnlaceDuranteLaCopia);
            QVERIFY(!instalarF->instalado);
            // Nothing was installed in the folder.
            QCOMPARE(FicherosBajo(carpeta), std::vector<std::string>{});
        }
    }

    // A link at the record's name is not ZEL's record: the file it leads to is
    // neither read as one (the user's own sums name a library of theirs) nor
    // written, nor made when missing; a record of ZEL's own takes the link's place.
    void registroEnlazado_data() {
        QTest::addColumn<bool>("roto");  // the link leads to no file
        QTest::newRow("a un fichero del usuario") << false;
        QTest::newRow("roto") << true;
    }
    void registroEnlazado() {
        QFETCH(bool, roto);
        EscribirOrigen(Origen::Bueno);
        const fs::path suyo = entorno->raiz / "fuera/sumas.sha256";
        // A sums line, the hash, two blanks and the name, claiming the user's library.
        const std::string sumas = Sha256("mía") + "  " + kBibliotecas[1] + "\n";
        fs::create_directories(suyo.parent_path());
        if (!roto) EscribirFichero(suyo, sumas);
        EscribirFichero(sistema / kBibliotecas[1], "mía");
        // The record's name is a link to that file, or to nothing when roto.
        fs::create_symlink(suyo, sistema / kRegistroBibliotecas);
        fs::create_directories(Casa(".local/opt/ZEL"));
        QCOMPARE(Instalar(Casa(".local/opt/ZEL")).last(), kExito);
        // The link's sums do not make the user's library ZEL's.
        QCOMPARE(LeerFichero(sistema / kBibliotecas[1]), "mía");
        // A broken link's target is not created.
        if (roto) QVERIFY(!fs::exists(fs::symlink_status(suyo)));
        else QCOMPARE(LeerFichero(suyo), sumas);
        // A regular record of ZEL's own takes the link's place.
        QVERIFY(fs::is_regular_file(fs::symlink_status(sistema / kRegistroBibliotecas)));
        const std::string registro = LeerFichero(sistema / kRegistroBibliotecas);
        // The new record has four lines, none naming the user's library.
        QCOMPARE(std::count(registro.begin(), registro.end(), '\n'), 4);
        QCOMPARE(registro.find(kBibliotecas[1]), std::string::npos);
    }

    void reinstalacion_data() {
        QTest::addColumn<QString>("segunda");       // folder of the second installation
        QTest::addColumn<bool>("ficheroDelUsuario");  // a session left in the first folder
        QTest::addColumn<QStringList>("informe");
        const QString carpetaSinBorrar =
            "- No se pudo borrar la carpeta \"%1/.local/opt/A/\". Tendrá que borrarla manualmente.";
        // Reinstalling into the same folder keeps the user's session file and adds no message.
        QTest::newRow("misma carpeta") << "A" << true << QStringList{};
        QTest::newRow("otra carpeta") << "B" << false << QStringList{};
        // Only when a user's file keeps the old folder alive does its removal fail with this
        // message.
        QTest::newRow("otra carpeta con sesiones") << "B" << true << QStringList{carpetaSinBorrar};
    }
    void reinstalacion() {
        QFETCH(QString, segunda);
        QFETCH(bool, ficheroDelUsuario);
        QFETCH(QStringList, informe);
        EscribirOrigen(Origen::Bueno);
        const fs::path a = Casa(".local/opt/A"), b = Casa(".local/opt/" + segunda.toStdString());
        fs::create_directories(a);
        fs::create_directories(b);
        QCOMPARE(Instalar(a).last(), kExito);
        // ULTIMASES.ust is one of the two names added to the list, so removing the old
        // installation from another folder deletes it.
        EscribirFichero(a / "ULTIMASES.ust", "recientes");
        if (ficheroDelUsuario) EscribirFichero(a / "mia.ses", "SESZEL");
        // A list that names a file outside the installation never deletes it.
        EscribirFichero(origen / "lista_ficheros.lsf", "ZEL\naB5_Principal.txt\n../fuera.txt\n");
        EscribirFichero(Casa(".local/opt/fuera.txt"), "mío");
        const QStringList log = Instalar(b);
        // Casa("") ends with a slash and chopped(1) drops it, so ".../casa/" becomes ".../casa"
        // and "%1/.local" gets a single slash.
        const QString casa = QString::fromStdString(Casa("").string()).chopped(1);
        QStringList esperado = {"==> Desinstalando versión existente..."};
        for (const QString& l : informe) esperado << QString(l).replace("%1", casa);
        esperado << kSeparador << "==> Instalando ZEL..." << kBienInstalado << kSeparador << kExito;
        // The old installation is removed first under its own heading, then the new one runs.
        QCOMPARE(log, esperado);
        QVERIFY(fs::exists(Casa(".local/opt/fuera.txt")));
        // Folder A stays when it is reinstalled into or holds the user's file.
        QCOMPARE(fs::exists(a), segunda == "A" || ficheroDelUsuario);
        QCOMPARE(fs::exists(a / "mia.ses"), ficheroDelUsuario);
        QVERIFY(!fs::exists(a / "ULTIMASES.ust") || segunda == "A");
        // The record and the association both point at the second folder.
        QCOMPARE(CarpetaInstalacionCompleta(), b.string() + "/");
        QCOMPARE(LeerCadenaReg(RaizReg::ClasesRaiz, "ZEL.CORRECTOR\\shell\\open\\command", ""),
                 b.string() + "/ZEL \"%1\"");
    }

    void desinstalacion_data() {
        QTest::addColumn<bool>("ficheroDelUsuario");
        QTest::addColumn<bool>("sinAccesoEscritorio");
        QTest::addColumn<QStringList>("resultado");
        const QString carpeta = "- No se pudo borrar la carpeta \"%1/.local/opt/ZEL/\". Tendrá que borrarla manualmente.";
        const QString escritorio =
            "- No se pudo borrar el acceso direco \"ZEL\" del Escritorio. Tendrá que borrarlo manualmente.";
        QTest::newRow("todo") << false << false << QStringList{"¡ ZEL HA SIDO DESINSTALADO CON EXITO !"};
        QTest::newRow("sesion del usuario") << true << false << QStringList{carpeta};
        QTest::newRow("sin acceso en el escritorio") << false << true << QStringList{escritorio};
    }
    void desinstalacion() {
        QFETCH(bool, ficheroDelUsuario);
        QFETCH(bool, sinAccesoEscritorio);
        QFETCH(QStringList, resultado);
        EscribirOrigen(Origen::Bueno);
        const fs::path carpeta = Casa(".local/opt/ZEL");
        fs::create_directories(carpeta);
        QCOMPARE(Instalar(carpeta).last(), kExito);
        if (ficheroDelUsuario) EscribirFichero(carpeta / "mia.ses", "SESZEL");
        if (sinAccesoEscritorio) fs::remove(Casa("Escritorio/ZEL.desktop"));
        // An empty menu folder in the common applications place, which the uninstaller must remove
        // too.
        fs::create_directories(entorno->raiz / "sistema/applications/ZEL");  // an empty one of old
        const QString casa = QString::fromStdString(Casa("").string()).chopped(1);
        QStringList esperado;
        for (const QString& l : resultado) esperado << QString(l).replace("%1", casa);
        QCOMPARE(Desinstalar(), esperado);
        QVERIFY(!desins->isVisible());
        // Even with a message, the uninstaller marks itself for deletion.
        QVERIFY(desins->autoborrar);
        // Everything else went, whatever stayed.
        QVERIFY(!HayInstalacion());
        QVERIFY(!ExisteClave(".ses"));
        QVERIFY(!ExisteClaveReg(RaizReg::MaquinaLocal, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZEL"));
        QVERIFY(!fs::exists(Casa(".local/share/applications/ZEL")));
        QVERIFY(!fs::exists(entorno->raiz / "sistema/applications/ZEL"));
        // Only the user's session file stays in the folder.
        QCOMPARE(FicherosBajo(carpeta), ficheroDelUsuario ? std::vector<std::string>{"mia.ses"}
                                                         : std::vector<std::string>{});
        delete desins;  // its destruction starts the self-deleting script
        desins = nullptr;
        QVERIFY(ScriptTerminado());
    }

    // An installed-files list that cannot be read still lets both programs
    // remove the two files the programs add; what the list named stays.
    void listaIlegible_data() {
        QTest::addColumn<bool>("desinstalador");
        QTest::newRow("instalador") << false;
        QTest::newRow("desinstalador") << true;
    }
    void listaIlegible() {
        QFETCH(bool, desinstalador);
        EscribirOrigen(Origen::Bueno);
        const fs::path carpeta = Casa(".local/opt/A");
        fs::create_directories(carpeta);
        QCOMPARE(Instalar(carpeta).last(), kExito);
        EscribirFichero(carpeta / "ULTIMASES.ust", "recientes");
        // The list each program reads: the installed copy in the system folder for the
        // uninstaller, the source's copy for the installer removing the old installation.
        fs::remove(desinstalador ? sistema / "lista_ficheros.lsf" : origen / "lista_ficheros.lsf");
        if (desinstalador) {
            QVERIFY(Desinstalar().contains(
                "- No se pudo determinar los ficheros que hay que borrar. Tendrá que borrarlos manualmente."));
            delete desins;
            desins = nullptr;
            QVERIFY(ScriptTerminado());
        } else {
            // Reinstalling into B removes the installation at A with no list.
            Instalar(Casa(".local/opt/B"));
        }
        // ULTIMASES.ust and ZEL_icono.ico are gone; the files the list would have named stay.
        QCOMPARE(FicherosBajo(carpeta), (std::vector<std::string>{"ZEL", "aB5_Principal.txt"}));
    }

    // A FIFO in the self-deleting script's place is neither waited on nor
    // written into: no script runs, and the uninstaller's own files stay.
    void tuberiaEnLugarDelScript() {
        EscribirOrigen(Origen::Bueno);
        fs::create_directories(Casa(".local/opt/ZEL"));
        QCOMPARE(Instalar(Casa(".local/opt/ZEL")).last(), kExito);
        // The FIFO takes the script's name in the system folder.
        TuberiaVigilada tuberia((sistema / "Desinstalar_ZEL.sh").string());
        QVERIFY(tuberia.Hecha());
        QCOMPARE(Desinstalar(), QStringList{"¡ ZEL HA SIDO DESINSTALADO CON EXITO !"});
        delete desins;  // its destruction writes and starts the script
        desins = nullptr;
        QVERIFY2(!tuberia.Esperada(), "the uninstaller waited on the FIFO");
        QVERIFY(fs::is_fifo(sistema / "Desinstalar_ZEL.sh"));
        // Since no script ran, the uninstaller and its list stay.
        QVERIFY(fs::exists(sistema / "Desinstalar_ZEL") && fs::exists(sistema / "lista_ficheros.lsf"));
    }

    // "No" changes nothing and erases nothing.
    void desinstalacionCancelada() {
        EscribirOrigen(Origen::Bueno);
        fs::create_directories(Casa(".local/opt/ZEL"));
        QCOMPARE(Instalar(Casa(".local/opt/ZEL")).last(), kExito);
        const auto antes = FicherosBajo(entorno->raiz);
        desins = new Tdesins;
        desins->show();
        // The focus starts on No, so Return answers No.
        QCOMPARE(desins->focusWidget(), desins->noBtn);
        QTest::keyClick(desins, Qt::Key_Return);
        QVERIFY(!desins->isVisible());
        delete desins;
        desins = nullptr;
        // A short wait gives anything started after the answer time to change files before the
        // comparison.
        QTest::qWait(200);
        QCOMPARE(FicherosBajo(entorno->raiz), antes);
    }

    // With nothing installed: the message, then the uninstaller erases itself.
    void nadaInstalado() {
        // The uninstaller's own files, with no installation record.
        EscribirFichero(sistema / "Desinstalar_ZEL", "x");
        EscribirFichero(sistema / "lista_ficheros.lsf", "ZEL\n");
        Tmsj1linF::PrepararRespuesta();
        desins = new Tdesins;
        desins->show();
        QTest::mouseClick(desins->siBtn, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes.last().trimmed(), "No hay instalada ninguna versión de ZEL");
        delete desins;
        desins = nullptr;
        // Deleting the window starts its self-erasing, which must empty the system folder.
        QVERIFY(QTest::qWaitFor([&] { return FicherosBajo(sistema).empty(); }, 15000));
    }

    // A running ZEL stops both programs at start, after their message.
    void zelEnMarcha() {
        EscribirOrigen(Origen::Bueno);
        const QString falso = QString::fromStdString((entorno->raiz / "ZEL").string());
        // A copy of sleep named ZEL makes a running process of that name.
        QVERIFY(QFile::copy("/bin/sleep", falso));
        QProcess zel;
        zel.start(falso, {"30"});
        QVERIFY(zel.waitForStarted());
        Tmsj1linF::PrepararRespuesta(2);
        // No wait for ZEL to stop, since the one running here is the test's own.
        AbrirInstalador(false);
        QCOMPARE(Tmsj1linF::mensajes.last().trimmed(),
                 "ZEL se está ejecutando. Cierre el programa antes de ejecutar el instalador.");
        // The installer stops before it shows its window or the conditions.
        QVERIFY(!instalarF->isVisible() && !instalarF->g2->isVisible());
        desins = new Tdesins;
        desins->show();
        desins->tempoTimer();
        QCOMPARE(Tmsj1linF::mensajes.last().trimmed(),
                 "ZEL se está ejecutando. Cierre el programa antes de desinstalarlo.");
        // The uninstaller closes without marking itself for deletion.
        QVERIFY(!desins->isVisible() && !desins->autoborrar);
        // The process is killed and reaped so it does not outlive the test.
        zel.kill();
        zel.waitForFinished();
    }
};

// Creates the application and runs each private slot, with init before and cleanup after it, and
// each _data slot supplying the rows of its test.
QTEST_MAIN(PruebaSetup)
#include "ventanas_test.moc"
