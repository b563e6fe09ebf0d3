#include "B5_Principal.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CBarraProg.h"
#include "CConfig.h"
#include "CCrearPlan.h"
#include "CImagen.h"
#include "CInformeFallidos.h"
#include "CInicio.h"
#include "CMsj1Lin.h"
#include "CRenomSes.h"
#include "CResul.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "FicheroQt.h"
#include "FicheroSesion.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "Numeros.h"
#include "examen.h"
#include "ficheros.h"
#include "jpeg.h"
#include "libfun.h"
#include "reconoce.h"
#include "recientes.h"
#include "resultados.h"
#include "segmenta.h"

TZELF* ZELF = nullptr;

const QString TZELF::kMotivoNoUtf8 =
    " !! >> El nombre del fichero no es texto UTF-8 válido (se escribió con otra codificación de caracteres) y no se "
    "puede leer. Cambie el nombre del fichero.";
const QString TZELF::kEnEspera = "EN ESPERA";
const QString TZELF::kNoGuardado = "NO GUARDADO";
const QString TZELF::kSinComprobar = "SIN COMPROBAR";
std::function<void()> TZELF::entreRegistroYMovimiento;

namespace {

constexpr int kAnchoCliente = 425;
constexpr int kAltoCliente = 417;
const QColor kAzulCielo(166, 202, 240);
const QColor kAzulMarino(0, 0, 128);

bool Existe(const QString& ruta) { return SePuedeLeer(QFile::encodeName(ruta).constData()); }

bool MismoTexto(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Splits the path of a session file into its folder (absolute, ending in '/')
// and the session name (the file name without ".ses"). False when the path has
// no folder part or does not name a ".ses" file.
bool PartirRutaSesion(const QString& ruta, QString* carpeta, QString* nombre) {
    const qsizetype pos = ruta.lastIndexOf('/') + 1;  // characters up to the last '/'
    const QString fichero = ruta.mid(pos);
    if (pos < 2 || !fichero.endsWith(".ses", Qt::CaseInsensitive) || fichero.size() <= 4) return false;
    *carpeta = QDir(ruta.left(pos)).absolutePath();
    if (!carpeta->endsWith('/')) *carpeta += '/';
    *nombre = fichero.chopped(4);
    return true;
}

QFileDialog* DialogoSesion(QWidget* dueno, const char* nombre, QFileDialog::AcceptMode modo,
                           const QString& titulo) {
    auto* d = new QFileDialog(dueno, titulo);
    d->setObjectName(nombre);
    d->setAcceptMode(modo);
    d->setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    d->setNameFilter("Sesión de ZEL (*.ses)");
    d->setDefaultSuffix("ses");
    return d;
}

// A session dialog's answer; it opens in the open session's folder, or in the
// user's home when none is open (`carpetaAbierta` empty), never in the folder
// the program was started from.
QString ElegirSesion(QFileDialog* dialogo, const QString& carpetaAbierta) {
    dialogo->setDirectory(carpetaAbierta.isEmpty() ? QDir::homePath() : carpetaAbierta);
    return ElegirFichero(dialogo);
}

// The hint shown while no session is open: navy bold text on sky blue, centred.
void PintarAviso(QFrame* panel, QTextEdit* memo) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, kAzulCielo);
    p.setColor(QPalette::Base, kAzulCielo);
    p.setColor(QPalette::Text, kAzulMarino);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
    memo->setPalette(p);
    FijarFuentePx(memo, 13, true);
    memo->selectAll();
    memo->setAlignment(Qt::AlignCenter);
    memo->setTextCursor(QTextCursor(memo->document()));
}


}  // namespace

TZELF::TZELF(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    setFixedSize(kAnchoCliente, kAltoCliente + menuBar()->sizeHint().height());
    PintarAviso(avisoIni, avisoIni_Memo);
    contenidoScroll->installEventFilter(this);
    abrirDialog = DialogoSesion(this, "abrirDialog", QFileDialog::AcceptOpen, "Abrir sesión existente");
    guardarDialog = DialogoSesion(this, "guardarDialog", QFileDialog::AcceptSave,
        "Introduzca nombre de la nueva sesión, y seleccione la carpeta donde se guardará");
    connect(nuevaSes, &QAction::triggered, this, &TZELF::nuevaSesClick);
    connect(abrirSes, &QAction::triggered, this, &TZELF::abrirSesClick);
    connect(ses1, &QAction::triggered, this, &TZELF::ses1Click);
    connect(ses2, &QAction::triggered, this, &TZELF::ses2Click);
    connect(ses3, &QAction::triggered, this, &TZELF::ses3Click);
    connect(ses4, &QAction::triggered, this, &TZELF::ses4Click);
    connect(renSes, &QAction::triggered, this, &TZELF::renSesClick);
    connect(borrarSes, &QAction::triggered, this, &TZELF::borrarSesClick);
    connect(salir, &QAction::triggered, this, &TZELF::salirClick);
    connect(configura, &QPushButton::clicked, this, &TZELF::configuraClick);
    connect(acercaDe, &QAction::triggered, this, &TZELF::acercaDeClick);
    connect(contenido, &QAction::triggered, this, &TZELF::contenidoClick);
    PrepararPanel();
    PrepararVivo();
}

void TZELF::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

// A group shown or hidden in the scroll box asks its parent for a new layout:
// the scroll range then follows the groups on view.
bool TZELF::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == contenidoScroll && e->type() == QEvent::LayoutRequest) AjustarContenido();
    return QMainWindow::eventFilter(objeto, e);
}

// The scroll box's content reaches the right and bottom edges of the visible
// groups, and the window grows with it as far as the screen allows (the
// saved-files panel and `relleno` reach below the design's client area).
void TZELF::AjustarContenido() {
    QRect ocupado(0, 0, 1, 1);
    for (QWidget* w : contenidoScroll->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(contenidoScroll)) ocupado |= w->geometry();
    contenidoScroll->resize(ocupado.right() + 1, ocupado.bottom() + 1);
    const int menu = menuBar()->sizeHint().height();
    setFixedHeight(std::clamp(ocupado.bottom() + 1, kAltoCliente, std::max(kAltoCliente, AltoLibre())) + menu);
    const QRect libre = screen()->availableGeometry();
    if (frameGeometry().bottom() > libre.bottom())
        move(x(), std::max(libre.top(), libre.bottom() + 1 - frameGeometry().height()));
}

