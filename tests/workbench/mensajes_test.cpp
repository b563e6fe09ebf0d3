// The one-line message window and the yes/no window, answered through their
// test seam or by keys sent to the real window.
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "CMsj1Lin.h"
#include "CSiONo.h"

// Both windows are made once and shared by every test. An answer is either queued beforehand
// through the static PrepararRespuesta, or given by a zero-delay timer that fires inside the event
// loop the shown window runs, so keys reach the real window.
class PruebaMensajes : public QObject {
    Q_OBJECT
private slots:
    // The windows go into the globals msj1linF and siOnoF, which the timer lambdas below reach
    // without capturing them.
    void initTestCase() {
        msj1linF = new Tmsj1linF;
        siOnoF = new TsiOnoF;
    }
    void cleanupTestCase() {
        delete siOnoF;
        delete msj1linF;
    }

    void ventanaMensajeSeAjustaAlTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("corto") << "¡ Hola !";
        QTest::newRow("largo") << "¡ No se puede ejecutar el programa. Quizá no se instaló correctamente !";
    }
    // Height is fixed at 80, and width is the label's width or at least 145. A 300-wide label
    // gives a 300-wide window with the label at 0 and Aceptar at (300 - 97) / 2 = 101. A 100-wide
    // label gives a 145-wide window with the label at (145 - 100) / 2 = 22. The 24 of that branch
    // equals (145 - 97) / 2, so the button is centred the same way in both cases.
    void ventanaMensajeSeAjustaAlTexto() {
        QFETCH(QString, texto);
        // One answer is queued, so MostrarMsj returns without waiting for a user, and the shown
        // text is appended to mensajes.
        Tmsj1linF::PrepararRespuesta();
        msj1linF->MostrarMsj(texto);
        QCOMPARE(Tmsj1linF::mensajes.last(), texto);
        // The label pads the text with three spaces on each side, which counts in the width
        // measured next.
        QCOMPARE(msj1linF->msj->text(), "   " + texto + "   ");
        const int anchoEtiqueta = msj1linF->msj->width();
        QCOMPARE(msj1linF->height(), 80);
        if (anchoEtiqueta > 145) {
            QCOMPARE(msj1linF->width(), anchoEtiqueta);
            QCOMPARE(msj1linF->msj->x(), 0);
            QCOMPARE(msj1linF->acepta->x(), (anchoEtiqueta - 97) / 2);
        } else {
            QCOMPARE(msj1linF->width(), 145);
            QCOMPARE(msj1linF->acepta->x(), 24);
            QCOMPARE(msj1linF->msj->x(), (145 - anchoEtiqueta) / 2);
        }
        QCOMPARE(msj1linF->result(), int(QDialog::Accepted));  // closed by "Aceptar"
    }

    void introYEscCierranElMensaje_data() {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Intro") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }
    void introYEscCierranElMensaje() {
        QFETCH(int, tecla);
        bool cerrado = false;
        // The lambda runs inside the loop MostrarMsj starts. If the key did not close the window,
        // reject() ends that loop so the test cannot hang, and the failure shows as cerrado
        // staying false.
        QTimer::singleShot(0, msj1linF, [tecla, &cerrado] {
            QTest::keyClick(msj1linF->windowHandle(), Qt::Key(tecla));
            cerrado = !msj1linF->isVisible();
            if (!cerrado) msj1linF->reject();  // the key did not close it
        });
        msj1linF->MostrarMsj("¡ Aviso !");
        QVERIFY(cerrado);
    }

    void preguntaRespondidaPorLaCola_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("si");
        QTest::newRow("Sí") << int(TsiOnoF::Respuesta::Si) << true;
        QTest::newRow("No") << int(TsiOnoF::Respuesta::No) << false;
        // A window closed any other way counts as "no", the same as pressing No.
        QTest::newRow("cerrada de otro modo") << int(TsiOnoF::Respuesta::Cerrar) << false;
    }
    void preguntaRespondidaPorLaCola() {
        QFETCH(int, respuesta);
        QFETCH(bool, si);
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta(respuesta));
        QCOMPARE(siOnoF->Preguntar("¿Desea borrar la sesión?\nNo se podrá deshacer."), si);
        QCOMPARE(TsiOnoF::preguntas.last(), "¿Desea borrar la sesión?\nNo se podrá deshacer.");
        // The "\n" in the question splits it into two blocks of the text document.
        QCOMPARE(siOnoF->texto->document()->blockCount(), 2);
    }

    void preguntaAbreConSiEnfocadoYSinBotonDeCierre() {
        // Without a close button, the only ways out are the two buttons or a queued answer.
        QVERIFY(!(siOnoF->windowFlags() & Qt::WindowCloseButtonHint));
        // This runs once Preguntar's loop is going: Sí must already have focus, and Return on it
        // answers "yes".
        QTimer::singleShot(0, siOnoF, [] {
            QVERIFY(siOnoF->siBtn->hasFocus());
            QTest::keyClick(siOnoF->siBtn, Qt::Key_Return);
        });
        QVERIFY(siOnoF->Preguntar("¿Continuar?"));
    }

    void cerrarSinBotonesDejaLaRespuestaDelLlamador() {
        siOnoF->texto->setPlainText("¿Seguro?");
        // exec() is called directly rather than through Preguntar, so nothing resets respuesta. A
        // queued Cerrar must leave the value the caller put there.
        siOnoF->respuesta = 1;  // a caller that did not clear it first
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Cerrar);
        siOnoF->exec();
        QCOMPARE(siOnoF->respuesta, 1);
    }
};

QTEST_MAIN(PruebaMensajes)
#include "mensajes_test.moc"
