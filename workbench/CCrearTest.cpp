/*
 * Edits the answer key in a grid with one row per answer and one column per question. Each opening
 * rebuilds the grid from `referencia` and sizes the window to it, and a mouse click or the x key
 * toggles a cell's mark. "Aceptar" writes the marks back into referencia.marcas, which holds
 * MAX_PREGUNTAS entries per answer row, sets the sizes and estado, emits aceptada and closes. A
 * cell counts as marked only when its text equals kMarca.
 */
#include "CCrearTest.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

#include "CAyuda.h"
#include "Ventana.h"

TcreaTstF* creaTstF = nullptr;

const QString TcreaTstF::kMarca = QStringLiteral(" X");

namespace {

// This row height sets both the grid's rows and the window height that AbrirAlTamanoDeLaRejilla
// computes.
constexpr int kAltoFila = 17;
constexpr QSize kDiseno(529, 208);  // the window's size at design time

// Width of the question columns: 19 pixels up to two digits, then 7 per digit + 5.
int AnchoColumna(int preguntas) {
    const int digitos = int(QString::number(preguntas).size());
    // 150 questions have 3 digits, so each column is 7 × 3 + 5 = 26 pixels wide.
    return digitos <= 2 ? 19 : 7 * digitos + 5;
}

// The heading is wider from 10 answers on, where labels such as "10-j" are longer.
int AnchoEncabezado(int respuestas) { return respuestas < 10 ? 23 : 32; }

// "1-a", "2-b" … "15-o".
QString RotuloRespuesta(int r) { return QString("%1-%2").arg(r).arg(QChar(char16_t(96 + r))); }

}  // namespace

TcreaTstF::TcreaTstF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Todos);
    FondoAmarillo(panel);
    for (QHeaderView* h : {rejilla->horizontalHeader(), rejilla->verticalHeader()}) {
        // The headers are fixed and not clickable, so clicks reach only the cells and FormShow
        // alone sets the sizes.
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setMinimumSectionSize(1);
    }
    rejilla->verticalHeader()->setDefaultSectionSize(kAltoFila);
    rejilla->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Mouse releases come through the viewport and key presses through the table itself, and both
    // go to eventFilter.
    rejilla->viewport()->installEventFilter(this);
    rejilla->installEventFilter(this);
    connect(acepta, &QPushButton::clicked, this, &TcreaTstF::aceptaClick);
    connect(cancela, &QPushButton::clicked, this, &TcreaTstF::cancelaClick);
    connect(ayuda, &QPushButton::clicked, this, &TcreaTstF::ayudaClick);
}

void TcreaTstF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    FormShow();
    AbrirAlTamanoDeLaRejilla();
    CentrarEnPantalla(this);
}

// Wide enough for every question and tall enough for every answer, never
// smaller than at design time nor larger than the screen's free area (the grid
// scrolls beyond it).
void TcreaTstF::AbrirAlTamanoDeLaRejilla() {
    // marco is the thickness of the window frame, and libre is the room left on the screen for the
    // client area.
    const QSize marco = frameGeometry().size() - size();
    const QSize libre = screen()->availableGeometry().size() - marco;
    const int borde = 2 * rejilla->frameWidth();
    const int grosorBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rejilla);
    int ancho = rejilla->verticalHeader()->width() +
                rejilla->columnCount() * rejilla->horizontalHeader()->defaultSectionSize() + borde;
    int alto = ToolBar1->sizeHint().height() + rejilla->horizontalHeader()->sizeHint().height() +
               rejilla->rowCount() * kAltoFila + borde;
    // A scroll bar along one side takes room from the other.
    if (ancho > libre.width()) alto += grosorBarra;
    if (alto > libre.height()) ancho += grosorBarra;
    // The lower bound is the design size. The upper bound is the free area but never less than the
    // design size, so clamp's bounds never cross on a small screen.
    resize(std::clamp(ancho, kDiseno.width(), std::max(kDiseno.width(), libre.width())),
           std::clamp(alto, kDiseno.height(), std::max(kDiseno.height(), libre.height())));
}

