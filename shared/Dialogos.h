// Dialogos.h — running the standard dialogs through one door, so tests can answer them.
//
// ElegirFichero shows the dialog modally, its name box empty, and returns the
// chosen path, or an empty string when the user cancelled; ElegirFicheros
// returns every chosen path of a dialog that allows several (empty when
// cancelled). Tests queue the answers of coming dialogs with PrepararFichero (a
// path, or an empty string for "Cancelar") or PrepararFicheros (several paths,
// or none for "Cancelar"); a queued answer is returned without showing anything.
//
// ElegirFuente and ElegirColor do the same for the font and colour dialogs: they
// return the choice, or nothing when the user cancelled; PrepararFuente and
// PrepararColor queue an answer (std::nullopt for "Cancelar"). The font dialog
// opens on the face `inicial` is drawn with, its style selected.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

QString ElegirFichero(QFileDialog* dialogo);
QStringList ElegirFicheros(QFileDialog* dialogo);
void PrepararFichero(const QString& ruta);
void PrepararFicheros(const QStringList& rutas);

// A save dialog asks before replacing the name it was given (`elegida`); when the
// caller added an extension, the resulting `ruta` is asked about here (yes/no
// window). True when `ruta` may be written.
bool PuedeReemplazar(const QString& elegida, const QString& ruta);

std::optional<QFont> ElegirFuente(const QFont& inicial, QWidget* padre);
void PrepararFuente(const std::optional<QFont>& fuente);

std::optional<QColor> ElegirColor(const QColor& inicial, QWidget* padre);
void PrepararColor(const std::optional<QColor>& color);
