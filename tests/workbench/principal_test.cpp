// The main window: its layout and two states, and the session commands driven
// through its menus — new, open, recent sessions, rename, delete, the session
// named on the command line, and the recent list written when it closes.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QHelpEvent>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

#include "B5_Principal.h"
#include "CAcercaDe.h"
#include "CAyuda.h"
#include "CConfig.h"
#include "CInicio.h"
#include "CMsj1Lin.h"
#include "CRenomSes.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "EtiquetaRecortada.h"
#include "TuberiaVigilada.h"
#include "Ventana.h"
#include "bytes_prueba.h"
#include "controles_prueba.h"
#include "libfun.h"
#include "sesion.h"
#include "ventanas_prueba.h"

namespace {

// Only plain files are listed, sorted by name, so each result can be compared with a literal list
// in a fixed order.
QStringList Ficheros(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

// A session file of a configured test of `preguntas` questions and 5 answers.
void EscribirSesionConfigurada(const QString& ruta, int preguntas = 40) {
    // IniciarDatosConf sets the defaults first. The number of questions, five answers and
    // configurado = 1 then make a session the main window treats as configured. On failure,
    // QVERIFY returns only from this helper, and the calling test goes on, marked as failed.
    TconfigF conf;
    conf.IniciarDatosConf();
    conf.nPreg = preguntas;
    conf.nResp = 5;
    conf.configurado = 1;
    QVERIFY(conf.GuardarConf(ruta));
}

}  // namespace

// Registering the enum lets QTest data columns hold it, both alone and as a QList.
Q_DECLARE_METATYPE(TsiOnoF::Respuesta)

class PruebaPrincipal : public QObject {
    Q_OBJECT
    VentanasDePrueba ventanas_;
    // Replaced in init(): the unique_ptr deletes the previous directory, and QTemporaryDir removes
    // that folder and its files, so every test starts with empty folders.
    std::unique_ptr<QTemporaryDir> instalacion_;
    std::unique_ptr<QTemporaryDir> sesiones_;

    // The trailing slash matches how the window shows the folder in _ruta and how folders are
    // stored in the recent list.
    QString Carpeta() const { return sesiones_->path() + "/"; }
    QString Ultimas() const { return instalacion_->filePath("ULTIMASES.ust"); }
    // The file ends in "\r\n", so split leaves an empty last element, which is dropped. For
    // example, "a\r\n/x/\r\n" gives {"a", "/x/"}. An empty file splits to {""}, so constLast() is
    // valid and the result is empty.
    QStringList LineasUltimas() const {
        QStringList lineas = QString::fromUtf8(LeerBytes(Ultimas())).split("\r\n");
        if (lineas.constLast().isEmpty()) lineas.removeLast();
        return lineas;
    }
    void EscribirUltimas(const QStringList& lineas) {
        // Written with CRLF separators and a final CRLF, the form LineasUltimas reads back.
        EscribirBytes(Ultimas(), lineas.join("\r\n").toUtf8() + "\r\n");
    }

    // Both paths are set before show(): checks made right after Mostrar already find the recent
    // list read and the command-line session handled.
    void Mostrar(const QString& argumento = QString()) {
        ZELF = new TZELF;
        ZELF->rutaInstalacion = instalacion_->path() + "/";
        ZELF->argumentoSesion = argumento;
        ZELF->show();
    }
    void Nueva(const QString& nombre, const QString& extension = ".ses") {
        // PrepararFichero sets the path the next file dialog returns, so triggering the action
        // needs no user.
        PrepararFichero(Carpeta() + nombre + extension);
        ZELF->nuevaSes->trigger();
    }
    void Abrir(const QString& ruta) {
        PrepararFichero(ruta);
        ZELF->abrirSes->trigger();
    }
    // Closes the main window and shows a fresh one, as a second run of the program.
    void OtraVez() {
        // close() runs the window's closing work, which writes ULTIMASES.ust, before the window is
        // deleted. The new window then reads that list as a fresh start would.
        ZELF->close();
        delete ZELF;
        Mostrar();
    }
    // The state with an open session: the configuration group is shown, while the template group
    // and the start-up notice are hidden.
    void ComprobarSesion(const QString& nombre) {
        QCOMPARE(ZELF->_nomSes->text(), nombre);
        QCOMPARE(ZELF->_ruta->text(), Carpeta());
        QCOMPARE(ZELF->windowTitle(), "ZEL - " + nombre);
        QVERIFY(ZELF->sesG->isEnabled());
        QVERIFY(ZELF->configGrupo->isVisible());
        QVERIFY(!ZELF->tempGrupo->isVisible());
        QVERIFY(!ZELF->avisoIni->isVisible());
        QVERIFY(ZELF->renSes->isEnabled());
        QVERIFY(ZELF->borrarSes->isEnabled());
    }
    // The state with no session: the reverse of ComprobarSesion, with every session and
    // recognition command disabled.
    void ComprobarSinSesion() {
        QCOMPARE(ZELF->windowTitle(), "ZEL");
        QVERIFY(ZELF->_nomSes->text().isEmpty());
        QVERIFY(ZELF->_ruta->text().isEmpty());
        QVERIFY(!ZELF->sesG->isEnabled());
        QVERIFY(!ZELF->configGrupo->isVisible());
        QVERIFY(ZELF->tempGrupo->isVisible());
        QVERIFY(ZELF->avisoIni->isVisible());
        for (QAction* a : {ZELF->renSes, ZELF->borrarSes}) QVERIFY(!a->isEnabled());
        for (QWidget* b : {ZELF->ahoraBoton, ZELF->guardadasBtn, ZELF->resBtn}) QVERIFY(!b->isEnabled());
    }
    // Only visible items count, so fewer than four recent sessions gives a shorter list. Each text
    // is folder plus name.
    QStringList MenuRecientes() const {
        QStringList textos;
        for (QAction* a : {ZELF->ses1, ZELF->ses2, ZELF->ses3, ZELF->ses4})
            if (a->isVisible()) textos << a->text();
        return textos;
    }

private slots:
    void initTestCase() {
        // The windows are made once for all tests. Each test makes its own main window through
        // Mostrar.
        PrepararAplicacion();  // the program's font: the layout is measured for it
        ventanas_.Crear(msj1linF, siOnoF, configF, ayudaF, renomSesF, acercaDeF, inicioF);
    }
    void cleanupTestCase() { ventanas_.Destruir(); }
    void init() {
        instalacion_ = std::make_unique<QTemporaryDir>();
        sesiones_ = std::make_unique<QTemporaryDir>();
        // Resets the shared configuration window, so settings from one test's session do not leak
        // into the next.
        configF->IniciarDatosConf();
        Tmsj1linF::mensajes.clear();
        TsiOnoF::preguntas.clear();
    }
    void cleanup() {
        // Deleting null does nothing, so this is harmless when a test never showed a window.
        delete ZELF;
        ZELF = nullptr;
    }

