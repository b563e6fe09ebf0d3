/*
 * Runs the reader's DNI stages on a loaded scan. LocalizarHoja finds the reference rows and the
 * scale, and LeerDniHoja takes that result to segment, describe and decode the DNI. ReconocerDni
 * instead scans a sheet into an 8-bit BMP and runs the whole recogniser.
 */
#include "LecturaDni.h"

#include <QTemporaryDir>
#include <cstring>
#include <string>

#include "describe.h"
#include "reconoce.h"
#include "segmenta.h"

TReferenciasHoja LocalizarHoja(const TImagenBin& imagen) {
    TReferenciasHoja r;
    LocalizarReferencias(imagen.filas, imagen.columnas, imagen.datos, &r.sup, &r.izq, &r.der);
    // The scale spreads the pixel span between the references over 639 sheet units, e.g. izq 10
    // and der 1290 give 1279/639 ≈ 2.0.
    r.escala = (r.der - r.izq - 1) / 639.0;
    return r;
}

TDni LeerDniHoja(TImagenBin& imagen, const TReferenciasHoja& referencias, unsigned char* bits) {
    TDni dni{};
    // The bits are cleared first, so every early return leaves them all 0.
    std::memset(bits, 0, BITS_DNI);
    if (referencias.sup == -1) return dni;
    int cursor = referencias.sup;
    const TCajasDni cajas = SegmentarDni(imagen.filas, imagen.columnas, imagen.datos, &cursor, referencias.izq,
                                         referencias.der, referencias.escala, false);
    if (cajas.encontrado == 0) return dni;
    DescribirDni(imagen.filas, imagen.columnas, imagen.datos, cajas, bits);
    return DecodificarDni(&dni, bits);
}

TDni ReconocerDni(const QImage& hoja, const TDisenoPlantilla& diseno, const TEscaneo& escaneo) {
    QTemporaryDir carpeta;
    const std::string ruta = carpeta.filePath(QStringLiteral("hoja.bmp")).toStdString();
    // QTemporaryDir removes the folder and its BMP when carpeta goes out of scope, which happens
    // after ReconocerImagen has read the file.
    if (!carpeta.isValid() || !GuardarBmpEscaneo(Escanear(hoja, escaneo), ruta, 8)) return TDni{};
    return ReconocerImagen(ruta.c_str(), true, diseno.incluirNombre, diseno.preguntas, diseno.respuestas, false, "")
        .dni;
}
