/*
 * Implements the session settings dialog, which is itself the TDatosConf that holds the stored
 * settings. MostrarDatos copies a settings record into the controls and into the shared grid and
 * results-format windows, and the Regla and Habilitar helpers then enable controls to match the
 * checked options. Aceptar runs each Comprobar check; each failure goes through Fallo into the
 * error list window and clears aceptado. Only when nothing failed and any unmarked key is
 * confirmed does GuardarAjustes copy the controls back into the TDatosConf fields. Import fills
 * the controls from a file and leaves the stored settings alone until Aceptar.
 */
#include "CConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QShowEvent>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CAyuda.h"
#include "CCrearTest.h"
#include "CErroresConf.h"
#include "CFormatoRes.h"
#include "CInforme.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "FicheroQt.h"
#include "FicheroSesion.h"
#include "Numeros.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "escaneos.h"
#include "examen.h"
#include "ficheros.h"
#include "importacion.h"
#include "lineas.h"
#include "libfun.h"
#include "reconoce.h"
#include "segmenta.h"

TconfigF* configF = nullptr;

namespace {

// A decoded text's lines, in UTF-8 (the import reader's encoding).
std::vector<std::string> LineasUtf8(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    return PartirLineas(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The dialog is owned by dueno and kept by the caller for reuse; ExistingFile allows only a file
// that already exists.
QFileDialog* DialogoAbrir(QWidget* dueno, const char* nombre, const QStringList& filtros) {
    auto* d = new QFileDialog(dueno);
    d->setObjectName(nombre);
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setNameFilters(filtros);  // matched in any letter case
    return d;
}

// A path fits only if its encoded bytes leave room for the terminating zero; if TAM_RUTA_CONF were
// 8, a 7-byte path would fit and an 8-byte one would not.
bool RutaCabe(const QString& ruta) { return QFile::encodeName(ruta).size() < TAM_RUTA_CONF; }

// The whole buffer is zero-filled first and at most TAM_RUTA_CONF-1 bytes are copied, so the
// result is always terminated and no bytes of a longer earlier path remain; from Aceptar,
// ComprobarRutas has already refused paths that would be cut.
void CopiarRuta(const QString& ruta, char (&destino)[TAM_RUTA_CONF]) {
    const QByteArray bytes = QFile::encodeName(ruta);
    std::memset(destino, 0, TAM_RUTA_CONF);
    std::memcpy(destino, bytes.constData(), std::min<std::size_t>(bytes.size(), TAM_RUTA_CONF - 1));
}

QString Ruta(const char (&ruta)[TAM_RUTA_CONF]) { return QFile::decodeName(ruta); }

}  // namespace

// Only clicked signals are connected, so the setChecked calls in MostrarDatos do not trigger the
// per-control rules; MostrarDatos applies those rules itself afterwards.
TconfigF::TconfigF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    abrirImDialog2 = DialogoAbrir(this, "abrirImDialog2",
        {"Todos (*.bmp *.jpg *.jpeg)", "JPEG (*.jpg *.jpeg)", "Bitmaps (*.bmp)"});
    abrirDialog2 = DialogoAbrir(this, "abrirDialog2",
        {"Todos (*.csv *.txt)", "Fichero CSV (*.csv)", "Fichero de texto (*.txt)"});
    connect(acepta, &QPushButton::clicked, this, &TconfigF::aceptaClick);
    connect(cancela, &QPushButton::clicked, this, &TconfigF::cancelaClick);
    connect(intref, &QPushButton::clicked, this, &TconfigF::intrefClick);
    connect(extref, &QPushButton::clicked, this, &TconfigF::extrefClick);
    connect(buscaBtn, &QPushButton::clicked, this, &TconfigF::buscaBtnClick);
    connect(formatoRes, &QPushButton::clicked, this, &TconfigF::formatoResClick);
    connect(ayuda, &QPushButton::clicked, this, &TconfigF::ayudaClick);
    connect(importar, &QPushButton::clicked, this, &TconfigF::importarClick);
    connect(monotst, &QRadioButton::clicked, this, &TconfigF::monotstClick);
    connect(_multitst, &QRadioButton::clicked, this, &TconfigF::_multitstClick);
    connect(_ctotal, &QCheckBox::clicked, this, &TconfigF::_ctotalClick);
    connect(tstextref, &QRadioButton::clicked, this, &TconfigF::tstextrefClick);
    connect(_tstintref, &QRadioButton::clicked, this, &TconfigF::_tstintrefClick);
    connect(_tst1ref, &QCheckBox::clicked, this, &TconfigF::_tst1refClick);
    connect(_noCor, &QRadioButton::clicked, this, &TconfigF::_noCorClick);
    connect(_conddef, &QRadioButton::clicked, this, &TconfigF::_conddefClick);
    connect(_condEsp, &QRadioButton::clicked, this, &TconfigF::_condEspClick);
    connect(_haydni, &QCheckBox::clicked, this, &TconfigF::_haydniClick);
    connect(_haynom, &QCheckBox::clicked, this, &TconfigF::_haynomClick);
    connect(_usarBase, &QCheckBox::clicked, this, &TconfigF::_usarBaseClick);
}

void TconfigF::IniciarDatosConf() {
    // Resets only the settings part of the dialog to TDatosConf defaults, leaving the widgets
    // untouched, and gives the stored key zero questions and answers.
    static_cast<TDatosConf&>(*this) = TDatosConf{};
    IniciarRejilla(&referencia, 0, 0);
}

int TconfigF::LeerConf(const QString& ruta) {
    // Reads the session file straight into this object's TDatosConf fields and passes back
    // LeerFicheroSes's result unchanged.
    return LeerFicheroSes(QFile::encodeName(ruta).constData(), this);
}

bool TconfigF::GuardarConf(const QString& ruta) {
    return GuardarFicheroSes(QFile::encodeName(ruta).constData(), *this);
}

bool TconfigF::GuardarSesion(const QString& carpeta, const QString& nombre) {
    // The user is told about the failure here, so callers need only the boolean.
    if (GuardarConf(FicheroSesion(carpeta, nombre, ".ses"))) return true;
    msj1linF->MostrarMsj("¡ No se pudo guardar la configuración de la sesión !");
    return false;
}

void TconfigF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Controls are reloaded from the stored settings only on an opening, which discards edits left
    // after an earlier Cancelar.
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    MostrarParamConf();
}