// The tallest client area the screen has room for, below the menu bar.
int TZELF::AltoLibre() const {
    return screen()->availableGeometry().height() - (frameGeometry().height() - height()) -
           menuBar()->sizeHint().height();
}

// The saved-files list is tall enough for every entry, from its design height
// up to what the screen has room for (a longer list scrolls); the panel grows
// with it, and `relleno` stays below the panel.
void TZELF::AjustarPanel() {
    constexpr int kAltoLista = 161, kBajoLista = 8;  // the list's height and the panel's margin below it
    const int filas = imList->count() * std::max(1, imList->sizeHintForRow(0));
    const int necesario = filas + 2 * imList->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, imList);
    const int cabe = AltoLibre() - recGrupo2->y() - imList->y() - kBajoLista - relleno->height();
    const int alto = std::clamp(necesario, kAltoLista, std::max(kAltoLista, cabe));
    imList->resize(imList->width(), alto);
    recGrupo2->resize(recGrupo2->width(), imList->y() + alto + kBajoLista);
    relleno->move(relleno->x(), recGrupo2->y() + recGrupo2->height());
    AjustarContenido();
}

void TZELF::closeEvent(QCloseEvent* e) {
    QMainWindow::closeEvent(e);
    FormClose();
}

// Once, after the start-up window's hand-over: the session named on the command
// line, then the recent list.
void TZELF::FormShow() {
    configF->refExternaLeida = 0;
    fichUltimas = rutaInstalacion + "ULTIMASES.ust";
    ayudaF->carpetaAyuda = rutaInstalacion;
    if (!argumentoSesion.isEmpty()) {
        QString carpeta, nombre;
        if (PartirSesion(argumentoSesion, &carpeta, &nombre, "¡ No se pudo abrir el fichero ! ") &&
            LeerSesion(argumentoSesion))
            CambiarSesion(carpeta, nombre, -1);
    }
    listaSes.clear();
    for (const std::string& linea : LeerRecientes(QFile::encodeName(fichUltimas).constData()))
        listaSes << DeRutaLocal(linea);
    if (!_nomSes->text().isEmpty()) ActualizarSesion(_nomSes->text(), _ruta->text());
    ActualizarMenuSes();
}

// The open session becomes the most recent; the list is saved, or its file
// deleted when the list is empty. Then the program ends.
void TZELF::FormClose() {
    if (!_nomSes->text().isEmpty()) InsertarSesion(_nomSes->text(), _ruta->text());
    if (!listaSes.isEmpty()) {
        std::vector<std::string> lineas;
        for (const QString& linea : listaSes) lineas.push_back(RutaLocal(linea));
        GuardarRecientes(QFile::encodeName(fichUltimas).constData(), lineas);
    } else if (Existe(fichUltimas)) {
        QFile::remove(fichUltimas);
    }
    inicioF->close();
}

void TZELF::nuevaSesClick() {
    if (BloqueadaPorModal(this)) return;
    const QString elegida = ElegirSesion(guardarDialog, _ruta->text());
    if (elegida.isEmpty()) return;
    // The dialog adds ".ses" only to a name without a dot: "Tema 2.1" gets it here.
    const QString ruta = elegida.endsWith(".ses", Qt::CaseInsensitive) ? elegida : elegida + ".ses";
    QString carpeta, nombre;
    if (!PartirSesion(ruta, &carpeta, &nombre, "¡ Sesión o ruta incorrecta ! ") || !PuedeReemplazar(elegida, ruta))
        return;
    // The session file is the one chosen, in its letter case; its results are the
    // ones that would belong to it, in any. The save dialog asked before replacing
    // an existing session; results left without their session file were never
    // shown to the user, so ask here.
    const QString ses = carpeta + nombre + ruta.right(4);
    const QString dat = FicheroSesion(carpeta, nombre, ".dat");
    if (!Existe(ses) && Existe(dat) &&
        !siOnoF->Preguntar("Ya existen resultados con el nombre de la nueva sesión, y se borrarán.\n"
                           "¿Desea crear la nueva sesión?"))
        return;
    const TDatosConf previa = *configF;
    configF->IniciarDatosConf();
    if (!configF->GuardarConf(ses)) {
        static_cast<TDatosConf&>(*configF) = previa;
        msj1linF->MostrarMsj("¡ No se pudo crear la nueva sesión ! ");
        return;
    }
    if (Existe(dat)) QFile::remove(dat);  // a new session starts without results
    CambiarSesion(carpeta, nombre, -1);
}

void TZELF::abrirSesClick() {
    if (BloqueadaPorModal(this)) return;
    abrirDialog->setWindowTitle("Abrir sesión existente");
    const QString ruta = ElegirSesion(abrirDialog, _ruta->text());
    if (ruta.isEmpty()) return;
    QString carpeta, nombre;
    if (PartirSesion(ruta, &carpeta, &nombre, "¡ No se pudo abrir el fichero !") && LeerSesion(ruta))
        CambiarSesion(carpeta, nombre, -1);
}

void TZELF::ses1Click() { AbrirReciente(0); }
void TZELF::ses2Click() { AbrirReciente(1); }
void TZELF::ses3Click() { AbrirReciente(2); }
void TZELF::ses4Click() { AbrirReciente(3); }

// Opens pair `par` of listaSes; a session that cannot be read stays listed.
void TZELF::AbrirReciente(int par) {
    if (BloqueadaPorModal(this)) return;
    if (2 * par + 1 >= listaSes.size()) return;
    const QString nombre = listaSes[2 * par];
    const QString carpeta = listaSes[2 * par + 1];
    if (LeerSesion(FicheroSesion(carpeta, nombre, ".ses"))) CambiarSesion(carpeta, nombre, par);
}

