#include "resultados.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "cerrojos.h"
#include "examen.h"
#include "ficheros.h"

std::function<void()> antesDeEscribirRegistro;
std::function<void()> antesDeApartarResultados;
std::function<std::FILE*(const char*)> abrirParaReleer;
std::function<ssize_t(int, void*, std::size_t, off_t)> leerParaReleer;

namespace {

constexpr long kMagia = sizeof MAGIA_DAT;
constexpr long kRegistro = sizeof(TRegistro);

// Size of the open file, −1 when it cannot be had.
long Tamano(std::FILE* f) { return std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1; }

// Holds the lock of the open file `f`, when the file system has such locks,
// from its taking (Tomar…) to the end of the object.
class TCerrojoDe {
public:
    explicit TCerrojoDe(std::FILE* f) : fd_(::fileno(f)) {}
    ~TCerrojoDe() {
        if (estado_ == Cerrojo::Tomado) SoltarCerrojo(fd_);
    }
    TCerrojoDe(const TCerrojoDe&) = delete;
    TCerrojoDe& operator=(const TCerrojoDe&) = delete;
    // Held (or there are no locks): the caller may go on.
    bool Tomar() { return (estado_ = TomarCerrojo(fd_)) != Cerrojo::Ocupado; }
    bool TomarEsperando() { return (estado_ = TomarCerrojoEsperando(fd_, kEsperaCerrojo)) != Cerrojo::Ocupado; }

private:
    int fd_;
    Cerrojo estado_ = Cerrojo::NoAdmitido;
};

// The size of the file open in `f` when it begins with the magic, or with the
// beginning of it when shorter (Abierto); else Ajeno, or NoSePudoAbrir.
AperturaRes Mirar(std::FILE* f, long* tam) {
    *tam = Tamano(f);
    if (*tam < 0) return AperturaRes::NoSePudoAbrir;
    const auto cabecera = static_cast<size_t>(*tam < kMagia ? *tam : kMagia);
    char leida[kMagia] = {};
    if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(leida, 1, cabecera, f) != cabecera)
        return AperturaRes::NoSePudoAbrir;
    return std::memcmp(leida, MAGIA_DAT, cabecera) == 0 ? AperturaRes::Abierto : AperturaRes::Ajeno;
}

// What a results file of `tam` bytes keeps: the magic and the whole records
// after it; 0 for a file shorter than the magic (only its beginning).
long Enteros(long tam) { return tam < kMagia ? 0 : kMagia + (tam - kMagia) / kRegistro * kRegistro; }

// Makes the file open in `f` (unbuffered, for reading and appending) ready for
// records, as AbrirResultados tells; *fin gets its size then. A file that needs
// no change is only looked at; one that does is looked at again and changed
// under the lock, so that a record another ZEL is writing is whole by then.
AperturaRes Preparar(std::FILE* f, long* fin) {
    long tam = 0;
    AperturaRes mirada = Mirar(f, &tam);
    if (mirada != AperturaRes::Abierto) return mirada;
    if (tam >= kMagia && Enteros(tam) == tam) {
        *fin = tam;
        return std::fseek(f, 0, SEEK_END) == 0 ? mirada : AperturaRes::NoSePudoAbrir;  // from reading to writing
    }
    TCerrojoDe cerrojo(f);
    if (!cerrojo.TomarEsperando()) return AperturaRes::Ocupado;
    if ((mirada = Mirar(f, &tam)) != AperturaRes::Abierto) return mirada;
    const long enteros = Enteros(tam);
    if (enteros != tam && ::ftruncate(::fileno(f), enteros) != 0) return AperturaRes::NoSePudoAbrir;
    if (std::fseek(f, 0, SEEK_END) != 0) return AperturaRes::NoSePudoAbrir;  // from reading to writing
    if (enteros == 0 && std::fwrite(MAGIA_DAT, 1, kMagia, f) != static_cast<size_t>(kMagia))
        return AperturaRes::NoSePudoAbrir;
    *fin = Tamano(f);
    return *fin < 0 ? AperturaRes::NoSePudoAbrir : AperturaRes::Abierto;
}

// `f` with O_APPEND added to its descriptor; null (`f` closed) when it cannot be.
std::FILE* AnadirAlFinal(std::FILE* f) {
    const int fd = ::fileno(f);
    const int banderas = ::fcntl(fd, F_GETFL);
    if (banderas >= 0 && ::fcntl(fd, F_SETFL, banderas | O_APPEND) == 0) return f;
    std::fclose(f);
    return nullptr;
}