void TconfigF::done(int resultado) {
    // Every way of ending the dialog (accept, reject, closing the window) also closes the help
    // viewer and the error list window, whoever opened them.
    ayudaF->close();
    eConfigF->close();
    QDialog::done(resultado);
}

void TconfigF::MostrarParamConf() { MostrarDatos(*this); }

void TconfigF::MostrarDatos(const TDatosConf& d) {
    // Reloading the controls always clears aceptado, so a 1 from an earlier Aceptar does not carry
    // over.
    aceptado = 0;
    _haydni->setChecked(d.hayDni);
    _haynom->setChecked(d.hayNombre);
    _npreg->setText(QString::number(d.nPreg));
    _nresp->setText(QString::number(d.nResp));
    (d.multirrespuesta ? _multitst : monotst)->setChecked(true);
    _ctotal->setChecked(d.coincidenciaTotal);
    (!d.corregir ? _noCor : d.condicionesDefecto ? _conddef : _condEsp)->setChecked(true);
    for (auto [edit, valor] : {std::pair{_ptfa, d.penFallada}, std::pair{_ptblan, d.penBlanco}}) {
        edit->setText(TextoDecimal(valor));
        edit->setCursorPosition(0);  // a long value shows its first digits
    }
    (d.refInterna ? _tstintref : tstextref)->setChecked(true);
    _tst1ref->setChecked(d.primerTestRef);
    _fichref->setText(Ruta(d.ficheroRef));
    // The key is copied into the grid window; intrefClick, the checks and GuardarAjustes all work
    // on creaTstF->referencia, not on the stored key.
    creaTstF->referencia = d.referencia;
    prerefLabel->setText(QString::number(d.referencia.nPreg) + " preguntas");
    resrefLabel->setText(QString::number(d.referencia.nResp) + " respuestas");
    formatoResF->formato = d.formato;
    // The grade form too: "Aceptar" reads it before the format window ever shows.
    (d.formato.escala ? formatoResF->notaNum : formatoResF->notaLit)->setChecked(true);
    // A zero scale selects literal grades and leaves the numeric field's previous text in place.
    if (d.formato.escala) formatoResF->numPond->setText(QString::number(d.formato.escala));
    _usarBase->setChecked(d.usarBase);
    _baseDat->setText(Ruta(d.ficheroBase));
    // The student-list rule applies whether or not correction is on, so it runs before the early
    // return.
    ReglaListaAlumnos();
    // With no correction, _noCorClick disables every type, reference and penalty control, and the
    // later rules are skipped because they would enable them again.
    if (_noCor->isChecked()) return _noCorClick();
    HabilitarTipoYReferencia();
    // Penalty fields are editable only under special conditions, and only then are their titles
    // set to match the test type.
    HabilitarPenalizaciones(!_conddef->isChecked());
    if (!_conddef->isChecked()) TitulosPenalizacion();
    ReglaReferencia();
}

