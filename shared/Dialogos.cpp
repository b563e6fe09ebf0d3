#include "Dialogos.h"

#include <QFileDialog>
#include <QQueue>

namespace {
QQueue<QString>& Pendientes() {
    static QQueue<QString> pendientes;
    return pendientes;
}
}  // namespace

QString ElegirFichero(QFileDialog* dialogo) {
    if (!Pendientes().isEmpty()) return Pendientes().dequeue();
    if (dialogo->exec() != QDialog::Accepted || dialogo->selectedFiles().isEmpty()) return {};
    return dialogo->selectedFiles().constFirst();
}

void PrepararFichero(const QString& ruta) { Pendientes().enqueue(ruta); }