    void disposicion() {
        Mostrar();
        // The designed client area. panelDeFicherosALaVista checks that the window returns to this
        // size.
        QCOMPARE(ZELF->centralWidget()->size(), QSize(425, 417));
        const QList<QPair<QWidget*, QRect>> grupos = {
            {ZELF->sesG, {16, 16, 393, 73}},         {ZELF->configGrupo, {16, 104, 393, 137}},
            {ZELF->tempGrupo, {16, 176, 393, 65}},   {ZELF->recGrupo1, {16, 256, 393, 65}},
            {ZELF->recGrupo2, {16, 256, 393, 241}},  {ZELF->resulGrupo, {16, 336, 393, 65}},
            {ZELF->avisoIni, {8, 96, 409, 65}},      {ZELF->imList, {8, 72, 377, 161}}};
        for (const auto& [grupo, rect] : grupos) QCOMPARE(grupo->geometry(), rect);
        QCOMPARE(ZELF->sesG->title(), " SESIÓN ");
        QCOMPARE(ZELF->extLabel->text(), ".ses");
        QCOMPARE(ZELF->avisoIni_Memo->toPlainText(),
                 "Debe crear o abrir una sesión (menú 'Sesión')\npara empezar a trabajar");
        QVERIFY(!ZELF->recGrupo2->isVisible());
        QVERIFY(ZELF->recGrupo1->isVisible());
        QVERIFY(ZELF->resulGrupo->isVisible());
        QVERIFY(!ZELF->tempConfBtn->isEnabled());
        QStringList menus;
        for (QAction* a : ZELF->menuPrincipal->actions()) menus << a->text();
        // Top-level menus in order, with their "&" mnemonics.
        QCOMPARE(menus, (QStringList{"&Sesión", "&Plantilla", "A&yuda"}));
        QStringList sesion;
        for (QAction* a : ZELF->menuSesion->actions())
            sesion << (a->isSeparator() ? "-" : a->text() + " " + a->shortcut().toString());
        // "Abrir recientes " ends in a space because that submenu action has an empty shortcut.
        QCOMPARE(sesion, (QStringList{"Nueva Ctrl+N", "Abrir Ctrl+A", "Abrir recientes ", "Renombrar Ctrl+R",
                                      "Borrar Ctrl+B", "-", "Salir Ctrl+S"}));
        // With no recent list, the submenu itself is disabled, not just empty.
        QVERIFY(!ZELF->abrirRecientes->menuAction()->isEnabled());
        QVERIFY(MenuRecientes().isEmpty());
        ComprobarSinSesion();
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
    }

    // The saved-files panel reaches below the design's client area: the window
    // grows to show it whole, its list tall enough for every entry (this test's
    // screen is 1600 × 1000); a list too long for the screen scrolls inside the
    // window. Without the panel the window is as designed again.
    void panelDeFicherosALaVista_data() {
        QTest::addColumn<int>("ficheros");
        QTest::addColumn<bool>("listaEntera");
        QTest::newRow("ninguno") << 0 << true;
        QTest::newRow("21") << 21 << true;
        // 200 entries cannot all fit on a 1000-pixel-high screen, so this row expects the list to
        // scroll.
        QTest::newRow("200") << 200 << false;
    }
    void panelDeFicherosALaVista() {
        QFETCH(int, ficheros);
        QFETCH(bool, listaEntera);
        Mostrar();
        Nueva("examen");
        QScrollBar* vertical = ZELF->ScrollBox1->verticalScrollBar();
        // Called directly, as the button's click would call it.
        ZELF->guardadasBtnClick();  // as "Reconocer guardadas" in a configured session
        QStringList rutas;
        // The paths hold spaces and non-ASCII characters, such as "/escaneos/4º B/hoja 0.jpg".
        for (int i = 0; i < ficheros; ++i) rutas << QString("/escaneos/4º B/hoja %1.jpg").arg(i);
        if (ficheros > 0) {
            PrepararFicheros(rutas);
            ZELF->anadirBtn->click();
        }
        QCOMPARE(ZELF->imList->count(), ficheros);
        // QTRY waits, because the window grows only after pending events are processed.
        QTRY_VERIFY(ZELF->centralWidget()->height() > 417);
        // The main scroll area gains no vertical range: the window grew instead of scrolling its
        // contents.
        QCOMPARE(vertical->maximum(), 0);
        QVERIFY(ZELF->screen()->availableGeometry().contains(ZELF->frameGeometry()));
        // Each row is assumed as tall as the first. With 0 files the bound is 0, so the check
        // holds trivially.
        if (listaEntera) QVERIFY(ZELF->imList->viewport()->height() >= ficheros * ZELF->imList->sizeHintForRow(0));
        else QTRY_VERIFY(ZELF->imList->verticalScrollBar()->maximum() > 0);
        const QRect lista(ZELF->imList->mapTo(ZELF->ScrollBox1->viewport(), QPoint(0, 0)), ZELF->imList->size());
        QVERIFY(ZELF->ScrollBox1->viewport()->rect().contains(lista));
        QCOMPARE(ZELF->ScrollBox1->horizontalScrollBar()->maximum(), 0);
        ZELF->cancela->click();
        // Hiding the panel shrinks the window back, again after pending events, hence QTRY.
        QTRY_COMPARE(ZELF->centralWidget()->size(), QSize(425, 417));
        QCOMPARE(vertical->maximum(), 0);
    }

