// The file helpers every program uses: which paths count as readable files
// (never blocking on a FIFO or a device), the atomic writer's temporary files,
// and the lock two ZELs take on a file they share.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TuberiaVigilada.h"
#include "carpeta_prueba.h"
#include "cerrojos.h"
#include "ficheros.h"
#include "jpeg.h"
#include "lgbmp.h"
#include "redletras.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
// Called whenever this program changes its umask.
std::function<void()> alCambiarLaMascara;
}  // namespace

// Every change of the umask in this program passes here (a definition in the
// program comes before the C library's), so that a test acts at that moment.
extern "C" mode_t umask(mode_t mascara) noexcept {
    static const auto real = reinterpret_cast<mode_t (*)(mode_t)>(::dlsym(RTLD_NEXT, "umask"));
    const mode_t anterior = real(mascara);
    if (alCambiarLaMascara) alCambiarLaMascara();
    return anterior;
}

namespace {

// Sets a test seam for one scope.
class Costura {
public:
    Costura(std::function<void()>& costura, std::function<void()> accion) : costura_(costura) {
        costura_ = std::move(accion);
    }
    ~Costura() { costura_ = nullptr; }
    Costura(const Costura&) = delete;
    Costura& operator=(const Costura&) = delete;

private:
    std::function<void()>& costura_;
};

// A mode's permission bits in octal, as ls and chmod show them.
std::string Permisos(mode_t modo) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(modo & 07777));
    return octal;
}
// Those of the file at `ruta` (links followed); "?" when there is none.
std::string Permisos(const std::string& ruta) {
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? Permisos(st.st_mode) : "?";
}

// Who a child process runs as.
struct Credenciales {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> grupos;
};

// The error code of EscribirFicheroAtomico(ruta, datos) run by a child process
// as `quien` (0: written); −1 when the child could not become `quien`.
int EscribirComo(const Credenciales& quien, const std::string& ruta, const std::string& datos) {
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        const bool es = ::setgroups(quien.grupos.size(), quien.grupos.data()) == 0 && ::setgid(quien.gid) == 0 &&
                        ::setuid(quien.uid) == 0;
        ::_exit(es ? EscribirFicheroAtomico(ruta.c_str(), datos.data(), datos.size()).value() : 255);
    }
    int estado = 0;
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado)) return -1;
    return WEXITSTATUS(estado) == 255 ? -1 : WEXITSTATUS(estado);
}

