// What every window does alike: Enter presses the focused button, the work done
// when a window shows runs once per opening (not again on a restore from
// minimised), and viewers shown beside a modal window take input.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "CAyuda.h"
#include "CBarraProg.h"
#include "CBusAuto.h"
#include "CErRec.h"
#include "CErroresConf.h"
#include "CImagen.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CRenomSes.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "Ventana.h"

namespace {

// Minimises `w` and restores it, as from the task bar: the restore reaches the
// window as the window system's own show event.
void MinimizarYRestaurar(QWidget* w) {
    w->showMinimized();
    w->showNormal();
}

// Counts the show events a window gets, and how many came from the window system.
class Contador : public QWidget {
public:
    int aperturas = 0, espontaneos = 0;

protected:
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        (EsApertura(e) ? aperturas : espontaneos)++;
    }
};

struct Dialogo {
    const char* nombre;
    std::function<QDialog*()> crear;
    const char* boton;
};

// Windows with more than one button (or a single one that is not the default):
// the button that Enter must press once the user has tabbed to it.
const std::vector<Dialogo>& Dialogos() {
    static const std::vector<Dialogo> d = {
        {"pregunta: No", [] { return new TsiOnoF; }, "noBtn"},
        {"pregunta: Sí", [] { return new TsiOnoF; }, "siBtn"},
        {"renombrar: Cancelar", [] { return new TrenomSesF; }, "cancela"},
        {"búsqueda: Cerrar", [] { return new TbusAutoF; }, "cancela"},
        {"errores de reconocimiento: Ayuda", [] { return new TerRecF; }, "ayuda"},
        {"posibles errores: Ayuda", [] { return new TposibleErF; }, "ayuda"},
        {"información general: Ayuda", [] { return new TmasDatF; }, "ayuda"},
        {"informe: Guardar", [] { return new TinformeFallidosF; }, "guardar"},
        {"informe: Cerrar", [] { return new TinformeFallidosF; }, "cerrar"},
        {"errores de configuración: Cerrar", [] { return new TeConfigF; }, "cerrar"},
        {"reconocimiento en vivo: Salir", [] { return new TinformeF; }, "salir"},
    };
    return d;
}

// Opens `ventana` modally, tabs to `boton` and presses Enter, all through the
// window as the keyboard does; returns the buttons that fired.
QStringList IntroSobre(QDialog* ventana, QPushButton* boton) {
    QStringList pulsados;
    for (QPushButton* b : ventana->findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::clicked, ventana, [&pulsados, b] { pulsados << b->objectName(); });
    QTimer::singleShot(0, ventana, [&] {
        for (int i = 0; i < 50 && ventana->focusWidget() != boton; ++i)
            QTest::keyClick(ventana->windowHandle(), Qt::Key_Tab);
        // A window that the wrong button opens (such as a message) is closed.
        QTimer::singleShot(200, ventana, [ventana] {
            QWidget* encima = QApplication::activeModalWidget();
            if (encima && encima != ventana) encima->close();
        });
        QTest::keyClick(ventana->windowHandle(), Qt::Key_Return);
        if (ventana->isVisible()) ventana->done(QDialog::Rejected);  // Enter left it open
    });
    ventana->exec();
    return pulsados;
}

}  // namespace

class PruebaConvenciones : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    void initTestCase() {
        msj1linF = new Tmsj1linF;
        ayudaF = new TayudaF;
        ayudaF->carpetaAyuda = carpeta_.path() + "/";
        QFile f(carpeta_.filePath("aCPrueba.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Texto de ayuda\r\n");
    }
    void cleanupTestCase() {
        delete ayudaF;
        delete msj1linF;
    }
    void cleanup() { ayudaF->close(); }

