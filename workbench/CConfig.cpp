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
