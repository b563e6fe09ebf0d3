#include "Ventana.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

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

void PrepararAplicacion() {
    static QTranslator traduccionQt;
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
