// CResul.h — the results window: the records of a session under review.
//
// The main window sets nRegistros, rutaSes, nomSes and rutaDat, shows the window
// modally and reads nRegistros back (0 once every record was deleted). The window
// loads the records of rutaDat when it opens, keeps every edit in memory, and
// rewrites the file only on "Aceptar", keeping the records another ZEL appended
// to it meanwhile. The answer-key grid window shows the
// current record's marks and, while `mostrando` is 1, gives them back through
// CaptarReg and MostrarReg. The statistics windows read `registros`. Its
// commands do nothing while a modal window it opened shows (BloqueadaPorModal).
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

#include "registros.h"
#include "ui_CResul.h"

class QFileDialog;

class TresulF : public QDialog, public Ui::TresulF {
    Q_OBJECT
public:
    explicit TresulF(QWidget* parent = nullptr);

    int32_t nRegistros = 0;
    TListaRegistros registros;  // list order: line i of listaReg shows registros[i]
    int32_t indAct = 0;
    TRegistro* regAct = nullptr;
    int32_t tipoOrden = 1;  // 1 surname, 2 name, 3 DNI first in the list lines
    unsigned char apellidoPrimero = 1;
    unsigned char ocupado = 0;    // MostrarReg or CaptarReg running
    unsigned char mostrando = 0;  // 1 from opening to closing
    int32_t nCorregidos = 0;
    QString rutaSes;  // session folder, ending in '/'
    QString nomSes;   // session name without ".ses"
    QString rutaDat;  // the results file
    QFileDialog* guardarDialog;
    // Said when another ZEL holds the results file's lock for too long.
    static const QString kEnUso;

    void MostrarReg();
    void CaptarReg();
    void MostrarCalif();
    void MostrarMono();
    void MostrarMulti();
    void ModificarLista();
    // Makes the record whose field best matches `texto` the current one:
    // 1 DNI, 2 surnames, 3 name.
    void BuscarTexto(int tipo, const QString& texto);

public slots:
    void listaRegClick();
    void dniChange();
    void nomChange();
    void apChange();
    void califChange();
    void preMovChangingEx(int valor);
    void modifTstClick();
    void verImClick();
    void eliminaClick();
    void elimTodosClick();
    void orDniClick();
    void orApClick();
    void orNomClick();
    void busADniClick();
    void busAApClick();
    void busANomClick();
    void corregirClick();
    void corTodosClick();
    void guardarTodosClick();
    void guardarRegClick();
    void guardaNotasClick();
    void guardaNotasSelClick();
    void formatoClick();
    void aceptaClick();
    void datClick();
    void infGenClick();
    void erRecClick();
    void posibleErRecClick();
    void tCorClick();
    void tNoCorClick();
    void ayudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;  // FormClose: every way of closing ends here

private:
    enum class Exportacion { Registros, RegistrosSel, Notas, NotasSel };
    void Cargar();
    void TomarRejilla();
    void LlenarLista();
    void IrA(int indice);
    void MostrarSelector(bool visible);
    void MostrarPregunta(int pregunta);
    void MostrarImagen();
    bool BorrarTodo(const QString& pregunta);
    bool Reescribir(const TListaRegistros& lista, int* total, const QString& fallo);
    void Ordenar(int orden);
    void Buscar(int tipo);
    void Recorregir(TRegistro* registro);
    void Exportar(Exportacion tipo);
    QString NombreExportacion();
    double Escala() const;
    void PonerRango();
    TCargaDat carga_;              // what the records were loaded from, checked on "Aceptar"
    bool mostrandoCalif_ = false;  // MostrarCalif is writing `calif`
    int largoCalif_ = 0;           // characters a typed grade may have
};

extern TresulF* resulF;