// PartirRutaSesion for a session the recent list can hold, one line for its
// name and one for its folder. Says why when not: `msjIncorrecta` for a path
// that names no session file.
bool TZELF::PartirSesion(const QString& ruta, QString* carpeta, QString* nombre, const QString& msjIncorrecta) {
    if (!PartirRutaSesion(ruta, carpeta, nombre)) {
        msj1linF->MostrarMsj(msjIncorrecta);
        return false;
    }
    if (TieneSaltoDeLinea(*carpeta + *nombre)) {
        msj1linF->MostrarMsj("¡ El nombre o la carpeta de la sesión tiene un salto de línea, que la lista de sesiones "
                             "recientes no admite. Use un nombre y una carpeta sin saltos de línea !");
        return false;
    }
    return true;
}

// Reads the session file into the settings; says why when it cannot, and the
// settings then keep their values.
bool TZELF::LeerSesion(const QString& ruta) {
    const int leido = Existe(ruta) ? configF->LeerConf(ruta) : 1;
    if (leido == 2) msj1linF->MostrarMsj("¡ Formato incorrecto del fichero de sesión !");
    else if (leido != 0) msj1linF->MostrarMsj("¡ No se pudo abrir el fichero !");
    return leido == 0;
}

// Makes (carpeta, nombre) the open session: it leaves the recent list (by
// position when opened from the menu) and the session open until now goes on top.
void TZELF::CambiarSesion(const QString& carpeta, const QString& nombre, int parReciente) {
    const QString nomPrevio = _nomSes->text();
    const QString rutaPrevia = _ruta->text();
    if (parReciente >= 0) listaSes.remove(2 * parReciente, 2);
    else ActualizarSesion(nombre, carpeta);
    if (!nomPrevio.isEmpty()) InsertarSesion(nomPrevio, rutaPrevia);
    ActualizarMenuSes();
    FijarEstado(carpeta, nombre);
}

// Puts the whole window into the state of the session (carpeta, nombre), or of
// no session when `nombre` is empty.
void TZELF::FijarEstado(const QString& carpeta, const QString& nombre) {
    const bool abierta = !nombre.isEmpty();
    _ruta->setText(carpeta);
    _nomSes->setText(nombre);
    setWindowTitle(abierta ? "ZEL - " + nombre : QString("ZEL"));
    sesG->setEnabled(abierta);
    tempGrupo->setVisible(!abierta);
    avisoIni->setVisible(!abierta);
    configGrupo->setVisible(abierta);
    renSes->setEnabled(abierta);
    borrarSes->setEnabled(abierta);
    const bool reconocer = SesionReconocible();
    ahoraBoton->setEnabled(reconocer);
    guardadasBtn->setEnabled(reconocer);
    OfrecerResultados();
    listaFich1.setPath(carpeta);
    recargarLista = 1;
    lisTemp.clear();
    relleno->hide();
    recGrupo2->hide();
    recGrupo1->show();
    resulGrupo->show();
    if (!abierta) return;
    // What a killed rewrite of the session or its results left behind.
    for (const char* ext : {".ses", ".dat"}) BorrarTemporales(QFile::encodeName(FicheroSesion(carpeta, nombre, ext)).constData());
    PintarConf();
    configF->refExternaLeida = 0;
}

// A session is open and its settings describe a test the runs can read.
bool TZELF::SesionReconocible() const {
    const TconfigF& c = *configF;
    return !_nomSes->text().isEmpty() && c.configurado && ComprobarTamTest(c.nPreg, c.nResp, c.hayDni, c.hayNombre);
}

// "Visualizar resultados" is offered while the session can be read and its
// results file is there.
void TZELF::OfrecerResultados() { resBtn->setEnabled(SesionReconocible() && Existe(RutaDat())); }

// Another computer sharing the session folder may have made or removed the
// results file meanwhile: look again whenever the window becomes active.
void TZELF::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) OfrecerResultados();
}

void TZELF::renSesClick() {
    if (BloqueadaPorModal(this)) return;
    renomSesF->sesActual->setText(_nomSes->text());
    renomSesF->carpetaSesion = _ruta->text();
    renomSesF->exec();
    if (!renomSesF->renombrado) return;
    _nomSes->setText(renomSesF->sesNueva->text());
    setWindowTitle("ZEL - " + _nomSes->text());
}

void TZELF::borrarSesClick() {
    if (BloqueadaPorModal(this)) return;
    if (!siOnoF->Preguntar("Si borra la sesión actual también se borrarán los resultados que tenga la misma.\n"
                           "¿Desea borrar la sesión actual?"))
        return;
    // The session file goes first: while it cannot be deleted the session stays
    // open with its results.
    for (const char* ext : {".ses", ".dat"}) {
        const QString ruta = FicheroSesion(_ruta->text(), _nomSes->text(), ext);
        if (Existe(ruta) && !QFile::remove(ruta)) {
            msj1linF->MostrarMsj("¡ No se pudo borrar el fichero " + ruta + " !");
            if (Existe(FicheroSesion(_ruta->text(), _nomSes->text(), ".ses"))) return;
            break;
        }
    }
    FijarEstado(QString(), QString());
}

void TZELF::salirClick() {
    if (BloqueadaPorModal(this)) return;
    close();
}

// The dialog for the open session; its settings are saved when it was accepted.
void TZELF::configuraClick() {
    if (BloqueadaPorModal(this)) return;
    const QString carpeta = _ruta->text();
    configF->setWindowTitle("Configuración - " + _nomSes->text());
    configF->abrirDialog2->setDirectory(carpeta);
    configF->abrirImDialog2->setDirectory(carpeta);
    configF->rutaSesion = carpeta;
    configF->exec();
    PintarConf();
    if (!configF->aceptado) return;
    ahoraBoton->setEnabled(true);
    guardadasBtn->setEnabled(true);
    configF->GuardarSesion(carpeta, _nomSes->text());
}

void TZELF::acercaDeClick() {
    if (BloqueadaPorModal(this)) return;
    acercaDeF->exec();
}

void TZELF::contenidoClick() {
    if (BloqueadaPorModal(this)) return;
    ayudaF->Mostrar("aB5_Principal.txt", this);
}

