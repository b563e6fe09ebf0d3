/*
 * Converts a session's settings to and from the fixed-length bytes of a session file.
 * RecorrerCampos lists the stored items once, so CodificarSes (writing after the magic) and Copiar
 * (reading back from the same offset) cannot drift apart. DecodificarSes checks the magic and the
 * length, decodes into a scratch record, validates every item, and only then decodes again into
 * the caller's record. LeerFicheroSes feeds it what it read from disk, and GuardarFicheroSes hands
 * the encoded bytes to EscribirFicheroAtomico.
 */
#include "sesion.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ficheros.h"
#include "libfun.h"

namespace {

// Calls `campo(address, size)` for every stored item after the magic, in file order.
// The one place that states the layout: coding and decoding both walk it.
template <class Datos, class F>
void RecorrerCampos(Datos& d, F campo) {
    // Sizes are literals, not sizeof of the item, so a change to an item's type must change its
    // size here too; memcpy copies integers and doubles in the host's byte order.
    campo(&d.hayDni, 1);
    campo(&d.hayNombre, 1);
    campo(&d.nPreg, 4);
    campo(&d.nResp, 4);
    campo(&d.multirrespuesta, 1);
    campo(&d.coincidenciaTotal, 1);
    campo(&d.corregir, 1);
    campo(&d.condicionesDefecto, 1);
    campo(&d.penFallada, 8);
    campo(&d.penBlanco, 8);
    campo(&d.refInterna, 1);
    campo(&d.primerTestRef, 1);
    campo(&d.ficheroRef, TAM_RUTA_CONF);
    campo(&d.formato, sizeof(TFormatoSalida));
    campo(&d.usarBase, 1);
    campo(&d.ficheroBase, TAM_RUTA_CONF);
    campo(&d.referencia, sizeof(TRejillaTest));
    campo(&d.configurado, 1);
}

// Flags stored as bytes are accepted only as 0 or 1.
bool EsBandera(unsigned char b) { return b <= 1; }

// A path is valid only when a NUL falls within its TAM_RUTA_CONF bytes, so it can later be used as
// a C string.
bool EstaTerminada(const char (&ruta)[TAM_RUTA_CONF]) {
    return std::memchr(ruta, '\0', TAM_RUTA_CONF) != nullptr;
}

// Penalties must lie in [0, 1]: 0.25 passes, 1.5 and negative values fail.
bool EsPenalizacion(double p) { return std::isfinite(p) && p >= 0.0 && p <= 1.0; }

bool EsTamanoTest(int32_t nPreg, int32_t nResp) {
    return nPreg >= 0 && nPreg <= MAX_PREGUNTAS && nResp >= 0 && nResp <= MAX_RESPUESTAS;
}

bool EsRejillaValida(const TRejillaTest& r) {
    // Key state 0 to 2, sizes within the limits, and every mark 0 or 1.
    if (r.estado > 2 || !EsTamanoTest(r.nPreg, r.nResp)) return false;
    for (unsigned char m : r.marcas)
        if (!EsBandera(m)) return false;
    return true;
}

// Each identity column is 0 to 3; letras is a flag.
bool EsFormatoValido(const TFormatoSalida& f) {
    for (unsigned char c : f.columnas)
        if (c > 3) return false;
    return EsBandera(f.letras);
}

bool EstaEnElModelo(const TDatosConf& d) {
    for (unsigned char b : {d.hayDni, d.hayNombre, d.multirrespuesta, d.coincidenciaTotal,
                            d.corregir, d.condicionesDefecto, d.refInterna, d.primerTestRef,
                            d.usarBase, d.configurado})
        if (!EsBandera(b)) return false;
    return EsTamanoTest(d.nPreg, d.nResp) && EsPenalizacion(d.penFallada) &&
           EsPenalizacion(d.penBlanco) && EstaTerminada(d.ficheroRef) &&
           EstaTerminada(d.ficheroBase) && EsFormatoValido(d.formato) &&
           EsRejillaValida(d.referencia);
}

// Starts after the 6-byte magic; the caller must already have checked that the buffer is
// TAM_FICHERO_SES long.
void Copiar(const unsigned char* bytes, TDatosConf* datos) {
    std::size_t pos = sizeof MAGIA_SES;
    RecorrerCampos(*datos, [&](void* campo, std::size_t tam) {
        std::memcpy(campo, bytes + pos, tam);
        pos += tam;
    });
}

}  // namespace

TBytesSes CodificarSes(const TDatosConf& datos) {
    TBytesSes bytes{};
    std::memcpy(bytes.data(), MAGIA_SES, sizeof MAGIA_SES);
    std::size_t pos = sizeof MAGIA_SES;
    RecorrerCampos(datos, [&](const void* campo, std::size_t tam) {
        std::memcpy(bytes.data() + pos, campo, tam);
        pos += tam;
    });
    return bytes;
}

int DecodificarSes(const unsigned char* bytes, std::size_t n, TDatosConf* datos) {
    // The magic is checked only once at least 6 bytes are there, so a shorter buffer is never read
    // past.
    if (n < sizeof MAGIA_SES || !EsFormatoSes(reinterpret_cast<const char*>(bytes))) return 2;
    if (n != TAM_FICHERO_SES) return 2;
    // Scratch record: on any rejection below, `datos` stays untouched.
    TDatosConf leidos;
    Copiar(bytes, &leidos);
    if (!EstaEnElModelo(leidos)) return 2;
    // Taken item by item from the bytes again, so that every byte (the padding
    // of the key and what follows the paths' terminators) is the file's.
    Copiar(bytes, datos);
    return 0;
}

int LeerFicheroSes(const char* ruta, TDatosConf* datos) {
    std::FILE* f = AbrirFichero(ruta, "rb");
    if (!f) return 1;
    // One byte more than a session file holds, so that a longer file is seen as such.
    std::vector<unsigned char> bytes(TAM_FICHERO_SES + 1);
    // Asks for TAM_FICHERO_SES + 1 bytes: a longer file returns that many and fails the length
    // check, a shorter one returns fewer.
    std::size_t leidos = std::fread(bytes.data(), 1, bytes.size(), f);
    bool error = std::ferror(f) != 0;
    std::fclose(f);
    if (error) return 1;
    return DecodificarSes(bytes.data(), leidos, datos);
}

bool GuardarFicheroSes(const char* ruta, const TDatosConf& datos) {
    TBytesSes bytes = CodificarSes(datos);
    // Success is a zero result from EscribirFicheroAtomico.
    return !EscribirFicheroAtomico(ruta, bytes.data(), bytes.size());
}
