#include "CErroresConf.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "Ventana.h"

TeConfigF* eConfigF = nullptr;

namespace {
constexpr int kAnchoDiseno = 617;  // the window's width at design time
}  // namespace

TeConfigF::TeConfigF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    connect(cerrar, &QPushButton::clicked, this, &TeConfigF::cerrarClick);
}

void TeConfigF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    listaLabel->setText(QString("Lista de errores (%1):").arg(listaFallidos->count()));
    listaFallidos->setEnabled(listaFallidos->count() > 0);
    AjustarAncho();
    // Beside the window whose errors it lists, so that they can be mended in view.
    const QWidget* junto = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    if (junto && junto != this) ColocarAlLado(this, junto);
    else CentrarEnPantalla(this);
    cerrar->setFocus();
}

// Wide enough for the longest line, never narrower than at design time nor
// wider than the screen; the button stays centred.
void TeConfigF::AjustarAncho() {
    int texto = 0;
    for (int i = 0; i < listaFallidos->count(); ++i)
        texto = std::max(texto, listaFallidos->fontMetrics().horizontalAdvance(listaFallidos->item(i)->text()));
    const int bordes = 2 * listaFallidos->frameWidth() + 8 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, listaFallidos);
    const int margen = listaFallidos->x();
    const int libre = screen()->availableGeometry().width() - (frameGeometry().width() - width());
    const int ancho = std::clamp(texto + bordes + 2 * margen, kAnchoDiseno, std::max(kAnchoDiseno, libre));
    setFixedWidth(ancho);
    for (QWidget* w : {static_cast<QWidget*>(listaLabel), static_cast<QWidget*>(listaFallidos)})
        w->resize(ancho - 2 * margen, w->height());
    cerrar->move((ancho - cerrar->width()) / 2, cerrar->y());
}

void TeConfigF::cerrarClick() { reject(); }
