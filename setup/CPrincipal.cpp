/*
 * Drives the installer wizard. On first show it finds the source folder, and 150 ms later it
 * checks that neither ZEL nor another installer is running before it shows the conditions page.
 * Accepting the conditions enables the folder page, and "Instalar" locks every button and starts
 * the run 200 ms later. The run removes any recorded installation, stores the new folder and the
 * uninstall entry, unpacks the package, copies the uninstaller and libraries into the system
 * folder and checks that the uninstaller starts. `lista` gathers each file written so a failed run
 * can delete them again, and the result code chooses the log lines.
 */
#include "CPrincipal.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "Accesoreg.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "FicheroQt.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "bibliotecas.h"
#include "carpetas.h"
#include "escritorio.h"
#include "ficheros.h"
#include "instalacion.h"
#include "paquete.h"

namespace fs = std::filesystem;

TinstalarF* instalarF = nullptr;

namespace {

// The 68-dash line written to the log between stages.
const QString kSeparador(68, '-');

// Paths go through the locale's 8-bit encoding both ways, since the std::filesystem and C-style
// helpers take std::string.
std::string Local(const QString& s) { return s.toLocal8Bit().toStdString(); }
QString DeLocal(const std::string& s) { return QString::fromLocal8Bit(s); }

bool CopiarSobrescribiendo(const QString& origen, const QString& destino) {
    std::error_code ec;
    // True only when copy_file reports a copy and sets no error code, so a missing source gives
    // false instead of throwing.
    return fs::copy_file(Local(origen), Local(destino), fs::copy_options::overwrite_existing, ec) && !ec;
}

// Programs and scripts of the package become executable; data files do not.
bool EsEjecutable(const char* datos, std::size_t n) {
    // The ELF magic 0x7F 'E' 'L' 'F' or a "#!" start; each length test keeps a shorter buffer from
    // being read past its end.
    return (n >= 4 && datos[0] == 0x7f && datos[1] == 'E' && datos[2] == 'L' && datos[3] == 'F') ||
           (n >= 2 && datos[0] == '#' && datos[1] == '!');
}

bool EscribirFichero(const std::string& ruta, const char* datos, std::size_t n) {
    std::FILE* f = AbrirFichero(ruta.c_str(), "wb");
    if (!f) return false;
    bool bien = std::fwrite(datos, 1, n, f) == n;
    // fclose is called even after a short fwrite, and its own failure also fails the write, since
    // buffered bytes can be lost on close.
    bien = std::fclose(f) == 0 && bien;
    std::error_code ec;
    // Execute bits are added only after a full write, and a failure to set them fails the whole
    // write through `ec`.
    if (bien && EsEjecutable(datos, n))
        fs::permissions(ruta, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, ec);
    return bien && !ec;
}

QString Sistema() { return DeLocal(CarpetaSistema()); }

}  // namespace

TinstalarF::TinstalarF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    FondoAmarillo(cond);
    Image1->setPixmap(QPixmap(":/banner.jpg").scaled(Image1->size(), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
    menu = new QMenu(this);
    menu->setObjectName("menu");
    menu->addAction(copiar);
    menu->addSeparator();
    menu->addAction(selTodo);
    cond->addActions({copiar, selTodo});
    // Each handler stops its own timer, so every start fires it once.
    tempo = CrearTemporizador(this, "tempo", 200);
    tempo2 = CrearTemporizador(this, "tempo2", 150);
    connect(tempo, &QTimer::timeout, this, &TinstalarF::tempoTimer);
    connect(tempo2, &QTimer::timeout, this, &TinstalarF::tempo2Timer);
    connect(sig, &QPushButton::clicked, this, &TinstalarF::sigClick);
    connect(ant, &QPushButton::clicked, this, &TinstalarF::antClick);
    connect(acepto, &QRadioButton::clicked, this, &TinstalarF::aceptoClick);
    connect(noAcepto, &QRadioButton::clicked, this, &TinstalarF::noAceptoClick);
    connect(copiar, &QAction::triggered, this, &TinstalarF::copiarClick);
    connect(selTodo, &QAction::triggered, this, &TinstalarF::selTodoClick);
    connect(cond, &QWidget::customContextMenuRequested, this, &TinstalarF::menuPopup);
    connect(examinar, &QPushButton::clicked, this, &TinstalarF::examinarClick);
    connect(instalar, &QPushButton::clicked, this, &TinstalarF::instalarClick);
    connect(salir, &QPushButton::clicked, this, &TinstalarF::salirClick);
}

void TinstalarF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    // The files lie beside the installer, wherever it was started from; a
    // build's installer (no package beside it) takes the current folder.
    carpetaOrigen = DeLocal(CarpetaEjecutable());
    // Both choices end in '/', because each source file name is appended directly, as in
    // carpetaOrigen + "ZEL.pkt".
    if (!QFile::exists(carpetaOrigen + "ZEL.pkt")) carpetaOrigen = QDir::currentPath() + '/';
    // The process checks run from tempo2 after this show event has returned.
    tempo2->start();
}