// ---- Enabling rules -------------------------------------------------------

// External reference: its file unless the first sheet is the reference;
// internal: the grid button and the key's size.
void TconfigF::ReglaReferencia() {
    const bool externa = tstextref->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(prerefLabel), static_cast<QWidget*>(resrefLabel),
                       static_cast<QWidget*>(intref)})
        w->setEnabled(!externa);
    _tst1ref->setEnabled(externa);
    // ReglaPrimerTest must run after the radios are applied, because the file controls depend on
    // both the reference radio and _tst1ref.
    ReglaPrimerTest();
}

void TconfigF::ReglaPrimerTest() {
    // ComprobarReferencia decides from _fichref's enabled state whether an external file has to be
    // checked and read.
    const bool fichero = tstextref->isChecked() && !_tst1ref->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(fichrefLabel), static_cast<QWidget*>(extref),
                       static_cast<QWidget*>(_fichref)})
        w->setEnabled(fichero);
}

void TconfigF::ReglaListaAlumnos() {
    const bool bloques = _haydni->isChecked() || _haynom->isChecked();
    // Without DNI or name blocks the list option is unchecked as well as disabled, so
    // GuardarAjustes stores usarBase as false.
    if (!bloques) _usarBase->setChecked(false);
    _usarBase->setEnabled(bloques);
    ReglaUsarBase();
}

void TconfigF::ReglaUsarBase() {
    // ComprobarListaAlumnos decides from _baseDat's enabled state whether a list file is required.
    const bool usar = _usarBase->isEnabled() && _usarBase->isChecked();
    buscaBtn->setEnabled(usar);
    _baseDat->setEnabled(usar);
}

void TconfigF::HabilitarTipoYReferencia() {
    _multitst->setEnabled(true);
    monotst->setEnabled(true);
    // _ctotal is only disabled, not unchecked, for single-answer tests, and GuardarAjustes still
    // stores its checked state.
    _ctotal->setEnabled(_multitst->isChecked());
    tstextref->setEnabled(true);
    _tstintref->setEnabled(true);
}

void TconfigF::HabilitarPenalizaciones(bool si) {
    for (QWidget* w : {static_cast<QWidget*>(falladaLabel), static_cast<QWidget*>(enblancoLabel),
                       static_cast<QWidget*>(_ptfa), static_cast<QWidget*>(_ptblan)})
        w->setEnabled(si);
}

