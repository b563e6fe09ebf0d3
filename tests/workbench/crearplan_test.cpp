// The template designer: header layouts and what reaches the drawn sheet, the
// size checks, saving as JPEG and BMP, and the saved sheet read back by the
// engine after a student filled it and it was scanned.

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "CAyuda.h"
#include "CCrearPlan.h"
#include "CImagen.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "DiscoLleno.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "Texto1252.h"
#include "TuberiaVigilada.h"
#include "bytes_prueba.h"
#include "controles_prueba.h"
#include "reconoce.h"

Q_DECLARE_METATYPE(TDisenoPlantilla)

namespace {

const QString FILTRO_JPEG = "JPEG (*.jpg *.jpeg)";
const QString FILTRO_BMP = "Bitmaps (*.bmp)";
const QColor AMARILLO(255, 255, 160);
const QColor AZUL(160, 200, 255);
const QColor ROJO(220, 0, 0);

bool Oscuro(QRgb p) { return qGray(p) < 100; }

// Ink of the sheet inside `caja` (sheet units): its bounding box, empty when none.
QRect Tinta(const QImage& hoja, const QRect& caja) {
    QRect tinta;
    for (int y = caja.top(); y <= caja.bottom(); ++y)
        for (int x = caja.left(); x <= caja.right(); ++x)
            if (Oscuro(hoja.pixel(x, y))) tinta |= QRect(x, y, 1, 1);
    return tinta;
}

bool Parecido(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 && std::abs(qBlue(a) - b.blue()) < 40;
}

// A panel rectangle (header panel coordinates) on the sheet: the panel lies at (1, 1).
QRect EnHoja(const QRect& r) { return r.translated(1, 1); }

// The resolution a saved template states, in dots per inch across and down: a
// JPEG's JFIF density in dots per inch (none: 0, 0), a BMP's pixels per metre.
QPointF PppDeclarados(const QByteArray& b, bool jpeg) {
    const auto byte = [&b](int i) { return static_cast<unsigned char>(b.at(i)); };
    if (!jpeg) {
        const auto porMetro = [&byte](int i) { return byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24; };
        return {porMetro(38) * 0.0254, porMetro(42) * 0.0254};
    }
    // SOI, then the APP0 segment: "JFIF\0", version, unit (1: dots per inch), densities.
    if (b.mid(6, 5) != QByteArray("JFIF", 5) || byte(13) != 1) return {};
    return {double(byte(14) << 8 | byte(15)), double(byte(16) << 8 | byte(17))};
}

// A row per format the designer saves: its filter and the name `base` with its extension.
void FilasPorFormato(const QString& base) {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("jpeg") << FILTRO_JPEG << base + ".jpg";
    QTest::newRow("bmp") << FILTRO_BMP << base + ".bmp";
}

QImage Logo(int ancho, int alto) {
    QImage im(ancho, alto, QImage::Format_RGB32);
    im.fill(ROJO);
    return im;
}

}  // namespace

class PruebaCrearPlan : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;
    QString rutaLogo_;

    QString Ruta(const QString& nombre) const { return carpeta_.filePath(nombre); }

    void Tamano(const QString& preguntas, const QString& respuestas, bool dni = true, bool nombre = true) {
        creaPlanF->Npregun->setText(preguntas);
        creaPlanF->Nrespues->setText(respuestas);
        creaPlanF->incluirdni->setChecked(dni);
        creaPlanF->incluirnom->setChecked(nombre);
    }

    // "Crear plantilla" with the save dialog answered by `nombre` under `filtro`.
    void Crear(const QString& nombre, const QString& filtro = FILTRO_BMP) {
        creaPlanF->guardarImDialog->selectNameFilter(filtro);
        PrepararFichero(nombre);
        Tmsj1linF::PrepararRespuesta();
        QTest::mouseClick(creaPlanF->Crea, Qt::LeftButton);
    }

    // The sheet as saved, 647 × 942.
    QImage CrearYLeer(const QString& nombre, const QString& filtro = FILTRO_BMP) {
        Crear(nombre, filtro);
        QImageReader lector(nombre);
        lector.setDecideFormatFromContent(true);
        return lector.read();
    }

    void Tipo(int tipo, bool lineas) {
        creaPlanF->cabeceras->setCurrentIndex(tipo - 1);
        if ((creaPlanF->lineas == 1) != lineas) QTest::mouseClick(creaPlanF->lineasBtn, Qt::LeftButton);
    }

    static void Pulsar(QTextEdit* texto) { QTest::mouseClick(texto->viewport(), Qt::LeftButton); }

    void AbrirLogo(QAction* abrir, const QString& ruta) {
        PrepararFichero(ruta);
        abrir->trigger();
    }

