// The template designer: header layouts and what reaches the drawn sheet, the
// size checks, saving as JPEG and BMP, and the saved sheet read back by the
// engine after a student filled it and it was scanned.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "CAyuda.h"
#include "CCrearPlan.h"
#include "CImagen.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"
#include "Escaner.h"
#include "GeometriaHoja.h"
#include "Relleno.h"
#include "bytes_prueba.h"
#include "reconoce.h"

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
};

QTEST_MAIN(PruebaCrearPlan)
#include "crearplan_test.moc"