// Per question for a single-answer test or total coincidence, else per answer.
void TconfigF::TitulosPenalizacion() {
    // For example, a multi-answer test without total coincidence gives "Puntos a restar por
    // respuesta fallada".
    const QString unidad = monotst->isChecked() || _ctotal->isChecked() ? "pregunta" : "respuesta";
    falladaLabel->setText("Puntos a restar por " + unidad + " fallada");
    enblancoLabel->setText("Puntos a restar por " + unidad + " en blanco");
}

void TconfigF::monotstClick() {
    _ctotal->setEnabled(false);
    TitulosPenalizacion();
}

void TconfigF::_multitstClick() {
    _ctotal->setEnabled(true);
    TitulosPenalizacion();
}

void TconfigF::_ctotalClick() { TitulosPenalizacion(); }
void TconfigF::tstextrefClick() { ReglaReferencia(); }
void TconfigF::_tstintrefClick() { ReglaReferencia(); }
void TconfigF::_tst1refClick() { ReglaPrimerTest(); }

void TconfigF::_noCorClick() {
    HabilitarPenalizaciones(false);
    // Nothing here enables these controls again; _conddefClick and _condEspClick do that through
    // HabilitarTipoYReferencia and ReglaReferencia.
    for (QWidget* w : std::initializer_list<QWidget*>{_multitst, _ctotal, monotst, prerefLabel, resrefLabel,
                                                      tstextref, _tstintref, _tst1ref, extref, intref,
                                                      fichrefLabel, _fichref})
        w->setEnabled(false);
}

void TconfigF::_conddefClick() {
    HabilitarPenalizaciones(false);
    HabilitarTipoYReferencia();
    ReglaReferencia();
}

void TconfigF::_condEspClick() {
    HabilitarPenalizaciones(true);
    TitulosPenalizacion();
    HabilitarTipoYReferencia();
    ReglaReferencia();
}

void TconfigF::_haydniClick() { ReglaListaAlumnos(); }
void TconfigF::_haynomClick() { ReglaListaAlumnos(); }
void TconfigF::_usarBaseClick() { ReglaUsarBase(); }

// ---- Buttons ---------------------------------------------------------------

void TconfigF::cancelaClick() {
    // Like every button handler here, it returns at once when BloqueadaPorModal reports this
    // dialog as blocked.
    if (BloqueadaPorModal(this)) return;
    reject();
}

void TconfigF::extrefClick() {
    if (BloqueadaPorModal(this)) return;
    const QString ruta = ElegirFichero(abrirImDialog2);
    if (ruta.isEmpty()) return;
    // A newly picked file makes ComprobarReferencia read the reference again on the next Aceptar.
    refExternaLeida = 0;
    _fichref->setText(ruta);
}

void TconfigF::buscaBtnClick() {
    if (BloqueadaPorModal(this)) return;
    const QString ruta = ElegirFichero(abrirDialog2);
    if (!ruta.isEmpty()) _baseDat->setText(ruta);
}

void TconfigF::formatoResClick() {
    if (BloqueadaPorModal(this)) return;
    // formatoResF->formato is read back only in GuardarAjustes, so format changes count only after
    // Aceptar.
    EjecutarDesde(formatoResF, this);
}

void TconfigF::ayudaClick() {
    if (BloqueadaPorModal(this)) return;
    // The bare name is joined to carpetaAyuda by the viewer when it opens.
    ayudaF->Mostrar("aCConfig.txt", this);
}

void TconfigF::intrefClick() {
    if (BloqueadaPorModal(this)) return;
    int q = 0, r = 0;
    // If the sizes cannot be read, the grid window is not opened.
    if (!LeerTamTest(_npreg->text(), _nresp->text(), &q, &r)) return;
    if (!ComprobarTamTest(q, r, _haydni->isChecked(), _haynom->isChecked()))
        return msj1linF->MostrarMsj("¡ Nº incorrecto de preguntas y/o respuestas !");
    TRejillaTest& clave = creaTstF->referencia;
    // The key is reset only when its size differs, so marks survive reopening at the same size;
    // going from 20 questions by 4 answers to 25 by 4 clears the whole key.
    if (clave.nPreg != q || clave.nResp != r) {
        IniciarRejilla(&clave, q, r);
        prerefLabel->setText(QString::number(q) + " preguntas");
        resrefLabel->setText(QString::number(r) + " respuestas");
    }
    creaTstF->setWindowTitle("Referencia");
    EjecutarDesde(creaTstF, this);
}

