// Typing and clicking into a window's controls as a user does, for the window tests.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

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
