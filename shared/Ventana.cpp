#include "Ventana.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QWidget>

#include <algorithm>

void FijarBorde(QWidget* ventana, Iconos iconos) {
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (iconos) {
    case Iconos::Ninguno: f |= Qt::Dialog; break;
    case Iconos::Cerrar: f |= Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint; break;
    case Iconos::Minimizar:
        f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinimizeButtonHint;
        break;
    case Iconos::Todos:
        f |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinMaxButtonsHint;
        break;
    }
    ventana->setWindowFlags(f);
}

void CentrarEnPantalla(QWidget* ventana) {
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    QRect marco = ventana->frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}

namespace {

// The window manager's frame around a window (none before it first shows).
QMargins Marco(const QWidget* w) {
    const QRect fuera = w->frameGeometry(), dentro = w->geometry();
    return {dentro.left() - fuera.left(), dentro.top() - fuera.top(), fuera.right() - dentro.right(),
            fuera.bottom() - dentro.bottom()};
}

}  // namespace

void ColocarAlLado(QWidget* ventana, const QWidget* junto) {
    const QRect libre = junto->screen()->availableGeometry();
    const QRect otra = junto->frameGeometry();
    // Before its first showing a window's frame is not known yet: it will be
    // like the other window's, and move() places the inside of the frame.
    const QMargins nuevo = Marco(ventana).isNull() ? Marco(junto) : QMargins();
    const QSize tamano = ventana->frameGeometry().size().grownBy(nuevo);
    const QPoint sitios[] = {{otra.right() + 1, otra.top()}, {otra.left() - tamano.width(), otra.top()},
                             {otra.left(), otra.bottom() + 1}, {otra.left(), otra.top() - tamano.height()}};
    QPoint mejor;
    qint64 menosTapado = -1;
    for (QPoint sitio : sitios) {
        sitio.rx() = std::clamp(sitio.x(), libre.left(), std::max(libre.left(), libre.right() + 1 - tamano.width()));
        sitio.ry() = std::clamp(sitio.y(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - tamano.height()));
        const QRect tapado = QRect(sitio, tamano).intersected(otra);
        const qint64 area = tapado.isEmpty() ? 0 : qint64(tapado.width()) * tapado.height();
        if (menosTapado < 0 || area < menosTapado) {
            menosTapado = area;
            mejor = sitio;
        }
    }
    ventana->move(mejor + QPoint(nuevo.left(), nuevo.top()));
}

void FijarFuentePx(QWidget* w, int pixeles, bool negrita) {
    QFont f = w->font();
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    w->setFont(f);
}

