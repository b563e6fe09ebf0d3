#include "Dialogos.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QQueue>

#include "CSiONo.h"

namespace {

// The answers tests queued for the coming dialogs of one kind.
template <class T>
QQueue<T>& Pendientes() {
    static QQueue<T> pendientes;
    return pendientes;
}

// Qt's own dialog keeps the last chosen name in its name box and its file
// selected in the list (selectFile(QString()) changes neither): both are emptied.
void VaciarNombre(QFileDialog* dialogo) {
    for (auto* vista : dialogo->findChildren<QAbstractItemView*>()) vista->clearSelection();
    if (auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit")) nombre->clear();
}

// Qt's font dialog selects the style by its name, and one it does not find
// ("Normal" for DejaVu Sans, whose upright face is "Book") falls to the family's
// first style, often an oblique one. A font that names no style gets the name
// of the face it is drawn with.
QFont ConNombreDeEstilo(QFont fuente) {
    if (fuente.styleName().isEmpty()) fuente.setStyleName(QFontDatabase::styleString(QFontInfo(fuente)));
    return fuente;
}

}  // namespace

QStringList ElegirFicheros(QFileDialog* dialogo) {
    if (!Pendientes<QStringList>().isEmpty()) return Pendientes<QStringList>().dequeue();
    VaciarNombre(dialogo);
    const bool aceptado = dialogo->exec() == QDialog::Accepted;
    // Enter on a typed name closes the dialog, not the completion list the
    // typing opened.
    for (QCompleter* c : dialogo->findChildren<QCompleter*>()) c->popup()->hide();
    if (!aceptado) return {};
    return dialogo->selectedFiles();
}

QString ElegirFichero(QFileDialog* dialogo) {
    const QStringList elegidos = ElegirFicheros(dialogo);
    return elegidos.isEmpty() ? QString() : elegidos.constFirst();
}

void PrepararFichero(const QString& ruta) { PrepararFicheros(ruta.isEmpty() ? QStringList() : QStringList{ruta}); }
void PrepararFicheros(const QStringList& rutas) { Pendientes<QStringList>().enqueue(rutas); }

bool PuedeReemplazar(const QString& elegida, const QString& ruta) {
    return ruta == elegida || !QFileInfo::exists(ruta) ||
           siOnoF->Preguntar("El fichero \"" + ruta + "\" ya existe.\n¿Desea reemplazarlo?");
}

std::optional<QFont> ElegirFuente(const QFont& inicial, QWidget* padre) {
    if (!Pendientes<std::optional<QFont>>().isEmpty()) return Pendientes<std::optional<QFont>>().dequeue();
    bool aceptada = false;
    const QFont fuente = QFontDialog::getFont(&aceptada, ConNombreDeEstilo(inicial), padre);
    if (!aceptada) return std::nullopt;
    return fuente;
}

void PrepararFuente(const std::optional<QFont>& fuente) { Pendientes<std::optional<QFont>>().enqueue(fuente); }

std::optional<QColor> ElegirColor(const QColor& inicial, QWidget* padre) {
    if (!Pendientes<std::optional<QColor>>().isEmpty()) return Pendientes<std::optional<QColor>>().dequeue();
    const QColor color = QColorDialog::getColor(inicial, padre);
    if (!color.isValid()) return std::nullopt;
    return color;
}

void PrepararColor(const std::optional<QColor>& color) { Pendientes<std::optional<QColor>>().enqueue(color); }