// The grid from `referencia`, its sizes kept within the capacities.
void TcreaTstF::FormShow() {
    // Clamping keeps the index f * MAX_PREGUNTAS + c below within the key. A negative count shows
    // as 0.
    const int q = std::clamp(int(referencia.nPreg), 0, MAX_PREGUNTAS);
    const int r = std::clamp(int(referencia.nResp), 0, MAX_RESPUESTAS);
    panel->setText(QString("Test de %1 preguntas y %2 respuestas").arg(q).arg(r));
    rejilla->clear();
    rejilla->setColumnCount(q);
    rejilla->setRowCount(r);
    rejilla->horizontalHeader()->setDefaultSectionSize(AnchoColumna(q));
    rejilla->verticalHeader()->setFixedWidth(AnchoEncabezado(r));
    QStringList columnas, filas;
    for (int c = 1; c <= q; ++c) columnas << QString::number(c);
    for (int f = 1; f <= r; ++f) filas << RotuloRespuesta(f);
    rejilla->setHorizontalHeaderLabels(columnas);
    rejilla->setVerticalHeaderLabels(filas);
    for (int f = 0; f < r; ++f) {
        for (int c = 0; c < q; ++c) {
            // If MAX_PREGUNTAS were 100, answer 2 (f 1) of question 3 (c 2) would sit at index
            // 102.
            auto* celda = new QTableWidgetItem(referencia.marcas[f * MAX_PREGUNTAS + c] ? kMarca : QString());
            // Cells cannot be edited, so their text changes only through Alternar.
            celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            rejilla->setItem(f, c, celda);
        }
    }
    if (q > 0 && r > 0) rejilla->setCurrentCell(0, 0);
}

bool TcreaTstF::eventFilter(QObject* objeto, QEvent* e) {
    // A mouse release is passed on after the toggle. A key press is consumed only when
    // rejillaKeyPress handles it.
    if (objeto == rejilla->viewport() && e->type() == QEvent::MouseButtonRelease)
        rejillaMouseUp(static_cast<QMouseEvent*>(e)->position().toPoint());
    else if (objeto == rejilla && e->type() == QEvent::KeyPress)
        return rejillaKeyPress(static_cast<QKeyEvent*>(e)->text());
    return QDialog::eventFilter(objeto, e);
}

// Any button: the answer cell under the pointer; headings lie outside the viewport.
void TcreaTstF::rejillaMouseUp(const QPoint& donde) {
    const QModelIndex celda = rejilla->indexAt(donde);
    if (celda.isValid()) Alternar(celda.row(), celda.column());
}

// x or X toggles the current cell; other keys keep their meaning in the grid.
bool TcreaTstF::rejillaKeyPress(const QString& texto) {
    if (texto.compare("x", Qt::CaseInsensitive) != 0) return false;
    Alternar(rejilla->currentRow(), rejilla->currentColumn());
    return true;
}

void TcreaTstF::Alternar(int fila, int columna) {
    QTableWidgetItem* celda = rejilla->item(fila, columna);
    // A missing item, such as when there is no current cell, is ignored.
    if (celda) celda->setText(celda->text() == kMarca ? QString() : kMarca);
}

void TcreaTstF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    const int q = rejilla->columnCount();
    const int r = rejilla->rowCount();
    for (int f = 0; f < r; ++f)
        for (int c = 0; c < q; ++c)
            referencia.marcas[f * MAX_PREGUNTAS + c] = rejilla->item(f, c)->text() == kMarca ? 1 : 0;
    referencia.nPreg = q;
    referencia.nResp = r;
    referencia.estado = 1;
    emit aceptada();
    // The dialog closes with reject even on acceptance. Callers learn of the change through
    // aceptada, not through the result code.
    reject();
}

void TcreaTstF::cancelaClick() {
    if (BloqueadaPorModal(this)) return;
    reject();
}

void TcreaTstF::ayudaClick() {
    if (BloqueadaPorModal(this)) return;
    ayudaF->Mostrar("aCCrearTest.txt", this);
}

void TcreaTstF::done(int resultado) {
    // The help window closes on every way of closing.
    ayudaF->close();
    QDialog::done(resultado);
}