    // A summary line wider than its label is cut with "…" and shown whole as
    // the label's tooltip; one that fits has no tooltip.
    void resumenQueNoCabeEnSuEtiqueta() {
        // The Spanish default gives the decimal comma. It is put back to C right after painting,
        // so the labels keep their text and other tests keep the C locale.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Mostrar();
        Nueva("examen");
        configF->corregir = 1;
        // 1/3 is printed with 15 decimals, "0,333333333333333", too long for the label.
        configF->penFallada = 1.0 / 3;
        configF->penBlanco = 0.5;
        ZELF->PintarConf();
        QLocale::setDefault(QLocale::c());
        const auto Consejo = [](TEtiquetaRecortada* etiqueta) {
            // A ToolTip help event is sent as on hovering, so the label can set its tooltip.
            // Consejo then reads what was set.
            QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), etiqueta->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(etiqueta, &e);
            return etiqueta->toolTip();
        };
        const QString largo = "* 0,333333333333333 puntos a restar por pregunta fallada";
        QCOMPARE(ZELF->faLabel->text(), largo);
        // U+2026 is the "…" character. The next check makes sure the cut text really fits the
        // label's width.
        QVERIFY(ZELF->faLabel->TextoVisible().endsWith(QChar(0x2026)));
        QVERIFY(ZELF->faLabel->fontMetrics().horizontalAdvance(ZELF->faLabel->TextoVisible()) <=
                ZELF->faLabel->width());
        QCOMPARE(Consejo(ZELF->faLabel), largo);
        QCOMPARE(ZELF->blanLabel->TextoVisible(), "* 0,5 puntos a restar por pregunta en blanco");
        QVERIFY(Consejo(ZELF->blanLabel).isEmpty());
    }

    void crearCerrarYReabrir() {
        Mostrar();
        Nueva("examen1");
        ComprobarSesion("examen1");
        // A new session file is exactly TAM_FICHERO_SES bytes long.
        QCOMPARE(LeerBytes(Carpeta() + "examen1.ses").size(), qsizetype(TAM_FICHERO_SES));
        QVERIFY(!ZELF->ahoraBoton->isEnabled());  // a new configuration is not accepted yet
        QCOMPARE(ZELF->haydniLabel->text(), "* NO hay DNI");
        QCOMPARE(ZELF->npregLabel->text(), "* 0 preguntas");
        QCOMPARE(ZELF->tipoLabel->text(), "* NO corregir");
        QVERIFY(ZELF->tipoRefLabel->text().isEmpty());

        QSignalSpy fin(inicioF, &TinicioF::cerrada);
        ZELF->salir->trigger();
        QCOMPARE(fin.count(), 1);
        // Closing writes the open session as a name line followed by a folder line.
        QCOMPARE(LineasUltimas(), (QStringList{"examen1", Carpeta()}));

        OtraVez();
        ComprobarSinSesion();
        QCOMPARE(MenuRecientes(), QStringList{Carpeta() + "examen1"});
        QVERIFY(ZELF->abrirRecientes->menuAction()->isEnabled());
        // Opening from the first recent item also removes that pair from the list, which leaves it
        // empty and the submenu disabled.
        ZELF->ses1->trigger();
        ComprobarSesion("examen1");
        QVERIFY(ZELF->listaSes.isEmpty());  // the open session is not listed
        QVERIFY(!ZELF->abrirRecientes->menuAction()->isEnabled());

        // Opened again, it is its own previous session and stays listed until the end.
        Abrir(Carpeta() + "examen1.ses");
        QCOMPARE(ZELF->listaSes, (QStringList{"examen1", Carpeta()}));
        ZELF->close();
        // The file holds a single pair: the open session and its equal listed pair are not both
        // written.
        QCOMPARE(LineasUltimas(), (QStringList{"examen1", Carpeta()}));
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
    }

    void seisSesionesSeguidasGuardanCuatro() {
        Mostrar();
        // Each new session pushes the one it replaces onto the list.
        for (int i = 1; i <= 6; ++i) Nueva(QString("s%1").arg(i));
        OtraVez();
        // Eight lines are four pairs, the most kept, even though six sessions were created.
        QCOMPARE(ZELF->listaSes.size(), 8);
        for (int i = 1; i <= 6; ++i) Abrir(Carpeta() + QString("s%1.ses").arg(i));
        ComprobarSesion("s6");
        const QString c = Carpeta();
        // s6 is open, so the menu lists s5 down to s2, newest first.
        QCOMPARE(MenuRecientes(), (QStringList{c + "s5", c + "s4", c + "s3", c + "s2"}));
        ZELF->close();
        // On close, the open s6 goes first, and only three listed pairs fit after it, so s2 is
        // dropped.
        QCOMPARE(LineasUltimas(), (QStringList{"s6", c, "s5", c, "s4", c, "s3", c}));
    }

    void recientesSinDistinguirMayusculas() {
        const QString mayusculas = Carpeta().toUpper();
        EscribirUltimas({"EXAMEN1", mayusculas, "otra", Carpeta(), "EXAMEN1", mayusculas});
        EscribirSesionConfigurada(Carpeta() + "examen1.ses");
        Mostrar();
        // All six lines are kept on reading, although two pairs differ from each other only in
        // case.
        QCOMPARE(ZELF->listaSes.size(), 6);
        Abrir(Carpeta() + "examen1.ses");
        ComprobarSesion("examen1");
        // Only the first equal pair goes; the one opened from its item goes by position.
        QCOMPARE(ZELF->listaSes, (QStringList{"otra", Carpeta(), "EXAMEN1", mayusculas}));
        EscribirSesionConfigurada(Carpeta() + "otra.ses");
        ZELF->ses1->trigger();
        ComprobarSesion("otra");
        // The session left goes on top and takes its equal pair out with it.
        QCOMPARE(ZELF->listaSes, (QStringList{"examen1", Carpeta()}));
    }