    void introPulsaElBotonEnfocado_data() {
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < Dialogos().size(); ++i) QTest::newRow(Dialogos()[i].nombre) << int(i);
    }
    void introPulsaElBotonEnfocado() {
        QFETCH(int, caso);
        const Dialogo& d = Dialogos()[size_t(caso)];
        std::unique_ptr<QDialog> ventana(d.crear());
        auto* boton = ventana->findChild<QPushButton*>(d.boton);
        QVERIFY(boton);
        PrepararFichero(QString());  // "Guardar" opens its save dialog: cancelled
        const QStringList pulsados = IntroSobre(ventana.get(), boton);
        ayudaF->setParent(nullptr);  // "Ayuda" gave the viewer to the window freed here
        QCOMPARE(pulsados, QStringList{d.boton});
    }

    // Labels that show paths, file names and messages show them as typed: a
    // folder named "<b>notas</b>" is neither bold nor shortened to "notas".
    void etiquetasMuestranElTextoTalCual_data() {
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("etiqueta");
        for (const char* v : {"mensaje", "ejecución", "reconocimiento en vivo"})
            for (const char* e : {"msj", "aviso", "avisoRes"})
                if ((QString(v) == "mensaje") == (QString(e) == "msj"))
                    QTest::newRow(qPrintable(QString(v) + ": " + e)) << v << e;
    }
    void etiquetasMuestranElTextoTalCual() {
        QFETCH(QString, ventana);
        QFETCH(QString, etiqueta);
        TbarraProgF barra;
        TinformeF informe;
        QWidget* v = ventana == "mensaje" ? static_cast<QWidget*>(msj1linF)
                     : ventana == "ejecución" ? static_cast<QWidget*>(&barra) : &informe;
        auto* l = v->findChild<QLabel*>(etiqueta);
        QVERIFY(l);
        const QString texto = "/home/ana/<b>notas</b>/examen.ses ......  ";
        l->setText(texto);
        QLabel tal(texto);
        tal.setFont(l->font());
        tal.setTextFormat(Qt::PlainText);
        QCOMPARE(l->sizeHint().width(), tal.sizeHint().width());
    }

    // An information box shown beside a modal window (as the results window
    // does), its "Ayuda", and the help viewer's "Cerrar": every click goes
    // through the window, as the window system delivers it, and gets through.
    void ayudaJuntoAUnaVentanaModalRecibeClics() {
        TerRecF caja;
        QDialog resultados;
        bool cerradaConClic = false;
        QTimer::singleShot(0, &resultados, [&] {
            MostrarSinEsperar(&caja, &resultados);
            QVERIFY(QTest::qWaitForWindowExposed(&caja));
            QTest::mouseClick(caja.windowHandle(), Qt::LeftButton, {}, caja.ayuda->geometry().center());
            QVERIFY(ayudaF->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(ayudaF));
            const QPoint cierra = ayudaF->cierra->mapTo(ayudaF, ayudaF->cierra->rect().center());
            QTest::mouseClick(ayudaF->windowHandle(), Qt::LeftButton, {}, cierra);
            cerradaConClic = !ayudaF->isVisible();
            resultados.reject();
        });
        resultados.exec();
        ayudaF->setParent(nullptr);
        caja.setParent(nullptr);
        QCOMPARE(ayudaF->ficheroAyuda, carpeta_.filePath("aCErRec.txt"));
        QVERIFY(cerradaConClic);
    }

    // The image viewer shown beside a modal window (the template designer does
    // so) takes its menu's keys.
    void visorDeImagenJuntoAUnaVentanaModalRecibeTeclas() {
        TimagenF imagen;
        QDialog disenador;
        QTimer::singleShot(0, &disenador, [&] {
            MostrarSinEsperar(&imagen, &disenador);
            QVERIFY(QTest::qWaitForWindowExposed(&imagen));
            QTest::keyClick(imagen.windowHandle(), Qt::Key_D, Qt::ControlModifier);
            disenador.reject();
        });
        disenador.exec();
        imagen.setParent(nullptr);
        QVERIFY(imagen.desajusta->isChecked());
        QVERIFY(!imagen.ajusta->isChecked());
    }

    // The seam the next test relies on: a restore is a show event of the window
    // system, and only the opening is an opening.
    void restaurarEsUnShowEspontaneo() {
        Contador w;
        w.show();
        MinimizarYRestaurar(&w);
        QCOMPARE(w.aperturas, 1);
        QCOMPARE(w.espontaneos, 1);
    }

    // After a restore from minimised each window still shows what the opening
    // and the user put there.
    void restaurarAyudaNoRepiteLaCarpeta() {
        ayudaF->Mostrar("aCPrueba.txt", nullptr);
        MinimizarYRestaurar(ayudaF);
        QCOMPARE(ayudaF->texto->toPlainText(), "Texto de ayuda\n");
        QCOMPARE(ayudaF->ficheroAyuda, carpeta_.filePath("aCPrueba.txt"));
    }
    void restaurarInformeNoRecalculaElTiempo() {
        TinformeFallidosF informe;
        informe.horaIni = 10; informe.minIni = 0; informe.segIni = 0;
        informe.horaFin = 10; informe.minFin = 5; informe.segFin = 30;
        informe.show();
        MinimizarYRestaurar(&informe);
        QCOMPARE(informe.tiempo->text(), "5m 30s");
        QCOMPARE(informe.horaIni * 3600 + informe.minIni * 60 + informe.segIni, 330);
    }
    void restaurarRenombrarGuardaLoEscrito() {
        TrenomSesF renombra;
        renombra.show();
        QTest::keyClicks(renombra.sesNueva, "nueva");
        MinimizarYRestaurar(&renombra);
        QCOMPARE(renombra.sesNueva->text(), "nueva");
    }
    void restaurarBarraGuardaElProgreso() {
        TbarraProgF barra;
        barra.show();
        barra.barra->setValue(60);
        MinimizarYRestaurar(&barra);
        QCOMPARE(barra.barra->value(), 60);
    }
    void restaurarMensajeNoLoRellenaOtraVez() {
        Tmsj1linF mensaje;
        mensaje.msj->setText("¡ Hola !");
        mensaje.show();
        MinimizarYRestaurar(&mensaje);
        QCOMPARE(mensaje.msj->text(), "   ¡ Hola !   ");
    }
};

QTEST_MAIN(PruebaConvenciones)
#include "convenciones_test.moc"