// ---- "Aceptar" ------------------------------------------------------------

void TconfigF::Fallo(const QString& linea) {
    // Later checks test aceptado to skip steps that need earlier values to be valid.
    eConfigF->listaFallidos->addItem(linea);
    aceptado = 0;
}

void TconfigF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    // The list is closed and emptied first so that it shows only this attempt's faults.
    eConfigF->close();
    eConfigF->listaFallidos->clear();
    aceptado = 1;
    // The checks work on copies of the stored values; the stored settings change only in
    // GuardarAjustes.
    int q = nPreg, r = nResp;
    double pf = penFallada, pb = penBlanco;
    ComprobarFormato(&q, &r);
    // With no correction the reference is not checked at all.
    if (!_noCor->isChecked()) ComprobarReferencia(q, r);
    // Under default conditions pf and pb keep the stored penalties, and those are what
    // GuardarAjustes writes back.
    if (_condEsp->isEnabled() && _condEsp->isChecked()) ComprobarCorreccion(&pf, &pb);
    // These checks run even after an earlier failure, so every fault is listed in one go.
    ComprobarListaAlumnos();
    ComprobarEscala();
    ComprobarRutas();
    // On any failure the error list is shown without waiting and the dialog stays open for
    // corrections.
    if (!aceptado) {
        eConfigF->setWindowTitle("Errores de configuración");
        MostrarSinEsperar(eConfigF, this);
        return;
    }
    // The question about an unmarked key is asked only once every check has passed.
    if (!ClaveSinMarcasAceptada()) {
        aceptado = 0;
        return;
    }
    GuardarAjustes(q, r, pf, pb);
    accept();
}

// A one-answer key question with no answer marked is right on every sheet that
// leaves it blank: kept only when the teacher says so (a cancelled question).
bool TconfigF::ClaveSinMarcasAceptada() {
    // The first sheet's key is read by the run, not here.
    const bool claveAhora = _tstintref->isChecked() || _fichref->isEnabled();
    // The question is skipped with no correction and for multi-answer tests.
    if (_noCor->isChecked() || _multitst->isChecked() || !claveAhora) return true;
    const std::vector<int> sinMarcar = PreguntasSinMarcar(creaTstF->referencia);
    if (sinMarcar.empty()) return true;
    QStringList numeros;
    // At most five numbers are listed; unmarked questions 2, 5, 7, 9, 11 and 14 give "6 preguntas
    // (2, 5, 7, 9, 11, ...)".
    for (std::size_t i = 0; i < std::min<std::size_t>(sinMarcar.size(), 5); ++i)
        numeros << QString::number(sinMarcar[i]);
    const QString donde = sinMarcar.size() == 1
                              ? "la pregunta " + numeros.first()
                              : QString("%1 preguntas (").arg(sinMarcar.size()) + numeros.join(", ") +
                                    (sinMarcar.size() > 5 ? ", ...)" : ")");
    // The configuration is accepted only if the user answers yes.
    return siOnoF->Preguntar("La referencia no tiene ninguna respuesta marcada en " + donde +
                             ".\nUna pregunta así se cuenta como acertada en los exámenes que la dejan en blanco."
                             "\n¿Desea aceptar la configuración así?");
}