void TinstalarF::tempo2Timer() {
    tempo2->stop();
    const char* rechazo = nullptr;
    const QByteArray propio = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    // A running ZEL is checked first; another instance of this installer is looked for, by its own
    // executable name, only when ZEL is not running.
    if (ExisteProceso("ZEL", false))
        rechazo = "ZEL se está ejecutando. Cierre el programa antes de ejecutar el instalador.";
    else if (ExisteProceso(propio.constData(), true))
        rechazo = "¡ Ya se está ejecutando el instalador en otra ventana !";
    if (rechazo) {
        msj1linF->MostrarMsj(QString::fromUtf8(rechazo));
        // Lets closeEvent accept the close without asking.
        salidaAceptada = true;
        close();
        return;
    }
    EntrarCondiciones();
}

// The wizard's first page, entered once the start-up checks have passed.
void TinstalarF::EntrarCondiciones() {
    // Without a readable package the conditions page g2 is never shown, so the wizard cannot go
    // on.
    if (!SePuedeLeer(Local(carpetaOrigen + "ZEL.pkt").c_str())) {
        msj1linF->MostrarMsj("ERROR: No se encuentra o no se puede abrir el paquete de datos");
        return;
    }
    g2->show();
    QByteArray texto;
    if (LeerFichero(carpetaOrigen + "ZEL_a.ct", &texto)) {
        cond->setPlainText(DesdeTextoUsuario(texto));
        acepto->setEnabled(true);
        // "Siguiente" follows the radio button, so an acceptance made earlier still counts.
        sig->setEnabled(acepto->isChecked());
    } else {
        cond->setPlainText(" ¡¡ NO SE PUDO LEER EL FICHERO !!");
        // Both are disabled so conditions that could not be read cannot be accepted.
        sig->setEnabled(false);
        acepto->setEnabled(false);
    }
}

void TinstalarF::aceptoClick() { sig->setEnabled(true); }
void TinstalarF::noAceptoClick() { sig->setEnabled(false); }
void TinstalarF::copiarClick() { cond->copy(); }
void TinstalarF::selTodoClick() { cond->selectAll(); }

void TinstalarF::menuPopup(const QPoint& donde) {
    // "Copiar" is offered only with a selection; the position arrives in viewport coordinates, as
    // QAbstractScrollArea subclasses report it.
    copiar->setEnabled(cond->textCursor().hasSelection());
    menu->popup(cond->viewport()->mapToGlobal(donde));
}

void TinstalarF::sigClick() {
    // Acts only from the conditions page, so a repeated click does nothing.
    if (!g2->isVisible()) return;
    g2->hide();
    g4->show();
    instalar->show();
    sig->hide();
    ant->setEnabled(true);
}

void TinstalarF::antClick() {
    if (!g4->isVisible()) return;
    // Coming back re-enables "Siguiente", since the conditions were accepted to reach the folder
    // page.
    sig->setEnabled(true);
    sig->show();
    g4->hide();
    instalar->hide();
    g2->show();
    ant->setEnabled(false);
}

void TinstalarF::examinarClick() {
    QFileDialog carpetas(this, "Seleccione una carpeta:", DeLocal(CarpetaArchivosProgramas()));
    carpetas.setFileMode(QFileDialog::Directory);
    carpetas.setOption(QFileDialog::ShowDirsOnly);
    const QString elegida = ElegirFichero(&carpetas);
    if (elegida.isEmpty()) return;
    // A trailing '/' is added because file names are appended directly, e.g. "/opt/ZEL" becomes
    // "/opt/ZEL/" and then "/opt/ZEL/ZEL_icono.ico".
    destino->setText(elegida.endsWith('/') ? elegida : elegida + '/');
}

void TinstalarF::instalarClick() {
    if (destino->text().isEmpty()) {
        msj1linF->MostrarMsj("Pulse 'Examinar' para seleccionar la carpeta donde se instalará el programa");
        return;
    }
    g4->hide();
    g5->show();
    // With "Salir" disabled, closeEvent refuses every close until tempoTimer re-enables it at the
    // end of the run.
    instalar->setEnabled(false);
    ant->setEnabled(false);
    salir->setEnabled(false);
    tempo->start();
}

void TinstalarF::salirClick() { close(); }

void TinstalarF::reject() { salirClick(); }