class Ficheros : public CarpetaPrueba {
protected:
    // The names in the test's folder, or in its subfolder `sub`.
    std::set<std::string> Nombres(const char* sub = "") const {
        std::set<std::string> nombres;
        for (const auto& e : fs::directory_iterator(dir_ / sub)) nombres.insert(e.path().filename().string());
        return nombres;
    }
    std::string Leer(const char* nombre) const {
        std::ifstream f(dir_ / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // One of each kind, all named "*.bmp": a file "hoja", a link "enlace" to it,
    // a FIFO "tuberia", a link "cero" to a device and a folder "carpeta".
    void DeCadaClase() {
        Escribir("hoja.bmp", "BM");
        ASSERT_EQ(::mkfifo((carpeta_ + "tuberia.bmp").c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", dir_ / "cero.bmp");
        fs::create_symlink(dir_ / "hoja.bmp", dir_ / "enlace.bmp");
        fs::create_directory(dir_ / "carpeta.bmp");
    }
    // abrir(ruta) on a thread of its own; one still blocked after 10 s is let go
    // by opening the FIFO at both ends, and fails the test.
    static bool SinEsperar(const std::string& ruta, const std::string& caso, std::function<bool()> abrir) {
        auto respuesta = std::async(std::launch::async, std::move(abrir));
        if (respuesta.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(::open(ruta.c_str(), O_RDWR));
            ADD_FAILURE() << caso << " blocked";
        }
        return respuesta.get();
    }
};

// A FIFO with no writer and a device behind a link are no files to read, and
// the answer comes at once (a blocking open would wait for a writer). A folder
// opens, as it does with fopen.
TEST_F(Ficheros, SoloSeLeenFicherosNormales) {
    ASSERT_NO_FATAL_FAILURE(DeCadaClase());
    const struct {
        const char* nombre;
        bool legible;
    } casos[] = {{"hoja.bmp", true},     {"enlace.bmp", true},   {"tuberia.bmp", false},
                 {"cero.bmp", false},    {"carpeta.bmp", true}, {"no_existe.bmp", false}};
    for (const auto& c : casos) {
        const std::string ruta = carpeta_ + c.nombre;
        EXPECT_EQ(SinEsperar(ruta, c.nombre, [ruta] { return SePuedeLeer(ruta.c_str()); }), c.legible) << c.nombre;
    }
}

// Every mode opens a regular file, through a link too, and refuses the rest at
// once; "wb" empties only a regular file.
TEST_F(Ficheros, AbrirFicheroSoloAbreFicherosNormales) {
    ASSERT_NO_FATAL_FAILURE(DeCadaClase());
    const struct {
        const char* nombre;
        const char* modo;
        bool abre;
    } casos[] = {{"hoja.bmp", "rb", true},      {"enlace.bmp", "r", true},      {"hoja.bmp", "ab", true},
                 {"nuevo.bmp", "wb", true},     {"nuevo.bmp", "r+b", true},     {"no_existe.bmp", "rb", false},
                 {"tuberia.bmp", "rb", false},  {"tuberia.bmp", "ab", false},   {"tuberia.bmp", "wb", false},
                 {"cero.bmp", "rb", false},     {"cero.bmp", "wb", false},      {"carpeta.bmp", "rb", false},
                 {"hoja.bmp", "x", false}};
    for (const auto& c : casos) {
        const std::string ruta = carpeta_ + c.nombre, modo = c.modo, caso = ruta + " " + modo;
        const bool abre = SinEsperar(ruta, caso, [ruta, modo] {
            std::FILE* f = AbrirFichero(ruta.c_str(), modo.c_str());
            return f && std::fclose(f) == 0;
        });
        EXPECT_EQ(abre, c.abre) << caso;
    }
    EXPECT_EQ(fs::file_size(dir_ / "hoja.bmp"), 2u);
    std::FILE* f = AbrirFichero((carpeta_ + "enlace.bmp").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_EQ(fs::file_size(dir_ / "hoja.bmp"), 0u) << "written through the link";
    EXPECT_TRUE(fs::is_symlink(dir_ / "enlace.bmp"));
}

// "wb" empties a file that holds data, and leaves an empty one as it is: no
// truncation (which makes the file system write the file out on closing) and
// no new modification time.
TEST_F(Ficheros, AbrirFicheroSoloVaciaLoQueTieneDatos) {
    const struct timespec antiguo[2] = {{1000000000, 0}, {1000000000, 0}};
    const struct {
        const char* nombre;
        const char* bytes;
    } casos[] = {{"lleno.bmp", "BM datos"}, {"vacio.bmp", ""}};
    for (const auto& c : casos) {
        const std::string ruta = carpeta_ + c.nombre;
        Escribir(c.nombre, c.bytes);
        ASSERT_EQ(::utimensat(AT_FDCWD, ruta.c_str(), antiguo, 0), 0);
        std::FILE* f = AbrirFichero(ruta.c_str(), "wb");
        ASSERT_NE(f, nullptr) << c.nombre;
        std::fclose(f);
        struct stat st {};
        ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
        EXPECT_EQ(st.st_size, 0) << c.nombre;
        EXPECT_EQ(st.st_mtime == antiguo[1].tv_sec, *c.bytes == '\0') << c.nombre << " modification time";
    }
}

// A file without write permission for its user (mode 0444, as a teacher keeps a
// finished exam) still opens for reading, and is refused at once, untouched, by
// every mode that writes it and by the atomic writer, through a link too; for
// root as well, which could write it.
TEST_F(Ficheros, UnFicheroProtegidoNoSeEscribe) {
    Escribir("examen.dat", "DATZEL registros");
    fs::permissions(dir_ / "examen.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink(dir_ / "examen.dat", dir_ / "enlace.dat");
    const struct {
        const char* modo;
        bool abre;
    } casos[] = {{"rb", true}, {"r", true}, {"wb", false}, {"w", false}, {"ab", false}, {"a+b", false}, {"r+b", false}};
    for (const char* nombre : {"examen.dat", "enlace.dat"}) {
        const std::string ruta = carpeta_ + nombre;
        EXPECT_TRUE(ProtegidoContraEscritura(ruta.c_str())) << nombre;
        for (const auto& c : casos) {
            errno = 0;
            std::FILE* f = AbrirFichero(ruta.c_str(), c.modo);
            EXPECT_EQ(f != nullptr, c.abre) << nombre << " " << c.modo;
            if (f) std::fclose(f);
            else EXPECT_EQ(errno, EACCES) << nombre << " " << c.modo;
        }
        const std::string datos = "otros datos";
        EXPECT_EQ(EscribirFicheroAtomico(ruta.c_str(), datos.data(), datos.size()),
                  std::make_error_code(std::errc::permission_denied))
            << nombre;
    }
    EXPECT_EQ(Leer("examen.dat"), "DATZEL registros");
    EXPECT_EQ(fs::status(dir_ / "examen.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Nombres(), (std::set<std::string>{"examen.dat", "enlace.dat"})) << "no temporary file is left";
    // A new file, or one with a write bit, is no protected file.
    Escribir("libre.dat", "x");
    EXPECT_FALSE(ProtegidoContraEscritura((carpeta_ + "libre.dat").c_str()));
    EXPECT_FALSE(ProtegidoContraEscritura((carpeta_ + "no_existe.dat").c_str()));
}

// An 'x' in the mode makes a new file or nothing: a name already taken, by a
// file, a link to one or a dangling link, gives EEXIST and is left as it was
// (nothing is made at the end of the dangling link).
TEST_F(Ficheros, ModoXSoloCreaFicherosNuevos) {
    Escribir("hoja.bmp", "BM");
    fs::create_symlink(dir_ / "hoja.bmp", dir_ / "enlace.bmp");
    fs::create_symlink(dir_ / "destino.bmp", dir_ / "colgante.bmp");
    const struct {
        const char* nombre;
        const char* modo;
        bool crea;
    } casos[] = {{"nuevo.dat", "a+bx", true}, {"otro.dat", "wx", true},     {"hoja.bmp", "a+bx", false},
                 {"hoja.bmp", "wbx", false},  {"enlace.bmp", "ax", false}, {"colgante.bmp", "a+bx", false}};
    for (const auto& c : casos) {
        const std::string caso = std::string(c.nombre) + " " + c.modo;
        errno = 0;
        std::FILE* f = AbrirFichero((carpeta_ + c.nombre).c_str(), c.modo);
        EXPECT_EQ(f != nullptr, c.crea) << caso;
        if (f) {
            EXPECT_GE(std::fputs("DATZEL", f), 0) << caso;
            std::fclose(f);
            EXPECT_EQ(Leer(c.nombre), "DATZEL") << caso;
        } else {
            EXPECT_EQ(errno, EEXIST) << caso;
        }
    }
    EXPECT_EQ(Leer("hoja.bmp"), "BM");
    EXPECT_TRUE(fs::is_symlink(dir_ / "colgante.bmp"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "destino.bmp")));
}

// Every reader of the engine and of the platform layer, handed a FIFO, gives
// its usual failure for a file it cannot open, at once: none waits on the FIFO
// for a writer, nor, writing, for a reader.
TEST_F(Ficheros, NingunLectorEsperaAUnaTuberia) {
    const struct {
        const char* lector;
        std::function<bool(const char*)> fallaComoSiempre;
    } casos[] = {
        {"CargarBmp",
         [](const char* ruta) {
             TImagenBin imagen;
             unsigned char umbral = 7;
             CargarBmp(ruta, &imagen, &umbral);
             return imagen.datos == nullptr && umbral == 7;
         }},
        {"LeerParam",
         [](const char* ruta) {
             int32_t n[4] = {9, 9, 9, 9};
             double r[3] = {9, 9, 9};
             LeerParam(ruta, &n[0], &n[1], &n[2], &n[3], &r[0], &r[1], &r[2]);
             return n[0] == 0 && n[3] == 0 && r[0] == 0.0;
         }},
        {"LeerPesos",
         [](const char* ruta) {
             TMatriz w1, w2;
             LeerPesos(ruta, &w1, &w2);
             return w1.datos == nullptr && w2.datos == nullptr;
         }},
        {"LeerJpeg",
         [](const char* ruta) {
             TImagenJpeg imagen;
             return !LeerJpeg(ruta, &imagen) && imagen.pixeles.empty();
         }},
        {"JpegABmp",
         [this](const char* ruta) {
             bool noEscrito = true;
             return !JpegABmp(ruta, (carpeta_ + "destino.bmp").c_str(), &noEscrito) && !noEscrito;
         }},
        {"GuardarBmp",
         [](const char* ruta) {
             const unsigned char pixeles[4] = {0, 1, 1, 0};
             return !GuardarBmp(ruta, 2, 2, pixeles);
         }},
        {"LeerFicheroEntero",
         [](const char* ruta) {
             std::string bytes = "x";
             return !LeerFicheroEntero(ruta, &bytes) && bytes.empty();
         }},
    };
    for (const auto& c : casos) {
        const std::string ruta = carpeta_ + "tuberia_" + c.lector;
        TuberiaVigilada tuberia(ruta);
        ASSERT_TRUE(tuberia.Hecha());
        EXPECT_TRUE(c.fallaComoSiempre(ruta.c_str())) << c.lector;
        EXPECT_FALSE(tuberia.Esperada()) << c.lector << " waited on the FIFO";
    }
}

// File names of 249 … 255 bytes are written too: the temporary name is short.
TEST_F(Ficheros, NombresLargosSeEscribenEnteros) {
    for (std::size_t largo : {249u, 255u}) {
        const std::string ruta = carpeta_ + std::string(largo - 4, 'n') + ".dat";
        const std::string datos = "registro de " + std::to_string(largo);
        ASSERT_FALSE(EscribirFicheroAtomico(ruta.c_str(), datos.data(), datos.size())) << largo;
        EXPECT_EQ(fs::file_size(ruta), datos.size());
    }
    EXPECT_EQ(Nombres().size(), 2u) << "no temporary file is left";
}

// The leftovers of writes that were killed go; the files themselves, the
// teacher's own copies, other files' leftovers and names that only look alike stay.
TEST_F(Ficheros, BorrarTemporalesQuitaSoloLosRestos) {
    const std::string largo(60, 'l');
    const struct {
        std::string nombre;
        bool queda;
    } casos[] = {{"examen.dat", true},
                 {"examen.ses", true},
                 {largo + ".dat", true},
                 {"examen.dat.copia1", true},
                 {"examen.dat.BACKUP", true},
                 {"examen.ses.Copia2", true},
                 {"examen.dat.2024v1", true},
                 {"examen.dat.~backup", true},
                 {"examen.dat.backup", true},
                 {"examen.dat.~zel~Ab3xY", true},
                 {"examen.dat.~zel~Ab3x-9", true},
                 {"otra.dat.~zel~Ab3xY9", true},
                 {"examen.dat.~zel~Ab3xY9", false},
                 {"examen.dat.~zel~kqwert", false},
                 {"examen.ses.~zel~k2Lm0p", false},
                 {largo.substr(0, 32) + ".~zel~Zz09aa", false}};
    std::set<std::string> quedan;
    for (const auto& c : casos) {
        Escribir(c.nombre.c_str(), "x");
        if (c.queda) quedan.insert(c.nombre);
    }
    // Only regular files are removed, never a folder or a link of that name.
    fs::create_directory(dir_ / "examen.dat.~zel~Carpet");
    fs::create_symlink(dir_ / "examen.dat", dir_ / "examen.dat.~zel~Enlace");
    quedan.insert({"examen.dat.~zel~Carpet", "examen.dat.~zel~Enlace"});
    for (const std::string& fichero : {"examen.dat"s, "examen.ses"s, largo + ".dat"})
        BorrarTemporales((carpeta_ + fichero).c_str());
    EXPECT_EQ(Nombres(), quedan);
}

// A write through a symbolic link (or a chain of them, into another folder)
// replaces the file at its end, keeps the links and that file's permissions, and
// leaves no temporary file. A dangling link is written when its target's folder
// exists; a loop, a missing folder or a FIFO at the end fail and change nothing.
TEST_F(Ficheros, EscribeTrasLosEnlaces) {
    fs::create_directories(dir_ / "real");
    fs::create_directories(dir_ / "fuera");
    Escribir("real/examen.ses", "viejo");
    fs::permissions(dir_ / "real/examen.ses", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Escribir("fuera/examen.dat", "viejo");
    ASSERT_EQ(::mkfifo((carpeta_ + "tuberia").c_str(), 0600), 0);
    const std::pair<const char*, fs::path> enlaces[] = {{"examen.ses", "real/examen.ses"},
                                                        {"cadena.ses", "examen.ses"},
                                                        {"examen.dat", dir_ / "fuera/examen.dat"},
                                                        {"nuevo.dat", "real/nuevo.dat"},
                                                        {"perdido.dat", "falta/perdido.dat"},
                                                        {"bucle.dat", "bucle.dat"},
                                                        {"tubo.dat", "tuberia"}};
    for (const auto& [enlace, destino] : enlaces) fs::create_symlink(destino, dir_ / enlace);
    const struct {
        const char* nombre;
        const char* escrito;  // the file that holds the data, or null when the write fails
    } casos[] = {{"examen.ses", "real/examen.ses"}, {"cadena.ses", "real/examen.ses"},
                 {"examen.dat", "fuera/examen.dat"}, {"nuevo.dat", "real/nuevo.dat"},
                 {"perdido.dat", nullptr},          {"bucle.dat", nullptr},
                 {"tubo.dat", nullptr},             {"tuberia", nullptr}};
    for (const auto& c : casos) {
        const std::string datos = std::string("datos de ") + c.nombre;
        const std::error_code ec = EscribirFicheroAtomico((carpeta_ + c.nombre).c_str(), datos.data(), datos.size());
        EXPECT_EQ(!ec, c.escrito != nullptr) << c.nombre << ": " << ec.message();
        if (c.escrito) {
            EXPECT_EQ(Leer(c.escrito), datos) << c.nombre;
        }
    }
    for (const auto& [enlace, destino] : enlaces) {
        std::error_code ec;
        EXPECT_EQ(fs::read_symlink(dir_ / enlace, ec), destino) << enlace << " is still that link";
    }
    EXPECT_EQ(fs::status(dir_ / "real/examen.ses").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(fs::is_fifo(dir_ / "tuberia"));
    EXPECT_EQ(Nombres("real"), (std::set<std::string>{"examen.ses", "nuevo.dat"})) << "no temporary file is left";
    EXPECT_EQ(Nombres("fuera"), std::set<std::string>{"examen.dat"});

    // What a killed write through the links left beside their target goes too.
    Escribir("real/examen.ses.~zel~Ab3xY9", "x");
    BorrarTemporales((carpeta_ + "cadena.ses").c_str());
    EXPECT_EQ(Nombres("real"), (std::set<std::string>{"examen.ses", "nuevo.dat"}));
}

// A replaced file keeps its owner and group, through a link too. Root gives it
// both; a user who may not give the owner still gives the group when a member
// of it, else the file is theirs, and is written all the same. Its mode stays,
// set-group-ID bit included (a change of owner clears it).
TEST_F(Ficheros, UnFicheroReemplazadoConservaDuenoYGrupo) {
    if (::geteuid() != 0) GTEST_SKIP() << "changes owners: runs as root";
    constexpr uid_t kDueno = 12345, kUsuario = 2000;
    constexpr gid_t kGrupo = 12346, kGrupoUsuario = 2000;
    const struct {
        const char* quien;
        Credenciales credenciales;
        mode_t modo;
        uid_t uid;  // after the write
        gid_t gid;
    } casos[] = {{"root", {0, 0, {0}}, 02750, kDueno, kGrupo},
                 {"a member of the group", {kUsuario, kGrupoUsuario, {kGrupoUsuario, kGrupo}}, 0666, kUsuario, kGrupo},
                 {"another user", {kUsuario, kGrupoUsuario, {kGrupoUsuario}}, 0666, kUsuario, kGrupoUsuario}};
    fs::create_directories(dir_ / "real");
    fs::create_symlink("real/examen.dat", dir_ / "enlace.dat");
    for (const fs::path& carpeta : {dir_, dir_ / "real"}) fs::permissions(carpeta, fs::perms::all);
    for (const auto& c : casos) {
        for (const auto& [nombre, escrito] : {std::pair{"examen.dat", "examen.dat"}, {"enlace.dat", "real/examen.dat"}}) {
            const std::string caso = std::string(c.quien) + " through " + nombre, ruta = carpeta_ + escrito;
            Escribir(escrito, "viejo");
            ASSERT_EQ(::chown(ruta.c_str(), kDueno, kGrupo), 0);
            ASSERT_EQ(::chmod(ruta.c_str(), c.modo), 0);
            ASSERT_EQ(EscribirComo(c.credenciales, carpeta_ + nombre, caso), 0) << caso;
            struct stat st {};
            ASSERT_EQ(::stat(ruta.c_str(), &st), 0) << caso;
            EXPECT_EQ(Leer(escrito), caso) << caso;
            EXPECT_EQ(st.st_uid, c.uid) << caso;
            EXPECT_EQ(st.st_gid, c.gid) << caso;
            EXPECT_EQ(Permisos(ruta), Permisos(c.modo)) << caso;
        }
    }
    EXPECT_EQ(Nombres("real"), std::set<std::string>{"examen.dat"}) << "no temporary file is left";
}

// A new file gets 0666 less the umask, and the writer leaves the umask alone:
// it is the whole program's, and a file another thread made while it was
// changed would get the changed one.
TEST_F(Ficheros, LaMascaraSeRespetaYNoSeCambia) {
    const mode_t antes = ::umask(027);
    std::vector<std::string> deOtroHilo;
    Escribir("viejo.dat", "x");
    fs::permissions(dir_ / "viejo.dat", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    {
        Costura costura(alCambiarLaMascara, [&] {
            std::thread([&] {
                const std::string ruta = carpeta_ + "otro" + std::to_string(deOtroHilo.size());
                ::close(::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
                deOtroHilo.push_back(ruta);
            }).join();
        });
        for (const char* nombre : {"nuevo.dat", "viejo.dat"}) {
            EXPECT_FALSE(EscribirFicheroAtomico((carpeta_ + nombre).c_str(), "datos", 5)) << nombre;
        }
    }
    ::umask(antes);
    EXPECT_EQ(Permisos(carpeta_ + "nuevo.dat"), "640");
    EXPECT_EQ(Permisos(carpeta_ + "viejo.dat"), "604") << "a replaced file keeps its own";
    for (const std::string& ruta : deOtroHilo) {
        EXPECT_EQ(Permisos(ruta), "640") << ruta << ", made while the writer held the umask";
    }
}

// The atomic writer's temporary file, new or replacing, is closed in any program
// ZEL starts while it writes.
TEST_F(Ficheros, ElTemporalSeCierraAlEjecutar) {
    std::vector<std::string> temporales, heredables;
    Costura costura(conElTemporalAbierto, [&] {
        for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const std::string destino = fs::read_symlink(e.path(), ec).string();
            if (destino.find(".~zel~") == std::string::npos) continue;
            temporales.push_back(destino);
            if ((::fcntl(std::stoi(e.path().filename().string()), F_GETFD) & FD_CLOEXEC) == 0)
                heredables.push_back(destino);
        }
    });
    for (int vez = 0; vez < 2; ++vez) ASSERT_FALSE(EscribirFicheroAtomico((carpeta_ + "examen.dat").c_str(), "x", 1));
    EXPECT_EQ(temporales.size(), 2u);
    EXPECT_EQ(heredables, std::vector<std::string>{}) << "temporary files a started program would inherit";
}

// A protected file put at a free name between the door's look at it and its
// open is refused as one that was there, in every mode that writes, untouched.
TEST_F(Ficheros, UnFicheroProtegidoQueLlegaTardeNoSeEscribe) {
    const std::string ruta = carpeta_ + "examen.dat";
    Costura costura(entreMirarYAbrir, [this] {
        Escribir("examen.dat", "DATZEL registros");
        fs::permissions(dir_ / "examen.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    });
    for (const char* modo : {"w", "wb", "a", "ab", "a+b", "r+b"}) {
        errno = 0;
        std::FILE* f = AbrirFichero(ruta.c_str(), modo);
        EXPECT_EQ(f, nullptr) << modo;
        if (f) std::fclose(f);
        else EXPECT_EQ(errno, EACCES) << modo;
        EXPECT_EQ(Leer("examen.dat"), "DATZEL registros") << modo;
        fs::remove(ruta);
    }
}

// A file the door's open makes is the caller's to write, even when the umask
// leaves it no write bit.
TEST_F(Ficheros, UnFicheroQueHaceLaPuertaSeEscribe) {
    const mode_t antes = ::umask(0222);
    for (const char* modo : {"wb", "ab", "a+bx"}) {
        const std::string ruta = carpeta_ + "nuevo.dat";
        std::FILE* f = AbrirFichero(ruta.c_str(), modo);
        EXPECT_NE(f, nullptr) << modo;
        if (f) {
            EXPECT_EQ(std::fclose(f), 0) << modo;
        }
        EXPECT_EQ(Permisos(ruta), "444") << modo;
        fs::remove(ruta);
    }
    ::umask(antes);
}

// The results file's lock: two opens of one file exclude each other, in one
// process as in two; it goes when released or when its open file closes.
TEST_F(Ficheros, ElCerrojoExcluyeOtraApertura) {
    Escribir("examen.dat", "DATZEL");
    const std::string ruta = carpeta_ + "examen.dat";
    const int una = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC), otra = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(una, 0);
    ASSERT_GE(otra, 0);
    EXPECT_EQ(TomarCerrojo(una), Cerrojo::Tomado);
    EXPECT_EQ(TomarCerrojo(otra), Cerrojo::Ocupado);
    EXPECT_EQ(TomarCerrojoEsperando(otra, std::chrono::milliseconds(120)), Cerrojo::Ocupado);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const int suya = ::open(ruta.c_str(), O_RDWR | O_CLOEXEC);
        _exit(suya >= 0 && TomarCerrojo(suya) == Cerrojo::Ocupado ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "another process took the lock";
    SoltarCerrojo(una);
    EXPECT_EQ(TomarCerrojo(otra), Cerrojo::Tomado);
    ::close(otra);
    EXPECT_EQ(TomarCerrojo(una), Cerrojo::Tomado);
    ::close(una);
    EXPECT_EQ(Leer("examen.dat"), "DATZEL");
}

}  // namespace
