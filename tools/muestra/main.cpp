// zel_muestra_plantilla <picture.png>: designs a sheet in the template designer,
// as a teacher would, saves it as the designer does (JPEG), and writes it
// reduced to three quarters as the README's picture.
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTextEdit>
#include <cstdio>

#include "CCrearPlan.h"
#include "CImagen.h"
#include "CMsj1Lin.h"
#include "CSiONo.h"
#include "Dialogos.h"

int main(int argc, char* argv[]) {
    QApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: zel_muestra_plantilla <imagen.png>\n");
        return 2;
    }
    QFont fuente("Liberation Sans");
    fuente.setPixelSize(11);
    QApplication::setFont(fuente);
    msj1linF = new Tmsj1linF;
    siOnoF = new TsiOnoF;
    imagenF = new TimagenF;
    creaPlanF = new TcreaPlanF;
    creaPlanF->show();

    creaPlanF->cabeceras->setCurrentIndex(5);  // "Cabecera 6": left logo, two texts
    creaPlanF->texto1->setPlainText("IES Ejemplo · Departamento de Física y Química");
    creaPlanF->texto2->setPlainText("Examen final · 2º de Bachillerato");
    PrepararFichero(ZEL_DATOS "ZEL_icono.ico");
    creaPlanF->menuLogo1.abrir->trigger();
    creaPlanF->incluirdni->setChecked(true);
    creaPlanF->incluirnom->setChecked(true);
    creaPlanF->Npregun->setText("40");
    creaPlanF->Nrespues->setText("5");

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("plantilla.jpg");
    creaPlanF->guardarImDialog->selectNameFilter("JPEG (*.jpg *.jpeg)");
    PrepararFichero(ruta);
    Tmsj1linF::PrepararRespuesta();
    creaPlanF->Crea->click();

    const QImage hoja(ruta);
    if (hoja.isNull()) {
        std::fprintf(stderr, "no se pudo crear la plantilla\n");
        return 1;
    }
    const QImage reducida = hoja.scaledToWidth(hoja.width() * 3 / 4, Qt::SmoothTransformation);
    return reducida.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
