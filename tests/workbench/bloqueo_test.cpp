// While a modal window of ZEL shows, the windows it blocks do nothing, however
// their commands are reached. Qt keeps only the mouse and the keys from a
// blocked window; a screen reader still presses its buttons and menu items
// through the accessibility bus, and that is how each case presses them (then
// it calls the command's slot by name as well). A command that acted would show
// a window, write or delete a file, close a window, end the program or start a
// run inside another: each case compares all of that before and after.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "B5_Principal.h"
#include "CBarraProg.h"
#include "CConfig.h"
#include "CCrearPlan.h"
#include "CCrearTest.h"
#include "CFormatoRes.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMsj1Lin.h"
#include "CInicio.h"
#include "CResul.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "RegistrosPrueba.h"
#include "VentanasPrograma.h"
#include "bytes_prueba.h"

namespace {

// Presses a button or a menu item through its accessible interface, as a
// screen reader does.
void PulsarAccesible(QObject* control) {
    QAccessibleInterface* elemento = nullptr;
    if (auto* accion = qobject_cast<QAction*>(control)) {
        for (QObject* menu : accion->associatedObjects()) {
            QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; m && !elemento && i < m->childCount(); ++i)
                if (m->child(i)->object() == accion) elemento = m->child(i);
        }
    } else {
        elemento = QAccessible::queryAccessibleInterface(control);
    }
    QVERIFY2(elemento && elemento->actionInterface(), "no accessible press action");
    elemento->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A button's press is animated: its 100 ms timer clicks it, even when a
    // change of focus has already drawn it up.
    if (auto* boton = qobject_cast<QAbstractButton*>(control)) {
        QTRY_VERIFY(!boton->isDown());
        QTest::qWait(200);
    }
}

// Answers every window that shows, but the main window, `propias` and the
// blocked window (one may show beside the modal ones): a question
// gets "Sí" (so that a command that acts goes as far as it can), any other
// window is closed. While `grabando`, the names of those windows are noted.
class Vigia : public QObject {
public:
    Vigia(const QList<QDialog*>& propias, QWidget* bloqueada) : propias_(propias.begin(), propias.end()) {
        propias_ << ZELF << bloqueada;
        qApp->installEventFilter(this);
    }
    ~Vigia() override { qApp->removeEventFilter(this); }
    bool grabando = false;
    QStringList vistas;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup ||
            propias_.contains(w))
            return false;
        // The standard dialogs shown by a static call have no name of ours.
        if (grabando) vistas << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
        QTimer::singleShot(0, w, [w] {
            if (w == siOnoF) siOnoF->siBtn->click();
            else if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        });
        return false;
    }

private:
    QList<QWidget*> propias_;
};

// Runs `hacer` once, at the first showing of `ventana`.
class AlMostrarse : public QObject {
public:
    AlMostrarse(QWidget* ventana, std::function<void()> hacer) : hacer_(std::move(hacer)) {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && !hecho_) {
            hecho_ = true;
            QTimer::singleShot(0, this, hacer_);
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> hacer_;
    bool hecho_ = false;
};

// Qt's warnings while a command runs ("QDialog::exec: Recursive call detected").
QStringList avisos;
void AnotarAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtWarningMsg) avisos << texto;
}

// A command: its button or menu item, and its slot (none for a button wired to
// the window's own reject()).
struct Orden {
    const char* nombre;
    std::function<QObject*()> control;
    const char* ranura;
};

// Modal windows over a window: `abrir` shows the first of `modales` (and returns
// once it closes); `abrirDentro`, when given, shows the second from the first.
// The commands of `bloqueada` are pressed while the last one shows.
struct Situacion {
    const char* nombre;
    std::function<QWidget*()> bloqueada;
    std::function<QList<QDialog*>()> modales;
    std::function<void()> abrir;
    std::function<void()> abrirDentro;
    std::vector<Orden> ordenes;
};

