// arranque.h — whether an installed uninstaller starts: run in its check mode,
// with every symbol resolved at load, as the installer runs it.
#pragma once

#include <QProcess>

#include <filesystem>

#include "bibliotecas.h"

inline bool DesinstaladorArranca(const std::filesystem::path& programa) {
    QProcess desinstalador;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("LD_BIND_NOW", "1");
    desinstalador.setProcessEnvironment(entorno);
    desinstalador.start(QString::fromStdString(programa.string()), {kComprobarArranque});
    return desinstalador.waitForFinished(60000) && desinstalador.exitStatus() == QProcess::NormalExit &&
           desinstalador.exitCode() == 0;
}
