// Who owns a window: a message or a question belongs to the window that raised
// it (the window system keeps it above that window, which takes the focus back
// when it closes), and a window shown without waiting from a modal one belongs to
// that one and takes input beside it; opened modally later by another window,
// it belongs to that one while it shows.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CImagen.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CRenomSes.h"
#include "CResul.h"
#include "CSiONo.h"
#include "RegistrosPrueba.h"
#include "Ventana.h"
#include "VentanasPrograma.h"
#include "controles_prueba.h"

namespace {

// The owner a message or question window had when it showed.
class Testigo : public QObject {
public:
    QPointer<QWidget> padre;
    QPointer<QWindow> transitoria;
    int vistas = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* w = static_cast<QWidget*>(o);
            padre = w->parentWidget();
            transitoria = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
            ++vistas;
        }
        return false;
    }
};

// A window that raises a message or a question and stays open: `ventana` shows
// beside the modal results window (`modal` false, as "Datos de los tests" does)
// or modally over it, and `provocar` makes it raise its message.
struct Caso {
    const char* nombre;
    std::function<QDialog*()> ventana;
    bool modal;
    std::function<void()> provocar;
};

// A window shown beside a modal one, for the questions: it stands for any window.
QDialog* otraVentana() {
    static QDialog* v = [] {
        auto* d = new QDialog;
        d->setWindowTitle("Otra");
        d->resize(200, 100);
        return d;
    }();
    return v;
}

const std::vector<Caso>& Casos() {
    static const std::vector<Caso> casos = {
        {"tamaño de los tests: Aceptar sin números", [] { return static_cast<QDialog*>(datPrevF); }, false,
         [] {
             datPrevF->npreg->clear();
             datPrevF->nresp->clear();
             Tmsj1linF::PrepararRespuesta();
             QTest::mouseClick(datPrevF->windowHandle(), Qt::LeftButton, {},
                               datPrevF->acepta->mapTo(datPrevF, datPrevF->acepta->rect().center()));
         }},
        {"búsqueda: Buscar sin texto", [] { return static_cast<QDialog*>(busAutoF); }, true,
         [] {
             busAutoF->cad->clear();
             Tmsj1linF::PrepararRespuesta();
             busAutoF->buscar->click();
         }},
        {"renombrar: Aceptar sin nombre", [] { return static_cast<QDialog*>(renomSesF); }, true,
         [] {
             Tmsj1linF::PrepararRespuesta();
             renomSesF->acepta->click();
         }},
        {"pregunta de una ventana", otraVentana, false,
         [] {
             TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::No);
             siOnoF->Preguntar("¿Seguro?");
         }},
        // The raiser names itself while another window of its own is active (the
        // template designer shows its picture, then the message).
        {"mensaje con dueño dado", otraVentana, false,
         [] {
             MostrarSinEsperar(erRecF, otraVentana());
             Tmsj1linF::PrepararRespuesta();
             msj1linF->MostrarMsj("Plantilla creada", otraVentana());
             erRecF->close();
         }},
    };
    return casos;
}

// Waits a little for `ventana` to be the active window.
bool Activa(QWidget* ventana) {
    return QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana; }, 1000);
}

}  // namespace

