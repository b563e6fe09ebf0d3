/*
 * Lets the user review the results records of the session: it loads them from the results file
 * into `registros`, lists one line per record in `listaReg`, shows the current one (`regAct`, at
 * `indAct`) in edit fields, and writes the list back to the file on accept. Editing goes two ways:
 * MostrarReg fills the fields from the record with `ocupado` set so the text-change slots stay
 * quiet, and CaptarReg copies the fields back into the record. CaptarReg runs before every step
 * that reads the whole list, such as sorting, grading, exporting, accepting and the information
 * menu. `carga_` is filled by the load and passed to every rewrite of the file. Companion windows
 * (grid, image, information, search, format) are opened from here, and done closes them and clears
 * the records.
 */
#include "CResul.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QShowEvent>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <numeric>

#include "CAyuda.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CSiONo.h"
#include "Numeros.h"
#include "Dialogos.h"
#include "FicheroQt.h"
#include "FicheroSesion.h"
#include "Texto1252.h"
#include "alumnos.h"
#include "Ventana.h"
#include "examen.h"
#include "ficheros.h"
#include "libfun.h"

TresulF* resulF = nullptr;

namespace {

// The save dialog's filter list is built from these two strings, and the selected filter is
// compared with them, so the comparison only holds while both use the same text.
const char* const kFiltroCsv = "Formato CSV (*.csv)";
const char* const kFiltroTxt = "Formato TXT (*.txt)";
// Both "delete all" and deleting a selection that covers every record ask this question before the
// file is removed.
const char* const kPreguntaTodos =
    "Al borrar todos los registros se borrará el fichero de resultados sin posibilidad de recuperar "
    "ningún registro posteriormente.\n¿Desea eliminar todos los registros?";

// Record fields hold Windows-1252 bytes, so every field is converted here before it reaches a
// widget; Copiar does the opposite conversion.
QString Texto(const std::string& bytes) {
    return DesdeWin1252(QByteArray::fromStdString(bytes));
}

// Copies an edit's text into a record field, cut to leave room for the NUL.
template <std::size_t N>
void Copiar(const QString& texto, char (&campo)[N]) {
    // The cut counts converted bytes: with a 10-byte field at most 9 bytes are kept, which leaves
    // room for the terminator.
    const QByteArray bytes = AWin1252(texto).left(N - 1);
    std::memcpy(campo, bytes.constData(), std::size_t(bytes.size()));
    // bytes.size() is at most N − 1, so the terminator always lands inside the field.
    campo[bytes.size()] = '\0';
}

// A multi-answer record that is not graded by total match is counted per option. This picks the
// per-option layout (MostrarMulti) and the per-option group in the information window.
bool PorOpcion(const TRegistro& r) { return r.multirrespuesta != 0 && r.coincidenciaTotal == 0; }

// A grade with the digits the exports write (CifrasNota), without trailing
// zeros and with the user's decimal separator; "0" for a rounding error around
// 0, never "-0"; a damaged record's NaN or infinity as it is.
QString TextoCalif(double valor) {
    // A NaN or infinity has no decimal point to split on, so it is formatted directly.
    if (!std::isfinite(valor)) return TextoDecimal(valor);
    const QString cifras = QString::fromLocal8Bit(CifrasNota(valor));
    // CifrasNota writes with the C library's current decimal point, so the digits are split on
    // that character, and the widget gets QLocale's separator instead.
    const QString punto = QString::fromLocal8Bit(std::localeconv()->decimal_point);
    const qsizetype donde = cifras.lastIndexOf(punto);
    const QString entero = cifras.left(donde);
    QString decimales = cifras.mid(donde + punto.size());
    while (decimales.endsWith('0')) decimales.chop(1);
    if (!decimales.isEmpty()) return entero + QLocale().decimalPoint() + decimales;
    // Example: if a value just below zero comes out as "-0.00", the zeros are dropped, "-0" is
    // left, and "0" is returned.
    return entero == "-0" ? "0" : entero;
}

}  // namespace

