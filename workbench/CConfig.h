// CConfig.h — the configuration dialog, which holds the session's settings.
//
// The settings members (TDatosConf) are public: every window and run reads them
// here. IniciarDatosConf sets the defaults of a new session; LeerConf and
// GuardarConf read and write the session file "<name>.ses". The path settings
// hold file-system names (QFile::encodeName), NUL-terminated.
//
// The dialog: the main window sets `rutaSesion`, the folders of the two file
// dialogs and the caption, and shows it modally. Each showing fills the controls
// from the settings (MostrarParamConf). "Aceptar" runs every check, lists every
// failure in the error window "Errores de configuración" shown beside the dialog
// (which then stays open), or writes the settings, sets `configurado` and
// `aceptado` and closes. The answer key is typed in the grid window (its
// `referencia` is the dialog's working key), read from an external reference
// sheet on "Aceptar" (once: again only when another file is picked, or the test
// size changed), or taken by the run from its first sheet. "Importar
// configuración" fills the controls from an import file, never the settings.
// The buttons do nothing while a modal window the dialog opened shows
// (BloqueadaPorModal); the options only keep the form consistent and still follow.
//
// The student list (TBaseAlumnos: lista, lisAp, lisNom, lisDni) is loaded by
// LeerBaseDat before each run and matched against every recognised sheet by
// CorDniNom.
#pragma once

#include <QDialog>
#include <QString>

#include "alumnos.h"
#include "sesion.h"
#include "ui_CConfig.h"

class QFileDialog;

class TconfigF : public QDialog, public Ui::TconfigF, public TDatosConf, public TBaseAlumnos {
    Q_OBJECT
public:
    explicit TconfigF(QWidget* parent = nullptr);

    unsigned char aceptado = 0;         // the last "Aceptar" passed every check
    unsigned char refExternaLeida = 0;  // the external reference is already in the key
    QString rutaSesion;                 // session folder, ending in '/'
    QFileDialog* abrirImDialog2;        // the external reference image
    QFileDialog* abrirDialog2;          // text files: the student list, the import file

    // Every setting to its default; the key cleared to 0 questions and 0 answers.
    // Leaves aceptado, refExternaLeida and rutaSesion alone; writes no file.
    void IniciarDatosConf();
    // 0 read; 1 the file cannot be opened; 2 not a session file, or one that is
    // short, long or holds values outside the settings' ranges. On 1 and 2 no
    // setting changes.
    int LeerConf(const QString& ruta);
    // Writes the settings to `ruta` through a temporary file; false when that
    // failed, the previous file then being left as it was.
    bool GuardarConf(const QString& ruta);
    // GuardarConf into the session file of `nombre` in `carpeta` (its ".ses" in
    // whatever letter case it has on disk); a failure is said in the message window.
    bool GuardarSesion(const QString& carpeta, const QString& nombre);
    // The settings into the controls, the grid window's key and the output
    // format window; aceptado := 0.
    void MostrarParamConf();
    // Loads the student list file `fichero` (UTF-8 or Windows-1252) into the
    // lists the sheets need (conDni, conNombre: the DNI, the name block); false,
    // with the lists empty, when it cannot be read or is empty.
    bool LeerBaseDat(const QString& fichero, unsigned char conDni, unsigned char conNombre);
    // Puts the best-matching student of the loaded list into the record.
    void CorDniNom(TRegistro* registro) const;

public slots:
    void aceptaClick();
    void cancelaClick();
    void intrefClick();
    void extrefClick();
    void buscaBtnClick();
    void formatoResClick();
    void ayudaClick();
    void importarClick();
    void monotstClick();
    void _multitstClick();
    void _ctotalClick();
    void tstextrefClick();
    void _tstintrefClick();
    void _tst1refClick();
    void _noCorClick();
    void _conddefClick();
    void _condEspClick();
    void _haydniClick();
    void _haynomClick();
    void _usarBaseClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;  // FormClose: every way of closing ends here

private:
    void MostrarDatos(const TDatosConf& d);
    void ReglaReferencia();
    void ReglaPrimerTest();
    void ReglaListaAlumnos();
    void ReglaUsarBase();
    void HabilitarTipoYReferencia();
    void HabilitarPenalizaciones(bool si);
    void TitulosPenalizacion();
    // The checks of "Aceptar", each appending its failures to the error list.
    void ComprobarFormato(int* nPreg, int* nResp);
    // Asked once every check passed: false when the teacher keeps the dialog open.
    bool ClaveSinMarcasAceptada();
    void ComprobarReferencia(int nPreg, int nResp);
    // False when a JPEG's temporary bitmap could not be written; *temporal names it.
    bool LeerReferenciaExterna(int nPreg, int nResp, QString* temporal);
    void ComprobarCorreccion(double* penFallada, double* penBlanco);
    void ComprobarListaAlumnos();
    void ComprobarEscala();
    void ComprobarRutas();
    void Fallo(const QString& linea);
    void GuardarAjustes(int nPreg, int nResp, double penFallada, double penBlanco);
};

extern TconfigF* configF;
