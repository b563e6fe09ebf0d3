#include "bibliotecas.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "ficheros.h"
#include "paquete.h"

namespace fs = std::filesystem;

std::function<void(const std::string& destino)> antesDeOcuparBiblioteca;

namespace {

using Registro = std::map<std::string, std::string>;  // library name → hash of ZEL's copy

constexpr std::size_t kLargoHuella = 64;  // SHA-256 in hex

std::string Huella(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// One line of the record: the hash, in lower case, and the name; false for a
// line of any other shape ("<64 hex digits>  <name>" or "<64 hex digits> *<name>").
bool LineaDeRegistro(const std::string& linea, std::string* huella, std::string* nombre) {
    if (linea.size() <= kLargoHuella + 2 || linea[kLargoHuella] != ' ' ||
        (linea[kLargoHuella + 1] != ' ' && linea[kLargoHuella + 1] != '*'))
        return false;
    *huella = linea.substr(0, kLargoHuella);
    for (char& c : *huella) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    *nombre = linea.substr(kLargoHuella + 2);
    return true;
}

// An unreadable or missing record holds nothing: no library there is taken for
// ZEL's; nor does a link at its name, which ZEL never makes. A damaged line
// loses only itself.
Registro LeerRegistro(const std::string& ruta) {
    Registro registro;
    std::string texto;
    if (!LeerFicheroEntero(ruta.c_str(), &texto, Enlaces::NoSeguir)) return registro;
    std::istringstream lineas(texto);
    std::string huella, nombre;
    for (std::string linea; std::getline(lineas, linea);)
        if (LineaDeRegistro(linea, &huella, &nombre)) registro[nombre] = huella;
    return registro;
}

// What became of a file put at its name.
enum class Puesta { Hecha, NombreOcupado, Fallida };

// Puts `bytes` at the name `destino` through a temporary file beside it and a
// rename, which never follows a link: with `reemplazar`, over whatever the name
// holds (a link there is replaced itself, never the file it leads to; a file
// its user protected, a folder, a FIFO or a device is never replaced: Fallida);
// else only while the name stays free: a file put there meanwhile is left
// (NombreOcupado).
Puesta PonerEnSuNombre(const std::string& destino, const std::string& bytes, bool reemplazar) {
    struct stat st {};
    if (reemplazar && ::lstat(destino.c_str(), &st) == 0 && !S_ISLNK(st.st_mode) &&
        (!S_ISREG(st.st_mode) || ProtegidoContraEscritura(destino.c_str())))
        return Puesta::Fallida;
    std::string temporal;
    if (EscribirTemporal(destino, bytes.data(), bytes.size(), nullptr, &temporal)) return Puesta::Fallida;
    if (!reemplazar && antesDeOcuparBiblioteca) antesDeOcuparBiblioteca(destino);
    Puesta puesta = Puesta::Hecha;
    if (reemplazar) {
        if (std::rename(temporal.c_str(), destino.c_str()) != 0) puesta = Puesta::Fallida;
    } else if (const std::error_code ec = RenombrarSinReemplazar(temporal.c_str(), destino.c_str())) {
        puesta = ec == std::errc::file_exists ? Puesta::NombreOcupado : Puesta::Fallida;
    }
    if (puesta != Puesta::Hecha) ::unlink(temporal.c_str());
    return puesta;
}

bool EscribirRegistro(const std::string& ruta, const Registro& registro) {
    std::string texto;
    for (const auto& [nombre, huella] : registro) texto += huella + "  " + nombre + "\n";
    return PonerEnSuNombre(ruta, texto, true) == Puesta::Hecha;
}

// Whether the file at `ruta` is the copy recorded as `huella`.
bool EsCopiaDeZel(const std::string& ruta, const std::string& huella) {
    std::string bytes;
    return !huella.empty() && LeerFicheroEntero(ruta.c_str(), &bytes, Enlaces::NoSeguir) && Huella(bytes) == huella;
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
        std::string bytes;
        Puesta puesta = Puesta::Fallida;
        if (LeerFicheroEntero((origen + nombre).c_str(), &bytes)) puesta = PonerEnSuNombre(destino, bytes, !libre);
        if (puesta == Puesta::Hecha) {
            actual[nombre] = Huella(bytes);
        } else if (puesta == Puesta::NombreOcupado) {
            copia.ajenas.push_back(destino);  // another program's, put there since the look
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
    // The menu starts it in the desktop's environment, where none of the
    // loader's variables this run may have been given are set: with them the
    // loader could find elsewhere a library the system folder holds a wrong
    // file for. GLIBC_TUNABLES also steers the loader.
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : entorno.keys())
        if (variable.startsWith("LD_") || variable == "GLIBC_TUNABLES") entorno.remove(variable);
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