// Before the run, leaving is asked; during it, impossible; after it, at once.
void TinstalarF::closeEvent(QCloseEvent* e) {
    // Accepted at once after a refused start (salidaAceptada) or a finished run (g5 shown, "Salir"
    // enabled); while "Salir" is disabled the close is refused without asking; otherwise the user
    // is asked.
    bool sale = salidaAceptada || (salir->isEnabled() && g5->isVisible());
    if (!sale && salir->isEnabled())
        sale = siOnoF->Preguntar("Se interrumpió la instalación. Si sale ahora no se instalará ZEL. ¿Desea salir?");
    if (sale) e->accept();
    else e->ignore();
}

void TinstalarF::Anotar(const QString& linea) { informe->appendPlainText(linea); }

// Removes the recorded installation: its listed files, its folder when the new
// one goes elsewhere, the desktop launcher, the association and the records.
void TinstalarF::DesinstalarAnterior() {
    // Uses the list shipped beside this installer, falling back to FicherosAnadidos when it cannot
    // be read; `lista` mirrors it.
    const std::vector<std::string> nombres =
        LeerListaFicheros(Local(carpetaOrigen + "lista_ficheros.lsf")).value_or(FicherosAnadidos());
    lista.clear();
    for (const std::string& n : nombres) lista << DeLocal(n);
    Anotar("==> Desinstalando versión existente...");
    const std::string anterior = CarpetaInstalada();
    if (!anterior.empty()) {
        BorrarFicheros(anterior, nombres);
        std::error_code ec;
        // The old folder is removed only when it is not the new destination and is a directory;
        // fs::remove deletes only an empty folder, so leftover files get it reported.
        if (DeLocal(anterior) != destino->text() && !(fs::is_directory(anterior, ec) && fs::remove(anterior, ec)))
            Anotar("- No se pudo borrar la carpeta \"" + DeLocal(anterior) + "\". Tendrá que borrarla manualmente.");
        fs::remove(CarpetaEscritorio() + "/ZEL.desktop", ec);
        DesvincularSes();
    }
    // Records and the uninstall entry are cleared even when no folder was recorded.
    OlvidarInstalacion();
    BorrarEntradaDesinstalacion();
    Anotar(kSeparador);
}

void TinstalarF::tempoTimer() {
    tempo->stop();
    // Starting at -1 means a failure to save the folder or the uninstall entry is reported as the
    // configuration error, and nothing is unpacked.
    int r = -1;
    if (HayInstalacion()) DesinstalarAnterior();
    Anotar("==> Instalando ZEL...");
    const QString carpeta = destino->text();
    if (GuardarCarpetaInstalacion(Local(carpeta)) &&
        CrearEntradaDesinstalacion(CarpetaSistema() + "/Desinstalar_ZEL", Local(carpeta + "ZEL_icono.ico"))) {
        r = Desempaquetar("ZEL.pkt", carpetaOrigen, carpeta);
        // Only files in place make an installation complete.
        if (r == 0 && !MarcarInstalacionCompleta()) r = -1;
        // Any nonzero code, including 4 or 5 from the system copy, removes the files this run
        // wrote.
        if (r != 0) RollbackDesempaquetar();
    }
    InformarResultado(r);
    Anotar(kSeparador);
    // `instalado` is set only by InformarResultado, on the success path.
    Anotar(instalado ? "==> ¡ INSTALACION FINALIZADA CON EXITO !" : "==> ¡ EL PROGRAMA NO SE HA INSTALADO !");
    // With g5 shown and "Salir" enabled, closeEvent now accepts without asking.
    salir->setEnabled(true);
}

void TinstalarF::InformarResultado(int r) {
    // Each listed error code logs its line and returns before any launcher is made; any other
    // code, 0 among them, goes on.
    switch (r) {
        case 1: Anotar("- ERROR: No se pudo guardar uno de los ficheros. Puede que falten ficheros o que la ruta sea incorrecta"); return;
        case 2: Anotar("- ERROR: Uno de los ficheros que se debería copiar está vacío"); return;
        case 3: Anotar("- ERROR: No se encuentra o no se pudo abrir el paquete de datos"); return;
        case 4: Anotar("- ERROR: No se pudo copiar el desinstalador de ZEL"); return;
        case 5: InformarArranqueFallido(); return;
        case -1: Anotar("- ERROR: No se pudieron guardar los parámetros de configuración"); return;
        default: break;
    }
    const QString carpeta = destino->text();
    // The desktop launcher depends on the checkbox, while the menu launchers and the ".ses"
    // association are always tried; `instalado` becomes true even if those fail.
    if (escritorio->isChecked())
        Anotar(CrearAccesoEscritorio(carpeta) ? "- Acceso directo en el Escritorio creado"
                                              : "- No se pudo crear el acceso directo en el Escritorio");
    Anotar(CrearAccesoInicio(carpeta) ? "- Acceso directo en el Menú Inicio creado"
                                      : "- No se pudo crear acceso directo en el Menú Inicio");
    Anotar(VincularSes(Local(carpeta + "ZEL")) ? "- Ficheros '.ses' vinculados a ZEL"
                                               : "- No se pudo vincular los ficheros '.ses' a ZEL");
    instalado = true;
}

