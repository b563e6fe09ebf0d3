// Ventana.h — small helpers every window uses for its look.
//
//   FijarBorde          the title-bar icons of a window
//   CentrarEnPantalla   moves a top-level window to the centre of its screen
//   FijarFuentePx       font size in pixels (the stored layouts give pixel heights)
//   FondoAmarillo       the pale tooltip-yellow background of information fields
//   LegibleDeshabilitado  text of a disabled container drawn as if enabled
#pragma once

class QWidget;

// Title-bar icons: none, only the close box, close and minimise, or all three
// (sizeable windows). A fixed size comes from the window's stored layout.
enum class Iconos { Ninguno, Cerrar, Minimizar, Todos };
void FijarBorde(QWidget* ventana, Iconos iconos);

void CentrarEnPantalla(QWidget* ventana);
void FijarFuentePx(QWidget* w, int pixeles, bool negrita = false);
void FondoAmarillo(QWidget* w);

// A disabled panel keeps its children from taking focus or selection; this keeps
// their text in the ordinary colours all the same.
void LegibleDeshabilitado(QWidget* w);
