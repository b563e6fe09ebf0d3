#include "Dialogos.h"

#include <QFileDialog>
#include <QQueue>

namespace {
QQueue<QStringList>& Pendientes() {
    static QQueue<QStringList> pendientes;
    return pendientes;
}
}  // namespace

QStringList ElegirFicheros(QFileDialog* dialogo) {
    if (!Pendientes().isEmpty()) return Pendientes().dequeue();
    if (dialogo->exec() != QDialog::Accepted) return {};
    return dialogo->selectedFiles();
}

QString ElegirFichero(QFileDialog* dialogo) {
    const QStringList elegidos = ElegirFicheros(dialogo);
    return elegidos.isEmpty() ? QString() : elegidos.constFirst();
}

void PrepararFichero(const QString& ruta) { PrepararFicheros(ruta.isEmpty() ? QStringList() : QStringList{ruta}); }
void PrepararFicheros(const QStringList& rutas) { Pendientes().enqueue(rutas); }