// Names each library in the way of the uninstaller that ZEL may not replace.
void TinstalarF::InformarArranqueFallido() {
    // An empty `ajenas` means the uninstaller failed to start for some reason other than a foreign
    // library.
    if (ajenas.isEmpty()) Anotar("- ERROR: El desinstalador de ZEL no puede arrancar");
    for (const QString& ruta : ajenas)
        Anotar("- ERROR: El desinstalador de ZEL no puede arrancar: el fichero \"" + ruta +
               "\" no lo puso ZEL y ocupa el lugar de una de sus bibliotecas. Bórrelo o cámbielo de nombre y "
               "vuelva a instalar");
}

int TinstalarF::Desempaquetar(const QString& paquete, const QString& origen, const QString& carpeta) {
    int r = 0;
    // Cleared so a rollback removes only what this run wrote.
    lista.clear();
    if (CopiarSobrescribiendo(origen + "ZEL_icono.ico", carpeta + "ZEL_icono.ico"))
        lista << carpeta + "ZEL_icono.ico";
    else
        r = kPaqueteNoGuardado;
    if (r == 0) {
        std::FILE* f = AbrirFichero(Local(origen + paquete).c_str(), "rb");
        if (!f) {
            r = kPaqueteIlegible;
        } else {
            r = LeerPaquete(f, [&](const std::string& nombre, const char* datos, std::size_t n) {
                // Each packed name is appended to the destination folder, which ends in '/'.
                const std::string ruta = Local(carpeta) + nombre;
                const bool bien = EscribirFichero(ruta, datos, n);
                // What a failed run removes again: never a FIFO or a device, which AbrirFichero refused.
                std::error_code ec;
                // Recorded even after a failed write, whenever a regular file stands at the path.
                if (fs::is_regular_file(ruta, ec)) lista << DeLocal(ruta);
                return bien;
            });
            std::fclose(f);
        }
    }
    // The system folder is touched only after the whole package was written.
    return r == 0 ? CopiarAlSistema(origen) : r;
}

int TinstalarF::CopiarAlSistema(const QString& origen) {
    const QString sistema = Sistema();
    QDir().mkpath(sistema);
    // Cleared so the report names only libraries found in this run.
    ajenas.clear();
    if (!CopiarSobrescribiendo(origen + "Desinstalar_ZEL", sistema + "/Desinstalar_ZEL") ||
        !CopiarSobrescribiendo(origen + "lista_ficheros.lsf", sistema + "/lista_ficheros.lsf"))
        return 4;
    const CopiaBibliotecas copia = CopiarBibliotecas(Local(origen), Local(sistema));
    // Foreign libraries are collected even when the copy as a whole fails.
    for (const std::string& ruta : copia.ajenas) ajenas << DeLocal(ruta);
    if (!copia.copiadas) return 4;
    return DesinstaladorArranca(sistema + "/Desinstalar_ZEL") ? 0 : 5;
}

void TinstalarF::RollbackDesempaquetar() {
    // Only files in the destination folder are listed; what CopiarAlSistema put in the system
    // folder stays.
    for (const QString& ruta : lista) QFile::remove(ruta);
}

bool TinstalarF::CrearAccesoDirecto(const QString& objetivo, const QString& enlace, const QString& nombre) {
    // The icon always comes from the folder in `destino`, which is the `carpeta` every caller
    // passes.
    return CrearLanzador(Local(enlace), Local(objetivo), Local(nombre), Local(destino->text() + "ZEL_icono.ico"));
}

bool TinstalarF::CrearAccesoEscritorio(const QString& carpeta) {
    return CrearAccesoDirecto(carpeta + "ZEL", DeLocal(CarpetaEscritorio()) + "/ZEL.desktop", "ZEL");
}

bool TinstalarF::CrearAccesoInicio(const QString& carpeta) {
    const QString menuZel = DeLocal(CarpetaMenuProgramas()) + "/ZEL";
    QDir().mkpath(menuZel);
    // The uninstaller's launcher is tried only if ZEL's own was made.
    return CrearAccesoDirecto(carpeta + "ZEL", menuZel + "/ZEL.desktop", "ZEL") &&
           CrearAccesoDirecto(Sistema() + "/Desinstalar_ZEL", menuZel + "/Desinstalar_ZEL.desktop",
                              "Desinstalar ZEL");
}