class PruebaDuenos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { CrearVentanas(); }
    void cleanupTestCase() {
        DestruirVentanas();
        delete otraVentana();
    }

    void mensajeDeLaVentanaQueLoProvoca_data() {
        QTest::addColumn<int>("caso");
        for (size_t i = 0; i < Casos().size(); ++i) QTest::newRow(Casos()[i].nombre) << int(i);
    }
    void mensajeDeLaVentanaQueLoProvoca() {
        QFETCH(int, caso);
        const Caso& c = Casos()[size_t(caso)];
        Testigo testigo;
        msj1linF->installEventFilter(&testigo);
        siOnoF->installEventFilter(&testigo);
        QDialog resultados;
        resultados.setWindowTitle("Resultados");
        QDialog* ventana = c.ventana();
        bool activaAlCerrar = false;
        auto provocar = [&] {
            QVERIFY(QTest::qWaitForWindowExposed(ventana));
            QCOMPARE(ventana->parentWidget(), &resultados);  // opened from the modal window, its own
            QVERIFY(Activa(ventana));
            c.provocar();
            activaAlCerrar = Activa(ventana);
            ventana->close();
        };
        QTimer::singleShot(0, &resultados, [&] {
            if (c.modal) {
                QTimer::singleShot(0, ventana, provocar);
                EjecutarDesde(ventana, &resultados);
            } else {
                MostrarSinEsperar(ventana, &resultados);
                provocar();
            }
            resultados.reject();
        });
        resultados.exec();
        ventana->setParent(nullptr);  // shown beside the results window, it was its own
        QCOMPARE(testigo.vistas, 1);
        QCOMPARE(testigo.padre.data(), ventana);
        QCOMPARE(testigo.transitoria.data(), ventana->windowHandle());
        QVERIFY(activaAlCerrar);
        // Afterwards the message is no one's: freeing the raiser leaves it alone.
        QVERIFY(!msj1linF->parentWidget() && !siOnoF->parentWidget());
    }

    // Every window the results window shows without waiting: owned by it, not
    // modal, above it for the window system.
    void visoresDeUnaVentanaModal_data() {
        QTest::addColumn<int>("visor");
        QTest::newRow("tamaño de los tests") << 0;
        QTest::newRow("errores de reconocimiento") << 1;
        QTest::newRow("posibles errores") << 2;
        QTest::newRow("información general") << 3;
        QTest::newRow("imagen") << 4;
    }
    void visoresDeUnaVentanaModal() {
        QFETCH(int, visor);
        QWidget* v = std::vector<QWidget*>{datPrevF, erRecF, posibleErF, masDatF, imagenF}[size_t(visor)];
        QDialog resultados;
        QTimer::singleShot(0, &resultados, [&] {
            MostrarSinEsperar(v, &resultados);
            QVERIFY(QTest::qWaitForWindowExposed(v));
            QCOMPARE(v->parentWidget(), &resultados);
            QVERIFY(v->isWindow());
            QCOMPARE(v->windowModality(), Qt::NonModal);
            QCOMPARE(v->windowHandle()->transientParent(), resultados.windowHandle());
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &resultados);
            v->close();
            resultados.reject();
        });
        resultados.exec();
        v->setParent(nullptr);
    }

    // The answer grid, left to the results window by «Ver/Modificar respuestas»,
    // then opened by the settings window for its key: while it shows it is the
    // settings window's, then the results window's again.
    void rejillaDeResultadosAbiertaDesdeLaConfiguracion() {
        QTemporaryDir carpeta;
        const QString dat = carpeta.filePath("curso.dat");
        QVERIFY(EscribirDat(QFile::encodeName(dat).toStdString(), CursoPrueba(2)));
        resulF->nRegistros = 2;
        resulF->rutaSes = carpeta.path() + "/";
        resulF->rutaDat = dat;
        QTimer::singleShot(0, resulF, [] {
            QTest::mouseClick(resulF->modifTst, Qt::LeftButton);
            resulF->reject();
        });
        resulF->exec();
        QCOMPARE(creaTstF->parentWidget(), resulF);

        configF->IniciarDatosConf();
        configF->nPreg = 5;
        configF->nResp = 4;
        configF->corregir = 1;
        configF->condicionesDefecto = 1;
        configF->refInterna = 1;
        Testigo testigo;
        creaTstF->installEventFilter(&testigo);
        QTimer::singleShot(0, configF, [] {
            QTimer::singleShot(0, creaTstF, [] { Clic(creaTstF->cancela); });
            Clic(configF->intref);
            configF->reject();
        });
        configF->exec();
        creaTstF->removeEventFilter(&testigo);
        QCOMPARE(testigo.vistas, 1);
        QCOMPARE(testigo.padre.data(), configF);
        QCOMPARE(testigo.transitoria.data(), configF->windowHandle());
        QCOMPARE(creaTstF->parentWidget(), resulF);
    }

    // A viewer lent to the window that opens it outlives its earlier owner,
    // freed meanwhile, and is then no one's: freed once, by its own owner.
    void duenoAnteriorLiberadoMientrasSeMuestra() {
        auto* resultados = new QDialog;
        QPointer<QDialog> visor = new QDialog;
        MostrarSinEsperar(visor, resultados);
        visor->close();
        QDialog configuracion;
        QTimer::singleShot(0, visor, [&] {
            delete resultados;
            visor->reject();
        });
        EjecutarDesde(visor, &configuracion);
        QVERIFY(visor);
        QVERIFY(!visor->parentWidget());
        delete visor;
    }

    // Asked for again while it shows modally, a window stays where it is:
    // moving it would hide it and end that showing.
    void modalVisibleConservaSuDueno() {
        QDialog primera, segunda, ventana;
        QWidget* padre = nullptr;
        bool visible = false;
        QTimer::singleShot(0, &ventana, [&] {
            {
                const DuenoMientras otra(&ventana, &segunda);
                padre = ventana.parentWidget();
                visible = ventana.isVisible();
            }
            ventana.reject();
        });
        EjecutarDesde(&ventana, &primera);
        QCOMPARE(padre, &primera);
        QVERIFY(visible);
        QVERIFY(!ventana.parentWidget());
    }
};

QTEST_MAIN(PruebaDuenos)
#include "duenos_test.moc"
