// Windows shown without waiting beside a modal window.
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "Ventana.h"

class PruebaVentana : public QObject {
    Q_OBJECT

    // Opens a modal dialog, shows `visor` from it (through MostrarSinEsperar, or
    // plainly when `conDueno` is false), clicks the viewer's button and tells
    // whether the click got through.
    static bool ClicDuranteModal(bool conDueno) {
        QDialog modal;
        QDialog* visor = new QDialog;  // freed below, never by the modal window
        auto* boton = new QPushButton("Cerrar", visor);
        bool pulsado = false;
        QObject::connect(boton, &QPushButton::clicked, [&] { pulsado = true; });
        QTimer::singleShot(0, &modal, [&] {
            if (conDueno) MostrarSinEsperar(visor, &modal);
            else visor->show();
            QVERIFY(QTest::qWaitForWindowExposed(visor));
            // Through the window, as the window system delivers it: a click sent
            // straight to the widget would pass over the modal block.
            const QPoint centro = boton->mapTo(visor, boton->rect().center());
            QTest::mouseClick(visor->windowHandle(), Qt::LeftButton, {}, centro);
            modal.reject();
        });
        modal.exec();
        visor->setParent(nullptr);
        delete visor;
        return pulsado;
    }

private slots:
    void visorJuntoAUnaVentanaModalRecibeClics() {
        QVERIFY(!ClicDuranteModal(false));  // a window of no one's is blocked
        QVERIFY(ClicDuranteModal(true));
    }
};

QTEST_MAIN(PruebaVentana)
#include "ventana_test.moc"