    void recienteQueNoSeLeeSigueEnLaLista() {
        EscribirUltimas({"perdida", Carpeta(), "mala", Carpeta()});
        EscribirBytes(Carpeta() + "mala.ses", "DATZEL");
        Mostrar();
        // Two answers are queued, one for each failed open, so neither message waits.
        Tmsj1linF::PrepararRespuesta(2);
        ZELF->ses1->trigger();
        // "perdida" has no file, and "mala.ses" holds only "DATZEL", so each gives a different
        // message.
        ZELF->ses2->trigger();
        QCOMPARE(Tmsj1linF::mensajes, (QStringList{"¡ No se pudo abrir el fichero !",
                                                   "¡ Formato incorrecto del fichero de sesión !"}));
        ComprobarSinSesion();
        // Failed entries stay listed: all four lines remain.
        QCOMPARE(ZELF->listaSes.size(), 4);
    }

    void ficheroDeRecientesEditadoAMano_data() {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QStringList>("lista");
        // A name line left without its folder line is dropped.
        QTest::newRow("línea impar") << QByteArray("a\r\n/x/\r\nb\r\n") << QStringList{"a", "/x/"};
        QTest::newRow("una sola línea") << QByteArray("a") << QStringList{};
        // Bare "\n" is accepted, and so is a last line with no break.
        QTest::newRow("saltos de Unix, sin el último") << QByteArray("a\n/x/\nb\n/y/")
                                                      << QStringList{"a", "/x/", "b", "/y/"};
        // Five pairs are cut to the first four.
        QTest::newRow("más de cuatro pares") << QByteArray("1\n/\n2\n/\n3\n/\n4\n/\n5\n/\n")
                                            << QStringList{"1", "/", "2", "/", "3", "/", "4", "/"};
        QTest::newRow("vacío") << QByteArray() << QStringList{};
    }
    void ficheroDeRecientesEditadoAMano() {
        QFETCH(QByteArray, contenido);
        QFETCH(QStringList, lista);
        EscribirBytes(Ultimas(), contenido);
        Mostrar();
        QCOMPARE(ZELF->listaSes, lista);
        // One menu item per pair, whatever the file held.
        QCOMPARE(MenuRecientes().size(), lista.size() / 2);
        QCOMPARE(ZELF->abrirRecientes->menuAction()->isEnabled(), !lista.isEmpty());
    }

