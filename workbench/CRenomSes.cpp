/*
 * Renames the current session's .ses file, and its .dat file when one exists, within the session
 * folder, without replacing another session. Each opening clears the new name and resets
 * `renombrado`. An empty name, a name with '/' or a line break, or a failed rename of the session
 * file asks for another name and keeps the window open. `renombrado` is set to 1 just before
 * accept.
 */
#include "CRenomSes.h"

#include <QFile>

#include "CMsj1Lin.h"
#include "FicheroSesion.h"
#include "Ventana.h"
#include "ficheros.h"

TrenomSesF* renomSesF = nullptr;

namespace {

// Paths are encoded with the file system's encoding before they reach the byte-path file
// functions.
QByteArray Ruta(const QString& ruta) { return QFile::encodeName(ruta); }

std::error_code Renombrar(const QString& origen, const QString& destino) {
    // The returned error code is checked against file_exists by the caller, which tells an
    // existing session apart from other failures.
    return RenombrarSinReemplazar(Ruta(origen).constData(), Ruta(destino).constData());
}

}  // namespace

TrenomSesF::TrenomSesF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Ninguno);
    FondoAmarillo(sesActual);
    connect(acepta, &QPushButton::clicked, this, &TrenomSesF::aceptaClick);
    CerrarAlPulsar(cancela, this);
}

void TrenomSesF::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!EsApertura(e)) return;
    sesNueva->clear();
    sesNueva->setFocus();
    renombrado = 0;
}

void TrenomSesF::PedirOtroNombre(const QString& aviso) {
    msj1linF->MostrarMsj(aviso);
    sesNueva->clear();
    sesNueva->setFocus();
}

void TrenomSesF::aceptaClick() {
    if (BloqueadaPorModal(this)) return;
    if (sesNueva->text().isEmpty()) {
        msj1linF->MostrarMsj("Hay que introducir algún nombre");
        return;
    }
    // The files keep the letter case of their extensions (EXAMEN.SES stays .SES).
    const QString ses = FicheroSesion(carpetaSesion, sesActual->text(), ".ses");
    const QString dat = FicheroSesion(carpetaSesion, sesActual->text(), ".dat");
    const QString nuevo = carpetaSesion + sesNueva->text();
    // right(4) keeps the found file's extension with its case: for a found "Examen.SES" and the
    // new name "B", sesNuevo ends in "B.SES".
    const QString sesNuevo = nuevo + ses.right(4), datNuevo = nuevo + dat.right(4);
    // A missing session file ends the dialog with reject, because there is nothing to rename.
    if (!SePuedeLeer(Ruta(ses).constData())) {
        msj1linF->MostrarMsj("No se encuentra el fichero de la sesión actual. Por lo tanto no se puede renombrar");
        reject();
        return;
    }
    // A name is a file name in the session folder: a separator would move the
    // session somewhere else.
    if (sesNueva->text().contains('/')) {
        PedirOtroNombre("Nombre incorrecto. Introduzca otro nombre");
        return;
    }
    if (TieneSaltoDeLinea(sesNueva->text())) {
        PedirOtroNombre("Nombre incorrecto: un nombre de sesión no puede tener saltos de línea. Introduzca otro nombre");
        return;
    }
    // The session file moves first; the results file is touched only after that succeeds.
    if (std::error_code ec = Renombrar(ses, sesNuevo)) {
        PedirOtroNombre(ec == std::errc::file_exists
                            ? "Ya existe otra sesión con el mismo nombre. Introduzca otro nombre"
                            : "Nombre incorrecto. Introduzca otro nombre");
        return;
    }
    // A session is never left half renamed: when its results cannot follow, the
    // session file goes back to the old name.
    if (SePuedeLeer(Ruta(dat).constData()) && Renombrar(dat, datNuevo)) {
        // If putting the session file back succeeds, the dialog ends with reject; if that also
        // fails, the session stays under the new name and the dialog goes on to accept.
        const bool deshecho = !Renombrar(sesNuevo, ses);
        msj1linF->MostrarMsj("No se pudo renombrar el fichero de resultados");
        if (deshecho) {
            reject();
            return;
        }
    }
    // Also reached when there is no .dat file, in which case only the session file was renamed.
    renombrado = 1;
    accept();
}
