#include "B5_Principal.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>

#include <string>
#include <vector>

#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CConfig.h"
#include "CInicio.h"
#include "CMsj1Lin.h"
#include "CRenomSes.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "FicheroSesion.h"
#include "Ventana.h"
#include "Numeros.h"
#include "ficheros.h"
#include "recientes.h"
#include "segmenta.h"

TZELF* ZELF = nullptr;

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
// groups (the saved-files panel and `relleno` lie below the client area).
void TZELF::AjustarContenido() {
    QRect ocupado(0, 0, 1, 1);
    for (QWidget* w : contenidoScroll->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(contenidoScroll)) ocupado |= w->geometry();
    contenidoScroll->resize(ocupado.right() + 1, ocupado.bottom() + 1);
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
        if (!PartirRutaSesion(argumentoSesion, &carpeta, &nombre))
            msj1linF->MostrarMsj("¡ No se pudo abrir el fichero ! ");
        else if (LeerSesion(argumentoSesion))
            CambiarSesion(carpeta, nombre, -1);
    }
    listaSes.clear();
    for (const std::string& linea : LeerRecientes(QFile::encodeName(fichUltimas).constData()))
        listaSes << QFile::decodeName(QByteArray::fromStdString(linea));
    if (!_nomSes->text().isEmpty()) ActualizarSesion(_nomSes->text(), _ruta->text());
    ActualizarMenuSes();
}

// The open session becomes the most recent; the list is saved, or its file
// deleted when the list is empty. Then the program ends.
void TZELF::FormClose() {
    if (!_nomSes->text().isEmpty()) InsertarSesion(_nomSes->text(), _ruta->text());
    if (!listaSes.isEmpty()) {
        std::vector<std::string> lineas;
        for (const QString& linea : listaSes) lineas.push_back(QFile::encodeName(linea).toStdString());
        GuardarRecientes(QFile::encodeName(fichUltimas).constData(), lineas);
    } else if (Existe(fichUltimas)) {
        QFile::remove(fichUltimas);
    }
    inicioF->close();
}

void TZELF::nuevaSesClick() {
    guardarDialog->selectFile(QString());
    const QString ruta = ElegirFichero(guardarDialog);
    if (ruta.isEmpty()) return;
    QString carpeta, nombre;
    if (!PartirRutaSesion(ruta, &carpeta, &nombre)) {
        msj1linF->MostrarMsj("¡ Sesión o ruta incorrecta ! ");
        return;
    }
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
    abrirDialog->selectFile(QString());
    abrirDialog->setWindowTitle("Abrir sesión existente");
    const QString ruta = ElegirFichero(abrirDialog);
    if (ruta.isEmpty()) return;
    QString carpeta, nombre;
    if (!PartirRutaSesion(ruta, &carpeta, &nombre)) {
        msj1linF->MostrarMsj("¡ No se pudo abrir el fichero !");
        return;
    }
    if (LeerSesion(ruta)) CambiarSesion(carpeta, nombre, -1);
}

void TZELF::ses1Click() { AbrirReciente(0); }
void TZELF::ses2Click() { AbrirReciente(1); }
void TZELF::ses3Click() { AbrirReciente(2); }
void TZELF::ses4Click() { AbrirReciente(3); }

// Opens pair `par` of listaSes; a session that cannot be read stays listed.
void TZELF::AbrirReciente(int par) {
    if (2 * par + 1 >= listaSes.size()) return;
    const QString nombre = listaSes[2 * par];
    const QString carpeta = listaSes[2 * par + 1];
    if (LeerSesion(FicheroSesion(carpeta, nombre, ".ses"))) CambiarSesion(carpeta, nombre, par);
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
    const bool reconocer = abierta && configF->configurado &&
        ComprobarTamTest(configF->nPreg, configF->nResp, configF->hayDni, configF->hayNombre);
    ahoraBoton->setEnabled(reconocer);
    guardadasBtn->setEnabled(reconocer);
    resBtn->setEnabled(reconocer && Existe(FicheroSesion(carpeta, nombre, ".dat")));
    relleno->hide();
    recGrupo2->hide();
    recGrupo1->show();
    resulGrupo->show();
    if (!abierta) return;
    PintarConf();
    configF->refExternaLeida = 0;
}

void TZELF::renSesClick() {
    renomSesF->sesActual->setText(_nomSes->text());
    renomSesF->carpetaSesion = _ruta->text();
    renomSesF->exec();
    if (!renomSesF->renombrado) return;
    _nomSes->setText(renomSesF->sesNueva->text());
    setWindowTitle("ZEL - " + _nomSes->text());
}

void TZELF::borrarSesClick() {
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

void TZELF::salirClick() { close(); }

// The dialog for the open session; its settings are saved when it was accepted.
void TZELF::configuraClick() {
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
    if (!configF->GuardarConf(carpeta + _nomSes->text() + ".ses"))
        msj1linF->MostrarMsj("¡ No se pudo guardar la configuración de la sesión !");
}

void TZELF::acercaDeClick() { acercaDeF->exec(); }

void TZELF::contenidoClick() { ayudaF->Mostrar("aB5_Principal.txt", this); }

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
