// Dialogos.h — running a file dialog through one door, so tests can answer it.
//
// ElegirFichero shows the dialog modally and returns the chosen path, or an empty
// string when the user cancelled; ElegirFicheros returns every chosen path of a
// dialog that allows several (empty when cancelled). Tests queue the answers of
// coming dialogs with PrepararFichero (a path, or an empty string for
// "Cancelar") or PrepararFicheros (several paths, or none for "Cancelar"); a
// queued answer is returned without showing anything.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

QString ElegirFichero(QFileDialog* dialogo);
QStringList ElegirFicheros(QFileDialog* dialogo);
void PrepararFichero(const QString& ruta);
void PrepararFicheros(const QStringList& rutas);
