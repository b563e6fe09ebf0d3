/*
 * Loads, rewrites and summarises the records of a results file. CargarRegistros reads the file
 * whole, and LeerRegistros copies the whole records after the magic. TCargaDat keeps the bytes
 * taken and the length seen. ReescribirRegistros later opens, locks and rereads the file, and
 * ReescribirAbierto compares it with that TCargaDat before writing through EscribirPorFlujo. The
 * remaining functions turn records into list text, search keys and per-question statistics,
 * bounding counts and texts by the record's arrays.
 */
#include "registros.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "cerrojos.h"
#include "examen.h"
#include "ficheros.h"
#include "libfun.h"
#include "resultados.h"

std::function<void()> entreLecturaYReemplazo;

int LeerRegistros(const std::string& bytes, int maximo, TListaRegistros* destino) {
    constexpr std::size_t kMagia = sizeof MAGIA_DAT, kRegistro = sizeof(TRegistro);
    // A file shorter than the magic, or with other leading bytes, gives 0 and leaves destino
    // untouched.
    if (bytes.size() < kMagia || !EsFormatoDat(bytes.data())) return 0;
    int leidos = 0;
    // The bound desde + kRegistro <= size leaves out a trailing partial record: the magic plus two
    // and a half records yields 2.
    for (std::size_t desde = kMagia; leidos < maximo && desde + kRegistro <= bytes.size(); desde += kRegistro) {
        auto registro = std::make_unique<TRegistro>();
        std::memcpy(registro.get(), bytes.data() + desde, kRegistro);
        destino->push_back(std::move(registro));
        ++leidos;
    }
    return leidos;
}

int CargarRegistros(const char* ruta, int maximo, TListaRegistros* destino, TCargaDat* carga) {
    std::string bytes;
    if (!LeerFicheroEntero(ruta, &bytes)) return -1;
    const int leidos = LeerRegistros(bytes, maximo, destino);
    if (carga) {
        // tomados covers only the magic and the records taken. With 0 records it is empty, and
        // ReescribirAbierto then answers Cambiada.
        const std::size_t tomados = leidos > 0 ? sizeof MAGIA_DAT + std::size_t(leidos) * sizeof(TRegistro) : 0;
        carga->tomados = bytes.substr(0, tomados);
        carga->largoVisto = bytes.size();
    }
    return leidos;
}

std::vector<std::string> ImagenesRegistradas(const std::string& dat) {
    TListaRegistros registros;
    CargarRegistros(dat.c_str(), std::numeric_limits<int>::max(), &registros);
    std::vector<std::string> imagenes;
    imagenes.reserve(registros.size());
    for (const auto& registro : registros) imagenes.push_back(Campo(registro->imagen));
    return imagenes;
}

bool EscribirPorFlujo(const char* ruta, const std::function<bool(std::FILE*)>& escribir) {
    char* bytes = nullptr;
    std::size_t n = 0;
    std::FILE* flujo = open_memstream(&bytes, &n);
    if (!flujo) return false;
    bool bien = escribir(flujo);
    bien = std::ferror(flujo) == 0 && bien;
    // fclose flushes the memory stream and sets bytes and n, so they are used only after it. A
    // failing fclose also counts as failure.
    bien = std::fclose(flujo) == 0 && bien;
    bien = bien && !EscribirFicheroAtomico(ruta, bytes, n);
    std::free(bytes);
    return bien;
}

