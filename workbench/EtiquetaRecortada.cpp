/*
 * Labels drawn with their text cut to fit. paintEvent draws TextoVisible, which hands the whole
 * text and the content width to the virtual Recortar, so a subclass changes only how the text is
 * cut. The tooltip is recomputed on each tooltip event.
 */
#include "EtiquetaRecortada.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace {

const QChar kPuntos(0x2026);  // "…"

}  // namespace

QString TEtiquetaRecortada::TextoVisible() const {
    return Recortar(text(), contentsRect().width());
}

QString TEtiquetaRecortada::Recortar(const QString& texto, int ancho) const {
    return fontMetrics().elidedText(texto, Qt::ElideRight, ancho);
}

void TEtiquetaRecortada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), int(alignment()), palette(), isEnabled(), TextoVisible(),
                          foregroundRole());
}

bool TEtiquetaRecortada::event(QEvent* e) {
    // An empty tooltip shows nothing, so only a cut text gets the whole text as its tooltip.
    if (e->type() == QEvent::ToolTip) setToolTip(TextoVisible() == text() ? QString() : text());
    return QLabel::event(e);
}

QString TEtiquetaRuta::Recortar(const QString& texto, int ancho) const {
    const QFontMetrics medida = fontMetrics();
    if (medida.horizontalAdvance(texto) <= ancho) return texto;
    // inicioNombre is 0 when the text has no '/', so then the whole text counts as the file name.
    const qsizetype inicioNombre = texto.lastIndexOf('/') + 1;
    const QString nombre = texto.mid(inicioNombre);
    const QString carpetas =
        medida.elidedText(texto.left(inicioNombre), Qt::ElideMiddle, ancho - medida.horizontalAdvance(nombre));
    const QString conNombre = carpetas + nombre;
    // The folder part is kept only when it was really cut with "…" and fits together with the
    // name. Otherwise the name alone is cut from the left, as in "…hoja.jpg".
    if (carpetas.contains(kPuntos) && medida.horizontalAdvance(conNombre) <= ancho) return conNombre;
    return medida.elidedText(nombre, Qt::ElideLeft, ancho);
}