// Builds the window from its form, wires every control to its slot and sets up the save dialog
// once for all exports.
TresulF::TresulF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    // This only sets a range for the construction; MostrarMulti sets the maximum again for each
    // record's grid.
    preMov->setRange(1, MAX_PREGUNTAS);
    // This keeps the designed typing limit, so MostrarCalif can widen the field for a long grade
    // and still fall back to it for short ones.
    largoCalif_ = calif->maxLength();
    guardarDialog = new QFileDialog(this);
    guardarDialog->setObjectName("guardarDialog");
    guardarDialog->setOption(QFileDialog::DontUseNativeDialog);
    guardarDialog->setAcceptMode(QFileDialog::AcceptSave);
    guardarDialog->setFileMode(QFileDialog::AnyFile);
    guardarDialog->setNameFilters({kFiltroCsv, kFiltroTxt});
    // textChanged also fires when MostrarReg writes into these edits, so each slot checks
    // `ocupado` first.
    connect(listaReg, &QListWidget::currentRowChanged, this, &TresulF::listaRegClick);
    connect(dni, &QLineEdit::textChanged, this, &TresulF::dniChange);
    connect(nom, &QLineEdit::textChanged, this, &TresulF::nomChange);
    connect(ap, &QLineEdit::textChanged, this, &TresulF::apChange);
    connect(calif, &QLineEdit::textChanged, this, &TresulF::califChange);
    connect(preMov, &QScrollBar::valueChanged, this, &TresulF::preMovChangingEx);
    connect(modifTst, &QPushButton::clicked, this, &TresulF::modifTstClick);
    connect(verIm, &QPushButton::clicked, this, &TresulF::verImClick);
    connect(elimina, &QPushButton::clicked, this, &TresulF::eliminaClick);
    connect(elimTodos, &QPushButton::clicked, this, &TresulF::elimTodosClick);
    connect(corregir, &QPushButton::clicked, this, &TresulF::corregirClick);
    connect(corTodos, &QPushButton::clicked, this, &TresulF::corTodosClick);
    connect(acepta, &QPushButton::clicked, this, &TresulF::aceptaClick);
    CerrarAlPulsar(cancela, this);
    connect(ayuda, &QPushButton::clicked, this, &TresulF::ayudaClick);
    connect(orDni, &QAction::triggered, this, &TresulF::orDniClick);
    connect(orAp, &QAction::triggered, this, &TresulF::orApClick);
    connect(orNom, &QAction::triggered, this, &TresulF::orNomClick);
    connect(busADni, &QAction::triggered, this, &TresulF::busADniClick);
    connect(busAAp, &QAction::triggered, this, &TresulF::busAApClick);
    connect(busANom, &QAction::triggered, this, &TresulF::busANomClick);
    connect(guardarTodos, &QAction::triggered, this, &TresulF::guardarTodosClick);
    connect(guardarReg, &QAction::triggered, this, &TresulF::guardarRegClick);
    connect(guardaNotas, &QAction::triggered, this, &TresulF::guardaNotasClick);
    connect(guardaNotasSel, &QAction::triggered, this, &TresulF::guardaNotasSelClick);
    connect(formato, &QAction::triggered, this, &TresulF::formatoClick);
    connect(dat, &QMenu::aboutToShow, this, &TresulF::datClick);
    connect(infGen, &QAction::triggered, this, &TresulF::infGenClick);
    connect(erRec, &QAction::triggered, this, &TresulF::erRecClick);
    connect(posibleErRec, &QAction::triggered, this, &TresulF::posibleErRecClick);
    connect(tCor, &QAction::triggered, this, &TresulF::tCorClick);
    connect(tNoCor, &QAction::triggered, this, &TresulF::tNoCorClick);
}

// ---- Loading and closing -------------------------------------------------

void TresulF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the show that opens the window loads the records; any other show event keeps the edits
    // in memory.
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    Cargar();
}

// The main window counted the records from the file's size just before; a file
// that has since become shorter, or cannot be read, gives what it holds. With
// no record at all there is nothing to review: the window says so and closes.
void TresulF::Cargar() {
    // While this is 1, TomarRejilla accepts grids from the grid window; done sets it back to 0.
    mostrando = 1;
    // Cargar runs each time the window opens. Without UniqueConnection every opening would add one
    // more connection, and an accepted grid would be taken several times.
    connect(creaTstF, &TcreaTstF::aceptada, this, &TresulF::TomarRejilla, Qt::UniqueConnection);
    guardarDialog->setDirectory(rutaSes);
    // Grading is offered only when the session grades and its reference grid has a state;
    // otherwise the reference box and both grading buttons are hidden or disabled.
    const bool hayClave = configF->corregir != 0 && configF->referencia.estado != 0;
    if (hayClave) {
        pregRef->setText(QString("%1 preguntas").arg(configF->referencia.nPreg));
        respRef->setText(QString("%1 respuestas").arg(configF->referencia.nResp));
    }
    refG->setVisible(hayClave);
    corregir->setEnabled(hayClave);
    corTodos->setEnabled(hayClave);

    registros.clear();
    // A negative result from the load counts as no records.
    nRegistros =
        std::max(0, CargarRegistros(QFile::encodeName(rutaDat).constData(), nRegistros, &registros, &carga_));
    indAct = 0;
    // Lines start laid out by surname first (order 1), and no sort mark is checked, because the
    // records are still in file order.
    tipoOrden = 1;
    apellidoPrimero = 1;
    orDni->setChecked(false);
    orAp->setChecked(false);
    orNom->setChecked(false);
    ocupado = 0;
    if (nRegistros == 0) {
        listaReg->clear();
        // The queued call lets showEvent return first; the message and reject then run from the
        // event loop, once the window is on screen.
        QMetaObject::invokeMethod(this, [this] {
            msj1linF->MostrarMsj("¡ No se pudo leer ningún registro del fichero de resultados !");
            reject();
        }, Qt::QueuedConnection);
        return;
    }
    LlenarLista();
    IrA(0);
    listaReg->setFocus();
}

void TresulF::done(int resultado) {
    mostrando = 0;
    for (QWidget* v : std::initializer_list<QWidget*>{imagenF, creaTstF, datPrevF, datCorF, datNoCorF,
                                                      posibleErF, erRecF, masDatF, ayudaF})
        v->close();
    registros.clear();
    carga_ = {};
    regAct = nullptr;
    QDialog::done(resultado);
}

// ---- The list and the shown record ----------------------------------------

void TresulF::LlenarLista() {
    QStringList lineas;
    lineas.reserve(nRegistros);
    for (int i = 0; i < nRegistros; ++i)
        lineas << Texto(LineaLista(*registros[std::size_t(i)], i, tipoOrden, apellidoPrimero != 0));
    listaReg->clear();
    listaReg->addItems(lineas);
}

// Makes record `indice` the current one, its line the only one selected.
void TresulF::IrA(int indice) {
    // indAct is set before the row changes, so the currentRowChanged that setCurrentRow emits
    // reaches listaRegClick with fila == indAct and is ignored. Without that, the fields of the
    // previous record would be captured into the new one.
    indAct = indice;
    regAct = registros[std::size_t(indice)].get();
    listaReg->setCurrentRow(indice, QItemSelectionModel::ClearAndSelect);
    MostrarReg();
}

void TresulF::listaRegClick() {
    const int fila = listaReg->currentRow();
    // This returns while a record is being shown or deleted, when no row is current, when the row
    // is already the shown one, or when the row is past the records.
    if (ocupado || fila < 0 || fila == indAct || fila >= nRegistros) return;
    // The outgoing record takes the fields' contents before indAct moves on.
    CaptarReg();
    indAct = fila;
    regAct = registros[std::size_t(fila)].get();
    MostrarReg();
}