// Opens the results file: made by this call (*creado) when nothing takes its
// name, else the regular file there, opened without making anything. Null
// with errno ENOENT when a file was deleted between the two opens; a name taken
// by what does not open (a dangling link) fails otherwise.
std::FILE* AbrirOCrear(const char* ruta, bool* creado) {
    *creado = true;
    if (std::FILE* f = AbrirFichero(ruta, "a+bx")) return f;
    if (errno != EEXIST) return nullptr;
    *creado = false;
    if (std::FILE* f = AbrirFichero(ruta, "r+b")) return AnadirAlFinal(f);
    return nullptr;
}

// AbrirOCrear holding the file's "in use" lock shared, once the file still
// bears the name: one the run that made it was deleting is looked for again
// (or made anew), a few times. Null with *fallo when it cannot be had.
std::FILE* AbrirEnUso(const char* ruta, bool* creado, AperturaRes* fallo) {
    constexpr int kIntentos = 3;
    *fallo = AperturaRes::NoSePudoAbrir;
    for (int intento = 0; intento < kIntentos; ++intento) {
        std::FILE* f = AbrirOCrear(ruta, creado);
        if (!f) {
            if (errno == ENOENT) continue;
            return nullptr;
        }
        if (TomarUsoEsperando(::fileno(f), Uso::Compartido, kEsperaCerrojo) == Cerrojo::Ocupado) {
            *fallo = AperturaRes::Ocupado;
            std::fclose(f);
            return nullptr;
        }
        if (SigueEnSuRuta(f, ruta)) return f;
        std::fclose(f);
    }
    return nullptr;
}

// `ruta` itself (not a link to it) is the file open in `f`.
bool EsElAbierto(std::FILE* f, const char* ruta) {
    struct stat abierto {}, nombrado {};
    return ::fstat(::fileno(f), &abierto) == 0 && ::lstat(ruta, &nombrado) == 0 && S_ISREG(nombrado.st_mode) &&
           MismaIdentidad(abierto, nombrado);
}

// A name beside `ruta` that only this run uses: its process number and random
// letters, so that one a killed ZEL left behind never stands in the way.
std::string NombreAparte(const char* ruta) {
    return std::string(ruta) + ".zel_aparte." + std::to_string(::getpid()) + "." + LetrasAlAzar();
}

// Deletes `ruta` when that name itself is the file open in `f`, holding the
// magic alone (`conLaMagia`; else at most the magic: a file the opening made
// and could not make a results file), and its user did not protect it. The
// file is first moved aside in one step (a rename that refuses to replace,
// where the file system has one; else the file stays) and checked again there,
// so that a file another program puts at `ruta` meanwhile, or a record a writer
// without the lock appended meanwhile, is never deleted: the file is put back.
void BorrarSiEsElAbierto(std::FILE* f, const char* ruta, bool conLaMagia) {
    const auto borrable = [f, conLaMagia] {
        const long tam = Tamano(f);
        return conLaMagia ? tam == kMagia : tam >= 0 && tam <= kMagia;
    };
    if (!borrable()) return;
    if (antesDeApartarResultados) antesDeApartarResultados();
    if (!EsElAbierto(f, ruta) || ProtegidoContraEscritura(ruta)) return;
    const std::string aparte = NombreAparte(ruta);
    if (RenombrarSinReemplazarDirecto(ruta, aparte.c_str())) return;
    if (EsElAbierto(f, aparte.c_str()) && borrable()) ::unlink(aparte.c_str());
    else RenombrarSinReemplazarDirecto(aparte.c_str(), ruta);
}

// BorrarSiEsElAbierto under the lock; a file whose lock another ZEL keeps is
// left, and so is one another run has open (it holds the "in use" lock shared:
// its records are to come). The exclusive "in use" lock, held until the file is
// closed, makes a run that opens the file meanwhile wait and look again.
void BorrarBajoCerrojo(std::FILE* f, const char* ruta, bool conLaMagia) {
    TCerrojoDe cerrojo(f);
    if (!cerrojo.TomarEsperando() || TomarUso(::fileno(f), Uso::Exclusivo) == Cerrojo::Ocupado) return;
    BorrarSiEsElAbierto(f, ruta, conLaMagia);
}

// `f` and `g` are open on one file, as far as their identities tell.
bool EsElMismo(std::FILE* f, std::FILE* g) {
    struct stat a {}, b {};
    return ::fstat(::fileno(f), &a) == 0 && ::fstat(::fileno(g), &b) == 0 && MismaIdentidad(a, b);
}