void FondoAmarillo(QWidget* w) {
    QPalette p = w->palette();
    const QColor amarillo = p.color(QPalette::ToolTipBase);
    p.setColor(QPalette::Window, amarillo);
    p.setColor(QPalette::Base, amarillo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QRect InteriorMarco(const QGroupBox* marco) {
    QStyleOptionGroupBox opcion;
    opcion.initFrom(marco);
    opcion.text = marco->title();
    opcion.lineWidth = 1;
    opcion.textAlignment = marco->alignment();
    opcion.subControls = QStyle::SC_GroupBoxFrame;
    if (!marco->title().isEmpty()) opcion.subControls |= QStyle::SC_GroupBoxLabel;
    if (marco->isCheckable()) opcion.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (marco->isFlat()) opcion.features |= QStyleOptionFrame::Flat;
    // Some styles start the contents a pixel below the frame line.
    constexpr int kHolgura = 2;
    return marco->style()
        ->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxContents, marco)
        .adjusted(0, kHolgura, 0, -kHolgura);
}

namespace {

QList<QWidget*> Hijos(const QWidget* w) { return w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

// The lowest edge of the widgets (0 without any).
int Fondo(const QList<QWidget*>& hijos) {
    int fondo = 0;
    for (const QWidget* h : hijos) fondo = std::max(fondo, h->y() + h->height());
    return fondo;
}

// `movido`, once at `antes`, now ends `d` pixels lower. The siblings below it
// (starting at most 3 pixels above its old bottom, sharing some of its
// columns) move down as far as needed to keep the gap they
// had, up to kHueco pixels of it, and push on what lies below them in turn.
void EmpujarDebajo(const QList<QWidget*>& hijos, const QWidget* movido, const QRect& antes, int d) {
    constexpr int kHueco = 6;
    const int fondo = antes.y() + antes.height();
    for (QWidget* h : hijos) {
        const QRect g = h->geometry();
        if (h == movido || g.top() < fondo - 3 || g.left() > antes.right() || g.right() < antes.left()) continue;
        const int bajar = d - std::max(0, g.top() - fondo - kHueco);
        if (bajar <= 0) continue;
        h->move(g.x(), g.y() + bajar);
        EmpujarDebajo(hijos, h, g, bajar);
    }
}

// The controls of `marco` move down below its title; returns how much taller
// the box must grow for them to end inside its frame.
int Holgar(QGroupBox* marco, const QList<QWidget*>& hijos) {
    if (hijos.isEmpty()) return 0;
    const QRect dentro = InteriorMarco(marco);
    QRect ocupado;
    for (const QWidget* h : hijos) ocupado |= h->geometry();
    const int bajar = std::max(0, dentro.top() - ocupado.top());
    if (bajar > 0)
        for (QWidget* h : hijos) h->move(h->x(), h->y() + bajar);
    return std::max(0, ocupado.bottom() + bajar - dentro.bottom());
}

// Fits the group boxes inside `w`, deepest first; returns how much taller `w`
// must grow to hold what moved down. Lists and text boxes hold no forms; a
// scroll box's content is fitted, and its range follows by itself.
int Ajustar(QWidget* w) {
    if (auto* caja = qobject_cast<QScrollArea*>(w)) {
        if (caja->widget()) Ajustar(caja->widget());
        return 0;
    }
    if (qobject_cast<QAbstractScrollArea*>(w)) return 0;
    const QList<QWidget*> hijos = Hijos(w);
    const int fondoAntes = Fondo(hijos);
    for (QWidget* h : hijos) {
        if (h->isWindow()) continue;
        const QRect antes = h->geometry();
        const int d = Ajustar(h);
        if (d <= 0 || w->layout()) continue;
        h->resize(h->width(), h->height() + d);
        EmpujarDebajo(hijos, h, antes, d);
    }
    if (w->layout()) return 0;
    if (auto* marco = qobject_cast<QGroupBox*>(w)) return Holgar(marco, hijos);
    return std::max(0, Fondo(hijos) - fondoAntes);
}

}  // namespace

void AjustarMarcos(QWidget* ventana) {
    const int d = Ajustar(ventana);
    if (d <= 0) return;
    const QSize tamano(ventana->width(), ventana->height() + d);
    if (ventana->minimumSize() == ventana->maximumSize()) {
        ventana->setFixedSize(tamano);
        return;
    }
    ventana->setMinimumHeight(ventana->minimumHeight() + d);
    ventana->resize(tamano);
}

void LegibleDeshabilitado(QWidget* w) {
    QPalette p = w->palette();
    for (auto rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
    w->setPalette(p);
}

void MostrarSinEsperar(QWidget* ventana, QWidget* desde) {
    QWidget* dueno = desde ? desde->window() : nullptr;
    if (dueno == ventana) dueno = nullptr;
    if (ventana->parentWidget() != dueno) {
        const Qt::WindowFlags banderas = ventana->windowFlags() | Qt::Window;
        ventana->setParent(dueno, banderas);
    }
    ventana->setWindowModality(Qt::NonModal);
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

bool EsApertura(const QShowEvent* e) { return !e->spontaneous(); }

namespace {

// Qt's Spanish catalogue holds the file dialog's type names ("Folder", "Drive",
// "Shortcut", "Unknown") under the dialog's context, while the icon provider that
// shows them asks under its own: asked there, this looks in the dialog's.
class TraduccionQt : public QTranslator {
public:
    QString translate(const char* contexto, const char* texto, const char* desambiguacion, int n) const override {
        const QString t = QTranslator::translate(contexto, texto, desambiguacion, n);
        if (!t.isEmpty() || qstrcmp(contexto, "QAbstractFileIconProvider") != 0) return t;
        return QTranslator::translate("QFileDialog", texto, desambiguacion, n);
    }
};

}  // namespace

void PrepararAplicacion() {
    static TraduccionQt traduccionQt;
    if (traduccionQt.load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traduccionQt);
    QFont fuente("Liberation Sans");
    fuente.setPixelSize(11);
    QApplication::setFont(fuente);
}

QTimer* CrearTemporizador(QObject* dueno, const char* nombre, int ms) {
    auto* t = new QTimer(dueno);
    t->setObjectName(nombre);
    t->setInterval(ms);
    return t;
}