void TresulF::MostrarReg() {
    // While `ocupado` is 1, the dni/nom/ap slots and listaRegClick ignore the signals that the
    // field updates below cause.
    ocupado = 1;
    const TRegistro& r = *regAct;
    const TLectura& l = r.lectura;
    _nReg->setText(QString::number(nRegistros));
    regG->setTitle(l.localizada ? QString(" Registro %1 ").arg(indAct + 1)
                                : QString(" Registro %1 (en blanco o no reconocido) ").arg(indAct + 1));
    // A field not marked as read is shown empty even if the record still holds bytes for it.
    dni->setText(l.dni.leido ? Texto(Campo(l.dni.digitos)) : QString());
    ap->setText(l.nombre.leido ? Texto(Campo(l.nombre.apellidos)) : QString());
    nom->setText(l.nombre.leido ? Texto(Campo(l.nombre.nombre)) : QString());
    // The grid window never sees a size beyond the capacities, whatever the file held.
    const int nPreg = PreguntasDe(l.rejilla), nResp = RespuestasDe(l.rejilla);
    // The grid window edits its own `referencia`; CaptarReg later copies that back into the
    // record, so it has to hold the shown record's grid.
    CopiarRejilla(l.rejilla, &creaTstF->referencia);
    creaTstF->referencia.nPreg = nPreg;
    creaTstF->referencia.nResp = nResp;
    tstG->setTitle(l.rejilla.estado != 0 ? QString(" Test (%1 preguntas / %2 respuestas) ").arg(nPreg).arg(nResp)
                                         : QString(" Test (no reconocido) "));
    corrG->setVisible(r.corregido != 0);
    nocorrG->setVisible(r.corregido == 0);
    if (r.corregido != 0) {
        corregir->setText("Volver a corregir");
        MostrarCalif();
        tAcer->setText(QString::number(r.nAciertos));
        tFa->setText(QString::number(r.nFallos));
        tBlan->setText(QString::number(r.nBlancos));
        if (PorOpcion(r))
            MostrarMulti();
        else
            MostrarMono();
        // Recorregir stores 2 for a record graded again, and that gets the "modified" title.
        corrG->setTitle(r.corregido == 2 ? " Resultados de corrección (modificados) "
                                         : " Resultados de corrección ");
    } else {
        corregir->setText("Corregir");
    }
    // An open grid window is closed and opened again, so it shows the new record's grid instead of
    // the previous one's.
    if (creaTstF->isVisible()) {
        creaTstF->close();
        modifTstClick();
        listaReg->setFocus();
    }
    // The same goes for an open image window, which shows the new record's image.
    if (imagenF->isVisible()) {
        imagenF->close();
        MostrarImagen();
        listaReg->setFocus();
    }
    ocupado = 0;
}

// The grade scale: the format's numeric maximum, or the format window's own
// number when grades are written as words (1 when that is not a positive number).
double TresulF::Escala() const {
    // Example: with a format scale of 0 and "abc" in the format window's number field, the scale
    // is 1.
    if (configF->formato.escala != 0) return configF->formato.escala;
    double escala = 0.0;
    return LeerDecimal(formatoResF->numPond->text(), &escala) && escala > 0 ? escala : 1.0;
}

void TresulF::MostrarCalif() {
    // This flag tells califChange that the text comes from here and is not the user's input.
    mostrandoCalif_ = true;
    PonerRango();
    // The record keeps the grade as a fraction of the scale: nota 0.75 with scale 10 is shown as
    // 7.5.
    const QString texto = TextoCalif(Escala() * regAct->nota);
    // The form's limit is for typing: a longer grade is shown whole, never cut.
    calif->setMaxLength(std::max(largoCalif_, int(texto.size())));
    calif->setText(texto);
    mostrandoCalif_ = false;
}

void TresulF::PonerRango() { rangoLabel->setText("(sobre " + TextoDecimal(Escala(), 15) + ")"); }

// Checked and stored at every change by the user. The text written by
// MostrarCalif is rounded (or a damaged record's NaN) and must not replace the
// stored fraction.
void TresulF::califChange() {
    const QString texto = calif->text();
    // An empty field is left alone, so the user can clear it before typing a new grade.
    if (texto.isEmpty() || !regAct || mostrandoCalif_) return;
    const QString coma = QLocale().decimalPoint();
    double valor = 0.0;
    // The fallback accepts a grade the user is still typing: "7," is read as 7 until the decimals
    // follow.
    const bool bien = LeerDecimal(texto, &valor) ||
                      (texto.endsWith(coma) && LeerDecimal(texto.chopped(coma.size()), &valor));  // "7," of "7,5"
    if (!bien) {
        msj1linF->MostrarMsj("¡ Error en la calificación: '" + texto + "' no es un formato correcto !");
        // Writing the stored grade back triggers califChange again, but mostrandoCalif_ makes that
        // call return at once.
        MostrarCalif();
        return;
    }
    PonerRango();
    const double escala = Escala();
    if (valor > escala) {
        msj1linF->MostrarMsj("¡ La calificación no puede ser mayor que " + TextoDecimal(escala, 15) + " !");
        MostrarCalif();
    } else if (valor < 0) {
        msj1linF->MostrarMsj("¡ La calificación no puede ser negativa !");
        MostrarCalif();
    } else {
        // The grade is stored as a fraction of the scale: 6 with scale 10 gives 0.6.
        regAct->nota = valor / escala;
    }
}