namespace {

// ReescribirRegistros on the file open in `abierto`, `ruta` itself, whose lock is held
// (or the file system has none).
TReescritura ReescribirAbierto(std::FILE* abierto, const char* ruta, const TListaRegistros& registros,
                               TCargaDat* carga, int* total) {
    std::string actual;
    if (!LeerHastaElFinal(abierto, &actual)) return TReescritura::Fallida;
    const std::string& antes = carga->tomados;
    // The compare fails whenever actual is shorter than antes, so past this line the subtraction
    // below cannot wrap. An empty antes means nothing was loaded.
    if (antes.empty() || actual.compare(0, antes.size(), antes) != 0) return TReescritura::Cambiada;
    // Whole records beyond tomados: with 300-byte records, 1000 extra bytes give 3 records plus a
    // 100-byte cut tail.
    const std::size_t anadidos = (actual.size() - antes.size()) / sizeof(TRegistro);
    const std::string_view nuevos(actual.data() + antes.size(), anadidos * sizeof(TRegistro));
    const bool cortado = antes.size() + nuevos.size() != actual.size();
    // A cut tail whose length differs from the last read is taken as still being written. Storing
    // the new length lets a later try drop that tail if it stays the same.
    if (cortado && actual.size() != carga->largoVisto) {
        carga->largoVisto = actual.size();
        return TReescritura::Escribiendo;
    }
    if (entreLecturaYReemplazo) entreLecturaYReemplazo();
    *total = int(registros.size() + anadidos);
    if (*total == 0) return std::remove(ruta) == 0 ? TReescritura::Hecha : TReescritura::Fallida;
    // The records appended since loading are copied back as raw bytes after the given ones, in
    // file order.
    const bool escrito = EscribirPorFlujo(ruta, [&](std::FILE* f) {
        if (std::fwrite(MAGIA_DAT, 1, sizeof MAGIA_DAT, f) != sizeof MAGIA_DAT) return false;
        return std::all_of(registros.begin(), registros.end(),
                           [f](const auto& r) { return EscribirReg(f, *r) == 1; }) &&
               std::fwrite(nuevos.data(), 1, nuevos.size(), f) == nuevos.size();
    });
    return escrito ? TReescritura::Hecha : TReescritura::Fallida;
}

}  // namespace

TReescritura ReescribirRegistros(const char* ruta, const TListaRegistros& registros, TCargaDat* carga,
                                 int* total) {
    std::FILE* f = AbrirFichero(ruta, "r+b");
    if (!f)  // gone, or no regular file any more (EINVAL): not what was loaded
        return errno == ENOENT || errno == EINVAL ? TReescritura::Cambiada : TReescritura::Fallida;
    TReescritura hecho = TReescritura::Ocupado;
    if (TomarCerrojoEsperando(::fileno(f), kEsperaCerrojo) != Cerrojo::Ocupado) {
        // A file replaced while the lock was awaited is no longer the one at `ruta`.
        hecho = SigueEnSuRuta(f, ruta) ? ReescribirAbierto(f, ruta, registros, carga, total) : TReescritura::Cambiada;
    }
    std::fclose(f);  // releases the lock
    return hecho;
}

// strnlen stops at capacidad, so a field without a NUL is never read past its array.
std::string Campo(const char* texto, std::size_t capacidad) { return {texto, strnlen(texto, capacidad)}; }

int PreguntasDe(const TRejillaTest& rejilla) { return std::clamp<int>(rejilla.nPreg, 0, MAX_PREGUNTAS); }
int RespuestasDe(const TRejillaTest& rejilla) { return std::clamp<int>(rejilla.nResp, 0, MAX_RESPUESTAS); }

namespace {

// "primero, segundo": the comma only between two non-empty parts.
std::string Juntar(const std::string& primero, const std::string& segundo) {
    if (segundo.empty()) return primero;
    return primero.empty() ? segundo : primero + ", " + segundo;
}

}  // namespace

