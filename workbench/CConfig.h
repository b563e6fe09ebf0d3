// CConfig.h — the configuration dialog, which holds the session's settings.
//
// The settings members (TDatosConf) are public: every window and run reads them
// here. IniciarDatosConf sets the defaults of a new session; LeerConf and
// GuardarConf read and write the session file "<name>.ses". The student list
// (TBaseAlumnos: lista, lisAp, lisNom, lisDni) is loaded by LeerBaseDat before
// each run and matched against every recognised sheet by CorDniNom.
#pragma once

#include <QDialog>
#include <QString>

#include "alumnos.h"
#include "sesion.h"
#include "ui_CConfig.h"

class TconfigF : public QDialog, public Ui::TconfigF, public TDatosConf, public TBaseAlumnos {
    Q_OBJECT
public:
    explicit TconfigF(QWidget* parent = nullptr);

    unsigned char aceptado = 0;         // the last "Aceptar" passed every check
    unsigned char refExternaLeida = 0;  // the external reference is already in the key
    QString rutaSesion;                 // session folder, ending in '/'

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

    // Loads the student list file `fichero` (UTF-8 or Windows-1252) into the
    // lists the sheets need (conDni, conNombre: the DNI, the name block); false,
    // with the lists empty, when it cannot be read or is empty.
    bool LeerBaseDat(const QString& fichero, unsigned char conDni, unsigned char conNombre);
    // Puts the best-matching student of the loaded list into the record.
    void CorDniNom(TRegistro* registro) const;
};

extern TconfigF* configF;