// A run over the saved-files panel, its one entry a scan that is not there.
void ReconocerGuardada() {
    ZELF->guardadasBtn->click();
    PrepararFicheros({ZELF->_ruta->text() + "hoja.bmp"});
    ZELF->anadirBtn->click();
    ZELF->reconocerBtn->click();
}

// The first scan of a run is to be the answer key: one that is no sheet ends the
// run with a message shown over the run's window.
void ClaveDelPrimerEscaneo() {
    configF->corregir = 1;
    configF->refInterna = 0;
    configF->primerTestRef = 1;
}

// The main window's commands the reviewers pressed, and two of the saved-files panel.
const std::vector<Orden> kOrdenesPrincipal = {
    {"Reconocer ahora", [] { return ZELF->ahoraBoton; }, "ahoraBotonClick"},
    {"Reconocer guardadas", [] { return ZELF->guardadasBtn; }, "guardadasBtnClick"},
    {"Visualizar resultados", [] { return ZELF->resBtn; }, "resBtnClick"},
    {"Cambiar configuración", [] { return ZELF->configura; }, "configuraClick"},
    {"Sesión, Nueva", [] { return ZELF->nuevaSes; }, "nuevaSesClick"},
    {"Sesión, Borrar", [] { return ZELF->borrarSes; }, "borrarSesClick"},
    {"Sesión, Renombrar", [] { return ZELF->renSes; }, "renSesClick"},
    {"Sesión, Salir", [] { return ZELF->salir; }, "salirClick"},
};

