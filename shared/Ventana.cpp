#include "Ventana.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHash>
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
#include <cstdlib>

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

// Two controls share a row of a form when their tops there lie within 4
// pixels: the form lines a row up by its tops, or centres a label on the
// taller box or button beside it.
bool MismaFila(const QRect& a, const QRect& b) { return std::abs(a.top() - b.top()) <= 4; }

// The controls inside one widget (not its own windows), and where its form
// placed them.
class Hermanos {
public:
    explicit Hermanos(const QWidget* padre) {
        for (QWidget* h : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!h->isWindow()) {
                hijos_.append(h);
                forma_.insert(h, h->geometry());
            }
    }
    const QList<QWidget*>& hijos() const { return hijos_; }
    QRect Forma(const QWidget* h) const { return forma_.value(h); }
    // `control` and every control that shares a row of the form with it, or
    // with one of those in turn.
    QList<QWidget*> Fila(QWidget* control) const {
        QList<QWidget*> fila = {control};
        for (qsizetype i = 0; i < fila.size(); ++i)
            for (QWidget* h : hijos_)
                if (!fila.contains(h) && MismaFila(Forma(fila[i]), Forma(h))) fila.append(h);
        return fila;
    }

private:
    QList<QWidget*> hijos_;
    QHash<const QWidget*, QRect> forma_;
};

// The lowest edge of the widgets (0 without any).
int Fondo(const QList<QWidget*>& hijos) {
    int fondo = 0;
    for (const QWidget* h : hijos) fondo = std::max(fondo, h->y() + h->height());
    return fondo;
}

void Bajar(const Hermanos& hermanos, QWidget* control, int d);

// `movido` has moved down or grown. The siblings below it in the form
// (starting at most 3 pixels above its bottom there, sharing some of its
// columns), but those of `fila`, move down as far as needed to stay as far
// below it as the form had them, up to kHueco pixels.
void EmpujarDebajo(const Hermanos& hermanos, const QWidget* movido, const QList<QWidget*>& fila) {
    constexpr int kHueco = 6;
    const QRect encima = hermanos.Forma(movido);
    const int fondo = encima.y() + encima.height(), fondoAhora = movido->y() + movido->height();
    for (QWidget* h : hermanos.hijos()) {
        const QRect g = hermanos.Forma(h);
        if (fila.contains(h) || g.top() < fondo - 3 || g.left() > encima.right() || g.right() < encima.left())
            continue;
        const int falta = fondoAhora + std::min(g.top() - fondo, kHueco) - h->y();
        if (falta > 0) Bajar(hermanos, h, falta);
    }
}

// `control` moves `d` pixels down with its row of the form, and each of them
// pushes on what lies below it.
void Bajar(const Hermanos& hermanos, QWidget* control, int d) {
    const QList<QWidget*> fila = hermanos.Fila(control);
    for (QWidget* h : fila) h->move(h->x(), h->y() + d);
    for (const QWidget* h : fila) EmpujarDebajo(hermanos, h, fila);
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
    const Hermanos hermanos(w);
    const QList<QWidget*>& hijos = hermanos.hijos();
    const int fondoAntes = Fondo(hijos);
    for (QWidget* h : hijos) {
        const int d = Ajustar(h);
        if (d <= 0 || w->layout()) continue;
        h->resize(h->width(), h->height() + d);
        EmpujarDebajo(hermanos, h, {h});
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

namespace {

// True when `w` is `ventana` or one of its own windows, at any depth.
bool DeLaVentana(const QWidget* w, const QWidget* ventana) {
    for (; w; w = w->parentWidget())
        if (w == ventana) return true;
    return false;
}

}  // namespace

DuenoMientras::DuenoMientras(QWidget* ventana, QWidget* dueno)
    : ventana_(ventana), dueno_(dueno ? dueno->window() : QApplication::activeWindow()) {
    if (DeLaVentana(dueno_, ventana_)) dueno_ = nullptr;
    if (!dueno_ || ventana_->parentWidget() == dueno_ || (ventana_->isVisible() && ventana_->isModal())) return;
    antes_ = ventana_->parentWidget();
    ventana_->setParent(dueno_, ventana_->windowFlags());
    prestada_ = true;
}

DuenoMientras::~DuenoMientras() {
    if (prestada_) ventana_->setParent(antes_, ventana_->windowFlags());
    if (dueno_ && dueno_->isVisible()) dueno_->activateWindow();
}

int EjecutarDesde(QDialog* ventana, QWidget* dueno) {
    const DuenoMientras mientras(ventana, dueno);
    return ventana->exec();
}

bool BloqueadaPorModal(const QWidget* ventana) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && !DeLaVentana(ventana->window(), modal);
}

void CerrarAlPulsar(QAbstractButton* boton, QDialog* ventana) {
    QObject::connect(boton, &QAbstractButton::clicked, ventana, [ventana] {
        if (!BloqueadaPorModal(ventana)) ventana->reject();
    });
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
