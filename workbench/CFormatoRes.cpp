/*
 * Edits an output format. On each opening MostrarFormato copies `formato` into the controls;
 * aceptaClick checks the scale text and only then writes the controls back into `formato` and sets
 * `aceptado`. Every way of closing passes through done. For any ending other than a valid accept,
 * done puts the controls and the scale text back as they were at opening, so whoever reads the
 * controls afterwards sees the shown values. The help viewer closes with the window.
 */
#include "CFormatoRes.h"

#include <QShowEvent>

#include "CAyuda.h"
#include "CMsj1Lin.h"
#include "Numeros.h"
#include "Ventana.h"
#include "sesion.h"

TformatoResF* formatoResF = nullptr;

namespace {

// The last three answer labels: "m, n, o" as letters, "13, 14, 15" as numbers.
QString UltimasRespuestas(bool letras) {
    QStringList rotulos;
    for (int r = MAX_RESPUESTAS - 2; r <= MAX_RESPUESTAS; ++r)
        rotulos << (letras ? QString(QChar(char16_t(96 + r))) : QString::number(r));
    return rotulos.join(", ");
}

}  // namespace

TformatoResF::TformatoResF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    AjustarMarcos(this);
    FijarBorde(this, Iconos::Minimizar);
    maxPond->setText(QString("(máximo %1)").arg(MAX_ESCALA));
    connect(acepta, &QPushButton::clicked, this, &TformatoResF::aceptaClick);
    connect(cancela, &QPushButton::clicked, this, &TformatoResF::cancelaClick);
    connect(ayuda, &QPushButton::clicked, this, &TformatoResF::ayudaClick);
}

void TformatoResF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    CentrarEnPantalla(this);
    FormShow();
}

void TformatoResF::FormShow() {
    resLet->setText("Letras (a, b, c, ..., " + UltimasRespuestas(true) + ")");
    resNum->setText("Números (1, 2, 3, ..., " + UltimasRespuestas(false) + ")");
    MostrarFormato();
    // Saved after MostrarFormato, so done can restore exactly the text that was shown.
    pondAnterior = numPond->text();
    // Reset at every opening, so an accept from an earlier showing does not count for this one.
    aceptado = 0;
}

// The controls from `formato`; a grade-word format leaves numPond as it is.
void TformatoResF::MostrarFormato() {
    QComboBox* const posiciones[] = {pos0, pos1, pos2};
    // A stored column index above 3 falls back to the first entry of the combo.
    for (int i = 0; i < 3; ++i) posiciones[i]->setCurrentIndex(formato.columnas[i] <= 3 ? formato.columnas[i] : 0);
    if (formato.escala == 0) {
        notaLit->setChecked(true);
    } else {
        notaNum->setChecked(true);
        numPond->setText(QString::number(formato.escala));
    }
    (formato.letras ? resLet : resNum)->setChecked(true);
}

void TformatoResF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    const QString recuadro = "¡ Error en el recuadro 'Cómo guardar las calificaciones': ";
    const QString texto = numPond->text();
    int escala = 0;
    if (texto.isEmpty())
        return msj1linF->MostrarMsj(recuadro + "Debe introducir un número entre 1 y " + QString::number(MAX_ESCALA));
    // Each failed check shows its message and returns, leaving the window open and `formato`
    // unchanged.
    if (!LeerEntero(texto, &escala))
        return msj1linF->MostrarMsj(recuadro + "'" + texto + "' no es un formato correcto !");
    if (!EsEscalaValida(escala))
        return msj1linF->MostrarMsj(recuadro + "El número debe estar entre 1 y " + QString::number(MAX_ESCALA));
    // 0 stands for the grade-word form; otherwise the checked scale is stored.
    formato.escala = notaLit->isChecked() ? 0 : static_cast<unsigned char>(escala);
    formato.letras = resLet->isChecked() ? 1 : 0;
    QComboBox* const posiciones[] = {pos0, pos1, pos2};
    for (int i = 0; i < 3; ++i) formato.columnas[i] = static_cast<unsigned char>(posiciones[i]->currentIndex());
    // Set before accept(), because done is reached from it and must skip the restore.
    aceptado = 1;
    accept();
}

void TformatoResF::cancelaClick() {
    if (BloqueadaPorModal(this)) return;
    reject();
}

void TformatoResF::ayudaClick() {
    if (BloqueadaPorModal(this)) return;
    ayudaF->Mostrar("aCFormatoRes.txt", this);
}

void TformatoResF::done(int resultado) {
    // Any close without a valid Aceptar undoes the edits to the controls, including Cancelar, Esc
    // and the close box.
    if (!aceptado) {
        MostrarFormato();
        numPond->setText(pondAnterior);
    }
    ayudaF->close();
    QDialog::done(resultado);
}