void TresulF::MostrarMono() {
    acerG->setTitle(" Preguntas acertadas ");
    faG->setTitle(" Preguntas falladas ");
    blanG->setTitle(" Preguntas en blanco ");
    MostrarSelector(false);
    acer->setText(QString::fromStdString(ListaPreguntas(regAct->aciertos, regAct->nAciertos)));
    fa->setText(QString::fromStdString(ListaPreguntas(regAct->fallos, regAct->nFallos)));
    blan->setText(QString::fromStdString(ListaPreguntas(regAct->blancos, regAct->nBlancos)));
}

void TresulF::MostrarMulti() {
    acerG->setTitle(" Nº de respuestas acertadas ");
    faG->setTitle(" Nº de respuestas falladas ");
    blanG->setTitle(" Nº de respuestas en blanco ");
    {
        // The blocker keeps preMovChangingEx from running while the range and value are reset;
        // question 1 is then shown explicitly.
        const QSignalBlocker bloqueo(preMov);
        // A grid with no questions still gets a range of 1..1.
        preMov->setMaximum(std::max(1, PreguntasDe(regAct->lectura.rejilla)));
        preMov->setValue(1);
    }
    MostrarSelector(true);
    MostrarPregunta(1);
}

// The question selector and the "de k" labels of the per-option layout, with
// narrow count fields; hidden, and wide list fields, for the per-question one.
void TresulF::MostrarSelector(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{prLabel, pre, preMov, acer1, fa1, blan1})
        w->setVisible(visible);
    // Count fields are 33 wide next to their "de k" labels; question lists get 113.
    for (QLineEdit* e : {acer, fa, blan}) e->resize(visible ? 33 : 113, e->height());
}

// Question `pregunta` (from 1) of a per-option record: marked right options of
// k, marked wrong ones of nResp − k, missed right ones of k.
void TresulF::MostrarPregunta(int pregunta) {
    // The first MAX_PREGUNTAS entries of each array hold the counts per question and the next
    // MAX_PREGUNTAS hold the totals. Question 3 reads index 2 and index MAX_PREGUNTAS + 2.
    const int q = pregunta - 1;
    pre->setText(QString::number(pregunta));
    acer->setText(QString::number(regAct->aciertos[q]));
    acer1->setText("de " + QString::number(regAct->aciertos[MAX_PREGUNTAS + q]));
    fa->setText(QString::number(regAct->fallos[q]));
    fa1->setText("de " + QString::number(regAct->fallos[MAX_PREGUNTAS + q]));
    blan->setText(QString::number(regAct->blancos[q]));
    blan1->setText("de " + QString::number(regAct->blancos[MAX_PREGUNTAS + q]));
}

void TresulF::preMovChangingEx(int valor) {
    // Per-question records hide the selector, so its value changes are ignored for them.
    if (!regAct || !PorOpcion(*regAct)) return;
    if (valor >= preMov->minimum() && valor <= preMov->maximum()) MostrarPregunta(valor);
}

void TresulF::CaptarReg() {
    if (!regAct) return;
    ocupado = 1;
    TLectura& l = regAct->lectura;
    // An empty DNI edit marks the DNI as unread and leaves its bytes as they are; a filled one
    // marks it read and the sheet as found. Nothing here clears `localizada`.
    if (dni->text().isEmpty()) {
        l.dni.leido = 0;
    } else {
        Copiar(dni->text(), l.dni.digitos);
        l.dni.leido = 1;
        l.localizada = 1;
    }
    // The names are copied even when empty, so clearing an edit clears the field; `leido` stays
    // set while either name holds text.
    Copiar(ap->text(), l.nombre.apellidos);
    Copiar(nom->text(), l.nombre.nombre);
    if (ap->text().isEmpty() && nom->text().isEmpty()) {
        l.nombre.leido = 0;
    } else {
        l.nombre.leido = 1;
        l.localizada = 1;
    }
    // The grid window's grid replaces the record's grid, and ComprobarMarcas runs on the updated
    // record.
    CopiarRejilla(creaTstF->referencia, &l.rejilla);
    ComprobarMarcas(regAct);
    ocupado = 0;
}

void TresulF::dniChange() {
    // This runs only when the user typed; with `ocupado` set, the text comes from MostrarReg.
    if (!ocupado) ModificarLista();
}
void TresulF::nomChange() {
    if (!ocupado) ModificarLista();
}
void TresulF::apChange() {
    if (!ocupado) ModificarLista();
}

// The non-empty edits go into the record; the line is laid out from the edits
// alone, as the current sort order lays out lines.
void TresulF::ModificarLista() {
    if (!regAct) return;
    // This zero-initialised record holds only the non-empty edits, so the line shows exactly what
    // is typed. An empty edit leaves the stored field unchanged here; CaptarReg clears it later.
    TRegistro desdeEdits{};
    TLectura& e = desdeEdits.lectura;
    TLectura& l = regAct->lectura;
    if (!ap->text().isEmpty()) {
        Copiar(ap->text(), l.nombre.apellidos);
        Copiar(ap->text(), e.nombre.apellidos);
        l.nombre.leido = e.nombre.leido = 1;
    }
    if (!nom->text().isEmpty()) {
        Copiar(nom->text(), l.nombre.nombre);
        Copiar(nom->text(), e.nombre.nombre);
        l.nombre.leido = e.nombre.leido = 1;
    }
    if (!dni->text().isEmpty()) {
        Copiar(dni->text(), l.dni.digitos);
        Copiar(dni->text(), e.dni.digitos);
        l.dni.leido = e.dni.leido = 1;
    }
    // Only the current line is rewritten, in place, keeping its index indAct.
    listaReg->item(indAct)->setText(Texto(LineaLista(desdeEdits, indAct, tipoOrden, apellidoPrimero != 0)));
}

// ---- Answer grid and image -------------------------------------------------

