// The results window on results files written by the engine's own writer:
// loading and display, edits kept or dropped, deletion, sorting, search,
// re-grading, exports, the information boxes, the scans, and damaged files.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "CAyuda.h"
#include "CBusAuto.h"
#include "CConfig.h"
#include "CCrearTest.h"
#include "CDatCor.h"
#include "CDatNoCor.h"
#include "CDatPrev.h"
#include "CErRec.h"
#include "CFormatoRes.h"
#include "CImagen.h"
#include "CMasDatos.h"
#include "CMsj1Lin.h"
#include "CPosibleEr.h"
#include "CResul.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "RegistrosPrueba.h"
#include "Texto1252.h"
#include "bytes_prueba.h"
#include "cerrojos.h"
#include "controles_prueba.h"
#include "examen.h"
#include "local_prueba.h"
#include "resultados.h"
#include "sesion.h"
#include "VentanasPrograma.h"

namespace {

// Test literals are written in UTF-8; W turns them into Windows-1252 bytes, the encoding records
// hold, so that accented names match what a run stores.
std::string W(const char* utf8) { return AWin1252(QString::fromUtf8(utf8)).toStdString(); }

// The answer key of five questions with 4 answers each, which both config and the graded records
// use.
const TRejillaTest kClave = Rejilla("a b c d a", 4);
// What every refused write of a file changed since loading is expected to say.
const QString kCambiado =
    "¡ Otro programa ha modificado o borrado el fichero de resultados: no se ha guardado ningún cambio !";

// Six records: graded and not, one not located, one with its name block read
// but empty, one of several answers, one whose marks are not valid.
std::vector<TRegistro> Fijos(const QString& carpeta) {
    // Indices matter to the tests: 0, 1, 3 and 4 are graded; 2 and 5 are not (the info box lists
    // "3, 6, " as not graded).
    std::vector<TRegistro> r;
    r.push_back(RegistroPrueba(Alumno(W("PÉREZ GÓMEZ"), "ANA", "12345678", "a b c d a"), &kClave));
    r.push_back(RegistroPrueba(Alumno(W("MUÑOZ"), W("JOSÉ"), "", "a b c - b"), &kClave));
    // With no key, the record stays ungraded; with localizada 0 the list shows "(Sin DNI ni
    // NOMBRE)" and "en blanco o no reconocido".
    TRegistro vacio = RegistroPrueba(Alumno("", "", "", ""), nullptr);
    vacio.lectura.localizada = 0;
    r.push_back(vacio);
    TRegistro soloDni = RegistroPrueba(Alumno("", "", "555", "a b c d d"), &kClave);
    // An empty name block marked as read lists as "4 - ; 555": DNI shown, no "(Sin DNI ni
    // NOMBRE)".
    soloDni.lectura.nombre.leido = 1;
    r.push_back(soloDni);
    // "ab" puts two marks in question 1, which the multirrespuesta flag allows.
    TAlumno multi = Alumno("TORRES", W("LUCÍA"), "999", "ab c - d a");
    multi.multirrespuesta = true;
    multi.imagen = AWin1252(carpeta + "/hoja5.JPG").toStdString();
    r.push_back(RegistroPrueba(multi, &kClave));
    // The same two marks without that flag: the info box lists record 6 as a possible misreading.
    TAlumno invalido = Alumno("ALVAREZ", "LUIS", "87654321", "ab b c d a");
    invalido.imagen = AWin1252(carpeta + "/hoja6 señalada.bmp").toStdString();  // records hold Windows-1252
    r.push_back(RegistroPrueba(invalido, nullptr));
    return r;
}

// Record i sits after the magic at sizeof MAGIA_DAT + i * sizeof(TRegistro); the caller must pass
// a file that holds at least i + 1 records.
TRegistro RegistroDe(const QByteArray& fichero, int i) {
    TRegistro r;
    std::memcpy(&r, fichero.constData() + sizeof MAGIA_DAT + i * int(sizeof r), sizeof r);
    return r;
}

// Appends bytes to a file, as a run does behind the window's back.
void AnadirAlFichero(const QString& ruta, const QByteArray& bytes) {
    // Append mode keeps what is there, and no lock is taken: the window gets no warning.
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::Append));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Appends a record from a process of its own, the way a run stores a sheet.
void AnadirDesdeOtroProceso(const QString& ruta, const TRegistro& registro) {
    const QByteArray nativa = QFile::encodeName(ruta);
    // The append runs in a forked process, so it takes the file's lock as a separate process
    // would, apart from this one.
    const pid_t hijo = fork();
    QVERIFY(hijo >= 0);
    if (hijo == 0) {
        TResultados res;
        const bool anadido =
            AbrirResultados(nativa.constData(), &res) == AperturaRes::Abierto &&
            AnadirRegistro(&res, nativa.constData(), registro) == EstadoRes::Intacto;
        // Closed only when opening gave a file; _exit then ends the child without the parent's
        // exit handlers and destructors running twice.
        if (res.fichero) CerrarResultados(&res, nativa.constData());
        _exit(anadido ? 0 : 1);
    }
    int estado = 0;
    // The parent waits and needs exit code 0: the open succeeded and the append came back Intacto.
    QCOMPARE(waitpid(hijo, &estado, 0), hijo);
    QVERIFY(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
}

QStringList Lineas() {
    QStringList l;
    for (int i = 0; i < resulF->listaReg->count(); ++i) l << resulF->listaReg->item(i)->text();
    return l;
}

void Clic(int fila) {
    QListWidget* lista = resulF->listaReg;
    // The click lands at the centre of the row's rectangle, in the viewport's coordinates.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(fila)).center());
}

void CtrlClic(int fila) {
    QListWidget* lista = resulF->listaReg;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      lista->visualItemRect(lista->item(fila)).center());
}

// Replaces the whole text of an edit as a paste would.
void Pegar(QLineEdit* edit, const QString& texto) {
    // The whole text is replaced in one change, unlike keyClicks, which changes it one character
    // at a time.
    edit->selectAll();
    edit->insert(texto);
}

// Answers the next search box with `texto`.
void PrepararBusqueda(const QString& texto) {
    // The zero-delay timer fires once the search box's modal loop runs; it types the text and
    // presses "Buscar".
    QTimer::singleShot(0, busAutoF, [texto] {
        busAutoF->cad->setText(texto);
        QTest::mouseClick(busAutoF->buscar, Qt::LeftButton);
    });
}

}  // namespace

// The program windows are created once for the whole run; init rewrites the results file with the
// six records before each test, and every test reopens the results window on it.
class PruebaResultados : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    QString dat_;
    QByteArray original_;

    void Abrir(int nRegistros = 6) {
        // nRegistros is the count the window is told to expect, which ficherosDanados sets above
        // the file's real count.
        resulF->nRegistros = nRegistros;
        resulF->rutaSes = carpeta_.path() + "/";
        resulF->nomSes = "curso";
        resulF->rutaDat = dat_;
        resulF->show();
        // Lets what the show queued run before the test checks the window.
        QCoreApplication::processEvents();
    }
    // The three ways the window writes the results file: "Aceptar", "Eliminar
    // todos" and deleting the only record; "mensaje" is what a failed write says.
    static void FilasDeEscritura() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("Aceptar") << "Aceptar" << "No se pudo actualizar el fichero de resultados (.dat)";
        QTest::newRow("Eliminar todos") << "Eliminar todos" << "¡ No se pudo borrar el fichero de resultados !";
        QTest::newRow("el único registro") << "Eliminar" << "¡ No se pudo borrar el fichero de resultados !";
    }
    // Writes as the results file the six records, or only the first when `como`
    // deletes the only record; returns its bytes.
    QByteArray PonerFichero(const QString& como) {
        // Deleting the only record needs a file of one record: the magic and the first record.
        const QByteArray bytes =
            como == "Eliminar" ? original_.left(int(sizeof MAGIA_DAT + sizeof(TRegistro))) : original_;
        EscribirBytes(dat_, bytes);
        return bytes;
    }
    // Opens the window on the file `dat_` holds, edits the first record and
    // writes as `como` tells, answering "Sí".
    void Escribir(const QString& como) {
        // One record for "Eliminar", so that the deletion empties the list and removes the file.
        Abrir(como == "Eliminar" ? 1 : 6);
        Pegar(resulF->nom, "OTRA");
        // "Sí" answers the confirmation that deletions ask; the one-line box is ready for the
        // failure message.
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(como == "Aceptar" ? resulF->acepta : como == "Eliminar" ? resulF->elimina
                                                                                   : resulF->elimTodos,
                          Qt::LeftButton);
    }
    // After a write that was refused: the window open with every edit, and no
    // file left beside the results file.
    void VentanaIntacta() {
        QVERIFY(resulF->isVisible());
        QCOMPARE(QByteArray(resulF->registros[0]->lectura.nombre.nombre), QByteArray("OTRA"));
        // Any temporary file left beside the results file would match "curso.dat.*".
        QCOMPARE(QDir(carpeta_.path()).entryList({"curso.dat.*"}, QDir::Files), QStringList());
    }


