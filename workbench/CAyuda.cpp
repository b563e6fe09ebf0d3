/*
 * Implements the help viewer. Mostrar stores a bare file name and shows the dialog without
 * waiting. When showEvent reports an opening (EsApertura), it prefixes carpetaAyuda, loads the
 * file as Windows-1252 text and focuses the close button. A context menu on the text offers copy
 * and select all, which also have keyboard shortcuts.
 */
#include "CAyuda.h"

#include <QFile>
#include <QMenu>

#include "FicheroQt.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "ficheros.h"

TayudaF* ayudaF = nullptr;

namespace {

// The action is added to the widget with WidgetWithChildrenShortcut, so Ctrl+C and Ctrl+E fire
// only while the text box has focus.
QAction* CrearAccion(QWidget* dueno, const char* nombre, const QString& texto, const char* tecla) {
    auto* a = new QAction(texto, dueno);
    a->setObjectName(nombre);
    a->setShortcut(QKeySequence(tecla));
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    dueno->addAction(a);
    return a;
}

// The file's lines as stored (Windows-1252), or the viewer's own notice.
QString TextoAyuda(const QString& ruta) {
    // A missing or unreadable file yields a notice in place of the text, so the viewer still
    // opens.
    if (!SePuedeLeer(QFile::encodeName(ruta).constData()))
        return " ¡¡ NO SE ENCONTRÓ NINGÚN FICHERO DE AYUDA !!";
    QByteArray bytes;
    if (!LeerFichero(ruta, &bytes)) return " ¡¡ NO SE PUDO LEER EL FICHERO DE AYUDA !!";
    QString texto = DesdeWin1252(bytes);
    // Windows line ends become single newlines before the text reaches the viewer.
    texto.replace("\r\n", "\n");
    return texto;
}

}  // namespace

TayudaF::TayudaF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Todos);
    FondoAmarillo(texto);
    menu = new QMenu(this);
    menu->setObjectName("menu");
    copiar = CrearAccion(texto, "copiar", "Copiar", "Ctrl+C");
    selTodo = CrearAccion(texto, "selTodo", "Seleccionar todo", "Ctrl+E");
    menu->addAction(copiar);
    menu->addSeparator();
    menu->addAction(selTodo);
    connect(cierra, &QPushButton::clicked, this, &TayudaF::cierraClick);
    connect(copiar, &QAction::triggered, this, &TayudaF::copiarClick);
    connect(selTodo, &QAction::triggered, this, &TayudaF::selTodoClick);
    connect(texto, &QWidget::customContextMenuRequested, this, &TayudaF::menuPopup);
}

void TayudaF::Mostrar(const QString& fichero, QWidget* desde) {
    ficheroAyuda = fichero;
    MostrarSinEsperar(this, desde);
}

void TayudaF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    // The folder is prefixed only on opening, and ficheroAyuda then holds the full path, so
    // Mostrar must give a bare name again for the next opening.
    ficheroAyuda = carpetaAyuda + ficheroAyuda;
    texto->setPlainText(TextoAyuda(ficheroAyuda));
    cierra->setFocus();
}

void TayudaF::cierraClick() { close(); }

void TayudaF::copiarClick() { texto->copy(); }

void TayudaF::selTodoClick() { texto->selectAll(); }

void TayudaF::menuPopup(const QPoint& donde) {
    // Copy is offered only while text is selected; select all stays enabled.
    copiar->setEnabled(texto->textCursor().hasSelection());
    menu->popup(texto->viewport()->mapToGlobal(donde));
}