const std::vector<Situacion>& Situaciones() {
    static const std::vector<Situacion> situaciones = {
        {"reconocimiento en vivo", [] { return ZELF; }, [] { return QList<QDialog*>{informeF}; },
         [] { ZELF->ahoraBoton->click(); }, nullptr, kOrdenesPrincipal},
        {"resultados", [] { return ZELF; }, [] { return QList<QDialog*>{resulF}; }, [] { ZELF->resBtn->click(); },
         nullptr, kOrdenesPrincipal},
        {"configuración", [] { return ZELF; }, [] { return QList<QDialog*>{configF}; },
         [] { ZELF->configura->click(); }, nullptr, kOrdenesPrincipal},
        // Emptying the list or leaving the panel under a run that reads its entries.
        {"reconocimiento de guardadas", [] { return ZELF; }, [] { return QList<QDialog*>{barraProgF}; },
         ReconocerGuardada, nullptr,
         {{"Quitar todos", [] { return ZELF->quitarTodasBtn; }, "quitarTodasBtnClick"},
          {"Cancelar", [] { return ZELF->cancela; }, "cancelaClick"}}},
        {"formato de salida sobre los resultados", [] { return resulF; },
         [] { return QList<QDialog*>{resulF, formatoResF}; }, [] { ZELF->resBtn->click(); },
         [] { resulF->formato->trigger(); },
         {{"Aceptar", [] { return resulF->acepta; }, "aceptaClick"},
          {"Cancelar", [] { return resulF->cancela; }, nullptr},
          {"Eliminar todos", [] { return resulF->elimTodos; }, "elimTodosClick"},
          {"Guardar calificaciones", [] { return resulF->guardaNotas; }, "guardaNotasClick"}}},
        {"formato de salida sobre la configuración", [] { return configF; },
         [] { return QList<QDialog*>{configF, formatoResF}; }, [] { ZELF->configura->click(); },
         [] { configF->formatoRes->click(); },
         {{"Aceptar", [] { return configF->acepta; }, "aceptaClick"},
          {"Cancelar", [] { return configF->cancela; }, "cancelaClick"},
          {"Importar", [] { return configF->importar; }, "importarClick"}}},
        // Closing a run's window under its message would end the run while the
        // message's caller still works on the scan and the results file.
        {"mensaje del reconocimiento en vivo", [] { return informeF; },
         [] { return QList<QDialog*>{informeF, msj1linF}; },
         [] {
             ClaveDelPrimerEscaneo();
             const QString escaneo = ZELF->_ruta->text() + "hoja.bmp";
             EscribirBytes(escaneo, "no es una hoja");
             QFile hoja(escaneo);  // complete: written a minute ago
             QVERIFY(hoja.open(QIODevice::ReadWrite) &&
                     hoja.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
             hoja.close();
             ZELF->ahoraBoton->click();
         },
         nullptr, {{"Salir", [] { return informeF->salir; }, "reject"}}},
        {"mensaje del reconocimiento de guardadas", [] { return barraProgF; },
         [] { return QList<QDialog*>{barraProgF, msj1linF}; },
         [] {
             ClaveDelPrimerEscaneo();
             ReconocerGuardada();
         },
         nullptr, {{"Cancelar", [] { return barraProgF->cerrar; }, "reject"}}},
        // The designer's message over it: too many questions.
        {"mensaje del diseñador de plantillas", [] { return creaPlanF; },
         [] { return QList<QDialog*>{creaPlanF, msj1linF}; }, [] { ZELF->crear->trigger(); },
         [] {
             creaPlanF->Npregun->setText("0");
             creaPlanF->Crea->click();
         },
         {{"Crear plantilla", [] { return creaPlanF->Crea; }, "CreaClick"},
          {"Cancelar", [] { return creaPlanF->Cance; }, nullptr},
          {"Fuente", [] { return creaPlanF->fuenteBtn; }, "fuenteBtnClick"},
          {"Color", [] { return creaPlanF->colorBtn; }, "colorBtnClick"},
          {"Líneas de división", [] { return creaPlanF->lineasBtn; }, "lineasBtnClick"},
          {"Alinear a la derecha", [] { return creaPlanF->derBtn; }, nullptr},
          {"Ayuda", [] { return creaPlanF->ayuda; }, "ayudaClick"},
          {"Logo, Abrir", [] { return creaPlanF->menuLogo1.abrir; }, nullptr},
          {"Logo, Color", [] { return creaPlanF->menuLogo1.color; }, nullptr},
          {"Logo, Desajustado", [] { return creaPlanF->menuLogo1.desaj; }, nullptr}}},
        // The report's message over it: the report saved.
        {"mensaje del informe de fallidos", [] { return informeFallidosF; },
         [] { return QList<QDialog*>{informeFallidosF, msj1linF}; }, [] { informeFallidosF->exec(); },
         [] {
             PrepararFichero(ZELF->_ruta->text() + "informe.txt");
             informeFallidosF->guardar->click();
         },
         {{"Guardar", [] { return informeFallidosF->guardar; }, "guardarClick"},
          {"Cerrar", [] { return informeFallidosF->cerrar; }, nullptr}}},
        // The answer-key grid the results window showed beside it, under the
        // output format that window opened.
        {"formato de salida sobre el test de los resultados", [] { return creaTstF; },
         [] { return QList<QDialog*>{resulF, formatoResF}; }, [] { ZELF->resBtn->click(); },
         [] {
             resulF->modifTst->click();
             resulF->formato->trigger();
         },
         {{"Aceptar", [] { return creaTstF->acepta; }, "aceptaClick"},
          {"Cancelar", [] { return creaTstF->cancela; }, "cancelaClick"},
          {"Ayuda", [] { return creaTstF->ayuda; }, "ayudaClick"}}},
    };
    return situaciones;
}

}  // namespace

