// B5_Principal.h — the main window: sessions, recent sessions and the commands.
//
// The open session is the pair of read-only edits `_nomSes` (name without
// ".ses") and `_ruta` (folder ending in '/'), both empty while no session is
// open; its files are _ruta + _nomSes + ".ses" and ".dat". The four most recent
// sessions are `listaSes`, pairs of lines (name, folder), newest first: read
// from "ULTIMASES.ust" of the installation folder when the window first shows,
// written when it closes. Closing the window closes the start-up window, which
// ends the program.
//
// Every command (a slot of a button, a menu item or a recent session) returns
// at once while a modal window blocks this one (BloqueadaPorModal), however it
// is reached. "Visualizar resultados" follows the session's results file each
// time the window becomes active: another computer may have made it.
//
// main() puts the program's argument (a session file to open) into
// `argumentoSesion` before the window shows.
//
// The saved-files panel (`recGrupo2`) lists scans in `imList`, the session
// folder's own when a session was just created or opened; "Iniciar
// reconocimiento" reads them one per tick of `tempo2` while the progress window
// is shown, appending one record per recognised sheet to "<name>.dat", and the
// entries whose records were stored then leave the list. Entries whose paths a
// record of "<name>.dat" already names are read again only when the user says
// so. The pieces the live run shares (results file, JPEG conversion, reading a
// sheet or a key, storing a record, the report) are public members.
#pragma once

#include <QDir>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "escaneos.h"
#include "resultados.h"
#include "tipos.h"
#include "ui_B5_Principal.h"

class QFileDialog;
class TVentanaEjecucion;
class QTimer;

class TZELF : public QMainWindow, public Ui::TZELF {
    Q_OBJECT
public:
    explicit TZELF(QWidget* parent = nullptr);

    QString rutaInstalacion;  // installation folder, ending in '/'
    QString fichUltimas;      // rutaInstalacion + "ULTIMASES.ust", set on first show
    QString argumentoSesion;  // session file named on the command line, or empty
    QStringList listaSes;     // recent sessions: name, folder, name, folder…
    QFileDialog* abrirDialog;
    QFileDialog* guardarDialog;

    // Writes the configuration summary labels from the settings of configF.
    void PintarConf();
    // Takes the pair (nombre, carpeta) out of listaSes, ignoring letter case.
    void ActualizarSesion(const QString& nombre, const QString& carpeta);
    // Puts the pair on top of listaSes; the fifth pair goes.
    void InsertarSesion(const QString& nombre, const QString& carpeta);
    // Shows listaSes in the menu "Abrir recientes".
    void ActualizarMenuSes();

    // ---- Scans and the recognition runs ----
    QDir listaFich1;             // the session folder's scans (*.bmp, *.jpg, *.jpeg in any case), by name
    QStringList lisTemp;         // file names the live run passes over
    QTimer* tempo2;              // 400 ms: one entry of the run over saved files per tick
    QTimer* temporizador;        // 2000 ms: one tick of the live run
    QFileDialog* abrirImDialog;  // picks scans ("Añadir") and templates (Plantilla → Visualizar)
    unsigned char recargarLista = 1;  // the panel refills imList from listaFich1 on its next showing
    TRegistro registro{};        // the sheet being recognised, reused for every sheet
    TResultados fichRes;         // "<name>.dat" during a run
    int32_t indFich = 0;         // next entry to handle (saved files: of the run's rows)
    int32_t numOk = 0;           // sheets recognised and stored in this run
    unsigned char compararAlumnos = 0;  // this run matches identities against the student list
    // Live run (B5_Vivo.cpp)
    int32_t numLeidos = 0;            // files handled, reference and failures included
    unsigned char refLeida = 0;       // the run's reference sheet has been read
    unsigned char mirarSaltados = 1;  // 0 right after a scan that was not complete: it is tried again

