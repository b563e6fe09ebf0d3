// B5_Vivo.cpp — the main window's live run ("Reconocer ahora ..."): every
// 2000 ms tick looks at the session folder, reads at most one scan, stores its
// record and moves it to "<name>_OK" or "<name>_NO_OK", until "Salir".
//
// A scan is read only once it is complete (TSellosEscaneos); one not complete
// yet shows "NO ABIERTO", is tried again on the next tick and, when still not
// complete, passed over until a later look at the folder, so that it never holds
// up the others. A scan that could not be moved joins the skip list `lisTemp`,
// and so does one that can never be read (a link to a device) or whose path the
// record cannot hold, each listed as failed once. Scans whose names
// are not UTF-8 are listed as failed and moved to "<name>_NO_OK" at each look at
// the folder.
//
// A recognised sheet's record, naming the path the scan will have in "_OK", is
// stored before the scan moves: a kill at any moment leaves each scan either
// with its record or still in the session folder (then read again by the next
// run, which may store a second record for it). So that no scan stays behind
// with its record, the run does not start while "<name>_OK" or "<name>_NO_OK"
// cannot be had (a file in its place, no permission), and stops before the
// record of a sheet for which "_OK" cannot be had.
#include "B5_Principal.h"

#include <QFile>
#include <QTimer>

#include "CConfig.h"
#include "CInforme.h"
#include "CInformeFallidos.h"
#include "CMsj1Lin.h"
#include "FicheroQt.h"
#include "Ventana.h"
#include "escaneos.h"
#include "ficheros.h"

namespace {

const QString kEsperando = "ESPERANDO IMAGENES ......  ";
const QString kPosicion = " Asegúrese también de haber posicionado correctamente la plantilla en el escáner.";

// The message for the folder `carpeta` that scans cannot be moved into, ending in `final`.
QString SinDestino(const QString& carpeta, const QString& final) {
    return "¡ No se pueden mover las imágenes a la carpeta " + carpeta +
           ". Revise que no haya un fichero con ese nombre y que se pueda crear y escribir en ella. " + final;
}

}  // namespace

void TZELF::PrepararVivo() {
    connect(ahoraBoton, &QPushButton::clicked, this, &TZELF::ahoraBotonClick);
    connect(temporizador, &QTimer::timeout, this, &TZELF::temporizadorTimer);
}

void TZELF::ahoraBotonClick() {
    if (BloqueadaPorModal(this)) return;
    if (!HayCarpetasDeDestino()) return;
    if (!EmpezarEjecucion("¡ No se pudo crear o abrir el fichero donde se guardarían los resultados !")) return;
    refLeida = 0;
    numLeidos = 0;
    informeF->parar = 0;
    mirarSaltados = 1;
    sellos_.Olvidar();
    ReleerCarpeta();
    informeF->aviso->setText(kEsperando);
    informeF->avisoRes->clear();
    informeF->fichLeidos->setText(" Ficheros leídos: 0");
    temporizador->start();
    informeF->exec();
    temporizador->stop();
    MostrarInforme();
    CerrarFichRes();
}

void TZELF::temporizadorTimer() {
    temporizador->stop();
    if (informeF->parar) return;
    informeF->MostrarEstado(kEsperando, QString());
    if (!BuscarSiguiente()) {
        ReleerCarpeta();
        indFich = 0;
        temporizador->start();
        return;
    }
    const QString ruta = _ruta->text() + escaneos_[indFich];
    if (NoEsFichero(RutaLocal(ruta))) {
        DescartarViva(ruta, "NO ABIERTO", " !! >> El fichero no se pudo abrir. Revise que exista el fichero");
    } else if (!sellos_.Completo(RutaLocal(ruta))) {
        PasarPorAlto(ruta);
        temporizador->start();
        return;
    } else {
        informeF->Avisar(ruta, "Analizando");
        const Guardado hoja = EsReferenciaViva() ? (LeerReferenciaViva(ruta) ? Guardado::Hecho : Guardado::Fallido)
                                                 : LeerHojaViva(ruta);
        if (hoja == Guardado::Fallido) return;
        if (hoja == Guardado::EnEspera) {  // the same scan again at the next tick
            temporizador->start();
            return;
        }
    }
    mirarSaltados = 1;
    ++indFich;
    ContarLeido();
    temporizador->start();
}

QString TZELF::CarpetaDestino(const QString& sufijo) const { return _ruta->text() + _nomSes->text() + sufijo; }

// Both folders the scans go to can be had; otherwise the message, and the run
// does not start.
bool TZELF::HayCarpetasDeDestino() {
    for (const char* sufijo : {"_OK", "_NO_OK"}) {
        const QString carpeta = CarpetaDestino(sufijo);
        if (SePuedeMoverA(RutaLocal(carpeta))) continue;
        msj1linF->MostrarMsj(SinDestino(carpeta, "No se iniciará el reconocimiento !"));
        return false;
    }
    return true;
}

void TZELF::ContarLeido() {
    ++numLeidos;
    informeF->fichLeidos->setText(" Ficheros leídos: " + QString::number(numLeidos));
    informeF->repaint();
}

// The current scan is not read: listed as failed with `motivo`, left where it
// is and skip-listed for the rest of the run.
void TZELF::DescartarViva(const QString& ruta, const QString& resultado, const QString& motivo) {
    informeF->Avisar(ruta, resultado);
    AnadirFallido(ruta, motivo);
    lisTemp << escaneos_[indFich];
}

// From indFich, the first entry not in the skip list (the list is not consulted
// right after a scan that was not complete: that same entry is tried again).
bool TZELF::BuscarSiguiente() {
    while (indFich < escaneos_.size()) {
        if (!mirarSaltados || !lisTemp.contains(escaneos_[indFich])) return true;
        ++indFich;
    }
    return false;
}