void TconfigF::ComprobarFormato(int* q, int* r) {
    const QString recuadro = "- Recuadro 'Formato de las imágenes a analizar': ";
    // Empty fields end the check here, so they produce no separate parse errors.
    if (_npreg->text().isEmpty() || _nresp->text().isEmpty())
        return Fallo(recuadro + "Ningún valor en las preguntas y/o respuestas");
    // Both fields are parsed even when the first fails, so both bad texts are listed.
    for (auto [edit, valor] : {std::pair{_npreg, q}, std::pair{_nresp, r}})
        if (!LeerEntero(edit->text(), valor)) Fallo(recuadro + "'" + edit->text() + "' no es un formato correcto");
    // Size rules are checked only while aceptado is still 1, because after a parse failure q or r
    // may not hold a parsed value.
    if (aceptado && !ComprobarTamTest(*q, *r, _haydni->isChecked(), _haynom->isChecked()))
        Fallo(recuadro + "Nº incorrecto de preguntas y/o respuestas");
}

void TconfigF::ComprobarReferencia(int q, int r) {
    const QString recuadro = "- Recuadro 'Referencia (respuestas correctas)': ";
    const TRejillaTest& clave = creaTstF->referencia;
    const bool otroTamano = clave.nPreg != q || clave.nResp != r;
    // A disabled file field means an internal key or a first-sheet key, and only the internal one
    // is compared with the test size.
    if (!_fichref->isEnabled()) {
        if (_tstintref->isChecked() && aceptado && otroTamano)
            Fallo(recuadro + "El tamaño del test de los exámenes no coincide con el tamaño del test de referencia "
                             "interna (Pulse el botón 'Crear/Modificar referencia interna' para hacer coincidir el tamaño)");
        return;
    }
    const QString ruta = _fichref->text();
    if (ruta.isEmpty()) return Fallo(recuadro + "No se ha indicado ningún fichero de referencia externa");
    if (!SePuedeLeer(QFile::encodeName(ruta).constData()))
        return Fallo(recuadro + "No se pudo abrir el fichero de referencia externa");
    // Read once; again after another file was picked, or for another test size.
    if (!aceptado || (refExternaLeida && !otroTamano)) return;
    // A key read for 20 by 4 with a test that is now 25 by 4 sets otroTamano, so the file is read
    // again.
    QString temporal;
    // clave refers to creaTstF->referencia, which the read has just replaced; an estado of 0 means
    // recognition failed.
    if (!LeerReferenciaExterna(q, r, &temporal))
        Fallo(recuadro + "No se pudo escribir el fichero temporal " + temporal +
              " para leer la referencia externa. Revise que quede espacio libre en el disco");
    else if (clave.estado == 0)
        Fallo(recuadro + "No se pudo reconocer la referencia externa. Puede probar con otro fichero o crear una "
                         "referencia interna");
}

// The answer grid of the reference sheet into the grid window's key, with the
// status window up meanwhile; a JPEG goes through a temporary bitmap of its own
// in the session folder (LeerEscaneoComoBmp). False when that bitmap could not be
// written (the key is then left unread).
bool TconfigF::LeerReferenciaExterna(int q, int r, QString* temporal) {
    informeF->aviso->setText("ANALIZANDO REFERENCIA EXTERNA ...... ");
    informeF->avisoRes->clear();
    // The exit button and the file count are hidden for the read and shown again at the end.
    informeF->salir->hide();
    informeF->fichLeidos->hide();
    // A notice with nothing to press: shown as it is, the run windows keep their owner.
    informeF->show();
    informeF->raise();
    // Pending events are processed without user input, and repaint follows, so the notice is drawn
    // before recognition blocks the interface.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    informeF->repaint();
    // The recognition result replaces the grid window's key whole, size included.
    const auto leer = [&](const char* bmp) {
        creaTstF->referencia = ReconocerRespuestas(bmp, _haydni->isChecked(), _haynom->isChecked(), q, r);
    };
    bool noEscrito = false;
    std::string bmp;
    // On any failure the key's estado is set to 0, which ComprobarReferencia reports as
    // unrecognised; only noEscrito decides the return value, and temporal receives the bitmap path
    // either way for the message.
    if (!LeerEscaneoComoBmp(RutaLocal(_fichref->text()), RutaLocal(rutaSesion), leer, &bmp, &noEscrito))
        creaTstF->referencia.estado = 0;
    *temporal = DeRutaLocal(bmp);
    informeF->hide();
    informeF->salir->show();
    informeF->fichLeidos->show();
    return !noEscrito;
}

