// Dialogos.h — running a file dialog through one door, so tests can answer it.
//
// ElegirFichero shows the dialog modally and returns the chosen path, or an empty
// string when the user cancelled. Tests queue the answers of coming dialogs with
// PrepararFichero (a path, or an empty string for "Cancelar"); a queued answer is
// returned without showing anything.
#pragma once

#include <QString>

class QFileDialog;

QString ElegirFichero(QFileDialog* dialogo);
void PrepararFichero(const QString& ruta);
