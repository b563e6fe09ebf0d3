// Formulario.h — a window's stored form (its .ui file), to compare with the
// window as its constructor left it.
//
//   FilasRotas     the rows of a window's form whose controls no longer share one
#pragma once

#include <QStringList>

class QWidget;

// The form of `ventana` is the .ui file in one of `carpetas` whose top widget
// has the window's name. The controls of one parent that the form places at
// the same y make a row. One line for each row whose controls stand at
// different heights in `ventana` (or are missing from it), naming them and
// where they stand; a single line when there is no form.
QStringList FilasRotas(const QStringList& carpetas, const QWidget* ventana);
