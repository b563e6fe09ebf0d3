#include "bibliotecas.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>

#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include "ficheros.h"
#include "paquete.h"

namespace fs = std::filesystem;

namespace {

using Registro = std::map<std::string, std::string>;  // library name → hash of ZEL's copy

std::string Huella(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// An unreadable or missing record holds nothing: no library there is taken for ZEL's.
Registro LeerRegistro(const std::string& ruta) {
    Registro registro;
    std::string texto;
    if (!LeerFicheroEntero(ruta.c_str(), &texto)) return registro;
    std::istringstream lineas(texto);
    for (std::string huella, nombre; lineas >> huella >> nombre;) registro[nombre] = huella;
    return registro;
}

bool EscribirRegistro(const std::string& ruta, const Registro& registro) {
    std::string texto;
    for (const auto& [nombre, huella] : registro) texto += huella + "  " + nombre + "\n";
    return !EscribirFicheroAtomico(ruta.c_str(), texto.data(), texto.size());
}

// Whether the file at `ruta` is the copy recorded as `huella`.
bool EsCopiaDeZel(const std::string& ruta, const std::string& huella) {
    std::error_code ec;
    std::string bytes;
    return !huella.empty() && fs::is_regular_file(fs::symlink_status(ruta, ec)) &&
           LeerFicheroEntero(ruta.c_str(), &bytes) && Huella(bytes) == huella;
}

// Writes the library `origen` at `destino`; the hash of what was written, or
// nothing when it could not be read or written.
std::string CopiarBiblioteca(const std::string& origen, const std::string& destino) {
    std::string bytes;
    if (!LeerFicheroEntero(origen.c_str(), &bytes) || EscribirFicheroAtomico(destino.c_str(), bytes.data(), bytes.size()))
        return {};
    return Huella(bytes);
}

constexpr int kEsperaArranque = 15000;  // ms; a loader that fails does so at once

}  // namespace

CopiaBibliotecas CopiarBibliotecas(const std::string& origen, const std::string& sistema) {
    const std::string rutaRegistro = sistema + "/" + kRegistroBibliotecas;
    const Registro anterior = LeerRegistro(rutaRegistro);
    Registro actual;
    CopiaBibliotecas copia;
    for (const char* nombre : kBibliotecas) {
        const std::string destino = sistema + "/" + nombre;
        const auto anotada = anterior.find(nombre);
        const std::string huella = anotada == anterior.end() ? std::string() : anotada->second;
        std::error_code ec;
        const bool libre = !fs::exists(fs::symlink_status(destino, ec));
        if (!libre && !EsCopiaDeZel(destino, huella)) {
            copia.ajenas.push_back(destino);
            continue;
        }
        const std::string escrita = CopiarBiblioteca(origen + nombre, destino);
        if (!escrita.empty()) {
            actual[nombre] = escrita;
        } else {
            copia.copiadas = false;
            if (!libre) actual[nombre] = huella;  // a failed write leaves ZEL's earlier copy as it was
        }
    }
    copia.copiadas = EscribirRegistro(rutaRegistro, actual) && copia.copiadas;
    return copia;
}

bool DesinstaladorArranca(const QString& ruta) {
    QProcess desinstalador;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("LD_BIND_NOW", "1");
    desinstalador.setProcessEnvironment(entorno);
    desinstalador.setWorkingDirectory(QFileInfo(ruta).path());
    desinstalador.setStandardOutputFile(QProcess::nullDevice());
    desinstalador.setStandardErrorFile(QProcess::nullDevice());
    desinstalador.start(ruta, {kComprobarArranque});
    if (!desinstalador.waitForFinished(kEsperaArranque)) {
        desinstalador.kill();
        desinstalador.waitForFinished();
        return false;
    }
    return desinstalador.exitStatus() == QProcess::NormalExit && desinstalador.exitCode() == 0;
}
