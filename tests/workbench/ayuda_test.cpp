// The help viewer and the windows that open it.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "CAyuda.h"
#include "CErRec.h"
#include "Texto1252.h"

class PruebaAyuda : public QObject {
    Q_OBJECT
    QTemporaryDir carpeta_;

private slots:
    void initTestCase() {
        ayudaF = new TayudaF;
        ayudaF->carpetaAyuda = carpeta_.path() + "/";
        QFile f(carpeta_.filePath("aCPrueba.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Configuraci\xf3n de la sesi\xf3n\r\nA\xf1o: \x80 100\r\n");  // Windows-1252
    }
    void cleanupTestCase() { delete ayudaF; }
    void cleanup() { ayudaF->close(); }

    void muestraUnFicheroWindows1252() {
        ayudaF->Mostrar("aCPrueba.txt", nullptr);
        QVERIFY(ayudaF->isVisible());
        QCOMPARE(ayudaF->texto->toPlainText(), "Configuración de la sesión\nAño: € 100\n");
        QCOMPARE(ayudaF->ficheroAyuda, carpeta_.filePath("aCPrueba.txt"));
        QCOMPARE(ayudaF->focusWidget(), ayudaF->cierra);
    }

    void ficheroQueNoExiste() {
        ayudaF->Mostrar("aCNoExiste.txt", nullptr);
        QCOMPARE(ayudaF->texto->toPlainText(), " ¡¡ NO SE ENCONTRÓ NINGÚN FICHERO DE AYUDA !!");
    }

    void ficheroQueNoSePuedeLeer() {
        QVERIFY(QDir(carpeta_.path()).mkpath("aCCarpeta.txt"));  // opens, but cannot be read
        ayudaF->Mostrar("aCCarpeta.txt", nullptr);
        QCOMPARE(ayudaF->texto->toPlainText(), " ¡¡ NO SE PUDO LEER EL FICHERO DE AYUDA !!");
    }

    void otraPeticionConLaAyudaAbiertaNoRecarga() {
        ayudaF->Mostrar("aCPrueba.txt", nullptr);
        ayudaF->Mostrar("aCNoExiste.txt", nullptr);
        QCOMPARE(ayudaF->texto->toPlainText(), "Configuración de la sesión\nAño: € 100\n");
    }

    void copiarSoloConSeleccion() {
        ayudaF->Mostrar("aCPrueba.txt", nullptr);
        ayudaF->menuPopup(QPoint(5, 5));
        QVERIFY(!ayudaF->copiar->isEnabled());
        ayudaF->menu->close();
        ayudaF->selTodoClick();
        ayudaF->menuPopup(QPoint(5, 5));
        QVERIFY(ayudaF->copiar->isEnabled());
        ayudaF->menu->close();
    }

    void cerrarUnaCajaCierraLaAyuda() {
        TerRecF caja;
        caja.show();
        QTest::mouseClick(caja.ayuda, Qt::LeftButton);
        QVERIFY(ayudaF->isVisible());
        QCOMPARE(ayudaF->ficheroAyuda, carpeta_.filePath("aCErRec.txt"));
        QTest::keyClick(&caja, Qt::Key_Escape);
        QVERIFY(!caja.isVisible());
        QVERIFY(!ayudaF->isVisible());
        ayudaF->setParent(nullptr);  // shown beside the box, it belongs to it until now
    }

    void textosDeAyudaDelPrograma_data() {
        QTest::addColumn<QString>("fichero");
        for (const char* f : {"aB5_Principal.txt", "aCConfig.txt", "aCCrearPlan.txt", "aCCrearTest.txt",
                              "aCDatCor.txt", "aCDatNoCor.txt", "aCDatPrev.txt", "aCErRec.txt",
                              "aCFormatoRes.txt", "aCMasDatos.txt", "aCPosibleEr.txt", "aCResul.txt"})
            QTest::newRow(f) << QString(f);
    }
    void textosDeAyudaDelPrograma() {
        QFETCH(QString, fichero);
        QFile f(QString(ZEL_DATOS "/") + fichero);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.size() > 200);
        QVERIFY2(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter), "stored as Windows-1252");
        QVERIFY(AWin1252(DesdeWin1252(bytes)) == bytes);
    }

    // Every caption a help text names is one its window shows: what it quotes
    // between ' ' (a quote with a letter in it; "';'" names a separator) and
    // its section headings (a line at the margin, not numbered, over an
    // indented one). The window's captions are the texts of its form and the
    // strings its code sets, read as the window shows them (no accelerator '&',
    // line breaks and edge blanks as one blank); a caption also names its
    // control by its words before an explanation in brackets or an arrow to its
    // box ("Numérica  --->"). The results window's captions count for the
    // possible-errors help, which sends the user there.
    void textosDeAyudaNombranRotulosQueExisten_data() {
        QTest::addColumn<QString>("fichero");
        QTest::addColumn<QStringList>("unidades");
        const QList<std::pair<const char*, QStringList>> tabla = {
            {"aB5_Principal.txt", {"B5_Principal"}}, {"aCConfig.txt", {"CConfig"}},
            {"aCCrearPlan.txt", {"CCrearPlan"}},     {"aCCrearTest.txt", {"CCrearTest"}},
            {"aCDatCor.txt", {"CDatCor"}},           {"aCDatNoCor.txt", {"CDatNoCor"}},
            {"aCDatPrev.txt", {"CDatPrev"}},         {"aCErRec.txt", {"CErRec"}},
            {"aCFormatoRes.txt", {"CFormatoRes"}},   {"aCMasDatos.txt", {"CMasDatos"}},
            {"aCPosibleEr.txt", {"CPosibleEr", "CResul"}}, {"aCResul.txt", {"CResul"}}};
        for (const auto& [fichero, unidades] : tabla) QTest::newRow(fichero) << QString(fichero) << unidades;
    }
    void textosDeAyudaNombranRotulosQueExisten() {
        QFETCH(QString, fichero);
        QFETCH(QStringList, unidades);
        QSet<QString> rotulos;
        const QRegularExpression enForma("<string>([^<]*)</string>"), enCodigo("\"([^\"\\\\]*)\"");
        for (const QString& u : unidades)
            for (const auto& [ext, patron] : {std::pair{".ui", &enForma}, std::pair{".cpp", &enCodigo}}) {
                QFile f(QString(ZEL_DATOS "/../workbench/") + u + ext);
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
                for (const auto& m : patron->globalMatch(QString::fromUtf8(f.readAll()))) {
                    QString rotulo = m.captured(1).replace("&gt;", ">").replace("&lt;", "<");
                    rotulo = rotulo.replace("&amp;", "&").remove('&').simplified();
                    rotulos << rotulo;
                    rotulos << rotulo.remove(QRegularExpression(" *(\\(.*\\)|-+>)$"));
                }
            }
        QFile f(QString(ZEL_DATOS "/") + fichero);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString texto = DesdeWin1252(f.readAll());
        QStringList nombrados, ausentes;
        for (const auto& m : QRegularExpression("'([^'\\n]*)'").globalMatch(texto))
            if (m.captured(1).contains(QRegularExpression("\\p{L}"))) nombrados << m.captured(1);
        const QRegularExpression apartado("^(\\p{L}.*)\\r?\\n +\\S", QRegularExpression::MultilineOption);
        for (const auto& m : apartado.globalMatch(texto)) nombrados << m.captured(1);
        for (const QString& nombre : nombrados)
            if (!rotulos.contains(nombre.simplified())) ausentes << nombre.simplified();
        QVERIFY2(ausentes.isEmpty(), qPrintable("no están en la ventana: " + ausentes.join(" | ")));
    }
};

QTEST_MAIN(PruebaAyuda)
#include "ayuda_test.moc"