void TZELF::ActualizarSesion(const QString& nombre, const QString& carpeta) {
    for (qsizetype i = 0; i + 1 < listaSes.size(); i += 2) {
        if (MismoTexto(listaSes[i], nombre) && MismoTexto(listaSes[i + 1], carpeta)) {
            listaSes.remove(i, 2);
            return;
        }
    }
}

void TZELF::InsertarSesion(const QString& nombre, const QString& carpeta) {
    ActualizarSesion(nombre, carpeta);
    listaSes.prepend(carpeta);
    listaSes.prepend(nombre);
    if (listaSes.size() > qsizetype(MAX_LINEAS_RECIENTES)) listaSes.resize(MAX_LINEAS_RECIENTES);
}

// Item k shows pair k as folder + name; '&' is doubled so that it shows as itself.
void TZELF::ActualizarMenuSes() {
    QAction* const items[] = {ses1, ses2, ses3, ses4};
    for (qsizetype k = 0; k < 4; ++k) {
        const bool hay = 2 * k + 1 < listaSes.size();
        items[k]->setVisible(hay);
        if (hay) items[k]->setText(QString(listaSes[2 * k + 1] + listaSes[2 * k]).replace('&', "&&"));
    }
    abrirRecientes->setEnabled(!listaSes.isEmpty());
}

// ------------------------------------------------ saved-files panel and run

namespace {

const QString kSeparadorFallidos(78, '-');
// Marks a saved-files entry whose file name is not UTF-8: its text cannot name the file.
constexpr int kRolNoUtf8 = Qt::UserRole;

bool EsJpeg(const QString& ruta) { return EsFichJPG(RutaLocal(ruta).c_str()); }

// The file `ruta` names, with its links followed (a link to a scan and the scan
// are one sheet); absolute and without ".", ".." and doubled '/' when it cannot
// be resolved (missing, a dangling link). Two entries of the saved-files list,
// or an entry and a record, name the same scan when these are equal; the
// entries and records keep the path as chosen, the one the scan is read through.
QString RutaResuelta(const QString& ruta) {
    const QFileInfo fichero(ruta);
    const QString canonica = fichero.canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(fichero.absoluteFilePath()) : canonica;
}

// RutaResuelta of every entry of `lista`.
QSet<QString> RutasDeLista(const QListWidget* lista) {
    QSet<QString> rutas;
    for (int i = 0; i < lista->count(); ++i) rutas.insert(RutaResuelta(lista->item(i)->text()));
    return rutas;
}

// How the results file changed since the run last wrote it (Perdido,
// Modificado or Protegido), for the message that stops the run.
QString CambioEnResultados(EstadoRes estado) {
    if (estado == EstadoRes::Perdido) return " se ha borrado o se ha cambiado por otro";
    if (estado == EstadoRes::Protegido) return " se ha protegido contra escritura (es de solo lectura)";
    return " ha sido vaciado o modificado por otro programa";
}

// The message that stops a run whose record of `escaneo` AnadirRegistro did
// not store (`estado`: neither Intacto nor Ocupado) in the results file `dat`.
QString MensajeNoGuardado(EstadoRes estado, const QString& escaneo, const QString& dat) {
    if (estado == EstadoRes::NoEscrito)
        return "¡ No se pudo guardar el registro de " + escaneo +
               " en el fichero de resultados. Se detendrá el reconocimiento !";
    if (estado == EstadoRes::SinComprobar)
        return "¡ No se pudo comprobar que el registro de " + escaneo +
               " esté en el fichero de resultados: se escribió, pero no se pudo volver a leer. Se detendrá el "
               "reconocimiento !";
    return "¡ El fichero de resultados " + dat + CambioEnResultados(estado) +
           " durante el reconocimiento. No se guardó el registro de " + escaneo + ". Se detendrá el reconocimiento !";
}

// The question before a run that would store `n` listed scans a second time.
QString PreguntaRepetidas(qsizetype n) {
    if (n == 1)
        return "Hay 1 fichero de la lista que ya tiene un registro en el fichero de resultados. ¿Desea guardarlo "
               "otra vez?\nSi responde «No», no se leerá y seguirá en la lista; se reconocerán solo los demás.";
    return QString("Hay %1 ficheros de la lista que ya tienen un registro en el fichero de resultados. ¿Desea "
                   "guardarlos otra vez?\nSi responde «No», no se leerán y seguirán en la lista; se reconocerán "
                   "solo los demás.")
        .arg(n);
}

// The clock's time of day into the report's four time members.
void LeerHora(uint16_t* hora, uint16_t* min, uint16_t* seg, uint16_t* mseg) {
    const QTime t = QTime::currentTime();
    *hora = static_cast<uint16_t>(t.hour());
    *min = static_cast<uint16_t>(t.minute());
    *seg = static_cast<uint16_t>(t.second());
    *mseg = static_cast<uint16_t>(t.msec());
}

}  // namespace

void TZELF::PrepararPanel() {
    listaFich1.setNameFilters({"*.bmp", "*.jpg", "*.jpeg"});  // without QDir::CaseSensitive: any case
    listaFich1.setFilter(QDir::Files);
    listaFich1.setSorting(QDir::Name | QDir::IgnoreCase);
    tempo2 = new QTimer(this);
    tempo2->setObjectName("tempo2");
    tempo2->setInterval(400);
    temporizador = new QTimer(this);
    temporizador->setObjectName("temporizador");
    temporizador->setInterval(2000);
    abrirImDialog = new QFileDialog(this);
    abrirImDialog->setObjectName("abrirImDialog");
    abrirImDialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's file dialog matches these patterns in any letter case.
    abrirImDialog->setNameFilters({"Todos (*.bmp *.jpg *.jpeg)", "JPEG (*.jpg *.jpeg)", "Bitmaps (*.bmp)"});
    imList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    imList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(tempo2, &QTimer::timeout, this, &TZELF::tempo2Timer);
    connect(guardadasBtn, &QPushButton::clicked, this, &TZELF::guardadasBtnClick);
    connect(cancela, &QPushButton::clicked, this, &TZELF::cancelaClick);
    connect(anadirBtn, &QPushButton::clicked, this, &TZELF::anadirBtnClick);
    connect(quitarBtn, &QPushButton::clicked, this, &TZELF::quitarBtnClick);
    connect(quitarTodasBtn, &QPushButton::clicked, this, &TZELF::quitarTodasBtnClick);
    connect(visualizarBtn, &QPushButton::clicked, this, &TZELF::visualizarBtnClick);
    connect(reconocerBtn, &QPushButton::clicked, this, &TZELF::reconocerBtnClick);
    connect(resBtn, &QPushButton::clicked, this, &TZELF::resBtnClick);
    connect(ver, &QAction::triggered, this, &TZELF::verClick);
    connect(crear, &QAction::triggered, this, &TZELF::crearClick);
}

