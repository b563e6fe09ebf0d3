// Typing and clicking into a window's controls as a user does, for the window tests.
#pragma once

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Replaces the edit's text by typing: select all, delete, then the keys.
inline void Escribir(QLineEdit* edit, const QString& texto) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, texto);
}

// Near the left edge: a radio button or check box takes clicks only on its mark and text.
inline void Clic(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
}

// What Qt's own file dialog offers when `abrir` opens it: the folder it shows,
// the text of its name box and the files it would return. The dialog is then
// cancelled.
struct OfertaDialogo {
    QString carpeta;
    QString nombre = "?";
    QStringList elegidos;
};
template <class Abrir>
OfertaDialogo LoQueOfrece(QFileDialog* dialogo, Abrir abrir) {
    OfertaDialogo oferta;
    QTimer::singleShot(0, dialogo, [&] {
        oferta.carpeta = dialogo->directory().absolutePath();
        oferta.nombre = dialogo->findChild<QLineEdit*>("fileNameEdit")->text();
        oferta.elegidos = dialogo->selectedFiles();
        dialogo->reject();
    });
    abrir();
    return oferta;
}
