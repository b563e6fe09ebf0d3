// Whole-file byte helpers for the window tests, and the records of a results file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ficheros.h"
#include "resultados.h"
#include "tipos.h"

inline QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void EscribirBytes(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Mode 0444: readable by all and writable by none, as a teacher keeps a
// finished exam.
constexpr QFileDevice::Permissions kSoloLectura =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The permissions stored with the file (owner, group, others), whoever runs
// the test: Qt's "user" bits tell what this user may do, and root may write.
inline QFileDevice::Permissions Permisos(const QString& ruta) {
    return QFile::permissions(ruta) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

// A results file's bytes: the magic, then the records.
inline QByteArray Bytes(const std::vector<TRegistro>& registros) {
    QByteArray b(MAGIA_DAT, sizeof MAGIA_DAT);
    for (const TRegistro& r : registros) b += QByteArray(reinterpret_cast<const char*>(&r), sizeof r);
    return b;
}

// The whole records after the 6-byte magic of a results file.
inline std::vector<TRegistro> Registros(const QString& ruta) {
    const QByteArray b = LeerBytes(ruta);
    std::vector<TRegistro> r;
    for (qsizetype i = 6; i + qsizetype(sizeof(TRegistro)) <= b.size(); i += sizeof(TRegistro)) {
        r.emplace_back();
        std::memcpy(&r.back(), b.constData() + i, sizeof(TRegistro));
    }
    return r;
}

// What another program does to a run's results file while it runs, as the rows
// of a data-driven test: "cambio" (for CambiarResultados) and "dicho" (how the
// run's message says it).
inline void FilasResultadosCambiados() {
    QTest::addColumn<QString>("cambio");
    QTest::addColumn<QString>("dicho");
    const QString borrado = " se ha borrado o se ha cambiado por otro";
    QTest::newRow("deleted") << "borrado" << borrado;
    QTest::newRow("replaced") << "sustituido" << borrado;
    // As on a network share whose inode numbers follow the name: the file's
    // checks pass, and the record goes to the replaced file.
    QTest::newRow("replaced unseen by a copy") << "sustituido sin verse" << borrado;
    QTest::newRow("emptied") << "vaciado" << " ha sido vaciado o modificado por otro programa";
    QTest::newRow("made read-only") << "protegido" << " se ha protegido contra escritura (es de solo lectura)";
}

// Renames a copy of `dat` over it.
inline void SustituirPorCopia(const QString& dat) {
    EscribirBytes(dat + ".copia", LeerBytes(dat));
    QCOMPARE(std::rename(QFile::encodeName(dat + ".copia").constData(), QFile::encodeName(dat).constData()), 0);
}

// Deletes the results file `dat`, renames `otro` over it, renames a copy of it
// over it once the run's next record passed the file's checks, empties it in
// place, or makes it read-only (it holds the magic alone: the run made it).
inline void CambiarResultados(const QString& cambio, const QString& dat, const QString& otro) {
    if (cambio == "sustituido")
        QCOMPARE(std::rename(QFile::encodeName(otro).constData(), QFile::encodeName(dat).constData()), 0);
    else if (cambio == "sustituido sin verse")
        antesDeEscribirRegistro = [dat, hecho = false]() mutable {
            if (!std::exchange(hecho, true)) SustituirPorCopia(dat);
        };
    else if (cambio == "vaciado") QVERIFY(QFile::resize(dat, 0));
    else if (cambio == "protegido") QVERIFY(QFile::setPermissions(dat, kSoloLectura));
    else QVERIFY(QFile::remove(dat));
}

// `dat` is as CambiarResultados left it, `otro` the bytes of the copy renamed over it.
inline void ResultadosComoSeCambiaron(const QString& cambio, const QString& dat, const QByteArray& otro) {
    antesDeEscribirRegistro = nullptr;
    if (cambio == "sustituido") QCOMPARE(LeerBytes(dat), otro);
    else if (cambio == "sustituido sin verse") QCOMPARE(LeerBytes(dat), QByteArray("DATZEL"));
    else if (cambio == "vaciado") QVERIFY(QFile::exists(dat) && LeerBytes(dat).isEmpty());
    else if (cambio == "protegido") {
        QCOMPARE(LeerBytes(dat), QByteArray("DATZEL"));  // neither written nor deleted
        QCOMPARE(Permisos(dat), kSoloLectura);
    } else QVERIFY(!QFile::exists(dat));
}

// How often a run's look at a stored record fails, as the rows of a
// data-driven test: "fallos" (for NegarMiradas) and "guardada" (whether the
// sheet counts as stored).
inline void FilasMiradasNegadas() {
    QTest::addColumn<int>("fallos");
    QTest::addColumn<bool>("guardada");
    QTest::newRow("look refused once") << 1 << true;
    QTest::newRow("look refused every time") << -1 << false;
}

// Makes the fresh open through which AnadirRegistro reads a record back fail as
// with no descriptor left, the first `fallos` times (-1: every time).
inline void NegarMiradas(int fallos) {
    abrirParaReleer = [fallos](const char* ruta) mutable -> std::FILE* {
        if (fallos == 0) return AbrirFichero(ruta, "rb");
        if (fallos > 0) --fallos;
        errno = EMFILE;
        return nullptr;
    };
}

// The message of a run that wrote the record of `escaneo` into the results
// file and could not read it back.
inline QString DichoSinComprobar(const QString& escaneo) {
    return "¡ No se pudo comprobar que el registro de " + escaneo +
           " esté en el fichero de resultados: se escribió, pero no se pudo volver a leer. Se detendrá el "
           "reconocimiento !";
}

// The sentence a message about the results file `dat` ends with when its user
// protected it against writing.
inline QString DichoProtegido(const QString& dat) {
    return " El fichero " + dat +
           " está protegido contra escritura (es de solo lectura): quítele esa protección para que ZEL pueda "
           "guardar en él.";
}