void TresulF::modifTstClick() {
    // Like every command here, this does nothing while BloqueadaPorModal reports a modal window in
    // the way.
    if (BloqueadaPorModal(this)) return;
    // The grid window is closed before it is shown again, so a window that is already open gets
    // its title and content refreshed.
    creaTstF->close();
    creaTstF->setWindowTitle("Test");
    MostrarSinEsperar(creaTstF, this);
}

// The grid window was accepted: while this window is open, its marks go into
// the shown record (checked there) and the record is shown again.
void TresulF::TomarRejilla() {
    // The grid window's accepted signal can arrive while this window is closed; it is only taken
    // while the records are loaded.
    if (!mostrando) return;
    CaptarReg();
    MostrarReg();
}

void TresulF::verImClick() {
    if (BloqueadaPorModal(this)) return;
    MostrarImagen();
}

void TresulF::MostrarImagen() {
    // The record holds the path as Windows-1252 text, as the runs stored it.
    const QString ruta = Texto(Campo(regAct->imagen));
    const QByteArray nativa = QFile::encodeName(ruta);
    // A path that cannot be read stops here with a message, before any decoding starts.
    if (!SePuedeLeer(nativa.constData())) {
        msj1linF->MostrarMsj("¡ No se pudo abrir el fichero de imagen !");
        return;
    }
    const bool jpeg = EsFichJPG(nativa.constData());
    // The reader is told the format: JPEG when EsFichJPG recognises the file, BMP otherwise.
    const QImage imagen = LeerImagen(ruta, jpeg ? "JPEG" : "BMP");
    if (imagen.isNull()) {
        msj1linF->MostrarMsj(jpeg ? "¡ No se pudo leer el fichero .jpg !"
                                  : "¡ No se pudo abrir el fichero de imagen !");
        return;
    }
    imagenF->PonerImagen(QPixmap::fromImage(imagen));
    // The title is the record's number from 1 and the image path, such as "3 - <path>".
    imagenF->setWindowTitle(QString("%1 - %2").arg(indAct + 1).arg(ruta));
    MostrarSinEsperar(imagenF, this);
}

// ---- Deleting --------------------------------------------------------------

// After "Sí": the results file goes (Reescribir keeps the records another ZEL
// appended meanwhile) and the window closes with no record of its own left.
bool TresulF::BorrarTodo(const QString& pregunta) {
    if (!siOnoF->Preguntar(pregunta)) return false;
    // Reescribir is given an empty list, so the rewritten file keeps only records appended since
    // the load, and `quedan` counts them.
    int quedan = 0;
    if (!Reescribir(TListaRegistros(), &quedan, "¡ No se pudo borrar el fichero de resultados !")) return false;
    nRegistros = quedan;
    // reject closes the window; the records left in memory are dropped by done.
    reject();
    return true;
}

void TresulF::eliminaClick() {
    if (BloqueadaPorModal(this)) return;
    // With one record, deleting it means deleting the file, so it takes the delete-all route and
    // its confirmation.
    if (nRegistros == 1) {
        BorrarTodo("Al borrar este registro se borrará el fichero de resultados sin posibilidad de recuperar "
                   "ningún registro posteriormente.\n¿Desea eliminar el registro actual?");
        return;
    }
    QList<int> filas;
    for (const QModelIndex& i : listaReg->selectionModel()->selectedRows()) filas << i.row();
    if (filas.isEmpty()) {
        msj1linF->MostrarMsj("Hay que seleccionar al menos 1 registro");
        return;
    }
    // A selection that covers every record is handled as deleting all.
    if (filas.size() >= nRegistros) {
        BorrarTodo(kPreguntaTodos);
        return;
    }
    // Rows are deleted from the bottom up, so each erase leaves the rows still to be deleted in
    // place. With rows {1, 4}, row 4 goes first, then row 1.
    std::sort(filas.begin(), filas.end(), std::greater<int>());
    // takeItem moves the current row, and `ocupado` keeps listaRegClick from capturing into a
    // shifted record.
    ocupado = 1;
    for (int fila : filas) {
        registros.erase(registros.begin() + fila);
        delete listaReg->takeItem(fila);
    }
    nRegistros = int32_t(registros.size());
    // After the sort, filas.back() is the smallest deleted row. Each later line gets number k + 1
    // in place of the text before its first '-'; for example, after deleting row 1, the line at
    // row 1 is renumbered to 2.
    for (int k = filas.back(); k < nRegistros; ++k) {  // the lines before the first deleted one keep their number
        QListWidgetItem* linea = listaReg->item(k);
        linea->setText(QString::number(k + 1) + " " + linea->text().mid(linea->text().indexOf('-')));
    }
    ocupado = 0;
    const int actual = listaReg->currentRow();
    // The list's current row after the deletions is shown if it is a valid record; otherwise the
    // first record is shown.
    IrA(actual >= 0 && actual < nRegistros ? actual : 0);
}

void TresulF::elimTodosClick() {
    if (BloqueadaPorModal(this)) return;
    BorrarTodo(kPreguntaTodos);
}

// ---- Sorting and search ----------------------------------------------------

namespace {

// A letter's base without its accent (Á → A, Ñ → N), for ordering.
QString SinAcentos(const QString& texto) {
    // Decomposition splits an accented letter into its base and a combining mark, and the marks
    // are then removed.
    QString base = texto.normalized(QString::NormalizationForm_D);
    base.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return base;
}

}  // namespace