private slots:
    void initTestCase() {
        msj1linF = new Tmsj1linF;
        siOnoF = new TsiOnoF;
        imagenF = new TimagenF;
        ayudaF = new TayudaF;
        ayudaF->carpetaAyuda = QString(ZEL_DATOS) + "/";
        creaPlanF = new TcreaPlanF;
        creaPlanF->rutaGuardar = carpeta_.path();
        rutaLogo_ = Ruta("logo.bmp");
        QVERIFY(Logo(20, 10).save(rutaLogo_));
        creaPlanF->show();
    }
    void cleanupTestCase() {
        delete ayudaF;  // the viewers belong to the designer once shown beside it
        delete imagenF;
        delete creaPlanF;
        delete siOnoF;
        delete msj1linF;
    }
    void init() {
        Tmsj1linF::mensajes.clear();
        TsiOnoF::preguntas.clear();
        Tamano("20", "5");
    }

    // The logo dialog itself, as the user sees it: the second opening starts with
    // an empty name box and nothing selected, so a typed name stands alone.
    void dialogoDeLogoEmpiezaSinNombre() {
        QFileDialog* dialogo = creaPlanF->abrirImDialog;
        QTimer::singleShot(0, dialogo, [dialogo] {
            auto* nombre = dialogo->findChild<QLineEdit*>("fileNameEdit");
            QTest::keyClicks(nombre, "logo.bmp");
            QTest::keyClick(nombre, Qt::Key_Return);
        });
        creaPlanF->menuLogo1.abrir->trigger();
        QCOMPARE(dialogo->selectedFiles(), QStringList{rutaLogo_});
        const OfertaDialogo oferta = LoQueOfrece(dialogo, [&] { creaPlanF->menuLogo2.abrir->trigger(); });
        QCOMPARE(oferta.nombre, "");
        QCOMPARE(oferta.elegidos, QStringList{carpeta_.path()});  // the folder alone: no file
    }

    void alMostrarseRotulosYCabeceraDeUnTexto() {
        QCOMPARE(creaPlanF->resLet->text(), "Letras (a, b, c, ..., m, n, o)");
        QCOMPARE(creaPlanF->resNum->text(), "Números (1, 2, 3, ..., 13, 14, 15)");
        QCOMPARE(creaPlanF->cabeceras->currentText(), "Cabecera 1");
        QVERIFY(!creaPlanF->lineasBtn->isEnabled());
        QVERIFY(creaPlanF->texto2->isHidden());
        QVERIFY(creaPlanF->cenBtn->isChecked());
    }

    // Each layout on the panel and on the saved sheet: the two texts painted
    // in their own background colour fill exactly their boxes, the logos
    // their squares, and the division lines show only with `lineas` on.
    void cadaCabeceraEnElPanelYEnLaHoja_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("lineas");
        QTest::addColumn<bool>("logoIzq");
        QTest::addColumn<bool>("logoDer");
        QTest::addColumn<bool>("dosTextos");
        const struct {
            int tipo;
            bool izq, der, dos;
        } tipos[] = {{1, false, false, false}, {2, true, false, false}, {3, false, true, false}, {4, true, true, false},
                     {5, false, false, true},  {6, true, false, true},  {7, false, true, true},  {8, true, true, true}};
        for (const auto& t : tipos)
            for (bool lineas : {true, false})
                QTest::addRow("cabecera%d_%s", t.tipo, lineas ? "con_lineas" : "sin_lineas")
                    << t.tipo << lineas << t.izq << t.der << t.dos;
    }
    void cadaCabeceraEnElPanelYEnLaHoja() {
        QFETCH(int, tipo);
        QFETCH(bool, lineas);
        QFETCH(bool, logoIzq);
        QFETCH(bool, logoDer);
        QFETCH(bool, dosTextos);
        AbrirLogo(creaPlanF->menuLogo1.abrir, rutaLogo_);
        AbrirLogo(creaPlanF->menuLogo2.abrir, rutaLogo_);
        Tipo(tipo, lineas);
        QCOMPARE(creaPlanF->lineasBtn->isEnabled(), tipo != 1);
        Pulsar(creaPlanF->texto1);
        PrepararColor(AMARILLO);
        QTest::mouseClick(creaPlanF->colorBtn, Qt::LeftButton);
        if (dosTextos) {
            Pulsar(creaPlanF->texto2);
            PrepararColor(AZUL);
            QTest::mouseClick(creaPlanF->colorBtn, Qt::LeftButton);
        }

        const int izquierda = logoIzq ? 70 : 0;
        const int ancho = 645 - (logoIzq ? 70 : 0) - (logoDer ? 70 : 0);
        const QRect texto1(izquierda, 0, ancho, dosTextos ? 27 : 70);
        const QRect texto2(izquierda, 27, ancho, 43);
        QCOMPARE(creaPlanF->texto1->geometry(), texto1);
        QCOMPARE(creaPlanF->texto2->isHidden(), !dosTextos);
        if (dosTextos) QCOMPARE(creaPlanF->texto2->geometry(), texto2);
        QCOMPARE(creaPlanF->panel1->isHidden(), !logoIzq);
        QCOMPARE(creaPlanF->panel2->isHidden(), !logoDer);
        QCOMPARE(creaPlanF->lin1->isHidden(), !(lineas && dosTextos));
        QCOMPARE(creaPlanF->lin2->isHidden(), !(lineas && logoIzq));
        QCOMPARE(creaPlanF->lin3->isHidden(), !(lineas && logoDer));

        const QImage hoja = CrearYLeer(Ruta("cabecera.bmp"));
        QCOMPARE(hoja.size(), QSize(647, 942));
        const QRect t1 = EnHoja(texto1), t2 = EnHoja(texto2);
        QVERIFY(Parecido(hoja.pixel(t1.left() + 3, t1.top() + 3), AMARILLO));
        QVERIFY(Parecido(hoja.pixel(t1.right() - 3, t1.top() + 3), AMARILLO));
        QVERIFY(!Tinta(hoja, t1.adjusted(0, 0, 0, -2)).isEmpty());
        if (dosTextos) {
            QVERIFY(Parecido(hoja.pixel(t2.left() + 3, t2.bottom() - 3), AZUL));
            QVERIFY(Parecido(hoja.pixel(t2.right() - 3, t2.bottom() - 3), AZUL));
            QVERIFY(!Tinta(hoja, t2.adjusted(0, 2, 0, 0)).isEmpty());
        } else {
            QVERIFY(Parecido(hoja.pixel(t1.left() + 3, t1.bottom() - 3), AMARILLO));
        }
        // Logos: the 20 × 10 picture stretched to 70 × 35 from the square's corner.
        QCOMPARE(Parecido(hoja.pixel(1 + 60, 1 + 20), ROJO), logoIzq);
        QCOMPARE(Parecido(hoja.pixel(1 + 575 + 60, 1 + 20), ROJO), logoDer);
        // Division lines, away from the texts' ink: lin1 at y 27, lin2 at x 70, lin3 at x 574.
        QCOMPARE(Oscuro(hoja.pixel(t1.left() + 3, 1 + 27)), lineas && dosTextos);
        QCOMPARE(Oscuro(hoja.pixel(1 + 70, 1 + 60)), lineas && logoIzq);
        QCOMPARE(Oscuro(hoja.pixel(1 + 574, 1 + 60)), lineas && logoDer);
    }

    // The rule refuses sizes before any dialog; a size it accepts goes on to save.
    void comprobacionesDelTamano_data() {
        QTest::addColumn<QString>("preguntas");
        QTest::addColumn<QString>("respuestas");
        QTest::addColumn<bool>("dni");
        QTest::addColumn<bool>("nombre");
        QTest::addColumn<QString>("mensaje");
        const QString vacio = "¡ Ningún valor en las preguntas y/o respuestas !";
        const QString tamano = "¡ Nº incorrecto de preguntas y/o respuestas !";
        QTest::newRow("sin_preguntas") << "" << "4" << true << true << vacio;
        QTest::newRow("sin_respuestas") << "20" << "" << true << true << vacio;
        QTest::newRow("preguntas_no_numero")
            << "12a" << "4" << true << true << "¡ Error en el número de preguntas: '12a' no es un formato correcto !";
        QTest::newRow("respuestas_no_numero")
            << "20" << "4,5" << true << true << "¡ Error en el número de respuestas: '4,5' no es un formato correcto !";
        QTest::newRow("101_preguntas") << "101" << "2" << false << false << tamano;
        QTest::newRow("16_respuestas") << "10" << "16" << false << false << tamano;
        QTest::newRow("cero_preguntas") << "0" << "4" << false << false << tamano;
        QTest::newRow("28x15_con_ambos") << "28" << "15" << true << true << tamano;
        QTest::newRow("55x15_sin_nombre") << "55" << "15" << true << false << tamano;
        QTest::newRow("27x15_con_ambos") << "27" << "15" << true << true << QString();
        QTest::newRow("54x15_sin_nombre") << "54" << "15" << true << false << QString();
        QTest::newRow("100x2_con_ambos") << "100" << "2" << true << true << QString();
    }
    void comprobacionesDelTamano() {
        QFETCH(QString, preguntas);
        QFETCH(QString, respuestas);
        QFETCH(bool, dni);
        QFETCH(bool, nombre);
        QFETCH(QString, mensaje);
        Tamano(preguntas, respuestas, dni, nombre);
        const QString ruta = Ruta("tamano.bmp");
        QFile::remove(ruta);
        Crear(ruta);
        if (mensaje.isEmpty()) {
            QVERIFY(QFile::exists(ruta));
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"Plantilla creada en: \"" + ruta + "\""});
        } else {
            QCOMPARE(ElegirFichero(nullptr), ruta);  // the dialog was not run: its answer is still queued
            QVERIFY(!QFile::exists(ruta));
            QCOMPARE(Tmsj1linF::mensajes, QStringList{mensaje});
        }
    }

    void cancelarElDialogoNoGuardaNada() {
        const int antes = QDir(carpeta_.path()).count();
        Crear(QString());
        QCOMPARE(QDir(carpeta_.path()).count(), antes);
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
    }

    // The filter decides the format; a name without its extension gets it.
    void nombreYFormatoSegunElFiltro_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("jpeg_sin_extension") << FILTRO_JPEG << "hoja" << "hoja.jpg" << QByteArray("jpeg");
        QTest::newRow("jpeg_en_mayusculas") << FILTRO_JPEG << "HOJA.JPG" << "HOJA.JPG" << QByteArray("jpeg");
        QTest::newRow("jpeg_jpeg") << FILTRO_JPEG << "hoja.jpeg" << "hoja.jpeg" << QByteArray("jpeg");
        QTest::newRow("bmp_sin_extension") << FILTRO_BMP << "hoja" << "hoja.bmp" << QByteArray("bmp");
        QTest::newRow("bmp_tras_jpg") << FILTRO_BMP << "foto.JPG" << "foto.JPG.bmp" << QByteArray("bmp");
        QTest::newRow("bmp_en_mayusculas") << FILTRO_BMP << "HOJA.BMP" << "HOJA.BMP" << QByteArray("bmp");
    }
    void nombreYFormatoSegunElFiltro() {
        QFETCH(QString, filtro);
        QFETCH(QString, tecleado);
        QFETCH(QString, guardado);
        QFETCH(QByteArray, formato);
        QTemporaryDir dir;
        Crear(dir.filePath(tecleado), filtro);
        const QString ruta = dir.filePath(guardado);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{guardado});
        QImageReader lector(ruta);
        lector.setDecideFormatFromContent(true);
        QCOMPARE(lector.format(), formato);
        QCOMPARE(lector.size(), QSize(647, 942));
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"Plantilla creada en: \"" + ruta + "\""});
        QVERIFY(imagenF->isVisible());
        QCOMPARE(imagenF->windowTitle(), ruta);
    }

    // Quality 100 without colour subsampling: a one-unit line keeps its ink.
    void jpegSinPerderLasLineasFinas() {
        Tipo(8, true);
        const QImage hoja = CrearYLeer(Ruta("fina.jpg"), FILTRO_JPEG);
        QVERIFY(Oscuro(hoja.pixel(1 + 70, 1 + 60)));
        QVERIFY(!Oscuro(hoja.pixel(1 + 72, 1 + 60)));
        QVERIFY(Parecido(hoja.pixel(1 + 60, 1 + 20), ROJO));
    }

    // The saved template states 96 dpi, so it prints at one size in any program;
    // the designer's help gives that size, from the file's pixels and resolution.
    void seImprimeAlTamanoDeLaAyuda_data() {
        FilasPorFormato("impresa");
    }
    void seImprimeAlTamanoDeLaAyuda() {
        QFETCH(QString, filtro);
        QFETCH(QString, nombre);
        Crear(Ruta(nombre), filtro);
        const QPointF ppp = PppDeclarados(LeerBytes(Ruta(nombre)), filtro == FILTRO_JPEG);
        QCOMPARE(qRound(ppp.x()), 96);
        QCOMPARE(qRound(ppp.y()), 96);
        const QSize pixeles = QImageReader(Ruta(nombre)).size();
        const QString impreso = QString("se imprime a su tamaño real, %1 × %2 mm, a 96 ppp")
                                    .arg(qRound(pixeles.width() * 25.4 / ppp.x()))
                                    .arg(qRound(pixeles.height() * 25.4 / ppp.y()));
        const QString ayuda = DesdeWin1252(LeerBytes(QString(ZEL_DATOS "/aCCrearPlan.txt"))).simplified();
        QVERIFY2(ayuda.contains(impreso), qPrintable(impreso));
    }

    // The dialog asks about the name typed; a name that grew an extension is
    // asked about here, and "No" leaves the file as it was.
    void reemplazarUnNombreConExtensionAnadidaPregunta() {
        const QString ruta = Ruta("previa.bmp");
        EscribirBytes(ruta, "anterior");
        EscribirBytes(Ruta("previa"), "otro fichero");  // the typed name is never deleted
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::No);
        Crear(Ruta("previa"));
        QCOMPARE(TsiOnoF::preguntas.size(), 1);
        QVERIFY(TsiOnoF::preguntas[0].contains(ruta));
        QCOMPARE(LeerBytes(ruta), QByteArray("anterior"));
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        Tmsj1linF::mensajes.clear();
        TsiOnoF::PrepararRespuesta(TsiOnoF::Respuesta::Si);
        Crear(Ruta("previa"));
        QCOMPARE(QImage(ruta).size(), QSize(647, 942));
        QCOMPARE(LeerBytes(Ruta("previa")), QByteArray("otro fichero"));
        // A name that keeps its extension is the dialog's own question: nothing asked here.
        Crear(ruta);
        QCOMPARE(TsiOnoF::preguntas.size(), 2);
    }

    // A save that fails (the disk fills up) leaves the earlier file whole and no
    // temporary file behind, and says so.
    void guardadoFallidoDejaElFicheroAnterior_data() {
        FilasPorFormato("llena");
    }
    void guardadoFallidoDejaElFicheroAnterior() {
        QFETCH(QString, filtro);
        QFETCH(QString, nombre);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(nombre);
        EscribirBytes(ruta, "plantilla anterior");
        imagenF->close();
        {
            DiscoLleno lleno(4096);
            Crear(ruta, filtro);
        }
        QCOMPARE(LeerBytes(ruta), QByteArray("plantilla anterior"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nombre});
        QCOMPARE(Tmsj1linF::mensajes, QStringList{"No se pudo guardar la plantilla"});
        QVERIFY(!imagenF->isVisible());
    }

    // The saved sheet, filled by a student and scanned, is read back whole.
    void hojaGuardadaRellenadaYLeida_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<TDisenoPlantilla>("diseno");
        QTest::addColumn<int>("tipo");
        QTest::newRow("jpeg_40x5_todo") << FILTRO_JPEG << Diseno(true, true, 40, 5) << 8;
        QTest::newRow("bmp_100x4_nada_numeros") << FILTRO_BMP << Diseno(false, false, 100, 4, false) << 4;
        QTest::newRow("jpeg_54x15_dni") << FILTRO_JPEG << Diseno(true, false, 54, 15) << 2;
        QTest::newRow("bmp_27x3_nombre") << FILTRO_BMP << Diseno(false, true, 27, 3) << 5;
    }
    void hojaGuardadaRellenadaYLeida() {
        QFETCH(QString, filtro);
        QFETCH(TDisenoPlantilla, diseno);
        QFETCH(int, tipo);
        Tipo(tipo, true);
        Tamano(QString::number(diseno.preguntas), QString::number(diseno.respuestas), diseno.incluirDni,
               diseno.incluirNombre);
        (diseno.respuestasLetras ? creaPlanF->resLet : creaPlanF->resNum)->setChecked(true);
        QImage hoja = CrearYLeer(Ruta(filtro == FILTRO_JPEG ? "alumno.jpg" : "alumno.bmp"), filtro);
        QCOMPARE(hoja.size(), QSize(647, 942));
        const TRellenoHoja relleno = RellenoDeEjemplo(diseno);
        RellenarComoAlumno(hoja, diseno, relleno);
        const std::string escaneo = Ruta("escaneo.bmp").toStdString();
        QVERIFY(GuardarBmpEscaneo(Escanear(hoja, Escaneo(200, 1.0, 12)), escaneo, 8));
        const TLectura l = ReconocerImagen(escaneo.c_str(), diseno.incluirDni, diseno.incluirNombre,
                                           diseno.preguntas, diseno.respuestas, false, ZEL_DATOS "/");
        creaPlanF->resLet->setChecked(true);
        QCOMPARE(l.localizada, 1);
        QCOMPARE(l.rejilla.estado, 1);
        QCOMPARE(TextoRejilla(l.rejilla), TextoRejilla(relleno.marcas));
        QCOMPARE(l.dni.leido, diseno.incluirDni ? 1 : 0);
        QCOMPARE(l.dni.digitos, diseno.incluirDni ? DNI_ESCRITO : "");
        QCOMPARE(l.nombre.leido, diseno.incluirNombre ? 1 : 0);
        if (diseno.incluirNombre) {
            QCOMPARE(QString(l.nombre.apellidos).trimmed(), APELLIDO_ESCRITO);  // two surname lines, the second empty
            QCOMPARE(l.nombre.nombre, NOMBRE_ESCRITO);
        }
    }

    // Answer labels as the chosen format, on the sheet: the heading cell of the
    // first answer holds "a" or "1", whose ink differs.
    void rotulosDeRespuestaLetrasONumeros() {
        const TDisenoPlantilla d = Diseno(false, false, 20, 5);
        Tamano("20", "5", false, false);
        const QRect celda = CasillaRespuesta(d, 0, 0).translated(-20, 0);  // the label cell left of box (0, 0)
        creaPlanF->resNum->setChecked(true);
        const QImage numeros = CrearYLeer(Ruta("numeros.bmp"));
        creaPlanF->resLet->setChecked(true);
        const QImage letras = CrearYLeer(Ruta("letras.bmp"));
        QVERIFY(!Tinta(numeros, celda).isEmpty());
        QVERIFY(numeros.copy(celda) != letras.copy(celda));
        QCOMPARE(numeros.copy(MarcoRejilla(d).adjusted(20, 0, 0, 0)), letras.copy(MarcoRejilla(d).adjusted(20, 0, 0, 0)));
    }

    // The header drawn on the sheet is the panel as the teacher sees it, pixel
    // for pixel: layout, texts, fonts, alignment, colours, logos and lines.
    void laHojaLlevaLoQueMuestraElPanel_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("lineas");
        QTest::addColumn<QString>("alineacion");
        QTest::newRow("cabecera1_centrada") << 1 << true << "cenBtn";
        QTest::newRow("cabecera4_izquierda_sin_lineas") << 4 << false << "izqBtn";
        QTest::newRow("cabecera6_derecha") << 6 << true << "derBtn";
        QTest::newRow("cabecera8_centrada") << 8 << true << "cenBtn";
    }
    void laHojaLlevaLoQueMuestraElPanel() {
        QFETCH(int, tipo);
        QFETCH(bool, lineas);
        QFETCH(QString, alineacion);
        Tipo(tipo, lineas);
        AbrirLogo(creaPlanF->menuLogo1.abrir, rutaLogo_);
        creaPlanF->texto1->setPlainText("Examen de Física\nJunio");
        creaPlanF->texto2->setPlainText("Tema 3: la energía");
        Pulsar(creaPlanF->texto1);
        QTest::mouseClick(creaPlanF->findChild<QToolButton*>(alineacion), Qt::LeftButton);
        PrepararFuente(QFont("DejaVu Serif", 14));
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        PrepararColor(AMARILLO);
        QTest::mouseClick(creaPlanF->colorBtn, Qt::LeftButton);

        creaPlanF->Crea->setFocus();  // the text caret is not part of the design
        QVERIFY(!creaPlanF->texto1->hasFocus() && !creaPlanF->texto2->hasFocus());
        const QImage panel = creaPlanF->panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage hoja = CrearYLeer(Ruta("como_el_panel.bmp")).copy(1, 1, 645, 70);
        QCOMPARE(panel.size(), hoja.size());
        int distintos = 0;
        for (int y = 0; y < hoja.height(); ++y)
            for (int x = 0; x < hoja.width(); ++x) distintos += !Parecido(hoja.pixel(x, y), panel.pixel(x, y));
        QCOMPARE(distintos, 0);
        PrepararColor(QColor(Qt::white));
        QTest::mouseClick(creaPlanF->colorBtn, Qt::LeftButton);
    }

    // The alignment buttons, the font and the colour act on the text last clicked.
    void botonesActuanSobreElTextoActual() {
        Tipo(5, false);
        creaPlanF->texto1->setPlainText("Examen");
        creaPlanF->texto2->setPlainText("Tema 3");
        Pulsar(creaPlanF->texto2);
        QVERIFY(creaPlanF->cenBtn->isChecked());
        QTest::mouseClick(creaPlanF->derBtn, Qt::LeftButton);
        Pulsar(creaPlanF->texto1);
        QVERIFY(creaPlanF->cenBtn->isChecked());
        QTest::mouseClick(creaPlanF->izqBtn, Qt::LeftButton);
        PrepararFuente(QFont("DejaVu Serif", 30));
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        QCOMPARE(creaPlanF->texto1->font().pixelSize(), 24);  // 18 points at most
        PrepararFuente(QFont("DejaVu Serif", 6));
        Pulsar(creaPlanF->texto2);
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        QCOMPARE(creaPlanF->texto2->font().pixelSize(), 11);  // 8 points at least
        PrepararFuente(QFont("DejaVu Sans", 12));
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        QCOMPARE(creaPlanF->texto2->font().pixelSize(), 16);
        Pulsar(creaPlanF->texto2);
        QVERIFY(creaPlanF->derBtn->isChecked());
        PrepararFuente(std::nullopt);  // "Cancelar" changes nothing
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        QCOMPARE(creaPlanF->texto2->font().pixelSize(), 16);

        const QImage hoja = CrearYLeer(Ruta("alineada.bmp"));
        const QRect t1 = Tinta(hoja, QRect(2, 2, 643, 25)), t2 = Tinta(hoja, QRect(2, 29, 643, 40));
        QVERIFY2(t1.left() < 10, qPrintable(QString::number(t1.left())));
        QVERIFY2(t2.right() > 636, qPrintable(QString::number(t2.right())));
        QVERIFY2(t1.height() > 16, "the larger font reaches the sheet");
        QVERIFY(t2.height() < 16);
        QVERIFY(t1.height() <= 25);

        // Cabecera 1 has one text, so texto1 is the current one again.
        creaPlanF->cabeceras->setCurrentIndex(0);
        QVERIFY(creaPlanF->izqBtn->isChecked());
    }

    // Qt's own font dialog, accepted as it opens: it shows the text's face (a
    // font that names no style, as the header's first ones, while "DejaVu Sans"
    // lists "Oblique" first), and the sheet stays the same to the last byte.
    void fuenteAceptadaSinCambios_data() {
        QTest::addColumn<QFont>("fuente");
        QTest::addColumn<QString>("estilo");
        QTest::newRow("la_de_partida") << CabeceraInicial().texto1.fuente << "Book";
        QTest::newRow("serif") << QFont("DejaVu Serif", 12) << "Book";
        QTest::newRow("negrita") << QFont("DejaVu Sans", 14, QFont::Bold) << "Bold";
        QTest::newRow("cursiva") << QFont("DejaVu Sans", 10, QFont::Normal, true) << "Oblique";
    }
    void fuenteAceptadaSinCambios() {
        QFETCH(QFont, fuente);
        QFETCH(QString, estilo);
        Tipo(1, true);
        creaPlanF->texto1->setPlainText("Examen de Física");
        Pulsar(creaPlanF->texto1);
        if (fuente.pixelSize() > 0) {  // the header's own, held in pixels
            creaPlanF->texto1->setFont(fuente);
        } else {  // one chosen earlier, in points
            PrepararFuente(fuente);
            QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        }
        Crear(Ruta("antes.bmp"));
        QFont mostrada;
        QTimer::singleShot(0, creaPlanF, [&mostrada] {
            auto* dialogo = creaPlanF->findChild<QFontDialog*>();
            mostrada = dialogo->currentFont();
            QTest::mouseClick(dialogo->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(creaPlanF->fuenteBtn, Qt::LeftButton);
        QCOMPARE(mostrada.family(), fuente.family());
        QCOMPARE(mostrada.styleName(), estilo);
        Crear(Ruta("despues.bmp"));
        const QByteArray antes = LeerBytes(Ruta("antes.bmp"));
        QVERIFY(!antes.isEmpty());
        QVERIFY(LeerBytes(Ruta("despues.bmp")) == antes);
    }

    void menuDeEdicionDelTexto() {
        Tipo(5, true);
        creaPlanF->texto2->setPlainText("Tema 3");
        QTextEdit* t = creaPlanF->texto2;
        emit t->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(creaPlanF->menuTexto2.menu->isVisible());
        QVERIFY(!creaPlanF->menuTexto2.cortar->isEnabled());
        QVERIFY(!creaPlanF->menuTexto2.copiar->isEnabled());
        creaPlanF->menuTexto2.menu->close();
        creaPlanF->menuTexto2.selTodo->trigger();
        emit t->customContextMenuRequested(QPoint(5, 5));
        QVERIFY(creaPlanF->menuTexto2.cortar->isEnabled());
        creaPlanF->menuTexto2.menu->close();
        creaPlanF->menuTexto2.cortar->trigger();
        QCOMPARE(t->toPlainText(), QString());
        creaPlanF->menuTexto2.deshacer->trigger();
        QCOMPARE(t->toPlainText(), "Tema 3");
        t->moveCursor(QTextCursor::End);
        creaPlanF->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(creaPlanF));
        t->setFocus();
        QTest::keyClick(t, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(t->textCursor().selectedText(), "Tema 3");
    }

    // Logos: any picture Qt reads, in any case of extension; an unreadable one,
    // or a FIFO (never waited on), is refused and the previous logo stays.
    void abrirLogos_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("bmp") << "escudo.bmp" << QByteArray("BMP");
        QTest::newRow("jpg_mayusculas") << "escudo.JPG" << QByteArray("JPG");
        QTest::newRow("ico") << "escudo.ico" << QByteArray("ICO");
        QTest::newRow("png_sin_extension_conocida") << "escudo.dat" << QByteArray("PNG");
    }
    void abrirLogos() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, formato);
        const QString ruta = Ruta(nombre);
        QVERIFY(Logo(32, 32).save(ruta, formato.constData()));
        Tipo(4, true);
        AbrirLogo(creaPlanF->menuLogo2.abrir, rutaLogo_);
        AbrirLogo(creaPlanF->menuLogo2.abrir, ruta);
        QVERIFY(Tmsj1linF::mensajes.isEmpty());
        const QImage panel = creaPlanF->im2->pixmap().toImage();
        QVERIFY(Parecido(panel.pixel(60, 60), ROJO));  // 32 × 32 stretched to 70 × 70
        const QImage hoja = CrearYLeer(Ruta("con_logo.bmp"));
        QVERIFY(Parecido(hoja.pixel(1 + 575 + 60, 1 + 60), ROJO));

        EscribirBytes(Ruta("roto.jpg"), "no es una imagen");
        TuberiaVigilada tuberia(QFile::encodeName(Ruta("tuberia.png")).toStdString());
        QVERIFY(tuberia.Hecha());
        for (const char* malo : {"roto.jpg", "tuberia.png"}) {
            Tmsj1linF::mensajes.clear();
            Tmsj1linF::PrepararRespuesta();
            AbrirLogo(creaPlanF->menuLogo2.abrir, Ruta(malo));
            QCOMPARE(Tmsj1linF::mensajes, QStringList{"¡ No se pudo abrir el fichero de imagen !"});
            QCOMPARE(creaPlanF->im2->pixmap().toImage(), panel);
        }
        QVERIFY2(!tuberia.Esperada(), "the logo was waited for on the FIFO");
    }

    // "Ajustado" stretches the 20 × 10 logo to 70 × 35; "Desajustado" keeps it
    // 20 × 10 in the corner; "Color" paints the panel behind it.
    void logoAjustadoDesajustadoYColor() {
        Tipo(2, true);
        AbrirLogo(creaPlanF->menuLogo1.abrir, rutaLogo_);
        creaPlanF->menuLogo1.desaj->trigger();
        QVERIFY(!creaPlanF->menuLogo1.aj->isChecked());
        PrepararColor(AZUL);
        creaPlanF->menuLogo1.color->trigger();
        QImage hoja = CrearYLeer(Ruta("desajustado.bmp"));
        QVERIFY(Parecido(hoja.pixel(1 + 5, 1 + 5), ROJO));
        QVERIFY2(Parecido(hoja.pixel(1 + 30, 1 + 20), AZUL), qPrintable(QColor(hoja.pixel(1 + 30, 1 + 20)).name()));
        creaPlanF->menuLogo1.desaj->trigger();  // the item already checked changes nothing
        QVERIFY(creaPlanF->menuLogo1.desaj->isChecked());
        creaPlanF->menuLogo1.aj->trigger();
        QVERIFY(!creaPlanF->menuLogo1.desaj->isChecked());
        hoja = CrearYLeer(Ruta("ajustado.bmp"));
        QVERIFY(Parecido(hoja.pixel(1 + 60, 1 + 20), ROJO));
        QVERIFY(Parecido(hoja.pixel(1 + 60, 1 + 50), AZUL));
        PrepararColor(QColor(Qt::white));
        creaPlanF->menuLogo1.color->trigger();
    }

    // The design stays from one showing to the next; closing closes the viewers.
    void laCabeceraSeConservaEntreAperturas() {
        Tipo(7, false);
        creaPlanF->texto1->setPlainText("Física");
        Crear(Ruta("antes.bmp"));
        QTest::mouseClick(creaPlanF->ayuda, Qt::LeftButton);
        QVERIFY(ayudaF->isVisible());
        QVERIFY(imagenF->isVisible());
        QTest::mouseClick(creaPlanF->Cance, Qt::LeftButton);
        QVERIFY(!creaPlanF->isVisible());
        QVERIFY(!ayudaF->isVisible());
        QVERIFY(!imagenF->isVisible());
        creaPlanF->show();
        QCOMPARE(creaPlanF->cabeceras->currentText(), "Cabecera 7");
        QCOMPARE(creaPlanF->texto1->toPlainText(), "Física");
        QCOMPARE(creaPlanF->lineasBtn->text(), "Mostrar líneas de división");
        QVERIFY(creaPlanF->lin3->isHidden());
        QVERIFY(!creaPlanF->texto2->isHidden());
        QCOMPARE(CrearYLeer(Ruta("despues.bmp")), QImage(Ruta("antes.bmp")));
    }
};

QTEST_MAIN(PruebaCrearPlan)
#include "crearplan_test.moc"