    // Opens the session's results file into fichRes (resultados.h). When it cannot
    // be opened shows `msjNoAbre`; a file that is not a results file is left
    // untouched and named in the message. False when the run must not start.
    bool AbrirFichRes(const QString& msjNoAbre);
    // Closes fichRes; a results file this run made and that received no record
    // is deleted.
    void CerrarFichRes();
    // How a scan became the bitmap that is read: itself (a BMP) or its temporary
    // conversion (a JPEG); or not, the JPEG unreadable or the temporary bitmap
    // not written (a full disk).
    enum class Conversion { Hecha, JpegIlegible, TemporalNoEscrito };
    // Reads the answer grid of the reference sheet at `ruta` (a JPEG through the
    // temporary bitmap) into the settings' key. When none can be read, shows
    // `msjSinClave` (or, when the temporary bitmap could not be written, says
    // so), leaves the key as it was and returns false.
    bool TomarReferencia(const QString& ruta, const QString& msjSinClave);
    // Why a sheet that was not located is listed as failed (both runs).
    QString MotivoHojaFallida(Conversion conversion) const;
    // Reads the sheet at `ruta` into registro.lectura; true when it was located.
    // *conversion tells a scan that could not be made into a bitmap.
    bool LeerHoja(const QString& ruta, Conversion* conversion);
    // Why `ruta` cannot be the record's image path, or empty when it can: longer
    // than the field as Windows-1252 bytes, or with characters Windows-1252 lacks
    // (the record could never name the file again).
    static QString MotivoRutaNoGuardable(const QString& ruta);
    // Why a scan whose name is not UTF-8 is listed as failed (both runs).
    static const QString kMotivoNoUtf8;
    // What both runs show beside a sheet that was read while another ZEL holds
    // the results file: its record is stored at a later tick.
    static const QString kEnEspera;
    // What both runs show beside a sheet whose record could not be stored (the
    // run ends, its message says why, the scan stays).
    static const QString kNoGuardado;
    // What both runs show beside a sheet whose record was written but could not
    // be read back to check (the run ends, its message says so, the scan stays).
    static const QString kSinComprobar;
    // Test seam: called in the live run after a sheet's record is stored and
    // before its scan moves to "<name>_OK".
    static std::function<void()> entreRegistroYMovimiento;
    // What became of a sheet's record: stored; not stored because another ZEL
    // holds the results file (the sheet is read again at the run's next tick,
    // its scan where it is); or not stored, said, and the run must end.
    enum class Guardado { Hecho, EnEspera, Fallido };
    // Completes registro for the image at `rutaImagen` (identity states, path,
    // mark check, grading, student list when compararAlumnos) and appends it to
    // fichRes (AnadirRegistro). A record that could not be written, or a results
    // file that is no longer as the run left it (deleted, replaced, emptied,
    // written or protected by another program), or a record that could not be
    // read back to check, is said in the message window, naming the scan at
    // `rutaEscaneo` (where it is now; `rutaImagen` when empty).
    // The run's `ventana` shows the outcome beside the scan, before any message:
    // "OK" only once the record is stored, kEnEspera, kNoGuardado or kSinComprobar.
    Guardado GuardarRegistro(TVentanaEjecucion* ventana, const QString& rutaImagen, const QString& rutaEscaneo = {});
    // Appends the three report lines of a file that was not recognised.
    static void AnadirFallido(const QString& ruta, const QString& motivo);
    // Empties the report's failure list and notes the start time; at the end,
    // notes the end time and shows the report with numOk recognised files.
    void EmpezarInforme();
    void MostrarInforme();
    // The start both runs share: the results file (AbrirFichRes), the student
    // list (CargarAlumnos), the run's record flags and counters, the report's
    // start. False, with nothing left open, when the run must not start.
    bool EmpezarEjecucion(const QString& msjNoAbre);
    // Loads the student list when the sheets carry a DNI or a name and the
    // session uses one (compararAlumnos). When it cannot be read the user may go
    // on without it; false when the run must not start.
    bool CargarAlumnos();

public slots:
    void nuevaSesClick();
    void abrirSesClick();
    void ses1Click();
    void ses2Click();
    void ses3Click();
    void ses4Click();
    void renSesClick();
    void borrarSesClick();
    void salirClick();
    void configuraClick();
    void acercaDeClick();
    void contenidoClick();
    void guardadasBtnClick();
    void cancelaClick();
    void anadirBtnClick();
    void quitarBtnClick();
    void quitarTodasBtnClick();
    void visualizarBtnClick();
    void verClick();
    void crearClick();
    void resBtnClick();
    void reconocerBtnClick();
    void tempo2Timer();
    void ahoraBotonClick();
    void temporizadorTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FormShow();
    void FormClose();
    void AbrirReciente(int par);
    bool PartirSesion(const QString& ruta, QString* carpeta, QString* nombre, const QString& msjIncorrecta);
    bool LeerSesion(const QString& ruta);
    void CambiarSesion(const QString& carpeta, const QString& nombre, int parReciente);
    void FijarEstado(const QString& carpeta, const QString& nombre);
    bool SesionReconocible() const;
    void OfrecerResultados();
    // The session's results file (FicheroSesion: "<name>.dat" in any letter case).
    QString RutaDat() const;
    void PrepararPanel();
    void PintarTituloPanel();
    QList<QListWidgetItem*> Elegidas(const QString& msjSinElegir);
    bool MostrarImagen(const QString& ruta);
    bool ClaveEnPrimera() const;
    bool EsReferencia() const;
    bool ElegirFilas();
    bool LeerReferencia(const QString& ruta);
    Guardado TratarHoja(const QString& ruta);
    void QuitarGuardadas();
    // The run over saved files: the rows of imList it reads, in list order
    // (indFich indexes them), and those whose records it stored. Kept beside
    // the items, so that marking one never makes the list lay itself out again.
    std::vector<int> filas_;
    std::vector<int> guardadas_;
    Conversion ConBmp(const QString& ruta, const std::function<void(const char*)>& leer);
    QString temporal_;  // the last JPEG's temporary bitmap (ConBmp), named by the messages
    QStringList EscaneosNoUtf8Carpeta() const;
    void PrepararVivo();
    bool BuscarSiguiente();
    void ReleerCarpeta();
    QStringList EscaneosCarpeta();
    void PasarPorAlto(const QString& ruta);
    bool EsReferenciaViva() const;
    bool LeerReferenciaViva(const QString& ruta);
    Guardado LeerHojaViva(const QString& ruta);
    QString MoverViva(const QString& ruta, const QString& sufijo, const QString& prefijo);
    void ApartarNoUtf8();
    void DescartarViva(const QString& ruta, const QString& resultado, const QString& motivo);
    void ContarLeido();
    // _ruta + _nomSes + `sufijo`: the folder "_OK" or "_NO_OK" the live run moves scans into.
    QString CarpetaDestino(const QString& sufijo) const;
    bool HayCarpetasDeDestino();
    QStringList escaneos_;  // the live run's view of listaFich1
    TSellosEscaneos sellos_{std::chrono::milliseconds(2000)};
    void AjustarContenido();
    int AltoLibre() const;
    void AjustarPanel();
    bool mostrada_ = false;
};

extern TZELF* ZELF;