// The keys are compared upper-cased, both when they are put in order (accented
// letters beside their base letter, whatever the locale) and when each line is
// matched to its record, so every record finds its place.
void TresulF::Ordenar(int orden) {
    if (BloqueadaPorModal(this)) return;
    // The fields are captured first, so the sort uses the names being edited.
    CaptarReg();
    auto clave = [orden](const TRegistro& r) {
        const TLectura& l = r.lectura;
        // Order 3 sorts by DNI (empty when not read), 1 by surnames and 2 by first name.
        const std::string campo = orden == 3 ? (l.dni.leido ? Campo(l.dni.digitos) : std::string())
                                  : orden == 1 ? Campo(l.nombre.apellidos)
                                               : Campo(l.nombre.nombre);
        return Texto(campo).toUpper();
    };
    QStringList claves;
    std::vector<std::pair<QString, QString>> enOrden;  // (key without accents, key)
    for (const auto& r : registros) {
        claves << clave(*r);
        enOrden.emplace_back(SinAcentos(claves.back()), claves.back());
    }
    // Pairs sort by the accentless key and then by the full key, so accented and plain spellings
    // of a name end up next to each other.
    std::sort(enOrden.begin(), enOrden.end());
    // Each position i gets the record with the i-th sorted key, looked up from i on, so records
    // already placed with the same key are skipped. Keys [C, A, B]: i = 0 finds A at 1 and swaps,
    // giving [A, C, B]; i = 1 finds B at 2, giving [A, B, C].
    for (int i = 0; i + 1 < nRegistros; ++i) {
        const int j = int(claves.indexOf(enOrden[std::size_t(i)].second, i));
        if (j > i) {
            std::swap(registros[std::size_t(i)], registros[std::size_t(j)]);
            claves.swapItemsAt(i, j);
        }
    }
    tipoOrden = orden;
    // A DNI sort keeps the previous surname-first choice for the layout of the lines.
    if (orden != 3) apellidoPrimero = orden == 1;
    LlenarLista();
    IrA(0);
    orDni->setChecked(orden == 3);
    orAp->setChecked(orden == 1);
    orNom->setChecked(orden == 2);
}

void TresulF::orDniClick() { Ordenar(3); }
void TresulF::orApClick() { Ordenar(1); }
void TresulF::orNomClick() { Ordenar(2); }

// The search window runs modally with its type set; the text is searched only when the user
// accepted.
void TresulF::Buscar(int tipo) {
    if (BloqueadaPorModal(this)) return;
    busAutoF->tipoBusqueda = tipo;
    EjecutarDesde(busAutoF, this);
    if (busAutoF->aceptado) BuscarTexto(tipo, busAutoF->cad->text());
}

void TresulF::BuscarTexto(int tipo, const QString& texto) {
    if (nRegistros == 0) return;
    // A DNI search keeps letters and digits (CogerAlfaNum); name searches use CogerCar.
    auto normalizar = [tipo](const std::string& t) { return tipo == 1 ? CogerAlfaNum(t) : CogerCar(t); };
    auto campo = [tipo](const TRegistro& r) {
        const TNombre& n = r.lectura.nombre;
        return tipo == 1 ? Campo(r.lectura.dni.digitos) : tipo == 2 ? Campo(n.apellidos) : Campo(n.nombre);
    };
    const std::string buscado = normalizar(AWin1252(texto).toStdString());
    // `mejor` starts below any score, so the first record always becomes the candidate.
    double mejor = -1.0, coincidencia = -1.0;
    int hallado = 0;
    // The loop stops at the first record whose score reaches 1.0. Otherwise the highest score
    // wins, and on a tie the earliest record, because only a strictly higher score replaces it.
    for (int i = 0; i < nRegistros && coincidencia < 1.0; ++i) {
        coincidencia = Coincidencia(buscado, normalizar(campo(*registros[std::size_t(i)])));
        if (coincidencia > mejor) {
            mejor = coincidencia;
            hallado = i;
        }
    }
    IrA(hallado);
}

void TresulF::busADniClick() { Buscar(1); }
void TresulF::busAApClick() { Buscar(2); }
void TresulF::busANomClick() { Buscar(3); }

// ---- Re-grading ------------------------------------------------------------

// Grades a record again with the session's rules; one graded before is marked
// as graded again (2).
void TresulF::Recorregir(TRegistro* registro) {
    const unsigned char antes = registro->corregido;
    // The session's current mode replaces the one the record had, so a record graded again follows
    // the session's rules.
    registro->multirrespuesta = configF->multirrespuesta;
    registro->coincidenciaTotal = configF->coincidenciaTotal;
    IniciarCorreccion(registro);
    CorregirReg(configF->condicionesDefecto != 0, configF->penFallada, configF->penBlanco, registro,
                configF->referencia);
    // Only a record graded before and still graded afterwards gets the "modified" state 2.
    if (antes != 0 && registro->corregido != 0) registro->corregido = 2;
}

void TresulF::corregirClick() {
    if (BloqueadaPorModal(this)) return;
    const TRejillaTest& clave = configF->referencia;
    // The grid size checked is the grid window's, which holds the shown record's grid, and it must
    // match the reference.
    if (creaTstF->referencia.nResp != clave.nResp || creaTstF->referencia.nPreg != clave.nPreg) {
        msj1linF->MostrarMsj("¡ El tamaño del test no coincide con el tamaño del test de referencia !");
        return;
    }
    corregir->setText("Volver a corregir");
    CaptarReg();
    Recorregir(regAct);
    MostrarReg();
}

void TresulF::corTodosClick() {
    if (BloqueadaPorModal(this)) return;
    CaptarReg();
    const TRejillaTest& clave = configF->referencia;
    // Records whose grid size differs from the reference are left as they were.
    for (const auto& r : registros)
        if (r->lectura.rejilla.nResp == clave.nResp && r->lectura.rejilla.nPreg == clave.nPreg)
            Recorregir(r.get());
    // regAct is taken from indAct again before the record is shown.
    regAct = registros[std::size_t(indAct)].get();
    MostrarReg();
}

// ---- Exports ---------------------------------------------------------------