// With recargarLista set (a session was created or opened), imList becomes the
// session folder's scans and nothing else: no entry of the session left stays,
// so no other exam's sheet is stored as this one's. Those whose names are not
// UTF-8 come last and marked (kRolNoUtf8). Then the panel replaces the run buttons.
void TZELF::guardadasBtnClick() {
    if (BloqueadaPorModal(this)) return;
    if (recargarLista) {
        imList->clear();
        for (const QString& nombre : EscaneosCarpeta()) imList->addItem(listaFich1.filePath(nombre));
        for (const QString& nombre : EscaneosNoUtf8Carpeta())
            (new QListWidgetItem(listaFich1.filePath(nombre), imList))->setData(kRolNoUtf8, true);
        recargarLista = 0;
    }
    PintarTituloPanel();
    recGrupo1->hide();
    resulGrupo->hide();
    recGrupo2->show();
    relleno->show();
}

void TZELF::cancelaClick() {
    if (BloqueadaPorModal(this)) return;
    relleno->hide();
    recGrupo2->hide();
    recGrupo1->show();
    resulGrupo->show();
}

// The caption, and the list's height, follow the number of entries.
void TZELF::PintarTituloPanel() {
    const int n = imList->count();
    recGrupo2->setTitle(n == 1 ? QString(" 2 - Reconocimiento de ficheros ya guardados (1 fichero) ")
                               : QString(" 2 - Reconocimiento de ficheros ya guardados (%1 ficheros) ").arg(n));
    AjustarPanel();
}

void TZELF::anadirBtnClick() {
    if (BloqueadaPorModal(this)) return;
    abrirImDialog->setDirectory(_ruta->text());
    abrirImDialog->setFileMode(QFileDialog::ExistingFiles);
    abrirImDialog->setWindowTitle("Añadir ficheros");
    const QStringList elegidos = ElegirFicheros(abrirImDialog);
    if (elegidos.isEmpty()) return;
    // A scan listed twice would be stored twice by one run.
    QSet<QString> listadas = RutasDeLista(imList);
    for (const QString& ruta : elegidos) {
        const QString resuelta = RutaResuelta(ruta);
        if (listadas.contains(resuelta)) continue;
        listadas.insert(resuelta);
        imList->addItem(ruta);
    }
    PintarTituloPanel();
}

// The entries a list command acts on: the selected ones, or the only entry,
// selected or not. None for an empty list, and none after the message
// `msjSinElegir` when several entries are listed and none is selected.
QList<QListWidgetItem*> TZELF::Elegidas(const QString& msjSinElegir) {
    if (imList->count() == 1) return {imList->item(0)};
    const QList<QListWidgetItem*> elegidas = imList->selectedItems();
    if (elegidas.isEmpty() && imList->count() > 1) msj1linF->MostrarMsj(msjSinElegir);
    return elegidas;
}

void TZELF::quitarBtnClick() {
    if (BloqueadaPorModal(this)) return;
    const QList<QListWidgetItem*> elegidas = Elegidas("Hay que seleccionar al menos 1 fichero");
    if (elegidas.isEmpty()) return;
    qDeleteAll(elegidas);
    PintarTituloPanel();
}

void TZELF::quitarTodasBtnClick() {
    if (BloqueadaPorModal(this)) return;
    imList->clear();
    PintarTituloPanel();
}

void TZELF::visualizarBtnClick() {
    if (BloqueadaPorModal(this)) return;
    const QList<QListWidgetItem*> elegidas = Elegidas("Hay que seleccionar 1 fichero");
    if (elegidas.isEmpty()) return;
    // The first of them in list order.
    const auto primera = std::min_element(elegidas.begin(), elegidas.end(), [this](auto* a, auto* b) {
        return imList->row(a) < imList->row(b);
    });
    const QString ruta = (*primera)->text();
    if (!Existe(ruta)) {
        msj1linF->MostrarMsj("¡ No se pudo abrir el fichero de imagen !");
        return;
    }
    if (!MostrarImagen(ruta)) msj1linF->MostrarMsj("¡ No se pudo leer el fichero de imagen !");
}

// Loads a BMP or JPEG scan into the viewer, captioned with its path, and shows
// it beside this window. False when the file cannot be decoded.
bool TZELF::MostrarImagen(const QString& ruta) {
    QImage imagen;
    if (EsJpeg(ruta)) {
        TImagenJpeg jpeg;
        if (LeerJpeg(RutaLocal(ruta).c_str(), &jpeg))
            imagen = QImage(jpeg.pixeles.data(), jpeg.ancho, jpeg.alto, jpeg.ancho * jpeg.canales,
                            jpeg.canales == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888)
                         .copy();
    } else {
        imagen = LeerImagen(ruta);
    }
    if (imagen.isNull()) return false;
    imagenF->PonerImagen(QPixmap::fromImage(imagen));
    imagenF->setWindowTitle(ruta);
    MostrarSinEsperar(imagenF, this);
    return true;
}

void TZELF::verClick() {
    if (BloqueadaPorModal(this)) return;
    abrirImDialog->setDirectory(_nomSes->text().isEmpty() ? rutaInstalacion : _ruta->text());
    abrirImDialog->setFileMode(QFileDialog::ExistingFile);
    abrirImDialog->setWindowTitle("Abrir plantilla");
    const QString ruta = ElegirFichero(abrirImDialog);
    if (!ruta.isEmpty() && !MostrarImagen(ruta)) msj1linF->MostrarMsj("¡ No se pudo abrir la plantilla !");
}