void TconfigF::ComprobarCorreccion(double* pf, double* pb) {
    const QString recuadro = "- Recuadro 'Corrección': ";
    if (_ptfa->text().isEmpty() || _ptblan->text().isEmpty())
        return Fallo(recuadro + "Ningún valor en alguna de las condiciones de corrección");
    // Each field is checked on its own; only a valid value is written through its pointer, so 0
    // and 1 are kept while 1.5 is refused and leaves the stored penalty.
    for (auto [edit, valor, cual] : {std::tuple{_ptfa, pf, "fallada"}, std::tuple{_ptblan, pb, "en blanco"}}) {
        double v = 0.0;
        if (!LeerDecimal(edit->text(), &v)) Fallo(recuadro + "'" + edit->text() + "' no es un formato correcto");
        else if (v < 0.0 || v > 1.0)
            Fallo(recuadro + "Los puntos a restar por pregunta/respuesta " + cual +
                  " deben estar entre 0 y 1 (ambos inclusive)");
        else *valor = v;
    }
}

void TconfigF::ComprobarListaAlumnos() {
    const QString recuadro = "- Recuadro 'Reconocimiento del DNI y/o del nombre': ";
    // A disabled list field means no list is used, and that is refused when the sheets have names.
    if (!_baseDat->isEnabled()) {
        if (_haynom->isChecked())
            Fallo(recuadro + "Si las plantillas tienen nombre debe indicar un fichero de referencia para el "
                             "reconocimiento");
        return;
    }
    if (_baseDat->text().isEmpty())
        return Fallo(recuadro + "No se ha indicado ningún fichero de referencia para el reconocimiento del DNI y/o "
                                "del nombre");
    std::vector<std::string> lineas;
    // The file is only checked for being readable and non-empty; the lines read are not kept.
    switch (LeerListaAlumnos(QFile::encodeName(_baseDat->text()).constData(), &lineas)) {
    case EstadoLista::Ilegible:
        return Fallo(recuadro + "No se pudo leer el fichero de referencia para el reconocimiento del DNI y/o del "
                                "nombre");
    case EstadoLista::Vacia:
        return Fallo(recuadro + "Está vacío el fichero de referencia para el reconocimiento del DNI y/o del nombre");
    case EstadoLista::Leida:
        break;
    }
}

// The scale in the format window is checked whichever grade form is chosen.
void TconfigF::ComprobarEscala() {
    const QString recuadro = "- Recuadro 'Resultados' (guardar las calificaciones en formato numérico): ";
    const QString texto = formatoResF->numPond->text();
    int escala = 0;
    // A valid scale is copied into formatoResF->formato only for numeric grades; with literal
    // grades the format keeps its scale.
    if (!LeerEntero(texto, &escala)) Fallo(recuadro + "'" + texto + "' no es un formato correcto");
    else if (!EsEscalaValida(escala)) Fallo(recuadro + "El número debe estar entre 1 y " + QString::number(MAX_ESCALA));
    else if (formatoResF->notaNum->isChecked()) formatoResF->formato.escala = static_cast<unsigned char>(escala);
}

// A path the settings cannot hold whole is refused, never cut.
void TconfigF::ComprobarRutas() {
    const QString demasiado = " es demasiado larga (máximo %1 caracteres)";
    // Both paths are checked even when their fields are disabled, because GuardarAjustes stores
    // both.
    if (!RutaCabe(_fichref->text()))
        Fallo("- Recuadro 'Referencia (respuestas correctas)': La ruta del fichero de referencia externa" +
              demasiado.arg(TAM_RUTA_CONF - 1));
    if (!RutaCabe(_baseDat->text()))
        Fallo("- Recuadro 'Reconocimiento del DNI y/o del nombre': La ruta del fichero de referencia" +
              demasiado.arg(TAM_RUTA_CONF - 1));
}

