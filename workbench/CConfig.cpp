#include "CConfig.h"

#include <QFile>

#include "Ventana.h"
#include "libfun.h"

TconfigF* configF = nullptr;

TconfigF::TconfigF(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    FijarBorde(this, Iconos::Minimizar);
}

void TconfigF::IniciarDatosConf() {
    static_cast<TDatosConf&>(*this) = TDatosConf{};
    IniciarRejilla(&referencia, 0, 0);
}

int TconfigF::LeerConf(const QString& ruta) {
    return LeerFicheroSes(QFile::encodeName(ruta).constData(), this);
}

bool TconfigF::GuardarConf(const QString& ruta) {
    return GuardarFicheroSes(QFile::encodeName(ruta).constData(), *this);
}

bool TconfigF::LeerBaseDat(const QString& fichero, unsigned char conDni, unsigned char conNombre) {
    return ::LeerBaseDat(QFile::encodeName(fichero).constData(), conDni != 0, conNombre != 0, this);
}

void TconfigF::CorDniNom(TRegistro* registro) const { ::CorDniNom(*this, registro); }