// The designer starts from the session's test; nothing comes back from it.
void TZELF::crearClick() {
    if (BloqueadaPorModal(this)) return;
    const TconfigF& c = *configF;
    creaPlanF->rutaGuardar = _nomSes->text().isEmpty() ? rutaInstalacion : _ruta->text();
    creaPlanF->rutaInstalacion = rutaInstalacion;
    creaPlanF->incluirdni->setChecked(c.hayDni);
    creaPlanF->incluirnom->setChecked(c.hayNombre);
    creaPlanF->Npregun->setText(QString::number(c.nPreg));
    creaPlanF->Nrespues->setText(QString::number(c.nResp));
    creaPlanF->exec();
}

QString TZELF::RutaDat() const { return FicheroSesion(_ruta->text(), _nomSes->text(), ".dat"); }

void TZELF::resBtnClick() {
    if (BloqueadaPorModal(this)) return;
    const QString ruta = RutaDat();
    QFile f;
    if (!AbrirQFile(&f, ruta, "rb")) {
        msj1linF->MostrarMsj("¡ No se pudo abrir el fichero de resultados !");
        resBtn->setEnabled(false);
        return;
    }
    const qint64 tam = f.size();
    if (tam <= 6 || tam - 6 < qint64(sizeof(TRegistro))) {
        msj1linF->MostrarMsj("¡ El fichero de resultados está vacio !");
        resBtn->setEnabled(false);
        return;
    }
    if (!EsFormatoDat(f.read(6).constData())) {
        msj1linF->MostrarMsj("¡ Formato incorrecto del fichero de resultados !");
        resBtn->setEnabled(false);
        return;
    }
    f.close();
    resulF->nRegistros = static_cast<int32_t>((tam - 6) / qint64(sizeof(TRegistro)));
    resulF->rutaSes = _ruta->text();
    resulF->nomSes = _nomSes->text();
    resulF->rutaDat = ruta;
    resulF->setWindowTitle("Resultados - " + _nomSes->text());
    resulF->exec();
    if (resulF->nRegistros == 0) resBtn->setEnabled(false);
}

bool TZELF::AbrirFichRes(const QString& msjNoAbre) {
    const QString ruta = RutaDat();
    switch (AbrirResultados(RutaLocal(ruta).c_str(), &fichRes)) {
        case AperturaRes::Abierto: return true;
        case AperturaRes::NoSePudoAbrir: msj1linF->MostrarMsj(ConMotivoProtegido(msjNoAbre, ruta)); return false;
        case AperturaRes::Ajeno:
            msj1linF->MostrarMsj("¡ El fichero " + ruta +
                                 " no es un fichero de resultados de ZEL. No se ha modificado y no se iniciará el "
                                 "reconocimiento !");
            return false;
        case AperturaRes::Ocupado: msj1linF->MostrarMsj(TresulF::kEnUso); return false;
    }
    return false;
}

void TZELF::CerrarFichRes() {
    CerrarResultados(&fichRes, RutaLocal(RutaDat()).c_str());
}

// The session folder's scans whose names are not UTF-8, as QString (a character
// that is not UTF-8 shows as U+FFFD).
QStringList TZELF::EscaneosNoUtf8Carpeta() const {
    QStringList nombres;
    for (const std::string& n : EscaneosNoUtf8(RutaLocal(_ruta->text()))) nombres << DeRutaLocal(n);
    return nombres;
}

// Hands `leer` the BMP to read: the file itself, or for a JPEG its conversion
// into a temporary bitmap of its own in the session folder, deleted afterwards
// (LeerEscaneoComoBmp; its path stays in temporal_). `leer` is not called when a JPEG
// cannot be converted.
TZELF::Conversion TZELF::ConBmp(const QString& ruta, const std::function<void(const char*)>& leer) {
    bool noEscrito = false;
    std::string temporal;
    const bool hecha = LeerEscaneoComoBmp(RutaLocal(ruta), RutaLocal(_ruta->text()), leer, &temporal, &noEscrito);
    temporal_ = DeRutaLocal(temporal);
    if (hecha) return Conversion::Hecha;
    return noEscrito ? Conversion::TemporalNoEscrito : Conversion::JpegIlegible;
}

bool TZELF::TomarReferencia(const QString& ruta, const QString& msjSinClave) {
    const TconfigF& c = *configF;
    TRejillaTest clave{};
    const Conversion conversion = ConBmp(
        ruta, [&](const char* bmp) { clave = ReconocerRespuestas(bmp, c.hayDni, c.hayNombre, c.nPreg, c.nResp); });
    if (conversion == Conversion::TemporalNoEscrito) {
        msj1linF->MostrarMsj("¡ No se pudo escribir el fichero temporal " + temporal_ +
                             " para leer la referencia. Revise que quede espacio libre en el disco. Se abortará el "
                             "reconocimiento !");
        return false;
    }
    if (clave.estado == 0) {
        msj1linF->MostrarMsj(msjSinClave);
        return false;
    }
    configF->referencia = clave;
    return true;
}

bool TZELF::LeerHoja(const QString& ruta, Conversion* conversion) {
    const TconfigF& c = *configF;
    const std::string programa = RutaLocal(rutaInstalacion);
    *conversion = ConBmp(ruta, [&](const char* bmp) {
        registro.lectura = ReconocerImagen(bmp, c.hayDni, c.hayNombre, c.nPreg, c.nResp, false, programa.c_str());
    });
    if (*conversion != Conversion::Hecha) registro.lectura.localizada = 0;
    return registro.lectura.localizada != 0;
}

QString TZELF::MotivoRutaNoGuardable(const QString& ruta) {
    if (!CabeEnWin1252(ruta))
        return " !! >> La ruta del fichero tiene caracteres que no se pueden guardar en el registro. Cambie el fichero "
               "a una carpeta y un nombre sin ellos.";
    if (AWin1252(ruta).size() >= qsizetype(sizeof registro.imagen))
        return QString(" !! >> La ruta del fichero es demasiado larga para guardarla en el registro (más de %1 "
                       "caracteres). Cambie el fichero a una carpeta de nombre más corto.")
            .arg(sizeof registro.imagen - 1);
    return {};
}