// The name chosen in the save dialog with the extension of its filter; the
// writer follows the filter, not the typed extension. Empty when the user
// cancelled, or declined to replace a file the added extension named.
QString TresulF::NombreExportacion() {
    const QString elegida = ElegirFichero(guardarDialog);
    if (elegida.isEmpty()) return {};
    const bool csv = guardarDialog->selectedNameFilter() == kFiltroCsv;
    const QByteArray nombre = QFile::encodeName(elegida);
    const bool tieneExtension = csv ? EsFichCSV(nombre.constData()) : EsFichTXT(nombre.constData());
    // Example: "notas" with the CSV filter becomes "notas.csv", while "notas.csv" stays as typed.
    const QString ruta = tieneExtension ? elegida : elegida + (csv ? ".csv" : ".txt");
    return PuedeReemplazar(elegida, ruta) ? ruta : QString();
}

// One sequence for the four save commands. Every export starts with its header
// line: the first row written gets index 0.
void TresulF::Exportar(Exportacion tipo) {
    if (BloqueadaPorModal(this)) return;
    // Notas and NotasSel write grades; RegistrosSel and NotasSel write only the rows selected in
    // the list.
    const bool notas = tipo == Exportacion::Notas || tipo == Exportacion::NotasSel;
    const bool seleccion = tipo == Exportacion::RegistrosSel || tipo == Exportacion::NotasSel;
    if (notas) {
        CaptarReg();
        // Grades are captured before the graded check, so a grade typed just now counts; record
        // exports capture once the name has been chosen.
        if (std::none_of(registros.begin(), registros.end(), [](const auto& r) { return r->corregido != 0; })) {
            msj1linF->MostrarMsj("¡ No hay ningún registro corregido !");
            return;
        }
    }
    guardarDialog->setWindowTitle(tipo == Exportacion::Registros      ? "Guardar todos los registros"
                                  : tipo == Exportacion::RegistrosSel ? "Guardar los registros seleccionados"
                                  : tipo == Exportacion::Notas        ? "Guardar calificaciones"
                                          : "Guardar calificaciones de los registros seleccionados");
    const QString ruta = NombreExportacion();
    if (ruta.isEmpty()) return;
    const bool csv = guardarDialog->selectedNameFilter() == kFiltroCsv;
    if (!notas) CaptarReg();
    // The writers get a pointer to this local copy of the format.
    const TFormatoSalida formatoSalida = configF->formato;
    const bool escrito = EscribirPorFlujo(QFile::encodeName(ruta).constData(), [&](std::FILE* f) {
        // `filas` counts the rows written so far and is passed to every writer except the TXT
        // record writer.
        int filas = 0;
        for (int i = 0; i < nRegistros; ++i) {
            const TRegistro& r = *registros[std::size_t(i)];
            // List row i is record i, because the list is always rebuilt or changed together with
            // `registros`.
            if (seleccion && !listaReg->item(i)->isSelected()) continue;
            if (notas && r.corregido == 0) continue;
            if (notas)
                (csv ? EscribirCalifCsv : EscribirCalifTxt)(f, r, &formatoSalida, filas);
            else if (csv)
                EscribirRegCsv(f, r, &formatoSalida, filas);
            else
                EscribirRegTxt(f, r, &formatoSalida);
            ++filas;
        }
        return true;
    });
    const QString completo = QFileInfo(ruta).absoluteFilePath();
    if (!escrito)
        msj1linF->MostrarMsj(notas ? "¡ No se pudo guardar las calificaciones !"
                                   : "¡ No se pudo guardar ningún registro !");
    else
        msj1linF->MostrarMsj(notas ? "Calificaciones guardadas con éxito en: " + completo
                                   : "Registros guardados con éxito en: " + completo);
}

void TresulF::guardarTodosClick() { Exportar(Exportacion::Registros); }
void TresulF::guardarRegClick() { Exportar(Exportacion::RegistrosSel); }
void TresulF::guardaNotasClick() { Exportar(Exportacion::Notas); }
void TresulF::guardaNotasSelClick() { Exportar(Exportacion::NotasSel); }

void TresulF::formatoClick() {
    if (BloqueadaPorModal(this)) return;
    // The format window edits a copy. Only when it is accepted does the copy go into the session
    // config, the grade get shown on the new scale and the session get saved.
    formatoResF->formato = configF->formato;
    EjecutarDesde(formatoResF, this);
    if (!formatoResF->aceptado) return;
    configF->formato = formatoResF->formato;
    MostrarCalif();
    configF->GuardarSesion(rutaSes, nomSes);
}

// ---- Accepting -------------------------------------------------------------

// The records go back to the file, followed by those another ZEL appended.
void TresulF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    CaptarReg();
    int total = 0;
    // On failure Reescribir has already shown why, and the window stays open with every edit.
    if (!Reescribir(registros, &total, "No se pudo actualizar el fichero de resultados (.dat)")) return;
    nRegistros = total;
    // `nRegistros` takes the total from the rewrite, which includes records appended by others.
    accept();
}

const QString TresulF::kEnUso = "¡ Otro programa está usando el fichero de resultados: "
                               "vuelva a intentarlo dentro de unos segundos !";