std::string LineaLista(const TRegistro& registro, int indice, int tipoOrden, bool apellidoPrimero) {
    const TLectura& l = registro.lectura;
    const std::string apellidos = Campo(l.nombre.apellidos), nombre = Campo(l.nombre.nombre);
    const std::string digitos = Campo(l.dni.digitos);
    std::string linea = std::to_string(indice + 1) + " - ";
    if (!l.dni.leido && !l.nombre.leido) return linea + "(Sin DNI ni NOMBRE)";
    // Order 3 puts the DNI first, then the name parts in the order apellidoPrimero picks: index 2
    // gives "3 - <digits>; <surname>, <name>".
    if (tipoOrden == 3) {
        if (l.dni.leido) linea += digitos;
        if (l.nombre.leido) {
            if (l.dni.leido) linea += "; ";
            linea += apellidoPrimero ? Juntar(apellidos, nombre) : Juntar(nombre, apellidos);
        }
        return linea;
    }
    // Any order other than 2 or 3 lays the name out surname first, as order 1 does.
    if (l.nombre.leido) linea += tipoOrden == 2 ? Juntar(nombre, apellidos) : Juntar(apellidos, nombre);
    if (l.dni.leido) linea += (l.nombre.leido ? "; " : "") + digitos;
    return linea;
}

std::string ListaPreguntas(const unsigned char (&lista)[2 * MAX_PREGUNTAS], unsigned char cuenta) {
    std::string texto;
    // cuenta is capped at the array size, so a damaged count cannot read past it.
    for (int i = 0; i < std::min<int>(cuenta, 2 * MAX_PREGUNTAS); ++i) texto += std::to_string(lista[i]) + ", ";
    return texto;
}

TListaNumeros ListaNumeros(const TListaRegistros& registros,
                           const std::function<bool(const TRegistro&)>& incluir) {
    TListaNumeros lista;
    for (std::size_t i = 0; i < registros.size(); ++i) {
        if (!incluir(*registros[i])) continue;
        lista.texto += std::to_string(i + 1) + ", ";
        ++lista.total;
    }
    return lista;
}

std::string CogerAlfaNum(const std::string& texto) {
    std::string resultado;
    bool ceros = true;  // still before the first significant digit
    for (char c : texto) {
        // Only a digit 1 to 9 ends the run of leading zeros; letters do not, so zeros between a
        // letter and the first such digit are dropped.
        if (c == '0') {
            if (!ceros) resultado += c;
        } else if (c >= '1' && c <= '9') {
            ceros = false;
            resultado += c;
        } else if (EsLetra(c)) {
            resultado += c;
        }
    }
    return resultado;
}

TBanda BandaNota(double nota) {
    if (nota < 0.5) return Suspenso;
    if (nota < 0.7) return Aprobado;
    if (nota < 0.9) return Notable;
    if (nota < 1.0) return Sobresaliente;
    // Anything above 1.0 is SinBanda, and so is NaN, since every comparison with it is false.
    return nota == 1.0 ? MatHonor : SinBanda;
}

TDatosTests CalcularDatos(const TListaRegistros& registros, bool corregidos, int nPreg, int nResp) {
    TDatosTests datos;
    // A size outside the capacities returns empty data before cuentas is indexed.
    if (nPreg < 1 || nPreg > MAX_PREGUNTAS || nResp < 1 || nResp > MAX_RESPUESTAS) return datos;
    int cuentas[MAX_RESPUESTAS][MAX_PREGUNTAS] = {};
    double suma = 0.0;
    for (const auto& r : registros) {
        const TRejillaTest& rejilla = r->lectura.rejilla;
        if ((r->corregido != 0) != corregidos || rejilla.nPreg != nPreg || rejilla.nResp != nResp) continue;
        ++datos.nTests;
        for (int a = 0; a < nResp; ++a)
            for (int q = 0; q < nPreg; ++q) cuentas[a][q] += rejilla.marcas[a * MAX_PREGUNTAS + q];
        if (!corregidos) continue;
        suma += r->nota;
        const TBanda banda = BandaNota(r->nota);
        // A SinBanda grade still counts towards the mean but towards no band.
        if (banda != SinBanda) ++datos.bandas[banda];
    }
    if (datos.nTests > 0) datos.media = suma / datos.nTests;
    for (int q = 0; q < nPreg; ++q) {
        for (int a = 1; a < nResp; ++a)
            if (cuentas[a][q] > cuentas[datos.modaPreg[q]][q]) datos.modaPreg[q] = a;
        datos.frecPreg[q] = cuentas[datos.modaPreg[q]][q];
    }
    return datos;
}