TZELF::Guardado TZELF::GuardarRegistro(TVentanaEjecucion* ventana, const QString& rutaImagen, const QString& rutaEscaneo) {
    const TconfigF& c = *configF;
    registro.estadoDni = c.hayDni;
    registro.estadoNombre = c.hayNombre;
    const QByteArray imagen = AWin1252(rutaImagen).left(sizeof registro.imagen - 1);
    std::memset(registro.imagen, 0, sizeof registro.imagen);
    std::memcpy(registro.imagen, imagen.constData(), static_cast<size_t>(imagen.size()));
    ComprobarMarcas(&registro);
    IniciarCorreccion(&registro);
    if (c.corregir && registro.lectura.rejilla.estado != 0)
        CorregirReg(c.condicionesDefecto, c.penFallada, c.penBlanco, &registro, c.referencia);
    else
        registro.corregido = 0;
    if (compararAlumnos) configF->CorDniNom(&registro);
    const QString escaneo = rutaEscaneo.isEmpty() ? rutaImagen : rutaEscaneo;
    const EstadoRes estado = AnadirRegistro(&fichRes, RutaLocal(RutaDat()).c_str(), registro);
    if (estado == EstadoRes::Intacto) {
        ventana->Avisar(escaneo, "OK");
        return Guardado::Hecho;
    }
    if (estado == EstadoRes::Ocupado) {
        ventana->Avisar(escaneo, kEnEspera);
        return Guardado::EnEspera;
    }
    ventana->Avisar(escaneo, estado == EstadoRes::SinComprobar ? kSinComprobar : kNoGuardado);
    msj1linF->MostrarMsj(MensajeNoGuardado(estado, escaneo, RutaDat()));
    return Guardado::Fallido;
}

bool TZELF::EmpezarEjecucion(const QString& msjNoAbre) {
    if (!AbrirFichRes(msjNoAbre)) return false;
    if (!CargarAlumnos()) {
        CerrarFichRes();
        return false;
    }
    registro.multirrespuesta = configF->multirrespuesta;
    registro.coincidenciaTotal = configF->coincidenciaTotal;
    indFich = 0;
    numOk = 0;
    EmpezarInforme();
    return true;
}

bool TZELF::CargarAlumnos() {
    const TconfigF& c = *configF;
    compararAlumnos = (c.hayDni || c.hayNombre) && c.usarBase;
    if (!compararAlumnos || configF->LeerBaseDat(QFile::decodeName(c.ficheroBase), c.hayDni, c.hayNombre))
        return true;
    compararAlumnos = 0;
    return siOnoF->Preguntar(
        "No se pudo leer o está vacio el fichero de referencia para el reconocimiento del DNI y/o del Nombre. Si "
        "continua, no se usará ninguna referencia para mejorar el reconocimiento. ¿Desea continuar?");
}

void TZELF::AnadirFallido(const QString& ruta, const QString& motivo) {
    informeFallidosF->listaFallidos->addItems({ruta, motivo, kSeparadorFallidos});
}

void TZELF::EmpezarInforme() {
    informeFallidosF->listaFallidos->clear();
    TinformeFallidosF& i = *informeFallidosF;
    LeerHora(&i.horaIni, &i.minIni, &i.segIni, &i.msegIni);
}

void TZELF::MostrarInforme() {
    TinformeFallidosF& i = *informeFallidosF;
    LeerHora(&i.horaFin, &i.minFin, &i.segFin, &i.msegFin);
    i.guardarImDialog->setDirectory(_ruta->text());
    i.fichRec->setText(QString::number(numOk));
    i.exec();
}

void TZELF::reconocerBtnClick() {
    if (BloqueadaPorModal(this)) return;
    if (imList->count() == 0) {
        msj1linF->MostrarMsj("¡ No hay ningún fichero en la lista !");
        return;
    }
    if (!ElegirFilas()) return;
    if (!EmpezarEjecucion("¡ No se pudo crear o abrir el fichero donde se guardarían los resultados ! ")) return;
    barraProgF->aviso->setText("..................  ");
    barraProgF->avisoRes->clear();
    barraProgF->parar = 0;
    tempo2->start();
    barraProgF->exec();
    tempo2->stop();
    QuitarGuardadas();
    MostrarInforme();
    CerrarFichRes();
}

// The entries whose records were stored leave the list, so that another run
// (after adding late scans) does not store them twice. Failed entries, those
// the run did not reach and the answer key taken from the first entry stay:
// the key has no record, and a second run needs it first again.
void TZELF::QuitarGuardadas() {
    for (auto fila = guardadas_.rbegin(); fila != guardadas_.rend(); ++fila) delete imList->item(*fila);
    guardadas_.clear();
    PintarTituloPanel();
}

// Grading takes the answer key from the first entry of the list.
bool TZELF::ClaveEnPrimera() const {
    const TconfigF& c = *configF;
    return c.corregir && !c.refInterna && c.primerTestRef;
}

// The entry the run reads first is the answer key (ClaveEnPrimera: no entry is
// left out before it).
bool TZELF::EsReferencia() const { return ClaveEnPrimera() && indFich == 0; }

// Sets the run's rows (filas_): every entry, unless some already have a record
// in the results file (a session opened again lists its stored scans again) and
// the user answers "No" to storing them again; the run then reads the others,
// and those stay in the list. The answer key is always read. False, after
// saying so, when no entry is left to store.
bool TZELF::ElegirFilas() {
    QSet<QString> registradas;
    for (const std::string& imagen : ImagenesRegistradas(RutaLocal(RutaDat())))
        registradas.insert(RutaResuelta(DesdeWin1252(QByteArray::fromStdString(imagen))));
    const bool clave = ClaveEnPrimera();
    filas_.clear();
    std::vector<int> nuevas;  // the rows of scans no record names, and the key's
    for (int fila = 0; fila < imList->count(); ++fila) {
        filas_.push_back(fila);
        if ((clave && fila == 0) || !registradas.contains(RutaResuelta(imList->item(fila)->text())))
            nuevas.push_back(fila);
    }
    const qsizetype repetidas = std::ssize(filas_) - std::ssize(nuevas);
    if (repetidas == 0 || siOnoF->Preguntar(PreguntaRepetidas(repetidas))) return true;
    if (nuevas.size() == (clave ? 1u : 0u)) {
        msj1linF->MostrarMsj("¡ Todos los ficheros de la lista ya tienen un registro en el fichero de resultados. "
                             "No se iniciará el reconocimiento !");
        return false;
    }
    filas_ = std::move(nuevas);
    return true;
}

