#include "CImagen.h"

#include <QEvent>

#include "Ventana.h"

TimagenF* imagenF = nullptr;

TimagenF::TimagenF(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Todos);
    connect(ajusta, &QAction::triggered, this, &TimagenF::ajustaClick);
    connect(desajusta, &QAction::triggered, this, &TimagenF::desajustaClick);
    connect(cierra, &QAction::triggered, this, &TimagenF::cierraClick);
    marco->viewport()->installEventFilter(this);
}

void TimagenF::PonerImagen(const QPixmap& imagenNueva) {
    original_ = imagenNueva;
    Pintar();
}

void TimagenF::ajustaClick() {
    ajusta->setChecked(true);
    desajusta->setChecked(false);
    marco->setWidgetResizable(true);
    Pintar();
}

void TimagenF::desajustaClick() {
    ajusta->setChecked(false);
    desajusta->setChecked(true);
    marco->setWidgetResizable(false);
    Pintar();
}

void TimagenF::cierraClick() { close(); }

void TimagenF::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Centred at its first opening; after that it opens where the user left it.
    if (!EsApertura(e) || colocada_) return;
    colocada_ = true;
    CentrarEnPantalla(this);
}

bool TimagenF::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == marco->viewport() && e->type() == QEvent::Resize && ajusta->isChecked()) Pintar();
    return QMainWindow::eventFilter(objeto, e);
}

// Fitted: the picture scaled into the window with its proportions kept.
// Not fitted: the picture at its own size at the top left, with scroll bars.
void TimagenF::Pintar() {
    if (original_.isNull()) {
        imagen->clear();
        return;
    }
    if (ajusta->isChecked()) {
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setPixmap(original_.scaled(marco->viewport()->size(), Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation));
    } else {
        imagen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        imagen->setPixmap(original_);
        imagen->adjustSize();
    }
}