void TZELF::ReleerCarpeta() {
    listaFich1.setPath(_ruta->text());
    escaneos_ = EscaneosCarpeta();
    ApartarNoUtf8();
}

// Scans whose names are not UTF-8 cannot be named by the record (nor by QDir):
// each is listed as failed and moved to "<name>_NO_OK", or skip-listed when it
// cannot be moved.
void TZELF::ApartarNoUtf8() {
    const std::string carpeta = RutaLocal(_ruta->text());
    for (const std::string& nativo : EscaneosNoUtf8(carpeta)) {
        const QString nombre = DeRutaLocal(nativo);
        if (lisTemp.contains(nombre)) continue;
        const QString ruta = _ruta->text() + nombre;
        informeF->Avisar(ruta, "FALLIDO");
        const QString movida = DeRutaLocal(MoverEscaneo(carpeta + nativo, RutaLocal(CarpetaDestino("_NO_OK")), nativo));
        if (movida.isEmpty()) lisTemp << nombre;
        AnadirFallido(movida.isEmpty() ? ruta : movida, kMotivoNoUtf8);
        ContarLeido();
    }
}

// The session folder's scans as they are now. The temporary bitmap of a JPEG
// scan is never one of them: its name ends in no scan extension, and the one
// name earlier builds gave it is left out.
QStringList TZELF::EscaneosCarpeta() {
    listaFich1.refresh();
    QStringList nombres = listaFich1.entryList();
    nombres.removeAll(TEMPORAL_JPEG_ANTIGUO);
    return nombres;
}

// A scan that does not open, or is still being written: tried again on the next
// tick; when it is still not complete then, the run goes on with the others.
void TZELF::PasarPorAlto(const QString& ruta) {
    informeF->Avisar(ruta, "NO ABIERTO");
    if (mirarSaltados) {
        mirarSaltados = 0;
        return;
    }
    mirarSaltados = 1;
    ++indFich;
}

bool TZELF::EsReferenciaViva() const {
    return configF->corregir && !configF->refInterna && configF->primerTestRef && !refLeida;
}

// The answer key from the first scan of the run. A scan that yields none ends
// the run and leaves the key as it was.
bool TZELF::LeerReferenciaViva(const QString& ruta) {
    if (!TomarReferencia(ruta, "¡ No se pudo obtener la referencia. Asegúrese que el formato del fichero y de la "
                               "plantilla son correctos. Se abortará el reconocimiento !")) {
        informeF->accept();
        return false;
    }
    refLeida = 1;
    informeF->Avisar(ruta, "REFERENCIA OK");
    MoverViva(ruta, "_OK", "REF__");
    return true;
}

// A student's sheet: read, graded, matched, stored under the path it will have
// in "_OK", then moved there; or moved to "_NO_OK" and listed as failed. A
// sheet whose path in "_OK" the record cannot hold is listed as failed and
// stays. Fallido when it gets no path in "_OK" or its record could not be
// stored: the run ends and the scan stays, named where it is; EnEspera when
// another ZEL holds the results file: the scan stays, to be read again.
TZELF::Guardado TZELF::LeerHojaViva(const QString& ruta) {
    Conversion conversion = Conversion::Hecha;
    if (!LeerHoja(ruta, &conversion)) {
        informeF->Avisar(ruta, "FALLIDO");
        const QString movida = MoverViva(ruta, "_NO_OK", QString());
        AnadirFallido(movida.isEmpty() ? ruta : movida,
                      MotivoHojaFallida(conversion) + (conversion == Conversion::Hecha ? kPosicion : QString()));
        return Guardado::Hecho;
    }
    const QString nombre = escaneos_[indFich];
    const QString carpetaOk = CarpetaDestino("_OK");
    const QString destino = DeRutaLocal(DestinoLibre(RutaLocal(carpetaOk), RutaLocal(nombre)));
    if (destino.isEmpty()) {
        // Stored, it would stay here and be stored again by the next run.
        msj1linF->MostrarMsj(
            SinDestino(carpetaOk, "No se guardó el registro de " + ruta + ". Se detendrá el reconocimiento !"));
        informeF->accept();
        return Guardado::Fallido;
    }
    const QString noGuardable = MotivoRutaNoGuardable(destino);
    if (!noGuardable.isEmpty()) {
        DescartarViva(ruta, "FALLIDO", noGuardable);
        return Guardado::Hecho;
    }
    const Guardado guardado = GuardarRegistro(informeF, destino, ruta);
    if (guardado == Guardado::Fallido) informeF->accept();
    if (guardado != Guardado::Hecho) return guardado;
    if (entreRegistroYMovimiento) entreRegistroYMovimiento();
    if (RenombrarSinReemplazar(RutaLocal(ruta).c_str(), RutaLocal(destino).c_str())) {
        lisTemp << nombre;
        AnadirFallido(ruta, " !! >> Su registro se guardó con la ruta " + destino +
                                ", pero el fichero no se pudo mover allí. Muévalo a mano.");
    }
    resBtn->setEnabled(true);
    ++numOk;
    return Guardado::Hecho;
}

// Moves the scan into _ruta + _nomSes + `sufijo`, its name behind `prefijo`;
// the new path, or empty (and the name skip-listed) when it stays where it is.
QString TZELF::MoverViva(const QString& ruta, const QString& sufijo, const QString& prefijo) {
    const QString nombre = escaneos_[indFich];
    const std::string nueva =
        MoverEscaneo(RutaLocal(ruta), RutaLocal(CarpetaDestino(sufijo)), RutaLocal(prefijo + nombre));
    if (nueva.empty()) lisTemp << nombre;
    return DeRutaLocal(nueva);
}