private slots:
    void initTestCase() {
        CrearVentanas();
        dat_ = carpeta_.filePath("curso.dat");
        // The C locale as default, so grades show with "." unless a test sets a desktop locale.
        QLocale::setDefault(QLocale::c());
    }
    void cleanupTestCase() { DestruirVentanas(); }
    void init() {
        Tmsj1linF::mensajes.clear();
        TsiOnoF::preguntas.clear();
        // Each test starts from a session that grades 5 × 4 sheets against kClave, on a scale of
        // 10 ("(sobre 10)").
        configF->IniciarDatosConf();
        configF->corregir = 1;
        configF->condicionesDefecto = 1;
        configF->nPreg = 5;
        configF->nResp = 4;
        configF->referencia = kClave;
        configF->formato = {{2, 3, 1}, 10, 1};
        // Rebuilt each test: the image paths in Fijos depend on the temporary folder.
        original_ = Bytes(Fijos(carpeta_.path()));
        EscribirBytes(dat_, original_);
    }
    void cleanup() {
        QLocale::setDefault(QLocale::c());
        // Rejecting closes the window, so the next Abrir is a fresh opening that loads the file
        // again.
        if (resulF->isVisible()) resulF->reject();
        // rmdir only removes an empty folder, so where the path is a file or is missing nothing
        // changes.
        QDir().rmdir(dat_);  // a folder a test put in the results file's place
        resulF->listaReg->clearSelection();
    }

    void cargaYMuestraCadaRegistro() {
        Abrir();
        // Lines read "n - APELLIDOS, NOMBRE; DNI"; "; DNI" is dropped when there is none.
        QCOMPARE(Lineas(), (QStringList{"1 - PÉREZ GÓMEZ, ANA; 12345678", "2 - MUÑOZ, JOSÉ", "3 - (Sin DNI ni NOMBRE)",
                                        "4 - ; 555", "5 - TORRES, LUCÍA; 999", "6 - ALVAREZ, LUIS; 87654321"}));
        QCOMPARE(resulF->_nReg->text(), "6");
        QCOMPARE(resulF->regG->title(), " Registro 1 ");
        QCOMPARE(resulF->dni->text(), "12345678");
        QCOMPARE(resulF->ap->text(), "PÉREZ GÓMEZ");
        // Grades are stored as a fraction of the scale: 1.0 shows as 10 on scale 10.
        QCOMPARE(resulF->calif->text(), "10");
        QCOMPARE(resulF->rangoLabel->text(), "(sobre 10)");
        // Question numbers are listed each followed by ", ".
        QCOMPARE(resulF->acer->text(), "1, 2, 3, 4, 5, ");
        QCOMPARE(resulF->tAcer->text(), "5");
        QCOMPARE(resulF->tstG->title(), " Test (5 preguntas / 4 respuestas) ");
        QVERIFY(resulF->corrG->isVisible() && !resulF->nocorrG->isVisible());
        QVERIFY(resulF->refG->isVisible());
        QCOMPARE(resulF->pregRef->text(), "5 preguntas");
        QVERIFY(resulF->listaReg->item(0)->isSelected());

        Clic(1);
        // Record 2 answers "a b c - b" against "a b c d a": question 5 wrong, question 4 blank.
        QCOMPARE(resulF->fa->text(), "5, ");
        QCOMPARE(resulF->blan->text(), "4, ");
        Clic(2);
        QCOMPARE(resulF->regG->title(), " Registro 3 (en blanco o no reconocido) ");
        QCOMPARE(resulF->tstG->title(), " Test (no reconocido) ");
        QVERIFY(!resulF->corrG->isVisible() && resulF->nocorrG->isVisible());
        QCOMPARE(resulF->corregir->text(), "Corregir");
        QVERIFY(resulF->dni->text().isEmpty() && resulF->nom->text().isEmpty());

        // Several answers: question 1 marks a and b against the key's a alone.
        Clic(4);
        QVERIFY(resulF->pre->isVisible() && resulF->acer1->isVisible());
        QCOMPARE(resulF->acerG->title(), " Nº de respuestas acertadas ");
        QCOMPARE(resulF->preMov->maximum(), 5);
        QCOMPARE(resulF->pre->text(), "1");
        // Question 1: the key has a alone, the sheet marks a and b, so 1 right out of 1 and 1
        // wrong out of the 3 other answers.
        QCOMPARE((QStringList{resulF->acer->text(), resulF->acer1->text(), resulF->fa->text(), resulF->fa1->text()}),
                 (QStringList{"1", "de 1", "1", "de 3"}));
        // Two steps move from question 1 to question 3, which is blank ("-") on this sheet.
        resulF->preMov->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        resulF->preMov->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(resulF->pre->text(), "3");
        QCOMPARE((QStringList{resulF->acer->text(), resulF->blan->text(), resulF->blan1->text()}),
                 (QStringList{"0", "1", "de 1"}));
        Clic(0);
        QVERIFY(!resulF->pre->isVisible());
        // The arrow keys walk the records too.
        QTest::keyClick(resulF->listaReg, Qt::Key_Down);
        QCOMPARE(resulF->indAct, 1);
        QCOMPARE(resulF->ap->text(), "MUÑOZ");
    }

    // Restoring the window from minimised is no new opening: the edits stay.
    void restaurarNoVuelveACargar() {
        Abrir();
        Clic(1);
        Pegar(resulF->nom, "OTRO");
        // A minimise and restore round trip; the shown record and the typed name must survive it.
        resulF->showMinimized();
        resulF->showNormal();
        QCOMPARE(resulF->indAct, 1);
        QCOMPARE(resulF->nom->text(), "OTRO");
        QCOMPARE(resulF->listaReg->item(1)->text(), "2 - MUÑOZ, OTRO");
    }

    // Walking the records and accepting rewrites the very same bytes: showing a
    // grade, or taking the edits back, changes nothing. (Record 4, read with an
    // empty name block, is left out: taking its empty edits back clears its flag.)
    void aceptarSinCambiosEscribeLoMismo() {
        Abrir();
        // Each record is shown in turn, ending back on the first, so any storing on display or on
        // leaving a record would show up in the bytes.
        for (int fila : {1, 2, 4, 5, 0}) Clic(fila);
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        QVERIFY(!resulF->isVisible());
        QCOMPARE(resulF->result(), int(QDialog::Accepted));
        QCOMPARE(LeerBytes(dat_), original_);
        // The loaded records are released on "Aceptar".
        QVERIFY(resulF->registros.empty());
        // Only the results file itself is left: no temporary or backup beside it.
        QCOMPARE(QDir(carpeta_.path()).entryList({"curso.dat*"}, QDir::Files), QStringList{"curso.dat"});
    }

    void edicionAceptadaOCancelada_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("Aceptar escribe el fichero") << true;
        QTest::newRow("Cancelar lo deja como estaba") << false;
    }
    void edicionAceptadaOCancelada() {
        QFETCH(bool, aceptar);
        Abrir();
        Clic(1);
        // Selecting first makes the typing replace "JOSÉ" instead of appending to it.
        resulF->nom->selectAll();
        QTest::keyClicks(resulF->nom, "Josefa");
        QTest::keyClicks(resulF->dni, "00042");
        // The list line follows the edits as they are typed.
        QCOMPARE(resulF->listaReg->item(1)->text(), "2 - MUÑOZ, Josefa; 00042");
        Pegar(resulF->calif, "7.5");
        // Moving to another record before closing checks that record 2's edits are still there
        // when the window writes.
        Clic(3);
        QTest::mouseClick(aceptar ? resulF->acepta : resulF->cancela, Qt::LeftButton);
        QVERIFY(!resulF->isVisible());
        const QByteArray fichero = LeerBytes(dat_);
        if (!aceptar) {
            QCOMPARE(fichero, original_);
            return;
        }
        // Same size: the rewrite neither adds nor loses records.
        QCOMPARE(fichero.size(), original_.size());
        const TRegistro r = RegistroDe(fichero, 1);
        QCOMPARE(QByteArray(r.lectura.nombre.nombre), QByteArray("Josefa"));
        QCOMPARE(QByteArray(r.lectura.dni.digitos), QByteArray("00042"));
        // A DNI typed into the edit marks the DNI block as read.
        QCOMPARE(int(r.lectura.dni.leido), 1);
        // 7.5 on scale 10 is stored as 0.75.
        QCOMPARE(r.nota, 0.75);
        // The first record, not edited, is byte for byte as before.
        QCOMPARE(fichero.left(int(sizeof MAGIA_DAT) + int(sizeof(TRegistro))),
                 original_.left(int(sizeof MAGIA_DAT) + int(sizeof(TRegistro))));
    }

    // Another ZEL sharing the session folder stores sheets while the window is
    // open: "Aceptar" writes the edits and keeps those records after them.
    void aceptarConservaLosAnadidos_data() {
        QTest::addColumn<bool>("otroProceso");
        QTest::addColumn<int>("anadidos");
        QTest::newRow("añadidos por detrás de la ventana") << false << 2;
        QTest::newRow("añadido por la ejecución de otro proceso") << true << 1;
    }
    void aceptarConservaLosAnadidos() {
        QFETCH(bool, otroProceso);
        QFETCH(int, anadidos);
        const std::vector<TRegistro> nuevos = CursoPrueba(anadidos);
        Abrir();
        Clic(1);
        Pegar(resulF->nom, "OTRA");
        if (otroProceso)
            AnadirDesdeOtroProceso(dat_, nuevos[0]);
        else
            AnadirAlFichero(dat_, Bytes(nuevos).mid(int(sizeof MAGIA_DAT)));
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        QVERIFY(!resulF->isVisible());
        // The window's count now includes the records found appended.
        QCOMPARE(resulF->nRegistros, 6 + anadidos);
        const QByteArray fichero = LeerBytes(dat_);
        QCOMPARE(fichero.size(), original_.size() + anadidos * int(sizeof(TRegistro)));
        QCOMPARE(QByteArray(RegistroDe(fichero, 1).lectura.nombre.nombre), QByteArray("OTRA"));
        // The appended records follow the rewritten ones unchanged and in order.
        QCOMPARE(fichero.mid(original_.size()), Bytes(nuevos).mid(int(sizeof MAGIA_DAT)));
    }

    // A file changed otherwise since it was loaded is left as it is: said, and
    // the window stays open with every edit. So is one a record is being
    // appended to, until it is whole or its writer stopped.
    void aceptarRehusaUnFicheroCambiado_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("un byte de un registro") << "byte" << kCambiado;
        QTest::newRow("cortado") << "cortado" << kCambiado;
        QTest::newRow("otro fichero en su lugar") << "ajeno" << kCambiado;
        QTest::newRow("borrado") << "borrado" << kCambiado;
        QTest::newRow("una carpeta en su lugar") << "carpeta" << kCambiado;
        QTest::newRow("un registro a medio añadir")
            << "a medias"
            << "¡ Se está guardando un registro en el fichero de resultados: vuelva a intentarlo dentro de unos "
               "segundos !";
    }
    void aceptarRehusaUnFicheroCambiado() {
        QFETCH(QString, cambio);
        QFETCH(QString, mensaje);
        Abrir();
        Pegar(resulF->nom, "OTRA");
        QByteArray cambiado = original_;
        // Flips one bit at byte 40 of the third record: same size, other contents.
        if (cambio == "byte") cambiado[int(sizeof MAGIA_DAT) + 2 * int(sizeof(TRegistro)) + 40] ^= 1;
        // Leaves three whole records, a shorter file than the one loaded.
        if (cambio == "cortado") cambiado.truncate(int(sizeof MAGIA_DAT) + 3 * int(sizeof(TRegistro)));
        if (cambio == "ajeno") cambiado = "APELLIDOS; NOMBRE; DNI\r\n";
        // The first 1000 bytes of a record: a record caught half written, which gets its own
        // message.
        if (cambio == "a medias") cambiado += Bytes(CursoPrueba(1)).mid(int(sizeof MAGIA_DAT), 1000);
        EscribirBytes(dat_, cambiado);
        // Removed before mkdir, since the folder takes the file's name.
        if (cambio == "borrado" || cambio == "carpeta") QVERIFY(QFile::remove(dat_));
        if (cambio == "carpeta") QVERIFY(QDir().mkdir(dat_));
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        QVERIFY(resulF->isVisible());
        QCOMPARE(QByteArray(resulF->registros[0]->lectura.nombre.nombre), QByteArray("OTRA"));
        if (cambio == "carpeta")
            QVERIFY(QFileInfo(dat_).isDir());
        else if (cambio == "borrado")
            QVERIFY(!QFile::exists(dat_));
        else
            QCOMPARE(LeerBytes(dat_), cambiado);
        // Whatever the change, nothing is left beside the results file.
        QCOMPARE(QDir(carpeta_.path()).entryList({"curso.dat.*"}, QDir::Files), QStringList());
    }

    void edicionesIdentidadEnLaLinea_data() {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("dni");
        QTest::addColumn<QString>("ap");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("linea");
        // The sort order sets the line: by name "NOMBRE, APELLIDOS; DNI", by DNI "DNI; APELLIDOS,
        // NOMBRE".
        QTest::newRow("apellido primero") << "" << "7" << "ROS" << "EVA" << "1 - ROS, EVA; 7";
        QTest::newRow("nombre primero") << "nombre" << "7" << "ROS" << "EVA" << "1 - EVA, ROS; 7";
        QTest::newRow("DNI primero") << "dni" << "7" << "ROS" << "EVA" << "1 - 7; ROS, EVA";
        // With no surname, the comma goes too.
        QTest::newRow("DNI primero, sin apellido") << "dni" << "7" << "" << "EVA" << "1 - 7; EVA";
        QTest::newRow("todo vacío") << "" << "" << "" << "" << "1 - (Sin DNI ni NOMBRE)";
    }
    void edicionesIdentidadEnLaLinea() {
        QFETCH(QString, orden);
        QFETCH(QString, dni);
        QFETCH(QString, ap);
        QFETCH(QString, nom);
        QFETCH(QString, linea);
        Abrir();
        if (orden == "nombre") resulF->orNom->trigger();
        if (orden == "dni") resulF->orDni->trigger();
        Pegar(resulF->dni, dni);
        Pegar(resulF->ap, ap);
        Pegar(resulF->nom, nom);
        QCOMPARE(resulF->listaReg->item(0)->text(), linea);
        // The edits refuse a 40th character (a 16th in the DNI).
        Pegar(resulF->ap, QString(45, 'A'));
        Pegar(resulF->dni, QString(20, '1'));
        // 45 pasted letters keep 39; 20 pasted digits keep 15.
        QCOMPARE(resulF->ap->text().size(), 39);
        QCOMPARE(resulF->dni->text().size(), 15);
    }

    void calificacion_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("nota");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        // The record starts at 1.0 ("10"); each row gives the text typed, the fraction then stored
        // and what the edit holds afterwards.
        QTest::newRow("dentro de la escala") << "7.5" << 0.75 << "" << "7.5";
        // A text cut at its decimal point is still taken: "7." stores 0.7 and stays as typed.
        QTest::newRow("punto decimal a medio escribir") << "7." << 0.7 << "" << "7.";
        // A refused text leaves the stored 1.0 and puts "10" back into the edit.
        QTest::newRow("por encima de la escala") << "11" << 1.0
            << "¡ La calificación no puede ser mayor que 10 !" << "10";
        QTest::newRow("un signo menos") << "-" << 1.0
            << "¡ Error en la calificación: '-' no es un formato correcto !" << "10";
        QTest::newRow("negativa") << "-2" << 1.0 << "¡ La calificación no puede ser negativa !" << "10";
        QTest::newRow("letras") << "siete" << 1.0
            << "¡ Error en la calificación: 'siete' no es un formato correcto !" << "10";
        // An empty edit stores nothing, says nothing and stays empty.
        QTest::newRow("vacía") << "" << 1.0 << "" << "";
        // Under the C locale the comma is no decimal sign, so "7,5" is refused.
        QTest::newRow("separador de millares") << "7,5" << 1.0
            << "¡ Error en la calificación: '7,5' no es un formato correcto !" << "10";
    }
    void calificacion() {
        QFETCH(QString, texto);
        QFETCH(double, nota);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        Abrir();
        Tmsj1linF::PrepararRespuesta(2);
        Pegar(resulF->calif, texto);
        QCOMPARE(resulF->regAct->nota, nota);
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(resulF->calif->text(), queda);
    }

    // Typed key by key under the scale 10: 1 stores 0.1, 11 is refused and 1 comes back.
    void calificacionTecleada() {
        Abrir();
        resulF->calif->clear();
        Tmsj1linF::PrepararRespuesta();
        QTest::keyClicks(resulF->calif, "1");
        // On scale 10, "1" stores 0.1; the second "1" makes "11", above the scale, so it is
        // refused with one message and "1" comes back.
        QCOMPARE(resulF->regAct->nota, 0.1);
        QTest::keyClicks(resulF->calif, "1");
        QCOMPARE(resulF->regAct->nota, 0.1);
        QCOMPARE(resulF->calif->text(), "1");
        QCOMPARE(Tmsj1linF::mensajes.size(), 1);
    }

    // A grade shows rounded to three decimals, as the exports write it, whatever
    // its length; showing it (and leaving the record) never stores or complains.
    void calificacionMostrada_data() {
        QTest::addColumn<double>("nota");
        QTest::addColumn<int>("escala");
        QTest::addColumn<QString>("texto");
        // 0.95556 × 10 = 9.5556, rounded to three decimals: 9.556.
        QTest::newRow("redondeada hacia arriba") << 0.95556 << 10 << "9.556";
        QTest::newRow("dos tercios") << 2.0 / 3 << 1 << "0.667";
        QTest::newRow("más de 5 caracteres") << 2.0 / 3 << 100 << "66.667";
        // A tiny positive grade shows as "0", not "0.000".
        QTest::newRow("un cero con error de redondeo") << 1.1e-16 << 10 << "0";
        // -1e-12 × 10 rounds to zero and shows without a minus sign.
        QTest::newRow("un cero negativo") << -1e-12 << 10 << "0";
        QTest::newRow("exacta") << 0.75 << 10 << "7.5";
        // Halfway ties go as printf rounds the binary value, never half away from zero.
        QTest::newRow("empate 4,0625") << 0.40625 << 10 << "4.062";
        QTest::newRow("empate 13/16") << 13.0 / 16 << 1 << "0.812";
        // 0.10005 × 10 is just below 1.0005 in binary, so it rounds to 1.000, shown as "1".
        QTest::newRow("1,0005 queda por debajo en binario") << 0.10005 << 10 << "1";
        // 13/16 × 10 = 8.125 needs exactly three decimals, so nothing is rounded.
        QTest::newRow("13/16 sobre 10, sin empate") << 13.0 / 16 << 10 << "8.125";
        QTest::newRow("dañada: no es un número") << std::nan("") << 10 << "nan";
        QTest::newRow("dañada: infinita") << std::numeric_limits<double>::infinity() << 10 << "inf";
    }
    void calificacionMostrada() {
        QFETCH(double, nota);
        QFETCH(int, escala);
        QFETCH(QString, texto);
        std::vector<TRegistro> registros = Fijos(carpeta_.path());
        registros[1].nota = nota;
        EscribirBytes(dat_, Bytes(registros));
        // The scale field is an unsigned char, hence the cast.
        configF->formato.escala = static_cast<unsigned char>(escala);
        Tmsj1linF::PrepararRespuesta(2);
        Abrir();
        Clic(1);
        QCOMPARE(resulF->calif->text(), texto);
        // Leaving the record is where a stored grade or a complaint would show up.
        Clic(0);
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        // memcmp compares the bits, since == is never true for NaN.
        QCOMPARE(std::memcmp(&resulF->registros[1]->nota, &nota, sizeof nota), 0);  // NaN too
    }

    // Every grade shows the digits its export writes, on a C and on a Spanish
    // desktop: the same digits and decimal sign, without the file's trailing zeros.
    void mismasCifrasQueLaExportacion_data() {
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<QString>("primera");
        QTest::newRow("C") << QByteArray("C") << "4.062";
        QTest::newRow("español") << QByteArray("es_ES.UTF-8") << "4,062";
    }
    void mismasCifrasQueLaExportacion() {
        QFETCH(QByteArray, local);
        QFETCH(QString, primera);
        // The desktop locale applies for this scope; when it cannot be set, the test fails with
        // FaltaLocal's text.
        const LocalEscritorio enVigor(local.constData());
        QVERIFY2(enVigor.Puesto(), FaltaLocal(local.constData()).c_str());
        // Ties, values just below a tie, repeating fractions, exact values and both ends of the
        // scale.
        const double notas[] = {0.40625, 13.0 / 16, 0.10005, 0.06255, 0.95556, 2.0 / 3, 0.75, 1.0, 0.0};
        std::vector<TRegistro> registros;
        for (double nota : notas) {
            registros.push_back(RegistroPrueba(Alumno("A", "B", "1", "a b c d a"), &kClave));
            registros.back().nota = nota;
        }
        EscribirBytes(dat_, Bytes(registros));
        Abrir(int(std::size(notas)));
        resulF->guardarDialog->selectNameFilter("Formato CSV (*.csv)");
        PrepararFichero(carpeta_.filePath("cifras.csv"));
        Tmsj1linF::PrepararRespuesta();
        resulF->guardaNotas->trigger();
        // Rows are split on CRLF; row 0 is the header, so record i is row i + 1, whose last ";"
        // field is the grade.
        const QStringList filas = QString::fromLatin1(LeerBytes(carpeta_.filePath("cifras.csv"))).split("\r\n");
        QCOMPARE(resulF->calif->text(), primera);
        // Index 1 of "4.062" or "4,062" is the decimal sign.
        const QChar signo = primera[1];  // the desktop's decimal sign
        for (int i = 0; i < int(std::size(notas)); ++i) {
            Clic(i);
            QString escrita = filas[i + 1].section(';', -1).trimmed();
            while (escrita.endsWith('0') && escrita.contains(signo)) escrita.chop(1);
            if (escrita.endsWith(signo)) escrita.chop(1);
            QCOMPARE(resulF->calif->text(), escrita);
        }
    }

    // The 5-character limit is for typing: a longer grade is shown whole, and
    // typing never makes the text longer than what was shown.
    void calificacionLargaSeAcorta() {
        std::vector<TRegistro> registros = Fijos(carpeta_.path());
        registros[0].nota = 2.0 / 3;
        EscribirBytes(dat_, Bytes(registros));
        configF->formato.escala = 100;
        Abrir();
        // 66.667 is six characters, longer than the 5 allowed when typing, and is shown whole.
        QCOMPARE(resulF->calif->text(), "66.667");
        QTest::keyClick(resulF->calif, Qt::Key_End);
        // A seventh character is refused.
        QTest::keyClick(resulF->calif, Qt::Key_7);
        QCOMPARE(resulF->calif->text(), "66.667");
        // Backspace leaves "66.66", stored as 66.66 / 100 = 0.6666.
        QTest::keyClick(resulF->calif, Qt::Key_Backspace);
        QCOMPARE(resulF->calif->text(), "66.66");
        QCOMPARE(resulF->regAct->nota, 0.6666);
        // "1" makes "66.661", as long as what was shown, so it is taken; "2" would make it longer
        // and is refused.
        QTest::keyClicks(resulF->calif, "12");
        QCOMPARE(resulF->calif->text(), "66.661");
    }

    void calificacionSobreElNumeroDelFormato() {
        // With scale 0, the window takes its scale from the format window's numPond text, here 1.
        configF->formato.escala = 0;
        formatoResF->numPond->setText("1");
        Abrir();
        QCOMPARE(resulF->calif->text(), "1");
        QCOMPARE(resulF->rangoLabel->text(), "(sobre 1)");
    }

    // An accepted format shows the grade on the new scale and is saved in the
    // session file at once, whatever the letter case of its extension; a
    // cancelled one changes nothing.
    void cambiarFormato_data() {
        QTest::addColumn<bool>("aceptado");
        QTest::addColumn<QString>("existente");  // the session file before, if any
        QTest::newRow("aceptado") << true << "";
        QTest::newRow("cancelado") << false << "";
        QTest::newRow("aceptado, sesión curso.SES") << true << "curso.SES";
        QTest::newRow("cancelado, sesión curso.SES") << false << "curso.SES";
    }
    void cambiarFormato() {
        QFETCH(bool, aceptado);
        QFETCH(QString, existente);
        // Both letter cases are removed, so each row starts with no session file or only the one
        // it writes next.
        for (const char* f : {"curso.ses", "curso.SES"}) QFile::remove(carpeta_.filePath(f));
        // A session file saved beforehand under the name with the extension in capitals.
        if (!existente.isEmpty()) QVERIFY(configF->GuardarConf(carpeta_.filePath(existente)));
        const QString ses = carpeta_.filePath(existente.isEmpty() ? "curso.ses" : existente);
        Abrir();
        // Runs inside the format window's modal loop: it opens on scale 10, then 20 is set and the
        // window is accepted or not.
        QTimer::singleShot(0, formatoResF, [aceptado] {
            QCOMPARE(int(formatoResF->formato.escala), 10);
            formatoResF->formato.escala = 20;
            formatoResF->aceptado = aceptado ? 1 : 0;
            formatoResF->accept();
        });
        resulF->formato->trigger();
        QCOMPARE(int(configF->formato.escala), aceptado ? 20 : 10);
        QCOMPARE(resulF->calif->text(), aceptado ? "20" : "10");
        // Exactly one session file, with the existing name's letter case; a cancel with no file
        // before leaves none.
        QCOMPARE(QDir(carpeta_.path()).entryList({"*.ses", "*.SES"}, QDir::Files),
                 aceptado || !existente.isEmpty() ? QStringList{QFileInfo(ses).fileName()} : QStringList());
        QCOMPARE(Tmsj1linF::mensajes, QStringList());
        if (!aceptado) return;
        TDatosConf guardados;
        // The session file is read back; 0 is success here.
        QCOMPARE(LeerFicheroSes(QFile::encodeName(ses).constData(), &guardados), 0);
        QCOMPARE(int(guardados.formato.escala), 20);
    }

    // A format that cannot be saved is said; the window shows it all the same.
    void cambiarFormatoSinGuardar() {
        Abrir();
        // A session folder that does not exist, so saving the configuration fails.
        resulF->rutaSes = carpeta_.filePath("no existe") + "/";
        QTimer::singleShot(0, formatoResF, [] {
            formatoResF->formato.escala = 20;
            formatoResF->aceptado = 1;
            formatoResF->accept();
        });
        Tmsj1linF::PrepararRespuesta();
        resulF->formato->trigger();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo guardar la configuración de la sesión !"});
        QCOMPARE(resulF->calif->text(), "20");
    }

    // The save dialog itself, as the user sees it: after the grades were saved
    // as "notas", "Guardar todos los registros" starts with an empty name box,
    // so two Enters never replace the grades with the records.
    void dialogoDeGuardarEmpiezaSinNombre() {
        Abrir();
        QFileDialog* dialogo = resulF->guardarDialog;
        dialogo->setDirectory(carpeta_.path());
        dialogo->selectNameFilter("Formato CSV (*.csv)");
        // Typing "notas" and Enter in the dialog's own name box saves the grades as notas.csv.
        QTimer::singleShot(0, dialogo, [dialogo] {
            auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
            QTest::keyClicks(nombre, "notas");
            QTest::keyClick(nombre, Qt::Key_Return);
        });
        Tmsj1linF::PrepararRespuesta();
        resulF->guardaNotas->trigger();
        QCOMPARE(Tmsj1linF::mensajes.size(), 1);
        QVERIFY(Tmsj1linF::mensajes.first().startsWith("Calificaciones guardadas con éxito en: "));
        const QByteArray notas = LeerBytes(carpeta_.filePath("notas.csv"));
        QVERIFY(!notas.isEmpty());
        const OfertaDialogo oferta = LoQueOfrece(dialogo, [&] { resulF->guardarTodos->trigger(); });
        QFile::remove(carpeta_.filePath("notas.csv"));
        QCOMPARE(oferta.nombre, "");
        // Only the folder is preselected, so Enter on its own would write nothing.
        QCOMPARE(oferta.elegidos, QStringList{carpeta_.path()});  // the folder alone: nothing to write
    }

    void eliminarVariosRenumera_data() {
        QTest::addColumn<bool>("aceptar");
        QTest::newRow("y Aceptar") << true;
        QTest::newRow("y Cancelar") << false;
    }
    void eliminarVariosRenumera() {
        QFETCH(bool, aceptar);
        Abrir();
        Clic(1);
        // Ctrl selects records 2 and 4 together; deleting a part of the list asks no question.
        CtrlClic(3);
        QTest::mouseClick(resulF->elimina, Qt::LeftButton);
        QVERIFY(TsiOnoF::preguntas.isEmpty());
        QCOMPARE(Lineas(), (QStringList{"1 - PÉREZ GÓMEZ, ANA; 12345678", "2 - (Sin DNI ni NOMBRE)",
                                        "3 - TORRES, LUCÍA; 999", "4 - ALVAREZ, LUIS; 87654321"}));
        QCOMPARE(resulF->nRegistros, 4);
        QCOMPARE(resulF->_nReg->text(), "4");
        // After renumbering, the current record is still the one at indAct.
        QCOMPARE(resulF->regAct, resulF->registros[std::size_t(resulF->indAct)].get());
        QCOMPARE(LeerBytes(dat_), original_);  // nothing leaves the file before "Aceptar"
        QTest::mouseClick(aceptar ? resulF->acepta : resulF->cancela, Qt::LeftButton);
        const auto fijos = Fijos(carpeta_.path());
        // "Aceptar" writes the four records that are left, in their order; "Cancelar" leaves the
        // original.
        QCOMPARE(LeerBytes(dat_), aceptar ? Bytes({fijos[0], fijos[2], fijos[4], fijos[5]}) : original_);
    }

    void eliminarSinSeleccion() {
        Abrir();
        resulF->listaReg->clearSelection();
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(resulF->elimina, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"Hay que seleccionar al menos 1 registro"});
        QCOMPARE(resulF->nRegistros, 6);
    }

    void eliminarTodos_data() {
        QTest::addColumn<int>("registros");
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("pregunta");
        const QString todos = "¿Desea eliminar todos los registros?";
        QTest::newRow("el único, Sí") << 1 << "Eliminar" << true << "¿Desea eliminar el registro actual?";
        QTest::newRow("el único, No") << 1 << "Eliminar" << false << "¿Desea eliminar el registro actual?";
        QTest::newRow("todos seleccionados, Sí") << 6 << "Eliminar" << true << todos;
        QTest::newRow("Eliminar todos, No") << 6 << "Eliminar todos" << false << todos;
        QTest::newRow("Eliminar todos, Sí") << 6 << "Eliminar todos" << true << todos;
    }
    void eliminarTodos() {
        QFETCH(int, registros);
        QFETCH(QString, como);
        QFETCH(bool, si);
        QFETCH(QString, pregunta);
        const QByteArray fichero = original_.left(int(sizeof MAGIA_DAT) + registros * int(sizeof(TRegistro)));
        EscribirBytes(dat_, fichero);
        Abrir(registros);
        resulF->listaReg->selectAll();
        TsiOnoF::PrepararRespuesta(si ? TsiOnoF::Respuesta::Si : TsiOnoF::Respuesta::No);
        QTest::mouseClick(como == "Eliminar" ? resulF->elimina : resulF->elimTodos, Qt::LeftButton);
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        QVERIFY(TsiOnoF::preguntas[0].endsWith(pregunta));
        // "Sí" removes the file and closes the window; "No" keeps both, with the file's bytes
        // unchanged.
        QCOMPARE(QFile::exists(dat_), !si);
        QCOMPARE(resulF->isVisible(), !si);
        QCOMPARE(resulF->nRegistros, si ? 0 : registros);
        if (!si) QCOMPARE(LeerBytes(dat_), fichero);
    }

    // Deleting every record keeps those another ZEL appended meanwhile, and
    // leaves a file changed otherwise as it is.
    void eliminarTodosConOtroZel_data() {
        QTest::addColumn<bool>("anadido");
        QTest::newRow("un registro añadido") << true;
        QTest::newRow("un byte de un registro cambiado") << false;
    }
    void eliminarTodosConOtroZel() {
        QFETCH(bool, anadido);
        Abrir();
        // One record's bytes without the magic, as a run appends them.
        const QByteArray nuevo = Bytes(CursoPrueba(1)).mid(int(sizeof MAGIA_DAT));
        QByteArray cambiado = original_;
        if (anadido)
            cambiado += nuevo;
        else
            cambiado[int(sizeof MAGIA_DAT) + 40] ^= 1;
        EscribirBytes(dat_, cambiado);
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        if (!anadido) Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(resulF->elimTodos, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, anadido ? QStringList() : QStringList{kCambiado});
        QCOMPARE(resulF->isVisible(), !anadido);
        QCOMPARE(resulF->nRegistros, anadido ? 1 : 6);
        // With an append, the file keeps the magic and the appended record alone, and the window's
        // count is 1.
        QCOMPARE(LeerBytes(dat_), anadido ? QByteArray(MAGIA_DAT, sizeof MAGIA_DAT) + nuevo : cambiado);
    }

    void ordenar_data() {
        QTest::addColumn<QStringList>("ordenes");
        QTest::addColumn<QStringList>("lineas");
        // Empty surnames sort first.
        QTest::newRow("por apellido") << QStringList{"ap"}
            << QStringList{"1 - (Sin DNI ni NOMBRE)", "2 - ; 555", "3 - ALVAREZ, LUIS; 87654321",
                           "4 - MUÑOZ, JOSÉ", "5 - PÉREZ GÓMEZ, ANA; 12345678", "6 - TORRES, LUCÍA; 999"};
        QTest::newRow("por nombre") << QStringList{"nom"}
            << QStringList{"1 - (Sin DNI ni NOMBRE)", "2 - ; 555", "3 - ANA, PÉREZ GÓMEZ; 12345678",
                           "4 - JOSÉ, MUÑOZ", "5 - LUCÍA, TORRES; 999", "6 - LUIS, ALVAREZ; 87654321"};
        // DNIs compare as text, so 12345678 < 555 < 87654321 < 999; records without a DNI come
        // first.
        QTest::newRow("por DNI: sin DNI primero") << QStringList{"dni"}
            << QStringList{"1 - MUÑOZ, JOSÉ", "2 - (Sin DNI ni NOMBRE)", "3 - 12345678; PÉREZ GÓMEZ, ANA",
                           "4 - 555; ", "5 - 87654321; ALVAREZ, LUIS", "6 - 999; TORRES, LUCÍA"};
        // Equal DNI keys keep the name order from the previous sort: the blank record before JOSÉ,
        // whereas sorting by DNI alone put MUÑOZ first.
        QTest::newRow("por nombre y luego por DNI") << QStringList{"nom", "dni"}
            << QStringList{"1 - (Sin DNI ni NOMBRE)", "2 - JOSÉ, MUÑOZ", "3 - 12345678; ANA, PÉREZ GÓMEZ",
                           "4 - 555; ", "5 - 87654321; LUIS, ALVAREZ", "6 - 999; LUCÍA, TORRES"};
    }
    void ordenar() {
        QFETCH(QStringList, ordenes);
        QFETCH(QStringList, lineas);
        Abrir();
        for (const QString& o : ordenes)
            (o == "ap" ? resulF->orAp : o == "nom" ? resulF->orNom : resulF->orDni)->trigger();
        QCOMPARE(Lineas(), lineas);
        const QString ultimo = ordenes.last();
        QCOMPARE(resulF->orAp->isChecked(), ultimo == "ap");
        QCOMPARE(resulF->orNom->isChecked(), ultimo == "nom");
        QCOMPARE(resulF->orDni->isChecked(), ultimo == "dni");
        // A sort goes back to the first record.
        QCOMPARE(resulF->indAct, 0);
        QCOMPARE(resulF->regAct, resulF->registros[0].get());
        // The new order reaches the file on "Aceptar": every record once.
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        const QByteArray fichero = LeerBytes(dat_);
        QCOMPARE(fichero.size(), original_.size());
        // Compared as sets, the order is ignored, but each original record must still be there.
        QSet<QByteArray> antes, despues;
        for (int i = 0; i < 6; ++i) {
            antes << original_.mid(6 + i * int(sizeof(TRegistro)), int(sizeof(TRegistro)));
            despues << fichero.mid(6 + i * int(sizeof(TRegistro)), int(sizeof(TRegistro)));
        }
        QCOMPARE(despues, antes);
    }

    // Keys that differ in case or only by accents and Ñ: every record still finds
    // its place, equal keys side by side, and each is found again by search.
    void ordenarClavesConAcentos() {
        std::vector<TRegistro> r;
        // Six surnames giving four uppercase keys: ÑU twice, ÁLVAREZ twice, ALVAREZ and ZAPATA.
        const char* apellidos[] = {"ñu", "Ñu", "álvarez", "ÁLVAREZ", "Zapata", "alvarez"};
        for (int i = 0; i < 6; ++i)
            r.push_back(RegistroPrueba(Alumno(W(apellidos[i]), "X", std::to_string(i + 1), "a b c d a"), nullptr));
        EscribirBytes(dat_, Bytes(r));
        Abrir();
        resulF->orAp->trigger();
        QStringList claves;
        for (const auto& reg : resulF->registros) claves << DesdeWin1252(reg->lectura.nombre.apellidos).toUpper();
        QCOMPARE(claves.size(), 6);
        QCOMPARE(QSet<QString>(claves.begin(), claves.end()), (QSet<QString>{"ÑU", "ÁLVAREZ", "ZAPATA", "ALVAREZ"}));
        // Once the key changes, it never comes back further down, so equal keys sit side by side.
        for (int i = 0; i + 1 < 6; ++i)
            if (claves[i] != claves[i + 1]) QVERIFY(!claves.mid(i + 2).contains(claves[i]));
        // Accented letters sort beside their base letter.
        for (int i = 0; i < 3; ++i) QVERIFY(claves[i] == "ALVAREZ" || claves[i] == "ÁLVAREZ");
        // ÑU sorts before ZAPATA, not after the Z.
        QCOMPARE(claves.mid(3), (QStringList{"ÑU", "ÑU", "ZAPATA"}));
        for (int i = 0; i < 6; ++i) {
            // Each surname as typed, in either case, lands on a record with that same uppercase
            // surname.
            resulF->BuscarTexto(2, QString::fromUtf8(apellidos[i]));
            QCOMPARE(DesdeWin1252(resulF->regAct->lectura.nombre.apellidos).toUpper(),
                     QString::fromUtf8(apellidos[i]).toUpper());
        }
    }

    void buscar_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fila");
        // Leading zeros are ignored: "012345678" finds record 1.
        QTest::newRow("DNI con ceros delante") << "dni" << "012345678" << 0;
        // Signs are ignored too: "0-0555" finds 555, row 3.
        QTest::newRow("DNI con guiones y letra") << "dni" << "0-0555" << 3;
        QTest::newRow("apellido en minúsculas con signos") << "ap" << "mu-ñoz 3" << 1;
        QTest::newRow("apellido con acento olvidado") << "ap" << "perez gomez" << 0;
        QTest::newRow("nombre aproximado") << "nom" << "lucia" << 4;
        // When nothing is close, the search goes to the first record.
        QTest::newRow("nada parecido: el primero") << "nom" << "qqqq" << 0;
    }
    void buscar() {
        QFETCH(QString, menu);
        QFETCH(QString, texto);
        QFETCH(int, fila);
        Abrir();
        // Starting from row 2 makes a search that never moves fail every row but the last.
        Clic(2);
        const QStringList antes = Lineas();
        PrepararBusqueda(texto);
        (menu == "dni" ? resulF->busADni : menu == "ap" ? resulF->busAAp : resulF->busANom)->trigger();
        QCOMPARE(resulF->indAct, fila);
        QCOMPARE(resulF->listaReg->currentRow(), fila);
        QCOMPARE(resulF->regAct, resulF->registros[std::size_t(fila)].get());
        // A search moves the selection but never reorders the list.
        QCOMPARE(Lineas(), antes);
    }

    void buscarCancelado() {
        Abrir();
        Clic(2);
        QTimer::singleShot(0, busAutoF, [] { QTest::mouseClick(busAutoF->cancela, Qt::LeftButton); });
        resulF->busAAp->trigger();
        // A cancelled search leaves the current record where it was.
        QCOMPARE(resulF->indAct, 2);
    }

    // "Volver a corregir" and "Corregir todos los registros" grade as the engine
    // does with the session's rules; a record of another size is left alone.
    void recorregir() {
        // Session rules other than the defaults: 0.25 off per wrong answer, 0.1 per blank, and a
        // key whose last answer is b.
        configF->condicionesDefecto = 0;
        configF->penFallada = 0.25;
        configF->penBlanco = 0.1;
        configF->referencia = Rejilla("a b c d b", 4);
        // The expected result grades a copy the way the engine does, with the same penalties and
        // key.
        auto esperado = [](TRegistro r) {
            IniciarCorreccion(&r);
            CorregirReg(false, 0.25, 0.1, &r, configF->referencia);
            return r;
        };
        Abrir();
        Clic(5);
        QCOMPARE(resulF->corregir->text(), "Corregir");
        QTest::mouseClick(resulF->corregir, Qt::LeftButton);
        // corregido is 1 after the first grading and 2 after grading again, shown as
        // "(modificados)".
        QCOMPARE(int(resulF->regAct->corregido), 1);
        QCOMPARE(resulF->regAct->nota, esperado(Fijos(carpeta_.path())[5]).nota);
        QCOMPARE(resulF->corrG->title(), " Resultados de corrección ");
        QTest::mouseClick(resulF->corregir, Qt::LeftButton);
        QCOMPARE(int(resulF->regAct->corregido), 2);
        QCOMPARE(resulF->corrG->title(), " Resultados de corrección (modificados) ");

        Clic(2);  // grid not read: 0 × 0
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(resulF->corregir, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes,
                 QStringList{"¡ El tamaño del test no coincide con el tamaño del test de referencia !"});
        // The size mismatch leaves record 3 ungraded.
        QCOMPARE(int(resulF->regAct->corregido), 0);

        QTest::mouseClick(resulF->corTodos, Qt::LeftButton);
        const auto fijos = Fijos(carpeta_.path());
        for (int i : {0, 1, 3, 4}) {
            TRegistro e = fijos[std::size_t(i)];
            e.multirrespuesta = 0;
            e = esperado(e);
            QCOMPARE(resulF->registros[std::size_t(i)]->nota, e.nota);
            QCOMPARE(int(resulF->registros[std::size_t(i)]->nAciertos), int(e.nAciertos));
            QCOMPARE(int(resulF->registros[std::size_t(i)]->corregido), 2);
        }
        // The 0 × 0 record is left byte for byte as it was.
        QCOMPARE(std::memcmp(resulF->registros[2].get(), &fijos[2], sizeof(TRegistro)), 0);
        // Grading every record keeps the current record where it was.
        QCOMPARE(resulF->regAct, resulF->registros[2].get());
    }

    void sinClaveNoSeCorrige() {
        configF->corregir = 0;
        Abrir();
        QVERIFY(!resulF->refG->isVisible());
        QVERIFY(!resulF->corregir->isEnabled() && !resulF->corTodos->isEnabled());
    }

    // Each export, byte for byte, on a C and on a Spanish desktop: the grades
    // carry that desktop's decimal sign.
    void exportaciones_data() {
        QTest::addColumn<QByteArray>("local");
        QTest::addColumn<char>("signo");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("exito");
        const QString reg = "Registros guardados con éxito en: ", cal = "Calificaciones guardadas con éxito en: ";
        const struct {
            const char* nombre;
            const char* accion;
            bool csv;
            const char* modelo;
            QString exito;
        } casos[] = {
            {"todos los registros, CSV", "guardarTodos", true, "registros.csv", reg},
            {"todos los registros, TXT", "guardarTodos", false, "registros.txt", reg},
            {"registros seleccionados, CSV", "guardarReg", true, "seleccionados.csv", reg},
            {"todas las calificaciones, CSV", "guardaNotas", true, "notas.csv", cal},
            {"todas las calificaciones, TXT", "guardaNotas", false, "notas.txt", cal},
            {"calificaciones seleccionadas, TXT", "guardaNotasSel", false, "notasSel.txt", cal},
        };
        // Every export runs under every test locale.
        for (const LocalPrueba& local : kLocalesPrueba)
            for (const auto& c : casos)
                QTest::addRow("%s, %s", c.nombre, local.nombre)
                    << QByteArray(local.nombre) << local.signo << c.accion << c.csv << c.modelo << c.exito;
    }
    void exportaciones() {
        QFETCH(QByteArray, local);
        QFETCH(char, signo);
        QFETCH(QString, accion);
        QFETCH(bool, csv);
        QFETCH(QString, modelo);
        QFETCH(QString, exito);
        const LocalEscritorio enVigor(local.constData());
        QVERIFY2(enVigor.Puesto(), FaltaLocal(local.constData()).c_str());
        Abrir();
        // Selects records 5, 6 and 2 for the "selected" exports.
        Clic(4);
        CtrlClic(5);
        CtrlClic(1);
        resulF->guardarDialog->selectNameFilter(csv ? "Formato CSV (*.csv)" : "Formato TXT (*.txt)");
        const QString ruta = carpeta_.filePath("salida");
        // Removed first, so the export asks no replace question.
        QFile::remove(ruta + (csv ? ".csv" : ".txt"));
        PrepararFichero(ruta);
        Tmsj1linF::PrepararRespuesta();
        resulF->findChild<QAction*>(accion)->trigger();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{exito + ruta + (csv ? ".csv" : ".txt")});
        // The expected file is the model with its decimal points turned into the locale's sign.
        const QByteArray esperado = QByteArray::fromStdString(
            ConSignoDecimal(LeerBytes(QStringLiteral(ZEL_MODELOS "/") + modelo).toStdString(), signo));
        QCOMPARE(LeerBytes(ruta + (csv ? ".csv" : ".txt")), esperado);
    }

    void nombreDeLaExportacion_data() {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("escrito");
        // The filter's extension is appended only when it is missing: "a" becomes "a.txt".
        QTest::newRow("sin extensión, TXT") << false << "a" << "a.txt";
        // "b.TXT" is kept as typed: the extension check ignores letter case.
        QTest::newRow("TXT en mayúsculas") << false << "b.TXT" << "b.TXT";
        // Under the CSV filter ".txt" is not its extension, so ".csv" is appended.
        QTest::newRow(".txt bajo el filtro CSV") << true << "c.txt" << "c.txt.csv";
    }
    void nombreDeLaExportacion() {
        QFETCH(bool, csv);
        QFETCH(QString, tecleado);
        QFETCH(QString, escrito);
        Abrir();
        resulF->guardarDialog->selectNameFilter(csv ? "Formato CSV (*.csv)" : "Formato TXT (*.txt)");
        PrepararFichero(carpeta_.filePath(tecleado));
        Tmsj1linF::PrepararRespuesta();
        resulF->guardarTodos->trigger();
        QVERIFY(QFile::exists(carpeta_.filePath(escrito)));
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"Registros guardados con éxito en: " + carpeta_.filePath(escrito)});
        // A CSV starts with the "APELLIDOS;" header, a TXT with a space.
        QCOMPARE(LeerBytes(carpeta_.filePath(escrito)).startsWith(csv ? "APELLIDOS;" : " "), true);
    }

    // The dialog asked about the name as typed; the file with the appended
    // extension is asked about here, and "No" leaves it untouched.
    void extensionAnadidaPreguntaAntesDeReemplazar() {
        const QString existente = carpeta_.filePath("lista.csv");
        EscribirBytes(existente, "mío\r\n");
        Abrir();
        resulF->guardarDialog->selectNameFilter("Formato CSV (*.csv)");
        // The typed name "lista" clashes with nothing in the dialog; lista.csv exists only once
        // ".csv" is appended.
        PrepararFichero(carpeta_.filePath("lista"));
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::No);
        resulF->guardaNotas->trigger();
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        // The question names the full path of the existing file.
        QVERIFY(TsiOnoF::preguntas[0].contains(existente));
        QCOMPARE(LeerBytes(existente), QByteArray("mío\r\n"));
        QVERIFY(Tmsj1linF::mensajes.isEmpty());

        PrepararFichero(carpeta_.filePath("lista"));
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        Tmsj1linF::PrepararRespuesta();
        resulF->guardaNotas->trigger();
        QVERIFY(LeerBytes(existente).startsWith("APELLIDOS; NOMBRE; DNI; CALIFICACION"));
    }

    void fallosAlEscribir() {
        Abrir();
        resulF->guardarDialog->selectNameFilter("Formato CSV (*.csv)");
        // A path through folders that do not exist, so the export cannot be opened.
        PrepararFichero(carpeta_.filePath("no/existe/notas.csv"));
        Tmsj1linF::PrepararRespuesta();
        resulF->guardaNotas->trigger();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo guardar las calificaciones !"});

        // The results file cannot be written (a full disk): said, the file stays
        // whole, and the window stays open with every edit.
        Pegar(resulF->nom, "OTRA");
        Tmsj1linF::PrepararRespuesta();
        {
            DiscoLleno lleno(4096);
            QVERIFY(lleno.puesto());
            QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        }
        QCOMPARE(Tmsj1linF::mensajes.last(), "No se pudo actualizar el fichero de resultados (.dat)");
        QVERIFY(resulF->isVisible());
        QCOMPARE(QByteArray(resulF->registros[0]->lectura.nombre.nombre), QByteArray("OTRA"));
        // The failed rewrite left the results file as it was.
        QCOMPARE(LeerBytes(dat_), original_);
        QCOMPARE(QDir(carpeta_.path()).entryList({"curso.dat.*"}, QDir::Files), QStringList());
    }

    // A results file its user made read-only (0444, as a teacher keeps a finished
    // exam) is neither replaced nor deleted, for root too: said, with that cause,
    // the file as it was, and the window open with every edit.
    void ficheroProtegidoNoSeReemplaza_data() { FilasDeEscritura(); }
    void ficheroProtegidoNoSeReemplaza() {
        QFETCH(QString, como);
        QFETCH(QString, mensaje);
        const QByteArray antes = PonerFichero(como);
        QVERIFY(QFile::setPermissions(dat_, kSoloLectura));
        Escribir(como);
        const QByteArray despues = LeerBytes(dat_);
        const auto permisos = Permisos(dat_);
        // Write access comes back before the checks, so a failing check cannot leave a file that
        // init is unable to rewrite.
        QVERIFY(QFile::setPermissions(dat_, kSoloLectura | QFileDevice::WriteOwner));
        // The message says why: the file is protected.
        const QString dicho = mensaje.endsWith('!') ? mensaje : mensaje + ".";
        QCOMPARE(Tmsj1linF::mensajes, QStringList{dicho + DichoProtegido(dat_)});
        QCOMPARE(despues, antes);
        QCOMPARE(permisos, kSoloLectura);
        VentanaIntacta();
    }

    // Another ZEL holds the results file's lock (a run storing a record, a
    // second results window rewriting it) and keeps it: after a few seconds the
    // window says so, leaves the file as it is and stays open with every edit.
    void ficheroEnUso_data() { FilasDeEscritura(); }
    void ficheroEnUso() {
        QFETCH(QString, como);
        const QByteArray antes = PonerFichero(como);
        const QByteArray nativa = QFile::encodeName(dat_);
        // A second descriptor on the results file, whose lock is held throughout the window's
        // write attempt.
        const int otro = ::open(nativa.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(otro >= 0);
        QCOMPARE(TomarCerrojo(otro), Cerrojo::Tomado);
        Escribir(como);
        ::close(otro);
        QCOMPARE(Tmsj1linF::mensajes, QStringList{TresulF::kEnUso});
        QCOMPARE(LeerBytes(dat_), antes);
        VentanaIntacta();
    }

    void sinCorregidosNoHayNotas() {
        // Two records, neither graded.
        std::vector<TRegistro> r = {RegistroPrueba(Alumno("A", "B", "1", "a b c d a"), nullptr),
                                    RegistroPrueba(Alumno("C", "D", "2", "a b c d a"), nullptr)};
        EscribirBytes(dat_, Bytes(r));
        Abrir(2);
        Tmsj1linF::PrepararRespuesta();
        resulF->guardaNotasSel->trigger();
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No hay ningún registro corregido !"});
        // Emitting aboutToShow directly updates the menu's items without opening the menu.
        resulF->dat->aboutToShow();
        // With nothing graded, only the not-graded report is available.
        QVERIFY(!resulF->tCor->isEnabled() && resulF->tNoCor->isEnabled());
    }

    void informacion() {
        Abrir();
        resulF->dat->aboutToShow();
        // Four graded records: 1, 2, 4 and 5.
        QCOMPARE(resulF->nCorregidos, 4);
        QVERIFY(resulF->tCor->isEnabled() && resulF->tNoCor->isEnabled());
        resulF->erRec->trigger();
        QVERIFY(erRecF->isVisible());
        QCOMPARE((QStringList{erRecF->NoRec->text(), erRecF->NoDNI->text(), erRecF->NoNom->text(),
                              erRecF->NoTst->text(), erRecF->totNoDNI->text()}),
                 (QStringList{"3, ", "2, 3, ", "3, ", "3, ", "2"}));
        resulF->posibleErRec->trigger();
        QCOMPARE((QStringList{posibleErF->NoTst->text(), posibleErF->totNoTst->text(), posibleErF->NoDNI->text(),
                              posibleErF->totNoDNI->text()}),
                 (QStringList{"6, ", "1", "", "0"}));
        resulF->infGen->trigger();
        QCOMPARE((QStringList{masDatF->_nReg->text(), masDatF->NoCor->text(), masDatF->Cor->text(),
                              masDatF->TstMono->text(), masDatF->TstMulti->text(), masDatF->totCTotal->text(),
                              masDatF->totNoCor->text()}),
                 (QStringList{"6", "3, 6, ", "1, 2, 4, 5, ", "1, 2, 4, ", "5, ", "0", "2"}));
        resulF->reject();
        QVERIFY(!erRecF->isVisible() && !posibleErF->isVisible() && !masDatF->isVisible());
    }

    void imagen_data() {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("BMP, ruta con acentos") << 5 << "hoja6 señalada.bmp" << "BMP" << "";
        QTest::newRow("JPEG con extensión en mayúsculas") << 4 << "hoja5.JPG" << "JPEG" << "";
        // An unreadable JPEG is said differently from an unreadable BMP.
        QTest::newRow("JPEG que no se lee") << 4 << "hoja5.JPG" << "roto" << "¡ No se pudo leer el fichero .jpg !";
        QTest::newRow("BMP que no se lee") << 5 << "hoja6 señalada.bmp" << "roto" << "¡ No se pudo abrir el fichero de imagen !";
        QTest::newRow("sin fichero") << 5 << "hoja6 señalada.bmp" << "" << "¡ No se pudo abrir el fichero de imagen !";
    }
    void imagen() {
        QFETCH(int, fila);
        QFETCH(QString, fichero);
        QFETCH(QString, formato);
        QFETCH(QString, mensaje);
        const QString ruta = carpeta_.filePath(fichero);
        QFile::remove(ruta);
        // A file with the image's name but no image in it.
        if (formato == "roto") EscribirBytes(ruta, "no es una imagen");
        else if (!formato.isEmpty()) {
            QImage hoja(40, 60, QImage::Format_RGB32);
            hoja.fill(Qt::white);
            QVERIFY(hoja.save(ruta, formato.toLatin1()));
        }
        Abrir();
        Clic(fila);
        // The viewer is closed first, so its visibility comes from this click alone.
        imagenF->close();
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(resulF->verIm, Qt::LeftButton);
        QCOMPARE(Tmsj1linF::mensajes, mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        QCOMPARE(imagenF->isVisible(), mensaje.isEmpty());
        if (!mensaje.isEmpty()) return;
        // The viewer's title is the record's number and the image's path.
        QCOMPARE(imagenF->windowTitle(), QString::number(fila + 1) + " - " + ruta);
        // The viewer follows the record shown; closing the results window closes it.
        Tmsj1linF::PrepararRespuesta();
        Clic(0);
        // Record 1's image does not exist, so following it is said.
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo abrir el fichero de imagen !"});
        resulF->reject();
        QVERIFY(!imagenF->isVisible());
    }

    // Once the viewer is moved and resized, it keeps its place and size while
    // it follows the records.
    void imagenSeQuedaDondeSeDejo() {
        for (const char* fichero : {"hoja5.JPG", "hoja6 señalada.bmp"}) {
            QImage hoja(40, 60, QImage::Format_RGB32);
            hoja.fill(Qt::white);
            QVERIFY(hoja.save(carpeta_.filePath(fichero), QString(fichero).endsWith("JPG") ? "JPEG" : "BMP"));
        }
        Abrir();
        Clic(4);
        QTest::mouseClick(resulF->verIm, Qt::LeftButton);
        QVERIFY(imagenF->isVisible());
        // The viewer is moved by (37, 23) and made 50 × 40 smaller.
        const QRect puesta(imagenF->x() + 37, imagenF->y() + 23, imagenF->width() - 50, imagenF->height() - 40);
        imagenF->setGeometry(puesta);
        Clic(5);
        QVERIFY(imagenF->isVisible());
        QVERIFY(imagenF->windowTitle().startsWith("6 - "));
        // Switching records keeps the moved place and size.
        QCOMPARE(imagenF->geometry(), puesta);
        resulF->reject();
    }

    // The grid window holds the shown record's marks; what it gives back on
    // "Aceptar" goes into the record, checked (two marks in a one-answer
    // question make the grid not valid), and the record is shown again.
    void marcasDeLaRejilla() {
        Abrir();
        Clic(1);
        // A reference, so that it shows the record's grid after the grid window gives it back.
        const TRejillaTest& leida = resulF->regAct->lectura.rejilla;
        // The grid window holds a copy of the shown record's grid.
        QCOMPARE(int(creaTstF->referencia.estado), int(leida.estado));
        QCOMPARE(creaTstF->referencia.nPreg, leida.nPreg);
        QCOMPARE(creaTstF->referencia.nResp, leida.nResp);
        QCOMPARE(std::memcmp(creaTstF->referencia.marcas, leida.marcas, sizeof leida.marcas), 0);
        QTest::mouseClick(resulF->modifTst, Qt::LeftButton);
        QVERIFY(creaTstF->isVisible());
        QCOMPARE(creaTstF->windowTitle(), "Test");
        QTableWidget* rejilla = creaTstF->rejilla;
        // Row 1, column 0 is answer b of question 1, which already marks a.
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->visualRect(rejilla->model()->index(1, 0)).center());  // question 1: b too
        QTest::mouseClick(creaTstF->acepta, Qt::LeftButton);
        QCOMPARE(int(resulF->regAct->lectura.rejilla.marcas[1 * MAX_PREGUNTAS + 0]), 1);
        // The grid's state is now 2, and the same goes for the grid window's copy.
        QCOMPARE(int(resulF->regAct->lectura.rejilla.estado), 2);
        QCOMPARE(int(creaTstF->referencia.estado), 2);

        // Cancelled toggles leave the record as it was; the grid follows the record shown.
        QTest::mouseClick(resulF->modifTst, Qt::LeftButton);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->visualRect(rejilla->model()->index(2, 4)).center());
        QTest::mouseClick(creaTstF->cancela, Qt::LeftButton);
        QCOMPARE(int(resulF->regAct->lectura.rejilla.marcas[2 * MAX_PREGUNTAS + 4]), 0);
        QTest::mouseClick(resulF->modifTst, Qt::LeftButton);
        // With the grid open, showing record 1 refreshes the grid: a marked in question 1, and no
        // b.
        Clic(0);
        QVERIFY(creaTstF->isVisible());
        QCOMPARE(rejilla->item(1, 0)->text(), "");
        QCOMPARE(rejilla->item(0, 0)->text(), " X");
        resulF->reject();
        QVERIFY(!creaTstF->isVisible());
        // Closing the results window leaves nothing flagged as shown.
        QCOMPARE(int(resulF->mostrando), 0);
    }

    // Damaged results files never make the window read or write outside a
    // record; what cannot be read at all is said, and the window closes.
    void ficherosDanados_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<int>("contados");
        QTest::addColumn<int>("cargados");
        // Cutting half a record leaves 5 whole records; a count of 50 still loads only the 6 that
        // exist.
        QTest::newRow("cortado a media ficha") << "cortado" << 6 << 5;
        QTest::newRow("más registros contados que hay") << "" << 50 << 6;
        QTest::newRow("cuentas de lista al máximo") << "cuentas" << 6 << 6;
        QTest::newRow("rejilla enorme") << "rejilla" << 6 << 6;
        QTest::newRow("textos sin terminar") << "textos" << 6 << 6;
        QTest::newRow("sin la marca DATZEL") << "marca" << 6 << 0;
        QTest::newRow("no existe") << "borrado" << 6 << 0;
    }
    void ficherosDanados() {
        QFETCH(QString, dano);
        QFETCH(int, contados);
        QFETCH(int, cargados);
        std::vector<TRegistro> r = Fijos(carpeta_.path());
        for (TRegistro& x : r) {
            // Every count set to 255.
            if (dano == "cuentas") x.nAciertos = x.nFallos = x.nBlancos = 255;
            if (dano == "rejilla") {
                // A grid far above capacity with a negative answer count.
                x.lectura.rejilla.nPreg = 1 << 30;
                x.lectura.rejilla.nResp = -7;
            }
            if (dano == "textos") {
                // Texts filled to the end with no terminator.
                std::memset(x.lectura.dni.digitos, '7', sizeof x.lectura.dni.digitos);
                std::memset(x.lectura.nombre.apellidos, 'A', sizeof x.lectura.nombre.apellidos);
                std::memset(x.lectura.nombre.nombre, 'N', sizeof x.lectura.nombre.nombre);
                std::memset(x.imagen, 'I', sizeof x.imagen);
            }
        }
        QByteArray bytes = Bytes(r);
        if (dano == "cortado") bytes.chop(int(sizeof(TRegistro)) / 2);
        // The first byte of the magic is changed, so the file is not recognised.
        if (dano == "marca") bytes[0] = 'X';
        EscribirBytes(dat_, bytes);
        if (dano == "borrado") QFile::remove(dat_);
        Tmsj1linF::PrepararRespuesta();
        Abrir(contados);
        QCoreApplication::processEvents();
        QCOMPARE(resulF->nRegistros, cargados);
        if (cargados == 0) {
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo leer ningún registro del fichero de resultados !"});
            QVERIFY(!resulF->isVisible());
            QCOMPARE(LeerBytes(dat_), dano == "borrado" ? QByteArray() : bytes);
            return;
        }
        QCOMPARE(resulF->listaReg->count(), cargados);
        Tmsj1linF::PrepararRespuesta(3 * cargados + 5);
        for (int i = 0; i < cargados; ++i) {
            Clic(i);
            // Whatever the record says, the grid window never gets more questions than its
            // capacity or a negative answer count.
            QVERIFY(creaTstF->referencia.nPreg <= MAX_PREGUNTAS && creaTstF->referencia.nResp >= 0);
            QTest::mouseClick(resulF->verIm, Qt::LeftButton);
        }
        resulF->orAp->trigger();
        resulF->dat->aboutToShow();
        resulF->infGen->trigger();
        resulF->guardarDialog->selectNameFilter("Formato TXT (*.txt)");
        PrepararFichero(carpeta_.filePath("danado.txt"));
        Tmsj1linF::PrepararRespuesta();
        resulF->guardarTodos->trigger();
        QTest::mouseClick(resulF->acepta, Qt::LeftButton);
        // "Aceptar" writes back exactly the records loaded, whatever the damage.
        QCOMPARE(LeerBytes(dat_).size(), 6 + cargados * int(sizeof(TRegistro)));
    }
};

QTEST_MAIN(PruebaResultados)
#include "resultados_test.moc"