// One look at the record that `f` last wrote, at its place in the file that
// now bears the name `ruta`, read through a fresh open of it: Intacto when it
// holds the same bytes as read back through `f`; Perdido when nothing, or no
// regular file, bears the name, when that file is seen to be another one, or
// when its bytes there differ (another file took the name, unseen); Modificado
// when the file ends before the record (it was cut short); SinComprobar when
// the look itself failed (an open or a read refused: no descriptor left, a
// share's passing error).
EstadoRes MirarRegistro(std::FILE* f, const char* ruta) {
    const off_t fin = ::lseek(::fileno(f), 0, SEEK_CUR);
    if (fin < kMagia + kRegistro) return EstadoRes::SinComprobar;
    std::string escrito(kRegistro, '\0'), nombrado(kRegistro, '\0');
    // A read may bring fewer bytes than asked (through a share): read on until
    // the record is in, or the file ends before it.
    const auto leer = [fin](std::FILE* g, std::string* bytes) {
        for (long hay = 0; hay < kRegistro;) {
            const auto desde = static_cast<off_t>(fin - kRegistro + hay);
            const auto falta = static_cast<std::size_t>(kRegistro - hay);
            char* const destino = bytes->data() + hay;
            const ssize_t n = leerParaReleer ? leerParaReleer(::fileno(g), destino, falta, desde)
                                             : ::pread(::fileno(g), destino, falta, desde);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return EstadoRes::SinComprobar;
            if (n == 0) return EstadoRes::Modificado;
            hay += n;
        }
        return EstadoRes::Intacto;
    };
    if (const EstadoRes propio = leer(f, &escrito); propio != EstadoRes::Intacto) return propio;
    std::FILE* fresco = abrirParaReleer ? abrirParaReleer(ruta) : AbrirFichero(ruta, "rb");
    if (!fresco) return errno == ENOENT || errno == ENOTDIR || errno == EINVAL ? EstadoRes::Perdido
                                                                                  : EstadoRes::SinComprobar;
    EstadoRes estado = EsElMismo(f, fresco) ? leer(fresco, &nombrado) : EstadoRes::Perdido;
    std::fclose(fresco);
    if (estado == EstadoRes::Intacto && escrito != nombrado) estado = EstadoRes::Perdido;
    return estado;
}

// MirarRegistro, looked again a few times, a moment apart, while the look
// itself fails: only an answer about the file is taken.
EstadoRes EnSuSitio(std::FILE* f, const char* ruta) {
    constexpr int kMiradas = 5;
    constexpr std::chrono::milliseconds kPausa{100};
    EstadoRes estado = MirarRegistro(f, ruta);
    for (int mirada = 1; mirada < kMiradas && estado == EstadoRes::SinComprobar; ++mirada) {
        std::this_thread::sleep_for(kPausa);
        estado = MirarRegistro(f, ruta);
    }
    return estado;
}

}  // namespace

AperturaRes AbrirResultados(const char* ruta, TResultados* res) {
    *res = {};
    bool creado = false;
    AperturaRes fallo = AperturaRes::NoSePudoAbrir;
    std::FILE* f = AbrirEnUso(ruta, &creado, &fallo);
    if (!f) return fallo;
    long fin = 0;
    const AperturaRes apertura =
        std::setvbuf(f, nullptr, _IONBF, 0) == 0 ? Preparar(f, &fin) : AperturaRes::NoSePudoAbrir;
    if (apertura == AperturaRes::Abierto) {
        *res = {f, fin, creado};
        return apertura;
    }
    if (creado) BorrarBajoCerrojo(f, ruta, false);
    std::fclose(f);
    return apertura;
}

EstadoRes AnadirRegistro(TResultados* res, const char* ruta, const TRegistro& registro) {
    std::FILE* f = res->fichero;
    TCerrojoDe cerrojo(f);
    if (!cerrojo.Tomar()) return EstadoRes::Ocupado;
    if (const EstadoRes estado = ComprobarResultados(*res, ruta); estado != EstadoRes::Intacto) return estado;
    if (antesDeEscribirRegistro) antesDeEscribirRegistro();
    const long antes = res->fin;
    if (EscribirReg(f, registro) == 1) {
        res->fin = antes + kRegistro;
        return EnSuSitio(f, ruta);
    }
    std::clearerr(f);
    // Only this record's own bytes are cut: without locks another ZEL may have
    // appended a whole record since. Should even the cut fail, readers ignore an
    // incomplete last record and the next opening cuts it off.
    const long despues = Tamano(f);
    if (despues > antes && despues - antes < kRegistro) {
        [[maybe_unused]] const int cortado = ::ftruncate(::fileno(f), antes);
    }
    return EstadoRes::NoEscrito;
}

EstadoRes ComprobarResultados(const TResultados& res, const char* ruta) {
    if (!SigueEnSuRuta(res.fichero, ruta)) return EstadoRes::Perdido;
    if (ProtegidoContraEscritura(ruta)) return EstadoRes::Protegido;
    return Tamano(res.fichero) == res.fin ? EstadoRes::Intacto : EstadoRes::Modificado;
}

void CerrarResultados(TResultados* res, const char* ruta) {
    if (!res->fichero) return;
    if (res->creado) BorrarBajoCerrojo(res->fichero, ruta, true);
    std::fclose(res->fichero);
    *res = {};
}
