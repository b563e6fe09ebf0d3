// Windows shown without waiting beside a modal window; the standard dialogs.
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "Dialogos.h"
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
    // A path typed into a file dialog opens the completion list; Enter takes the
    // path and closes the dialog, and the list with it.
    void introEnElDialogoDeFicherosCierraLaListaDeNombres() {
        QTemporaryDir carpeta;
        for (const char* nombre : {"hoja1.bmp", "hoja2.bmp"}) {
            QFile f(carpeta.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog dialogo(nullptr, "Abrir", carpeta.path());
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        auto* completar = dialogo.findChild<QLineEdit*>("fileNameEdit")->completer();
        bool listaAbierta = false;
        QTimer::singleShot(0, &dialogo, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
            QTest::keyClicks(dialogo.findChild<QLineEdit*>("fileNameEdit"), carpeta.path() + "/hoja2.bmp");
            QTRY_VERIFY(completar->popup()->isVisible());
            listaAbierta = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(ElegirFichero(&dialogo), carpeta.filePath("hoja2.bmp"));
        QVERIFY(listaAbierta);
        QVERIFY(!completar->popup()->isVisible());
    }

    // The standard dialogs speak Spanish: the file dialog's columns, its type
    // of a folder, and the buttons of the standard button boxes.
    void dialogosEstandarEnEspanol() {
        PrepararAplicacion();
        QTemporaryDir carpeta;
        QVERIFY(QDir(carpeta.path()).mkdir("notas"));
        QFileSystemModel modelo;
        const QModelIndex raiz = modelo.setRootPath(carpeta.path());
        QTRY_COMPARE(modelo.rowCount(raiz), 1);
        QCOMPARE(modelo.type(modelo.index(0, 0, raiz)), "Carpeta");
        QStringList columnas;
        for (int c = 0; c < modelo.columnCount(); ++c) columnas << modelo.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(columnas, (QStringList{"Nombre", "Tamaño", "Tipo", "Última modificación"}));
        QDialogButtonBox caja(QDialogButtonBox::Open | QDialogButtonBox::Save | QDialogButtonBox::Cancel |
                              QDialogButtonBox::Yes | QDialogButtonBox::No);
        QStringList botones;
        for (QAbstractButton* b : caja.buttons()) botones << b->text();
        QCOMPARE(botones, (QStringList{"Guardar", "Abrir", "Cancelar", "&Sí", "&No"}));
    }

    void visorJuntoAUnaVentanaModalRecibeClics() {
        QVERIFY(!ClicDuranteModal(false));  // a window of no one's is blocked
        QVERIFY(ClicDuranteModal(true));
    }
};

QTEST_MAIN(PruebaVentana)
#include "ventana_test.moc"