void TconfigF::GuardarAjustes(int q, int r, double pf, double pb) {
    hayDni = _haydni->isChecked();
    hayNombre = _haynom->isChecked();
    nPreg = q;
    nResp = r;
    penFallada = pf;
    penBlanco = pb;
    multirrespuesta = _multitst->isChecked();
    coincidenciaTotal = _ctotal->isChecked();
    corregir = !_noCor->isChecked();
    condicionesDefecto = _conddef->isChecked();
    refInterna = _tstintref->isChecked();
    primerTestRef = _tst1ref->isChecked();
    // The key is copied only when correcting; otherwise the stored referencia keeps its earlier
    // contents.
    if (corregir) {
        CopiarRejilla(creaTstF->referencia, &referencia);
        if (refInterna) {
            // An internal key is marked valid (estado 1), and any earlier external read is
            // forgotten.
            referencia.estado = 1;
            refExternaLeida = 0;
        } else if (!primerTestRef) {
            // A key read from a file counts as read, so the next Aceptar skips reading it unless
            // the file or the size changes; a first-sheet key leaves the flag as it was.
            refExternaLeida = 1;
        }
    }
    usarBase = _usarBase->isChecked();
    // Both paths are stored whether or not their options are in use.
    CopiarRuta(_fichref->text(), ficheroRef);
    CopiarRuta(_baseDat->text(), ficheroBase);
    formato = formatoResF->formato;
    // configurado marks that the settings have been accepted at least once.
    configurado = 1;
}

// ---- Import ------------------------------------------------------------------

// The file's values go into the controls only; the settings change on "Aceptar".
void TconfigF::importarClick() {
    if (BloqueadaPorModal(this)) return;
    const QString ruta = ElegirFichero(abrirDialog2);
    if (ruta.isEmpty()) return;
    eConfigF->listaFallidos->clear();
    QByteArray bytes;
    if (!LeerFichero(ruta, &bytes)) return msj1linF->MostrarMsj("No se pudo leer el fichero de configuración.");
    // Starts from the current settings, so any field LeerImportacion leaves unset keeps its
    // present value.
    TDatosConf leidos = *this;
    std::vector<std::string> errores;
    // The bytes are decoded with DesdeTextoUsuario and then split into UTF-8 lines for the reader.
    switch (LeerImportacion(LineasUtf8(DesdeTextoUsuario(bytes)), &leidos, &errores)) {
    case ResultadoImportacion::FormatoIncorrecto:
        return msj1linF->MostrarMsj("Fichero de configuración con formato incorrecto.");
    case ResultadoImportacion::FaltanLineas:
        return msj1linF->MostrarMsj("No se pudo leer el fichero de configuración.");
    case ResultadoImportacion::Leido:
        break;
    }
    refExternaLeida = 0;  // the file may name another reference sheet
    // The values that were read fill the controls even when some lines had errors.
    MostrarDatos(leidos);
    if (errores.empty()) return;
    for (const std::string& e : errores) eConfigF->listaFallidos->addItem(QString::fromStdString(e));
    eConfigF->setWindowTitle("Errores en el fichero de configuración cargado");
    EjecutarDesde(eConfigF, this);
}
// These wrappers pass this dialog's own settings to the free functions of the same name; the ::
// prefix keeps them from calling themselves.
bool TconfigF::LeerBaseDat(const QString& fichero, unsigned char conDni, unsigned char conNombre) {
    return ::LeerBaseDat(QFile::encodeName(fichero).constData(), conDni != 0, conNombre != 0, this);
}

void TconfigF::CorDniNom(TRegistro* registro) const { ::CorDniNom(*this, registro); }
