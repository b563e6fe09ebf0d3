// Formulario.h — a window's stored form (its .ui file), to compare with the
// window as its constructor left it.
//
//   FormularioDe   the .ui file that describes a window
//   FilasRotas     the rows of a form whose controls no longer share one
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The .ui file in one of `carpetas` whose top widget is named `ventana`;
// empty when there is none.
QString FormularioDe(const QStringList& carpetas, const QString& ventana);

// The controls of one parent that the form places at the same y make a row.
// One line for each row whose controls stand at different heights in
// `ventana` (or are missing from it), naming them and where they stand.
QStringList FilasRotas(const QString& formulario, const QWidget* ventana);
