/*
 * Shows and saves the end-of-run report. On opening it counts the unrecognised sheets from the
 * list and turns the start and end clock times into an elapsed time, which it writes into the
 * start fields. As a result, showing the window again without new times computes from that
 * duration, not from the clock. The save button picks a path through its own save dialog, writes
 * the date, time taken, counts and list as text, and reports success or failure in a message.
 */
#include "CInformeFallidos.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

#include "CMsj1Lin.h"
#include "Dialogos.h"
#include "Texto1252.h"
#include "Ventana.h"
#include "ficheros.h"

TinformeFallidosF* informeFallidosF = nullptr;

namespace {
// A line of fifty dashes separates the report's sections.
const QString kSeparador(50, '-');
}

QString TextoTiempo(int horas, int minutos, int segundos) {
    QString texto;
    // Each nonzero part is appended with its unit; 0 h 2 m 0 s gives "2m " with a trailing space.
    if (horas != 0) texto += QString::number(horas) + "h ";
    if (minutos != 0) texto += QString::number(minutos) + "m ";
    if (segundos != 0) texto += QString::number(segundos) + "s";
    return texto;
}

TinformeFallidosF::TinformeFallidosF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
    guardarImDialog = new QFileDialog(this);
    guardarImDialog->setObjectName("guardarImDialog");
    guardarImDialog->setAcceptMode(QFileDialog::AcceptSave);
    guardarImDialog->setFileMode(QFileDialog::AnyFile);
    guardarImDialog->setDefaultSuffix("txt");
    guardarImDialog->setNameFilter("Fichero de texto (*.txt)");
    guardarImDialog->setWindowTitle("Guardar lista con los ficheros no reconocidos en un fichero");
    connect(guardar, &QPushButton::clicked, this, &TinformeFallidosF::guardarClick);
    CerrarAlPulsar(cerrar, this);
}

void TinformeFallidosF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    // Three list lines make one failed sheet, so 7 lines count as 2 by integer division.
    fichNoRec->setText(QString::number(listaFallidos->count() / 3));
    listaFallidos->setEnabled(listaFallidos->count() > 0);
    // A run that passed midnight ends at an earlier hour of the clock.
    const int horasFin = horaFin < horaIni ? horaFin + 24 : horaFin;
    // A clock set back during the run would give a negative time: it counts as 0.
    const int total = std::max(0, (horasFin * 3600 + minFin * 60 + segFin) -
                                      (horaIni * 3600 + minIni * 60 + segIni));
    // The start fields now hold the duration: a start of 23:59:50 and an end of 00:00:20 become
    // 24:00:20 against 23:59:50, giving 30 s, so 0, 0 and 30.
    horaIni = static_cast<uint16_t>(total / 3600);
    minIni = static_cast<uint16_t>((total / 60) % 60);
    segIni = static_cast<uint16_t>(total % 60);
    tiempo->setText(TextoTiempo(horaIni, minIni, segIni));
    cerrar->setFocus();
}

void TinformeFallidosF::guardarClick() {
    if (BloqueadaPorModal(this)) return;
    // An empty path skips both the writing and any message.
    const QString ruta = ElegirFichero(guardarImDialog);
    if (!ruta.isEmpty()) {
        if (EscribirInforme(ruta))
            msj1linF->MostrarMsj("Informe guardado en: " + QFileInfo(ruta).absoluteFilePath());
        else
            msj1linF->MostrarMsj("¡ No se pudo guardar el informe del reconocimiento !");
    }
    // Focus returns to the close button whether or not the report was saved.
    cerrar->setFocus();
}

// The report as Windows-1252 text with CR LF line ends, written through a
// temporary file; false when it could not be written completely (a report that
// was there then stays as it was).
bool TinformeFallidosF::EscribirInforme(const QString& ruta) const {
    // The date line wraps the day, month, year, hours and minutes of the moment of saving in
    // quoted literal text.
    QStringList lineas = {
        QDateTime::currentDateTime().toString("'Fecha: 'd'-'M'-'yyyy' / Hora: 'hh':'mm"),
        kSeparador,
        "* Tiempo empleado en el análisis: " + tiempo->text(),
        kSeparador,
        "* Ficheros reconocidos: " + fichRec->text(),
        kSeparador,
        "* Ficheros NO reconocidos: " + fichNoRec->text(),
    };
    if (listaFallidos->count() > 0) {
        // A blank line sets the list apart; with no failures the report ends after the counts.
        lineas << QString() << "* Lista de ficheros NO reconocidos:";
        for (int i = 0; i < listaFallidos->count(); ++i) lineas << listaFallidos->item(i)->text();
    }
    const QByteArray bytes = AWin1252(lineas.join("\r\n") + "\r\n");
    // A zero (false) result from EscribirFicheroAtomico means the write succeeded, hence the
    // negation.
    return !EscribirFicheroAtomico(QFile::encodeName(ruta).constData(), bytes.constData(),
                                   static_cast<std::size_t>(bytes.size()));
}