    void sesionEquivocadaDejaLaAnterior_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("formato") << "resultados.ses" << QByteArray("DATZEL") << "¡ Formato incorrecto del fichero de sesión !";
        QTest::newRow("no existe") << "nada.ses" << QByteArray() << "¡ No se pudo abrir el fichero !";
        // An existing file without the .ses extension is refused with the same message as a
        // missing file.
        QTest::newRow("sin .ses") << "notas.txt" << QByteArray("x") << "¡ No se pudo abrir el fichero !";
    }
    void sesionEquivocadaDejaLaAnterior() {
        QFETCH(QString, fichero);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, mensaje);
        // The "no existe" row has no contents, so no file is written and the open fails.
        if (!contenido.isEmpty()) EscribirBytes(Carpeta() + fichero, contenido);
        EscribirSesionConfigurada(Carpeta() + "buena.ses");
        Mostrar();
        Abrir(Carpeta() + "buena.ses");
        Tmsj1linF::PrepararRespuesta();
        Abrir(Carpeta() + fichero);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        ComprobarSesion("buena");
        QCOMPARE(configF->nPreg, 40);
        // The good session stays open and, being open, is not listed.
        QVERIFY(ZELF->listaSes.isEmpty());
    }

    void botonesDeReconocimiento() {
        EscribirSesionConfigurada(Carpeta() + "lista.ses");
        Mostrar();
        Abrir(Carpeta() + "lista.ses");
        // Configured with 40 questions, it allows recognition, but no results can be shown until a
        // .dat exists.
        QVERIFY(ZELF->ahoraBoton->isEnabled());
        QVERIFY(ZELF->guardadasBtn->isEnabled());
        QVERIFY(!ZELF->resBtn->isEnabled());  // no results yet
        EscribirBytes(Carpeta() + "lista.dat", "DATZEL");
        // Opened again, the new .dat is found and "Visualizar resultados" is enabled.
        Abrir(Carpeta() + "lista.ses");
        QVERIFY(ZELF->resBtn->isEnabled());
        // With 0 questions, every recognition button stays disabled even though a .dat exists.
        EscribirSesionConfigurada(Carpeta() + "vacia.ses", 0);  // a test the sheet cannot hold
        EscribirBytes(Carpeta() + "vacia.dat", "DATZEL");
        Abrir(Carpeta() + "vacia.ses");
        for (QWidget* b : {ZELF->ahoraBoton, ZELF->guardadasBtn, ZELF->resBtn}) QVERIFY(!b->isEnabled());
    }

    void nuevaSesionSobreOtra_data() {
        QTest::addColumn<bool>("habiaSesion");
        QTest::addColumn<QList<TsiOnoF::Respuesta>>("respuestas");
        QTest::addColumn<bool>("creada");
        QTest::newRow("sesión y resultados: el diálogo ya preguntó") << true << QList<TsiOnoF::Respuesta>{} << true;
        QTest::newRow("resultados sueltos, Sí") << false << QList{TsiOnoF::Respuesta::Si} << true;
        QTest::newRow("resultados sueltos, No") << false << QList{TsiOnoF::Respuesta::No} << false;
    }
    void nuevaSesionSobreOtra() {
        QFETCH(bool, habiaSesion);
        QFETCH(QList<TsiOnoF::Respuesta>, respuestas);
        QFETCH(bool, creada);
        if (habiaSesion) EscribirSesionConfigurada(Carpeta() + "examen.ses");
        // The results file is always there. Only the rows without an old .ses ask before it is
        // replaced.
        EscribirBytes(Carpeta() + "examen.dat", "DATZEL resultados");
        Mostrar();
        for (auto r : respuestas) TsiOnoF::PrepararRespuesta(r);
        Nueva("examen");
        // The yes/no question is asked only for loose results; otherwise the save dialog has
        // already asked about the .ses.
        QCOMPARE(TsiOnoF::preguntas.size(), respuestas.size());
        // The old .dat is removed exactly when the new session is created.
        QCOMPARE(QFile::exists(Carpeta() + "examen.dat"), !creada);
        QCOMPARE(ZELF->_nomSes->text(), creada ? "examen" : "");
        if (creada) QCOMPARE(configF->configurado, 0);
    }

    // A new session over EXAMEN.SES replaces that file (the save dialog asked)
    // and its EXAMEN.DAT: no results of the old session stay attached.
    void nuevaSesionSobreUnaEnMayusculas() {
        EscribirSesionConfigurada(Carpeta() + "EXAMEN.SES");
        EscribirBytes(Carpeta() + "EXAMEN.DAT", "DATZEL resultados");
        Mostrar();
        Nueva("EXAMEN", ".SES");
        ComprobarSesion("EXAMEN");
        // EXAMEN.DAT is gone and only the new EXAMEN.SES remains.
        QCOMPARE(Ficheros(Carpeta()), QStringList{"EXAMEN.SES"});
        QCOMPARE(configF->configurado, 0);
        QVERIFY(!ZELF->resBtn->isEnabled());
        QVERIFY(TsiOnoF::preguntas.isEmpty());
    }

    // A name with a dot gets ".ses" too; an existing file so named is replaced
    // only after "Sí".
    void nuevaSesionConPunto_data() {
        QTest::addColumn<bool>("existia");
        QTest::addColumn<QList<TsiOnoF::Respuesta>>("respuestas");
        QTest::addColumn<bool>("creada");
        QTest::newRow("nueva") << false << QList<TsiOnoF::Respuesta>{} << true;
        QTest::newRow("existente, Sí") << true << QList{TsiOnoF::Respuesta::Si} << true;
        QTest::newRow("existente, No") << true << QList{TsiOnoF::Respuesta::No} << false;
    }
    void nuevaSesionConPunto() {
        QFETCH(bool, existia);
        QFETCH(QList<TsiOnoF::Respuesta>, respuestas);
        QFETCH(bool, creada);
        // The name is given without an extension; the checks expect ".ses" to be added despite the
        // dot in "2.1".
        const QString ses = Carpeta() + "Tema 2.1.ses";
        if (existia) EscribirSesionConfigurada(ses);
        Mostrar();
        for (auto r : respuestas) TsiOnoF::PrepararRespuesta(r);
        // One message answer is queued, so an unexpected message cannot block. The next check then
        // expects none at all.
        Tmsj1linF::PrepararRespuesta();
        Nueva("Tema 2.1", "");
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        QCOMPARE(TsiOnoF::preguntas,
                 existia ? QStringList{"El fichero \"" + ses + "\" ya existe.\n¿Desea reemplazarlo?"} : QStringList());
        // One file either way: replaced after "Sí", untouched after "No".
        QCOMPARE(Ficheros(Carpeta()), QStringList{"Tema 2.1.ses"});
        QCOMPARE(ZELF->_nomSes->text(), creada ? "Tema 2.1" : "");
        TDatosConf guardados;
        // LeerFicheroSes returns 0 on success. configurado shows whether the file is the new one
        // (0) or the old configured one (1).
        QCOMPARE(LeerFicheroSes(QFile::encodeName(ses).constData(), &guardados), 0);
        QCOMPARE(int(guardados.configurado), creada ? 0 : 1);
    }

    // Sesión → Nueva and Abrir show Qt's own dialog in the open session's folder,
    // or in the user's home when none is open: never in the folder the program
    // was started from (its own, when started from the menu).
    void dialogosDeSesionEnSuCarpeta_data() {
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<bool>("abierta");
        QTest::newRow("nueva, sin sesión") << true << false;
        QTest::newRow("nueva, con sesión") << true << true;
        QTest::newRow("abrir, sin sesión") << false << false;
        QTest::newRow("abrir, con sesión") << false << true;
    }
    void dialogosDeSesionEnSuCarpeta() {
        QFETCH(bool, nueva);
        QFETCH(bool, abierta);
        const QTemporaryDir casa;
        const QByteArray casaPrevia = qgetenv("HOME");
        const QString arranque = QDir::currentPath();
        // The guard restores HOME and the working folder even when a check returns from the test
        // early.
        const auto restaurar = qScopeGuard([&] {
            qputenv("HOME", casaPrevia);
            QDir::setCurrent(arranque);
        });
        qputenv("HOME", QFile::encodeName(casa.path()));
        // The working folder is set to the installation folder, so a dialog opening where the
        // program started would be caught by the comparison.
        QDir::setCurrent(instalacion_->path());
        Mostrar();
        if (abierta) {
            EscribirSesionConfigurada(Carpeta() + "Tema 1.ses");
            Abrir(Carpeta() + "Tema 1.ses");
            ComprobarSesion("Tema 1");
        }
        QAction* orden = nueva ? ZELF->nuevaSes : ZELF->abrirSes;
        const OfertaDialogo oferta =
            LoQueOfrece(nueva ? ZELF->guardarDialog : ZELF->abrirDialog, [orden] { orden->trigger(); });
        // Open session: its folder. No session: the temporary HOME.
        QCOMPARE(oferta.carpeta, abierta ? sesiones_->path() : casa.path());
    }

    void nuevaSesionQueNoSePuedeCrear() {
        EscribirSesionConfigurada(Carpeta() + "buena.ses");
        Mostrar();
        Abrir(Carpeta() + "buena.ses");
        // Two answers are queued, one for each failed creation.
        Tmsj1linF::PrepararRespuesta(2);
        PrepararFichero(Carpeta() + "no_existe/nueva.ses");
        ZELF->nuevaSes->trigger();
        // A session at the filesystem root gives a different message from one in a missing folder.
        // Both messages end in a space.
        PrepararFichero("/raiz.ses");
        ZELF->nuevaSes->trigger();
        QCOMPARE(Tmsj1linF::mensajes, (QStringList{"¡ No se pudo crear la nueva sesión ! ",
                                                   "¡ Sesión o ruta incorrecta ! "}));
        ComprobarSesion("buena");
        // Neither failure resets the configuration of the open session.
        QCOMPARE(configF->configurado, 1);  // the open session keeps its settings
        QCOMPARE(configF->nPreg, 40);
    }

    void borrar_data() {
        QTest::addColumn<TsiOnoF::Respuesta>("respuesta");
        QTest::newRow("Sí") << TsiOnoF::Respuesta::Si;
        QTest::newRow("No") << TsiOnoF::Respuesta::No;
        QTest::newRow("cerrada") << TsiOnoF::Respuesta::Cerrar;
    }
    void borrar() {
        QFETCH(TsiOnoF::Respuesta, respuesta);
        Mostrar();
        // "vieja" is created first, so it is in the recent list when "examen" is deleted.
        Nueva("vieja");
        Nueva("examen");
        EscribirBytes(Carpeta() + "examen.dat", "DATZEL");
        TsiOnoF::PrepararRespuesta(respuesta);
        ZELF->borrarSes->trigger();
        QCOMPARE(TsiOnoF::preguntas, QStringList{"Si borra la sesión actual también se borrarán los resultados "
                                                 "que tenga la misma.\n¿Desea borrar la sesión actual?"});
        if (respuesta == TsiOnoF::Respuesta::Si) {
            ComprobarSinSesion();
            QCOMPARE(Ficheros(Carpeta()), QStringList{"vieja.ses"});
            ZELF->close();
            // Only "vieja" is written; the deleted session does not go back into the list.
            QCOMPARE(LineasUltimas(), (QStringList{"vieja", Carpeta()}));  // the deleted one is not listed
        } else {
            ComprobarSesion("examen");
            // Any answer but "Sí" leaves both files of the session and the session itself.
            QCOMPARE(Ficheros(Carpeta()), (QStringList{"examen.dat", "examen.ses", "vieja.ses"}));
        }
    }

    // A file that cannot be deleted (here a folder in its place) is named in the
    // message; while the session file is there the session stays open and its
    // results are not touched.
    void borrarQueFalla_data() {
        QTest::addColumn<QString>("bloqueado");
        QTest::addColumn<QStringList>("quedan");
        QTest::newRow("sesión") << "examen.ses" << QStringList{"examen.dat", "examen.ses"};
        // Here the .ses was deleted and only the blocked .dat remains. Together with the other
        // row, this shows the session file is removed first, and its results are left alone while
        // it cannot be.
        QTest::newRow("resultados") << "examen.dat" << QStringList{"examen.dat"};
    }
    void borrarQueFalla() {
        QFETCH(QString, bloqueado);
        QFETCH(QStringList, quedan);
        Mostrar();
        Nueva("examen");
        EscribirBytes(Carpeta() + "examen.dat", "DATZEL");
        QVERIFY(QFile::remove(Carpeta() + bloqueado));
        // A non-empty folder takes the file's place, so removing it by that name fails.
        QVERIFY(QDir(Carpeta()).mkpath(bloqueado + "/dentro"));
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        Tmsj1linF::PrepararRespuesta();
        ZELF->borrarSes->trigger();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo borrar el fichero " + Carpeta() + bloqueado + " !"});
        QCOMPARE(QDir(Carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), quedan);
        if (bloqueado.endsWith(".ses")) ComprobarSesion("examen");
        else ComprobarSinSesion();
    }

    // Files written by other systems end in ".SES" and ".DAT": the session opens,
    // reopens from the recent list, finds its results and is deleted whole.
    void sesionConExtensionEnMayusculas() {
        EscribirSesionConfigurada(Carpeta() + "EXAMEN.SES");
        EscribirBytes(Carpeta() + "EXAMEN.DAT", "DATZEL");
        Mostrar();
        Abrir(Carpeta() + "EXAMEN.SES");
        ComprobarSesion("EXAMEN");
        QVERIFY(ZELF->resBtn->isEnabled());
        OtraVez();
        // The recent list keeps the upper-case name, and reopening from it still finds EXAMEN.DAT.
        ZELF->ses1->trigger();
        ComprobarSesion("EXAMEN");
        QVERIFY(ZELF->resBtn->isEnabled());
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        ZELF->borrarSes->trigger();
        ComprobarSinSesion();
        // Deleting removes both upper-case files.
        QVERIFY(Ficheros(Carpeta()).isEmpty());
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
    }

    void lineaDeOrdenes_data() {
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("ruta buena") << "examen1.ses" << "";
        // An empty argument stands for the bare "examen1.ses", with no folder. It fails, and its
        // message ends in a space.
        QTest::newRow("sin carpeta") << "" << "¡ No se pudo abrir el fichero ! ";
        QTest::newRow("formato") << "resultados.ses" << "¡ Formato incorrecto del fichero de sesión !";
        QTest::newRow("no existe") << "nada.ses" << "¡ No se pudo abrir el fichero !";
        // The FIFO exists in every row; its row must fail at once rather than block.
        QTest::newRow("FIFO") << "tuberia.ses" << "¡ No se pudo abrir el fichero !";  // never waits for a writer
    }
    void lineaDeOrdenes() {
        QFETCH(QString, argumento);
        QFETCH(QString, mensaje);
        EscribirSesionConfigurada(Carpeta() + "examen1.ses");
        EscribirBytes(Carpeta() + "resultados.ses", "DATZEL");
        QCOMPARE(::mkfifo(QFile::encodeName(Carpeta() + "tuberia.ses").constData(), 0600), 0);
        EscribirUltimas({"otra", Carpeta(), "examen1", Carpeta()});
        // An answer is queued only when a message is expected, so an unexpected message would
        // block instead of passing silently.
        if (!mensaje.isEmpty()) Tmsj1linF::PrepararRespuesta();
        Mostrar(argumento.isEmpty() ? "examen1.ses" : Carpeta() + argumento);
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (mensaje.isEmpty()) {
            ComprobarSesion("examen1");
            // On success, the opened session is taken out of the list; on failure, all four lines
            // stay.
            QCOMPARE(ZELF->listaSes, (QStringList{"otra", Carpeta()}));
        } else {
            ComprobarSinSesion();
            QCOMPARE(ZELF->listaSes.size(), 4);
        }
    }

    // A session whose name or folder holds a line break would garble the recent
    // list, one name or folder a line, at the next start: creating, opening or
    // naming it on the command line is refused, nothing is created and the open
    // session stays.
    void saltoDeLineaEnLaSesion_data() {
        QTest::addColumn<QString>("orden");     // "nueva", "abrir" or "argumento"
        QTest::addColumn<QString>("relativa");  // the session file, from the sessions' folder
        QTest::newRow("nueva, nombre con \\n") << "nueva" << "ex\namen.ses";
        QTest::newRow("nueva, nombre con \\r") << "nueva" << "ex\ramen.ses";
        QTest::newRow("nueva, carpeta con \\n") << "nueva" << "4º\nB/examen.ses";
        QTest::newRow("abrir, nombre con \\r") << "abrir" << "ex\ramen.ses";
        QTest::newRow("abrir, carpeta con \\n") << "abrir" << "4º\nB/examen.ses";
        QTest::newRow("línea de órdenes, carpeta con \\r") << "argumento" << "4º\rB/examen.ses";
    }
    void saltoDeLineaEnLaSesion() {
        QFETCH(QString, orden);
        QFETCH(QString, relativa);
        const QString ruta = Carpeta() + relativa;
        // Makes the session's folder, which may itself hold the line break.
        QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
        // Only "abrir" and "argumento" need an existing file; "nueva" must create nothing.
        if (orden != "nueva") EscribirSesionConfigurada(ruta);
        EscribirUltimas({"otra", Carpeta()});
        Tmsj1linF::PrepararRespuesta();
        if (orden == "argumento") {
            Mostrar(ruta);
        } else {
            Mostrar();
            PrepararFichero(ruta);
            (orden == "nueva" ? ZELF->nuevaSes : ZELF->abrirSes)->trigger();
        }
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ El nombre o la carpeta de la sesión tiene un salto de línea, que la lista de sesiones "
                             "recientes no admite. Use un nombre y una carpeta sin saltos de línea !"});
        ComprobarSinSesion();
        QCOMPARE(QFileInfo::exists(ruta), orden != "nueva");
        OtraVez();
        // The next start reads the recent list unchanged.
        QCOMPARE(ZELF->listaSes, (QStringList{"otra", Carpeta()}));
    }

    // A session file opened through a symbolic link is the session of the link's
    // name and folder: its results are "<link name>.dat" beside the link.
    void sesionPorEnlace() {
        QVERIFY(QDir(Carpeta()).mkpath("original"));
        EscribirSesionConfigurada(Carpeta() + "original/examen.ses");
        EscribirBytes(Carpeta() + "original/examen.dat", "DATZEL");
        QVERIFY(QFile::link(Carpeta() + "original/examen.ses", Carpeta() + "enlace.ses"));
        Mostrar();
        Abrir(Carpeta() + "enlace.ses");
        ComprobarSesion("enlace");
        // original/examen.dat exists, but results are looked for beside the link, under the link's
        // name.
        QVERIFY(!ZELF->resBtn->isEnabled());  // no "enlace.dat" beside the link
        EscribirBytes(Carpeta() + "enlace.dat", "DATZEL");
        Abrir(Carpeta() + "enlace.ses");
        QVERIFY(ZELF->resBtn->isEnabled());
    }

    // Another computer sharing the session folder makes or deletes its results
    // file after this one opened the session: when the main window becomes
    // active again, "Visualizar resultados" follows the file as it would at
    // opening (a session not configured offers no results, file or not).
    void resultadosCambiadosPorOtroOrdenador_data() {
        QTest::addColumn<bool>("configurada");
        QTest::addColumn<bool>("habia");
        QTest::addColumn<bool>("ofrecidos");
        QTest::newRow("hechos por otro") << true << false << true;
        QTest::newRow("borrados por otro") << true << true << false;
        QTest::newRow("hechos, sesión sin configurar") << false << false << false;
    }
    void resultadosCambiadosPorOtroOrdenador() {
        QFETCH(bool, configurada);
        QFETCH(bool, habia);
        QFETCH(bool, ofrecidos);
        const QString dat = Carpeta() + "examen.dat";
        Mostrar();
        if (configurada) EscribirSesionConfigurada(Carpeta() + "examen.ses");
        else Nueva("examen");
        if (habia) EscribirBytes(dat, "DATZEL");
        Abrir(Carpeta() + "examen.ses");
        QCOMPARE(ZELF->resBtn->isEnabled(), habia);
        if (habia) QVERIFY(QFile::remove(dat));
        else EscribirBytes(dat, "DATZEL");
        // Activating another window and then the main one gives the main window a fresh
        // activation, where it checks the results file again.
        QWidget otra;
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        ZELF->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ZELF));
        QCOMPARE(ZELF->resBtn->isEnabled(), ofrecidos);
    }

    // "ULTIMASES.ust" is a FIFO: start-up reads no recent sessions, at once, and
    // closing leaves the FIFO as it is.
    void recientesEnUnaTuberia() {
        // Esperada() being true would mean start-up blocked on the FIFO, as the message below
        // states.
        TuberiaVigilada tuberia(QFile::encodeName(Ultimas()).toStdString());
        QVERIFY(tuberia.Hecha());
        Mostrar();
        QVERIFY2(!tuberia.Esperada(), "start-up waited on the FIFO");
        ComprobarSinSesion();
        QVERIFY(ZELF->listaSes.isEmpty());
        QVERIFY(MenuRecientes().isEmpty());
        ZELF->close();
        // The FIFO still exists and was not replaced by a regular file.
        QVERIFY(QFileInfo::exists(Ultimas()) && !QFileInfo(Ultimas()).isFile());
    }

    // A rewrite killed half-way leaves its temporary file; opening the session
    // removes those of its own files, and only those.
    void restosDeEscriturasInterrumpidas() {
        EscribirSesionConfigurada(Carpeta() + "examen1.ses");
        const QStringList restos = {"examen1.dat.~zel~Ab3xY9", "examen1.ses.~zel~k2Lm0p"};
        // A different suffix, or another session's leftover, is not removed.
        const QStringList ajenos = {"examen1.dat.backup", "examen1.ses.Copia2", "otra.dat.~zel~Ab3xY9"};
        for (const QString& n : restos + ajenos) EscribirBytes(Carpeta() + n, "registros a medias");
        Mostrar();
        Abrir(Carpeta() + "examen1.ses");
        ComprobarSesion("examen1");
        // examen1.dat.~zel~Ab3xY9 goes although no examen1.dat exists.
        QCOMPARE(Ficheros(Carpeta()),
                 (QStringList{"examen1.dat.backup", "examen1.ses", "examen1.ses.Copia2", "otra.dat.~zel~Ab3xY9"}));
    }

    void cierre_data() {
        QTest::addColumn<bool>("conSesion");
        QTest::addColumn<QStringList>("recientes");
        QTest::addColumn<bool>("queda");
        QTest::newRow("con sesión") << true << QStringList{} << true;
        QTest::newRow("sin sesión, con lista") << false << QStringList{"a", "/x/"} << true;
        // With no session and no list, closing removes the file, even though it held a lone
        // "\r\n".
        QTest::newRow("sin sesión ni lista") << false << QStringList{} << false;
    }
    void cierre() {
        QFETCH(bool, conSesion);
        QFETCH(QStringList, recientes);
        QFETCH(bool, queda);
        // An empty list writes just "\r\n".
        EscribirBytes(Ultimas(), recientes.join("\r\n").toUtf8() + "\r\n");
        Mostrar();
        if (conSesion) Nueva("examen");
        QSignalSpy fin(inicioF, &TinicioF::cerrada);
        ZELF->close();
        QCOMPARE(fin.count(), 1);
        QCOMPARE(QFile::exists(Ultimas()), queda);
        const QStringList esperadas = conSesion ? QStringList{"examen", Carpeta()} : recientes;
        // With a session, only that session's pair is written; the list read at start-up was
        // empty.
        if (queda) QCOMPARE(LineasUltimas(), esperadas);
    }

    void renombrar_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QStringList>("estorbos");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("nombre");
        const QStringList conSalto{"Nombre incorrecto: un nombre de sesión no puede tener saltos de línea. "
                                   "Introduzca otro nombre"};
        QTest::newRow("bien") << "nueva" << QStringList{} << QStringList{} << "nueva";
        // The session file is free but the results name is taken, and nothing is renamed at all.
        QTest::newRow("resultados con nombre ocupado") << "nueva" << QStringList{"nueva.dat"}
            << QStringList{"No se pudo renombrar el fichero de resultados"} << "examen";
        QTest::newRow("sesión con nombre ocupado") << "nueva" << QStringList{"nueva.ses"}
            << QStringList{"Ya existe otra sesión con el mismo nombre. Introduzca otro nombre"} << "examen";
        QTest::newRow("salto de línea") << "nue\nva" << QStringList{} << conSalto << "examen";
        QTest::newRow("retorno de carro") << "nueva\r" << QStringList{} << conSalto << "examen";
    }
    void renombrar() {
        QFETCH(QString, escrito);
        QFETCH(QStringList, estorbos);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, nombre);
        Mostrar();
        Nueva("examen");
        EscribirBytes(Carpeta() + "examen.dat", "DATZEL resultados");
        for (const QString& f : estorbos) EscribirBytes(Carpeta() + f, "ajeno");
        const QStringList antes = Ficheros(Carpeta());
        // Runs inside the rename dialog's loop. A refused name leaves the dialog open, so Cancel
        // ends it and the test goes on.
        QTimer::singleShot(0, renomSesF, [escrito] {
            QCOMPARE(renomSesF->sesActual->text(), "examen");
            renomSesF->sesNueva->insert(escrito);  // as typed or pasted
            // One answer for a possible message, so a refusal does not block.
            Tmsj1linF::PrepararRespuesta();
            QTest::mouseClick(renomSesF->acepta, Qt::LeftButton);
            if (renomSesF->isVisible()) renomSesF->cancela->click();
        });
        ZELF->renSes->trigger();
        QCOMPARE(Tmsj1linF::mensajes, mensajes);
        QCOMPARE(ZELF->_nomSes->text(), nombre);
        QCOMPARE(ZELF->windowTitle(), "ZEL - " + nombre);
        if (nombre == "nueva") {
            QCOMPARE(Ficheros(Carpeta()), (QStringList{"nueva.dat", "nueva.ses"}));
            QCOMPARE(LeerBytes(Carpeta() + "nueva.dat"), "DATZEL resultados");
        } else {
            QCOMPARE(Ficheros(Carpeta()), antes);  // nothing renamed, nothing replaced
            for (const QString& f : estorbos) QCOMPARE(LeerBytes(Carpeta() + f), "ajeno");
        }
        // Renaming does not push the old name onto the recent list.
        QVERIFY(ZELF->listaSes.isEmpty());  // the recent list is not touched
    }

    void resumenDeLaConfiguracion_data() {
        QTest::addColumn<int>("multi");
        QTest::addColumn<QStringList>("etiquetas");
        // The blank-answer penalty keeps its default of 0. In Spanish, 0.25 prints as "0,25".
        QTest::newRow("una respuesta") << 0 << QStringList{"* Test de una respuesta", "* Referencia interna",
            "* 0,25 puntos a restar por pregunta fallada", "* 0 puntos a restar por pregunta en blanco"};
        // Multiple-answer tests count penalties per answer rather than per question.
        QTest::newRow("multirrespuesta") << 1 << QStringList{"* Test multirrespuesta", "* Referencia interna",
            "* 0,25 puntos a restar por respuesta fallada", "* 0 puntos a restar por respuesta en blanco"};
    }
    void resumenDeLaConfiguracion() {
        QFETCH(int, multi);
        QFETCH(QStringList, etiquetas);
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        Mostrar();
        configF->corregir = 1;
        // The field is an unsigned char, so the int column is narrowed.
        configF->multirrespuesta = static_cast<unsigned char>(multi);
        configF->penFallada = 0.25;
        ZELF->PintarConf();
        // Back to C after painting, so the labels already hold the Spanish text while later tests
        // are unaffected.
        QLocale::setDefault(QLocale::c());
        QCOMPARE((QStringList{ZELF->tipoLabel->text(), ZELF->tipoRefLabel->text(), ZELF->faLabel->text(),
                              ZELF->blanLabel->text()}),
                 etiquetas);
    }
};

QTEST_MAIN(PruebaPrincipal)
#include "principal_test.moc"