// Rewrites the results file with `lista` after the records another ZEL sharing
// the session folder appended since it was loaded (ReescribirRegistros), and
// `*total` gets how many it holds then. A file changed otherwise, a record being
// appended, a file another ZEL keeps locked, or a failure (a file its user
// protected too; said with `fallo`, and why for a protected one) leave it as it
// is, are said, and false keeps the window open with every edit.
bool TresulF::Reescribir(const TListaRegistros& lista, int* total, const QString& fallo) {
    // Each outcome other than Hecha shows its own message and returns false.
    switch (ReescribirRegistros(QFile::encodeName(rutaDat).constData(), lista, &carga_, total)) {
    case TReescritura::Hecha:
        return true;
    case TReescritura::Cambiada:
        msj1linF->MostrarMsj("¡ Otro programa ha modificado o borrado el fichero de resultados: "
                             "no se ha guardado ningún cambio !");
        return false;
    case TReescritura::Escribiendo:
        msj1linF->MostrarMsj("¡ Se está guardando un registro en el fichero de resultados: "
                             "vuelva a intentarlo dentro de unos segundos !");
        return false;
    case TReescritura::Ocupado:
        msj1linF->MostrarMsj(kEnUso);
        return false;
    case TReescritura::Fallida:
        // Fallida leaves the switch and shows `fallo` through ConMotivoProtegido.
        break;
    }
    msj1linF->MostrarMsj(ConMotivoProtegido(fallo, rutaDat));
    return false;
}

// ---- Information -----------------------------------------------------------

void TresulF::datClick() {
    // This runs each time the data menu opens. It counts graded records, so both previews are
    // enabled only when records of that kind exist.
    CaptarReg();
    nCorregidos = int32_t(std::count_if(registros.begin(), registros.end(),
                                        [](const auto& r) { return r->corregido != 0; }));
    tCor->setEnabled(nCorregidos > 0);
    tNoCor->setEnabled(nCorregidos < nRegistros);
}

namespace {

// A list of record numbers and its total into the two fields of a box.
void Poner(QLineEdit* lista, QLineEdit* total, const TListaNumeros& numeros) {
    lista->setText(QString::fromStdString(numeros.texto));
    lista->setCursorPosition(0);  // the list shows from its first number
    total->setText(QString::number(numeros.total));
}

}  // namespace

void TresulF::erRecClick() {
    if (BloqueadaPorModal(this)) return;
    // This window lists sheets not found, a DNI or name not read while its state is 1, and grids
    // with state 0.
    Poner(erRecF->NoRec, erRecF->totNoRec,
          ListaNumeros(registros, [](const TRegistro& r) { return r.lectura.localizada == 0; }));
    Poner(erRecF->NoDNI, erRecF->totNoDNI, ListaNumeros(registros, [](const TRegistro& r) {
              return r.lectura.dni.leido == 0 && r.estadoDni == 1;
          }));
    Poner(erRecF->NoNom, erRecF->totNoNom, ListaNumeros(registros, [](const TRegistro& r) {
              return r.lectura.nombre.leido == 0 && r.estadoNombre == 1;
          }));
    Poner(erRecF->NoTst, erRecF->totNoTst,
          ListaNumeros(registros, [](const TRegistro& r) { return r.lectura.rejilla.estado == 0; }));
    MostrarSinEsperar(erRecF, this);
}

void TresulF::posibleErRecClick() {
    if (BloqueadaPorModal(this)) return;
    // This window lists grids with state 2, and a DNI or name that was read while its state is 2.
    Poner(posibleErF->NoTst, posibleErF->totNoTst,
          ListaNumeros(registros, [](const TRegistro& r) { return r.lectura.rejilla.estado == 2; }));
    Poner(posibleErF->NoDNI, posibleErF->totNoDNI, ListaNumeros(registros, [](const TRegistro& r) {
              return r.lectura.dni.leido != 0 && r.estadoDni == 2;
          }));
    Poner(posibleErF->NoNom, posibleErF->totNoNom, ListaNumeros(registros, [](const TRegistro& r) {
              return r.lectura.nombre.leido != 0 && r.estadoNombre == 2;
          }));
    MostrarSinEsperar(posibleErF, this);
}

void TresulF::infGenClick() {
    if (BloqueadaPorModal(this)) return;
    // The counts here come from the records captured at the last CaptarReg, for instance when the
    // data menu opened.
    Poner(masDatF->NoDNI, masDatF->totNoDNI,
          ListaNumeros(registros, [](const TRegistro& r) { return r.lectura.dni.leido == 0; }));
    Poner(masDatF->NoNom, masDatF->totNoNom,
          ListaNumeros(registros, [](const TRegistro& r) { return r.lectura.nombre.leido == 0; }));
    Poner(masDatF->NoCor, masDatF->totNoCor,
          ListaNumeros(registros, [](const TRegistro& r) { return r.corregido == 0; }));
    Poner(masDatF->Cor, masDatF->totCor,
          ListaNumeros(registros, [](const TRegistro& r) { return r.corregido != 0; }));
    // Graded records split three ways: single answer, multi-answer by total match, and per option
    // (PorOpcion).
    Poner(masDatF->TstMono, masDatF->totMono, ListaNumeros(registros, [](const TRegistro& r) {
              return r.corregido != 0 && r.multirrespuesta == 0;
          }));
    Poner(masDatF->TstCTotal, masDatF->totCTotal, ListaNumeros(registros, [](const TRegistro& r) {
              return r.corregido != 0 && r.multirrespuesta != 0 && r.coincidenciaTotal != 0;
          }));
    Poner(masDatF->TstMulti, masDatF->totMulti, ListaNumeros(registros, [](const TRegistro& r) {
              return r.corregido != 0 && PorOpcion(r);
          }));
    masDatF->_nReg->setText(QString::number(nRegistros));
    MostrarSinEsperar(masDatF, this);
}

void TresulF::tCorClick() {
    if (BloqueadaPorModal(this)) return;
    // datPrevF is told which group to show: 1 for graded records and 0 for the others.
    datPrevF->tstCorregidos = 1;
    MostrarSinEsperar(datPrevF, this);
}

void TresulF::tNoCorClick() {
    if (BloqueadaPorModal(this)) return;
    datPrevF->tstCorregidos = 0;
    MostrarSinEsperar(datPrevF, this);
}

void TresulF::ayudaClick() {
    if (BloqueadaPorModal(this)) return;
    ayudaF->Mostrar("aCResul.txt", this);
}