// One list entry per tick; the timer runs again only while the run goes on.
void TZELF::tempo2Timer() {
    tempo2->stop();
    if (barraProgF->parar) return;
    if (indFich >= std::ssize(filas_)) {
        barraProgF->accept();
        return;
    }
    const QListWidgetItem* entrada = imList->item(filas_[indFich]);
    const QString ruta = entrada->text();
    const bool noUtf8 = entrada->data(kRolNoUtf8).toBool();
    if (noUtf8 || !Existe(ruta)) {
        if (EsReferencia()) {
            msj1linF->MostrarMsj("¡ No se pudo abrir el primer fichero para usarlo como referencia !. Se detendrá el "
                                 "reconocimiento. Revise que exista el fichero y que tenga un formato válido");
            barraProgF->accept();
            return;
        }
        barraProgF->Avisar(ruta, "NO ABIERTO");
        AnadirFallido(ruta, noUtf8 ? kMotivoNoUtf8 : " !! >> El fichero no se pudo abrir. Revise que exista el fichero");
    } else {
        barraProgF->Avisar(ruta, "Analizando");
        const Guardado hoja =
            EsReferencia() ? (LeerReferencia(ruta) ? Guardado::Hecho : Guardado::Fallido) : TratarHoja(ruta);
        if (hoja == Guardado::Fallido) {
            barraProgF->accept();
            return;
        }
        if (hoja == Guardado::EnEspera) {  // the same entry again at the next tick
            tempo2->start();
            return;
        }
    }
    ++indFich;
    // In proportion for any number of entries.
    QProgressBar* b = barraProgF->barra;
    const int64_t hecho = int64_t{b->maximum() - b->minimum()} * indFich / std::ssize(filas_);
    b->setValue(b->minimum() + static_cast<int>(hecho));
    tempo2->start();
}

// The key replaces the configured one only when it was read; false ends the run.
bool TZELF::LeerReferencia(const QString& ruta) {
    if (!TomarReferencia(ruta, "¡ No se pudo obtener la referencia. Asegúrese que el formato del fichero y de la "
                               "imagen son correctos. Se abortará el reconocimiento!"))
        return false;
    barraProgF->Avisar(ruta, "REFERENCIA OK");
    return true;
}

// A student sheet: stored when located, otherwise listed as failed (Hecho
// both). Fallido when its record could not be written (the run ends).
TZELF::Guardado TZELF::TratarHoja(const QString& ruta) {
    const QString noGuardable = MotivoRutaNoGuardable(ruta);
    if (!noGuardable.isEmpty()) {
        barraProgF->Avisar(ruta, "FALLIDO");
        AnadirFallido(ruta, noGuardable);
        return Guardado::Hecho;
    }
    Conversion conversion = Conversion::Hecha;
    if (!LeerHoja(ruta, &conversion)) {
        barraProgF->Avisar(ruta, "FALLIDO");
        AnadirFallido(ruta, MotivoHojaFallida(conversion));
        return Guardado::Hecho;
    }
    const Guardado guardado = GuardarRegistro(barraProgF, ruta);
    if (guardado != Guardado::Hecho) return guardado;
    guardadas_.push_back(filas_[indFich]);
    resBtn->setEnabled(true);
    ++numOk;
    return Guardado::Hecho;
}

QString TZELF::MotivoHojaFallida(Conversion conversion) const {
    switch (conversion) {
        case Conversion::JpegIlegible:
            return " !! >> El fichero no se pudo abrir. Revise que exista el fichero y que tenga un formato de imagen "
                   "válido (*.bmp; *.jpg; *.jpeg).";
        case Conversion::TemporalNoEscrito:
            return " !! >> No se pudo escribir el fichero temporal " + temporal_ +
                   " para leer la imagen JPEG. Revise que quede espacio libre en el disco.";
        case Conversion::Hecha: break;
    }
    return " !! >> No se pudo reconocer la imagen. Revise que exista el fichero y que tenga un formato de imagen "
           "válido (*.bmp; *.jpg; *.jpeg). Revise además el formato de la plantilla escaneada.";
}

void TZELF::PintarConf() {
    const TconfigF& c = *configF;
    haydniLabel->setText(c.hayDni ? "* Hay DNI" : "* NO hay DNI");
    haynomLabel->setText(c.hayNombre ? "* Hay nombre" : "* NO hay nombre");
    npregLabel->setText(QString("* %1 preguntas").arg(c.nPreg));
    nrespLabel->setText(QString("* %1 respuestas").arg(c.nResp));
    if (!c.corregir) {
        tipoLabel->setText("* NO corregir");
        for (QLabel* l : {faLabel, blanLabel, tipoRefLabel}) l->clear();
        return;
    }
    tipoRefLabel->setText(c.refInterna ? "* Referencia interna"
                          : c.primerTestRef ? "* Referencia externa (primer fichero es referencia)"
                                            : "* Referencia externa");
    tipoLabel->setText(!c.multirrespuesta ? "* Test de una respuesta"
                       : c.coincidenciaTotal ? "* Test multirrespuesta con coincidencia total"
                                             : "* Test multirrespuesta");
    if (c.condicionesDefecto) {
        faLabel->setText("* Usar condiciones de corrección por defecto");
        blanLabel->clear();
        return;
    }
    const QString unidad = !c.multirrespuesta || c.coincidenciaTotal ? "pregunta" : "respuesta";
    faLabel->setText("* " + TextoDecimal(c.penFallada, 15) + " puntos a restar por " + unidad + " fallada");
    blanLabel->setText("* " + TextoDecimal(c.penBlanco, 15) + " puntos a restar por " + unidad + " en blanco");
}
