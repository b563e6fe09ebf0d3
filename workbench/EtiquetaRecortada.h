// EtiquetaRecortada.h — a one-line label that never cuts its text silently.
//
// Text wider than the label is drawn cut with "…" at its end, and the whole
// text is then the label's tooltip; text() always holds the whole text.
#pragma once

#include <QLabel>

class TEtiquetaRecortada : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as drawn: whole when it fits, else cut with "…".
    QString TextoVisible() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};
