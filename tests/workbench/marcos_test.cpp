// Every group box of every window holds its controls inside its frame and
// below its title, in the program's own style and font; controls that share a
// row in the stored form still share it when boxes grew.
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QTest>

#include "Formulario.h"
#include "Ventana.h"
#include "VentanasPrograma.h"

class PruebaMarcos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepararAplicacion();
        CrearVentanas();
    }
    void cleanupTestCase() { DestruirVentanas(); }

    void marcoContieneSusControles_data() {
        QTest::addColumn<QGroupBox*>("marco");
        for (QWidget* ventana : QApplication::topLevelWidgets())
            for (QGroupBox* marco : ventana->findChildren<QGroupBox*>())
                QTest::newRow(qPrintable(ventana->objectName() + "/" + marco->objectName())) << marco;
    }
    void marcoContieneSusControles() {
        QFETCH(QGroupBox*, marco);
        const QRect dentro = InteriorMarco(marco);
        for (const QWidget* control : marco->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString donde = QString("%1 en (%2, %3) %4 × %5, interior (%6, %7) %8 × %9")
                                      .arg(control->objectName()).arg(control->x()).arg(control->y())
                                      .arg(control->width()).arg(control->height()).arg(dentro.x())
                                      .arg(dentro.y()).arg(dentro.width()).arg(dentro.height());
            QVERIFY2(dentro.contains(control->geometry()), qPrintable(donde));
        }
    }

    // A box that grew still fits its window (the main window's boxes scroll).
    void marcoCabeEnSuVentana_data() { marcoContieneSusControles_data(); }
    void marcoCabeEnSuVentana() {
        QFETCH(QGroupBox*, marco);
        const QWidget* ventana = marco->window();
        const QRect enVentana(marco->mapTo(ventana, QPoint(0, 0)), marco->size());
        QVERIFY2(ventana->rect().contains(enVentana) || marco->parentWidget()->objectName() == "contenidoScroll",
                 qPrintable(QString("%1 × %2 en una ventana de %3 × %4").arg(enVentana.bottom()).arg(enVentana.right())
                                .arg(ventana->width()).arg(ventana->height())));
    }

    void filasSeConservan_data() {
        QTest::addColumn<QWidget*>("ventana");
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            // Menus and file dialogs are Qt's own windows, made without a form.
            if (ventana->windowType() == Qt::Popup || qobject_cast<QFileDialog*>(ventana)) continue;
            QTest::newRow(qPrintable(ventana->objectName())) << ventana;
        }
    }
    void filasSeConservan() {
        QFETCH(QWidget*, ventana);
        const QStringList rotas = FilasRotas({ZEL_FUENTES "/workbench", ZEL_FUENTES "/shared"}, ventana);
        QVERIFY2(rotas.isEmpty(), qPrintable(rotas.join("; ")));
    }
};

QTEST_MAIN(PruebaMarcos)
#include "marcos_test.moc"
