#include "EtiquetaRecortada.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

QString TEtiquetaRecortada::TextoVisible() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TEtiquetaRecortada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), TextoVisible(),
                          foregroundRole());
}

bool TEtiquetaRecortada::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) setToolTip(TextoVisible() == text() ? QString() : text());
    return QLabel::event(e);
}
