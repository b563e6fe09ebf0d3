// Ventana.h — small helpers every window uses for its look.
//
//   FijarBorde          the title-bar icons of a window
//   CentrarEnPantalla   moves a top-level window to the centre of its screen
//   ColocarAlLado       moves a top-level window beside another, as far as the screen allows
//   FijarFuentePx       font size in pixels (the stored layouts give pixel heights)
//   FondoAmarillo       the pale tooltip-yellow background of information fields
//   AjustarMarcos       group boxes that hold their controls in the style in use
//   InteriorMarco       the room for controls inside a group box's frame
//   LegibleDeshabilitado  text of a disabled container drawn as if enabled
//   MostrarSinEsperar   shows a viewer beside the window that asks for it, modal or not
//   DuenoMientras       a modal window belongs to the window that opens it while it shows
//   EjecutarDesde       shows a window modally, owned by the window that opens it
//   BloqueadaPorModal   a modal window keeps a window's commands from acting
//   CerrarAlPulsar      a button that closes a dialog unless a modal window blocks it
//   EsApertura          tells an opening's show event from a restore after minimising
//   PrepararAplicacion  the look every program starts with
//   CrearTemporizador   a named, stopped timer of a window
#pragma once

#include <QPointer>

class QAbstractButton;
class QGroupBox;
class QDialog;
class QObject;
class QRect;
class QShowEvent;
class QTimer;
class QWidget;

// Title-bar icons: none, only the close box, close and minimise, or all three
// (sizeable windows). A fixed size comes from the window's stored layout.
enum class Iconos { Ninguno, Cerrar, Minimizar, Todos };
void FijarBorde(QWidget* ventana, Iconos iconos);

void CentrarEnPantalla(QWidget* ventana);

// Right of `junto`, else left of it, below or above it: the first place where
// `ventana` covers none of `junto` within the screen's free area, or else the
// one where it covers least.
void ColocarAlLado(QWidget* ventana, const QWidget* junto);

void FijarFuentePx(QWidget* w, int pixeles, bool negrita = false);
void FondoAmarillo(QWidget* w);

// The stored layouts place controls for a title laid over the frame line; a
// style that puts the title above the line needs more room. Every group box of
// `ventana` (deepest first) takes its controls inside its frame with room to
// spare: they move down below the title and the box grows; what lies below a
// box that grew moves down as far as it must to keep clear of it, and the
// window grows with its content. A control that moves takes its row of the
// form along (siblings whose tops lie within 4 pixels of its own, and theirs in
// turn). Call once, after setupUi.
void AjustarMarcos(QWidget* ventana);
// The room for controls in a group box: the style's contents area, less a
// small margin above and below.
QRect InteriorMarco(const QGroupBox* marco);

// A disabled panel keeps its children from taking focus or selection; this keeps
// their text in the ordinary colours all the same.
void LegibleDeshabilitado(QWidget* w);

// Shows `ventana` without waiting, taking input beside `desde` even while `desde`
// is modal: the viewer becomes a separate window owned by `desde` (Qt lets a
// modal window's own windows take input). Both must live until the program ends
// or `ventana` is destroyed first; `desde` may be null (then no owner).
void MostrarSinEsperar(QWidget* ventana, QWidget* desde);

// While it lives, `ventana` (a window about to show modally) belongs to the
// window that opens it: `dueno`, or without one the window active at the moment
// (none at start-up). The window system then keeps it above its owner instead of
// letting the owner's own windows cover it, and the owner, still showing, takes
// the focus back when it closes. This holds also for a viewer that another window
// showed without waiting and so still belongs to that one. A window already
// showing modally keeps its owner (moving it would hide it and end that
// showing). At the end `ventana` belongs again to the window it belonged to
// before (to no one if that one is gone), so whoever freed it before still frees
// it, once.
class DuenoMientras {
public:
    DuenoMientras(QWidget* ventana, QWidget* dueno);
    ~DuenoMientras();
    DuenoMientras(const DuenoMientras&) = delete;
    DuenoMientras& operator=(const DuenoMientras&) = delete;

private:
    QWidget* ventana_;
    QPointer<QWidget> dueno_;
    QPointer<QWidget> antes_;  // its owner before, while it is lent
    bool prestada_ = false;
};

// Shows `ventana` modally, owned by `dueno` as DuenoMientras does; returns
// exec()'s result.
int EjecutarDesde(QDialog* ventana, QWidget* dueno);

// True while a modal window shows and `ventana`'s window is neither that one nor
// one of its own windows (a viewer it showed without waiting, MostrarSinEsperar).
// Qt then keeps the mouse and the keys from `ventana`, but not the accessibility
// bus, which still presses its buttons and menu items: each command of a window
// that opens modal ones returns at once while this holds. A modal window opened
// by a command itself blocks the later ones.
bool BloqueadaPorModal(const QWidget* ventana);

// `boton` closes `ventana` with reject(), but not while BloqueadaPorModal holds.
void CerrarAlPulsar(QAbstractButton* boton, QDialog* ventana);

// True for the show event of an opening (show(), exec()), false for the window
// system's own show events, such as a restore from minimised: work done "when the
// window shows" runs once per opening.
bool EsApertura(const QShowEvent* e);

// Every program's start: the standard dialogs speak Spanish, and windows keep
// their look whatever the desktop's font (the stored layouts are measured for an
// 11-pixel sans-serif face). Call once, after the QApplication exists.
void PrepararAplicacion();

// A timer owned by `dueno`, named `nombre` (tests find it by name), of `ms`
// milliseconds, not started.
QTimer* CrearTemporizador(QObject* dueno, const char* nombre, int ms);