class PruebaBloqueo : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> instalacion_;
    std::unique_ptr<QTemporaryDir> carpeta_;

    QString Carpeta() const { return carpeta_->path() + "/"; }

    // The session's files with their sizes, the windows on view, the main
    // window's caption and panel, and the captions and checks of the blocked
    // window's buttons and menu items.
    QStringList Foto(const QWidget* bloqueada) const {
        QStringList foto;
        for (QDirIterator f(Carpeta(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
             f.hasNext();) {
            f.next();
            foto << f.fileName() + " " + QString::number(f.fileInfo().size());
        }
        foto.sort();
        QStringList ventanas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) ventanas << w->objectName();
        ventanas.sort();
        return foto << "ventanas: " + ventanas.join(", ") << "título: " + ZELF->windowTitle()
                    << QString("panel: %1, %2 ficheros").arg(ZELF->recGrupo2->isVisible()).arg(ZELF->imList->count())
                    << Mandos(bloqueada);
    }

    static QStringList Mandos(const QWidget* ventana) {
        QStringList mandos;
        for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
            mandos << QString("%1: %2 %3").arg(b->objectName(), b->text()).arg(b->isChecked());
        for (const QAction* a : ventana->findChildren<QAction*>())
            mandos << QString("%1: %2").arg(a->objectName()).arg(a->isChecked());
        return mandos;
    }

private slots:
    void initTestCase() {
        CrearVentanas();
        instalacion_ = std::make_unique<QTemporaryDir>();
        ZELF->rutaInstalacion = instalacion_->path() + "/";
    }
    void cleanupTestCase() { DestruirVentanas(); }

    // A configured session of 5 questions × 4 answers with two records.
    void init() {
        carpeta_ = std::make_unique<QTemporaryDir>();
        TconfigF conf;
        conf.IniciarDatosConf();
        conf.nPreg = 5;
        conf.nResp = 4;
        conf.configurado = 1;
        QVERIFY(conf.GuardarConf(Carpeta() + "examen.ses"));
        QVERIFY(EscribirDat(QFile::encodeName(Carpeta() + "examen.dat").toStdString(), CursoPrueba(2)));
        ZELF->show();
        PrepararFichero(Carpeta() + "examen.ses");
        ZELF->abrirSes->trigger();
        QVERIFY(ZELF->ahoraBoton->isEnabled() && ZELF->resBtn->isEnabled());
    }

    void ordenesDeUnaVentanaBloqueada_data() {
        QTest::addColumn<int>("situacion");
        QTest::addColumn<int>("orden");
        for (size_t s = 0; s < Situaciones().size(); ++s)
            for (size_t o = 0; o < Situaciones()[s].ordenes.size(); ++o)
                QTest::addRow("%s: %s", Situaciones()[s].nombre, Situaciones()[s].ordenes[o].nombre)
                    << int(s) << int(o);
    }
    void ordenesDeUnaVentanaBloqueada() {
        QFETCH(int, situacion);
        QFETCH(int, orden);
        const Situacion& s = Situaciones()[size_t(situacion)];
        const Orden& o = s.ordenes[size_t(orden)];
        const QList<QDialog*> modales = s.modales();
        Vigia vigia(modales, s.bloqueada());
        QSignalSpy fin(inicioF, &TinicioF::cerrada);
        QStringList antes, despues;
        avisos.clear();
        const auto pulsar = [&] {
            antes = Foto(s.bloqueada());
            vigia.grabando = true;
            const QtMessageHandler previo = qInstallMessageHandler(AnotarAviso);
            PulsarAccesible(o.control());
            if (o.ranura) QMetaObject::invokeMethod(s.bloqueada(), o.ranura);
            qInstallMessageHandler(previo);
            vigia.grabando = false;
            despues = Foto(s.bloqueada());
            for (auto m = modales.rbegin(); m != modales.rend(); ++m) (*m)->reject();
        };
        AlMostrarse arriba(modales.last(), pulsar);
        std::unique_ptr<AlMostrarse> debajo;
        if (s.abrirDentro) debajo = std::make_unique<AlMostrarse>(modales.first(), s.abrirDentro);
        s.abrir();
        QVERIFY2(!antes.isEmpty(), "the modal windows did not show");
        QCOMPARE(despues, antes);
        QCOMPARE(vigia.vistas.join(", "), QString());
        QCOMPARE(avisos.join("\n"), QString());
        QCOMPARE(fin.count(), 0);
    }
};

QTEST_MAIN(PruebaBloqueo)
#include "bloqueo_test.moc"
