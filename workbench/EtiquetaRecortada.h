// EtiquetaRecortada.h — one-line labels that never cut their text silently.
//
//   TEtiquetaRecortada  text wider than the label is drawn cut with "…" at its end
//   TEtiquetaRuta       a path keeps its file name whole; "…" stands for the folders cut
//
// A cut text is shown whole as the label's tooltip; text() always holds the whole text.
#pragma once

#include <QLabel>

class TEtiquetaRecortada : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as drawn: whole when it fits, else cut with "…".
    QString TextoVisible() const;

protected:
    // `texto` cut with "…" to at most `ancho` pixels of the label's font.
    virtual QString Recortar(const QString& texto, int ancho) const;
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};

// For a path and what follows it on the line ("/a/b/hoja.jpg ......  "): the file
// name is everything after the last "/". The folders are cut in the middle, so the
// first folders and the last stay in view; when even "…" and the file name do not
// fit, the file name loses its start and keeps its end (the extension).
class TEtiquetaRuta : public TEtiquetaRecortada {
    Q_OBJECT
public:
    using TEtiquetaRecortada::TEtiquetaRecortada;

protected:
    QString Recortar(const QString& texto, int ancho) const override;
};
