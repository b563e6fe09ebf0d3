// Registry helpers on a temporary file-backed registry, the desktop's part of
// the ".ses" association, and the platform's readers handed a FIFO.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "Accesoreg.h"
#include "TuberiaVigilada.h"
#include "carpetas.h"
#include "entorno.h"
#include "escritorio.h"
#include "paquete.h"
#include "registro.h"

namespace {

// The uninstall entry's key under the local-machine root, whose six values
// CrearEntradaDesinstalacion writes.
constexpr const char* kEntrada = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZEL";
// The association's open command; its default value is the program's path followed by ` "%1"`.
constexpr const char* kComando = "ZEL.CORRECTOR\\shell\\open\\command";

// Every folder and file of the store with the file's bytes.
std::map<std::string, std::string> Foto() {
    std::map<std::string, std::string> foto;
    const std::filesystem::path raiz = CarpetaRegistro();
    // A store never written has no folder, so its picture is empty; an operation that creates the
    // folder therefore shows as a change.
    if (!std::filesystem::exists(raiz)) return foto;
    // Folders get a marker, so an empty key folder made or removed also counts as a change.
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz))
        foto[std::filesystem::relative(e.path(), raiz).string()] =
            e.is_directory() ? "<carpeta>" : LeerFichero(e.path());
    return foto;
}

// A missing value becomes "<ninguno>", so absence can be compared as a string.
std::string Cadena(RaizReg raiz, const char* clave, const char* nombre) {
    return LeerCadenaReg(raiz, clave, nombre).value_or("<ninguno>");
}

// antes runs before the first picture is taken, so only operacion's own effect is judged.
struct CasoRegistro {
    const char* nombre;
    void (*antes)();
    bool (*operacion)();
    bool resultado;
    bool cambia;  // false: the store holds the same keys and bytes afterwards
};

void Nada() {}
void ConEntrada() { CrearEntradaDesinstalacion("/viejo/Desinstalar_ZEL", "/viejo/ZEL_icono.ico"); }
void ConAsociacion() { VincularSes("/opt/zel/ZEL"); }
// A key with a subkey, which BorrarClave("A") refuses to delete.
void ConSubclave() { CrearClave("A\\B"); }
// A key with one value and no subkey; BorrarClave("A") removes it together with its values.
void ConHoja() {
    CrearClave("A");
    EscribirCadenaReg(RaizReg::ClasesRaiz, "A", "v", "x");
}

// CrearClaveExistente succeeds without touching the store; CrearEntradaSobreExistente changes
// bytes because the new paths differ from ConEntrada's. The last three cases refuse a level of
// "..", a level holding a slash, and the empty level between a doubled backslash, and leave the
// store as it was.
const CasoRegistro kCasos[] = {
    {"BorrarEntradaSinEntrada", Nada, [] { return BorrarEntradaDesinstalacion(); }, false, false},
    {"DesvincularSinAsociacion", Nada, [] { return DesvincularSes(); }, false, false},
    {"BorrarEntradaExistente", ConEntrada, [] { return BorrarEntradaDesinstalacion(); }, true, true},
    {"DesvincularAsociacion", ConAsociacion, [] { return DesvincularSes(); }, true, true},
    {"CrearEntradaSobreExistente", ConEntrada,
     [] { return CrearEntradaDesinstalacion("/nuevo/Desinstalar_ZEL", "/nuevo/ZEL_icono.ico"); }, true, true},
    {"BorrarClaveConSubclaves", ConSubclave, [] { return BorrarClave("A"); }, false, false},
    {"BorrarHojaConValores", ConHoja, [] { return BorrarClave("A"); }, true, true},
    {"BorrarClaveAusente", Nada, [] { return BorrarClave("A"); }, false, false},
    {"CrearClaveExistente", ConSubclave, [] { return CrearClave("A\\B"); }, true, false},
    {"ExisteClaveAusente", Nada, [] { return ExisteClave(".ses"); }, false, false},
    {"NivelPuntoPunto", Nada, [] { return CrearClave("..\\fuera"); }, false, false},
    {"NivelConBarra", Nada, [] { return CrearClave("a/b"); }, false, false},
    {"NivelVacio", Nada, [] { return CrearClave("a\\\\b"); }, false, false},
};

// Each case gets a fresh EntornoPrueba, so the store starts empty in a new temporary home.
class Registro : public ::testing::TestWithParam<CasoRegistro> {
protected:
    EntornoPrueba entorno;
};

TEST_P(Registro, ResultadoYCambios) {
    const CasoRegistro& c = GetParam();
    c.antes();
    const auto antes = Foto();
    EXPECT_EQ(c.operacion(), c.resultado);
    // A change is checked only as some difference, not as which one.
    if (c.cambia) EXPECT_NE(Foto(), antes);
    else EXPECT_EQ(Foto(), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, Registro, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

class RegistroValores : public ::testing::Test {
protected:
    EntornoPrueba entorno;
};

// The standing keys open on an empty store, and reading them writes nothing.
TEST_F(RegistroValores, LeerNoCreaNada) {
    // The uninstall key and Software read as present with no store on disk, and the folder check
    // below shows that reading made none.
    EXPECT_TRUE(ExisteClaveReg(RaizReg::MaquinaLocal, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
    EXPECT_TRUE(ExisteClaveReg(RaizReg::UsuarioActual, "Software"));
    EXPECT_FALSE(ExisteClaveReg(RaizReg::UsuarioActual, "Software\\ZEL"));
    EXPECT_FALSE(LeerCadenaReg(RaizReg::UsuarioActual, "Software", "x").has_value());
    EXPECT_FALSE(std::filesystem::exists(CarpetaRegistro()));
    // Writing under a standing key needs no CrearClaveReg first.
    EXPECT_TRUE(EscribirDwordReg(RaizReg::UsuarioActual, "Software", "x", 7));
    EXPECT_EQ(LeerDwordReg(RaizReg::UsuarioActual, "Software", "x"), 7u);
}

TEST_F(RegistroValores, EntradaDesinstalacionSobrescribeLosSeisValores) {
    ConEntrada();
    // ConEntrada wrote other paths first, so every value must carry the second call's; the icon
    // path with a blank is stored as given.
    ASSERT_TRUE(CrearEntradaDesinstalacion("/casa/.local/bin/Desinstalar_ZEL", "/opt/zel 1/ZEL_icono.ico"));
    const RaizReg m = RaizReg::MaquinaLocal;
    EXPECT_EQ(Cadena(m, kEntrada, "DisplayName"), "ZEL");
    EXPECT_EQ(Cadena(m, kEntrada, "UninstallString"), "/casa/.local/bin/Desinstalar_ZEL");
    EXPECT_EQ(Cadena(m, kEntrada, "DisplayIcon"), "/opt/zel 1/ZEL_icono.ico");
    EXPECT_EQ(Cadena(m, kEntrada, "Publisher"), "Equipo ZEL");
    EXPECT_EQ(LeerDwordReg(m, kEntrada, "NoModify"), 1u);
    EXPECT_EQ(LeerDwordReg(m, kEntrada, "NoRepair"), 1u);
    // A value of one kind is not read as the other.
    EXPECT_FALSE(LeerCadenaReg(m, kEntrada, "NoModify").has_value());
}

// Installing twice: the second association replaces the first; a path with
// blanks is written unquoted before ` "%1"`.
TEST_F(RegistroValores, SegundaVinculacionReemplazaElComando) {
    ASSERT_TRUE(VincularSes("/opt/zel/ZEL"));
    // A stray value on ".ses" that the second VincularSes must not keep.
    EscribirCadenaReg(RaizReg::ClasesRaiz, ".ses", "otro", "valor de antes");
    ASSERT_TRUE(VincularSes("/opt/mis programas/ZEL"));
    EXPECT_EQ(Cadena(RaizReg::ClasesRaiz, ".ses", ""), "ZEL.CORRECTOR");
    EXPECT_EQ(Cadena(RaizReg::ClasesRaiz, ".ses", "otro"), "<ninguno>");  // the key was recreated
    // The blank in the path is left unquoted: the path, a space, then %1 in quotes.
    EXPECT_EQ(Cadena(RaizReg::ClasesRaiz, kComando, ""), "/opt/mis programas/ZEL \"%1\"");
}

// Values hold any bytes; a damaged values file is neither read nor overwritten.
TEST_F(RegistroValores, ValoresConSaltosYFicheroDanado) {
    const RaizReg u = RaizReg::UsuarioActual;
    ASSERT_TRUE(CrearClaveReg(u, "Software\\Prueba"));
    // Newlines, a non-ASCII letter, colons and a CR in the value, under a name with a blank and a
    // newline, check that the values file holds any bytes.
    const std::string raro = "dos\nlíneas 5:con: dos puntos\r\n";
    ASSERT_TRUE(EscribirCadenaReg(u, "Software\\Prueba", "a b\n", raro));
    // The empty value name and the largest 32-bit unsigned value, 4294967295.
    ASSERT_TRUE(EscribirDwordReg(u, "Software\\Prueba", "", 4294967295u));
    EXPECT_EQ(Cadena(u, "Software\\Prueba", "a b\n"), raro);
    EXPECT_EQ(LeerDwordReg(u, "Software\\Prueba", ""), 4294967295u);

    // The values of Software\Prueba live in one file, %valores, inside that key's folder under
    // HKEY_CURRENT_USER.
    const auto valores = std::filesystem::path(CarpetaRegistro()) / "HKEY_CURRENT_USER/Software/Prueba/%valores";
    // Keeping only the first 9 bytes damages the file; reads then give no value, and a write is
    // refused and leaves those 9 bytes unchanged.
    const std::string danado = LeerFichero(valores).substr(0, 9);
    EscribirFichero(valores, danado);
    EXPECT_FALSE(LeerDwordReg(u, "Software\\Prueba", "").has_value());
    EXPECT_FALSE(EscribirDwordReg(u, "Software\\Prueba", "n", 1));
    EXPECT_EQ(LeerFichero(valores), danado);
}

class TipoSes : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    // Under casa/.config, the XDG_CONFIG_HOME that EntornoPrueba sets.
    std::string mimeapps = entorno.Ruta("casa/.config/mimeapps.list");
};

// The user's other defaults survive both ways; only our line comes and goes.
TEST_F(TipoSes, MimeappsConservaLasLineasDelUsuario) {
    // The user's file names our type under Added Associations and sets another default for it.
    const std::string suyo =
        "[Added Associations]\napplication/x-zel-sesion=editor.desktop;\n\n"
        "[Default Applications]\ntext/plain=editor.desktop;\napplication/x-zel-sesion=otro.desktop;\n";
    EscribirFichero(mimeapps, suyo);
    ASSERT_TRUE(InstalarTipoSes("/opt/zel/ZEL", "/opt/zel/ZEL_icono.ico"));
    // Added Associations stays as it was; the default for our type now names zel-sesion.desktop
    // and sits at the top of its section.
    EXPECT_EQ(LeerFichero(mimeapps),
              "[Added Associations]\napplication/x-zel-sesion=editor.desktop;\n\n"
              "[Default Applications]\napplication/x-zel-sesion=zel-sesion.desktop;\ntext/plain=editor.desktop;\n");
    ASSERT_TRUE(QuitarTipoSes());
    // Removing takes out only that default line; both sections and the user's text/plain line
    // stay.
    EXPECT_EQ(LeerFichero(mimeapps),
              "[Added Associations]\napplication/x-zel-sesion=editor.desktop;\n\n"
              "[Default Applications]\ntext/plain=editor.desktop;\n");
    // With the line gone, a second removal reports false.
    EXPECT_FALSE(QuitarTipoSes());
}

// A user with nothing of their own gets nothing left behind.
TEST_F(TipoSes, SinNadaDelUsuarioNoQuedaNada) {
    ASSERT_TRUE(InstalarTipoSes("/opt/zel/ZEL", "/opt/zel/ZEL_icono.ico"));
    const std::string entrada = LeerFichero(entorno.Ruta("casa/.local/share/applications/zel-sesion.desktop"));
    EXPECT_NE(entrada.find("MimeType=application/x-zel-sesion;\n"), std::string::npos);
    EXPECT_NE(LeerFichero(entorno.Ruta("casa/.local/share/mime/packages/zel-sesion.xml")).find("SESZEL"),
              std::string::npos);
    ASSERT_TRUE(QuitarTipoSes());
    // FicherosBajo lists no folders, so this checks that no file at all is left under casa; empty
    // folders are not looked at.
    EXPECT_EQ(FicherosBajo(entorno.Ruta("casa")), std::vector<std::string>{});
}

// Exec lines quote the program and escape what the quoting reserves.
TEST_F(TipoSes, LanzadorCitaElPrograma) {
    const std::string lanzador = entorno.Ruta("casa/Escritorio/ZEL.desktop");
    ASSERT_TRUE(CrearLanzador(lanzador, "/opt/a b/$x \"100%\"/ZEL", "ZEL", "/opt/a b/ZEL_icono.ico"));
    const std::string texto = LeerFichero(lanzador);
    // In the Exec line the path is quoted, each $ and " gets two backslashes before it, and % is
    // doubled.
    EXPECT_NE(texto.find("\nExec=\"/opt/a b/\\\\$x \\\\\"100%%\\\\\"/ZEL\"\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\nIcon=/opt/a b/ZEL_icono.ico\n"), std::string::npos);
    // The launcher must be executable by its owner.
    EXPECT_NE(std::filesystem::status(lanzador).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    // A launcher in a folder that does not exist is not written, and the call fails.
    EXPECT_FALSE(CrearLanzador(entorno.Ruta("casa/no existe/ZEL.desktop"), "/opt/ZEL", "ZEL", ""));
}

// A FIFO in the place of each file the platform layer and the setup programs
// read gives the reader's usual answer for a file it cannot read, at once.
TEST(Tuberias, NingunLectorDeLaPlataformaEspera) {
    EntornoPrueba entorno;
    // Creates the key's folder, so the registry case's FIFO stands where that key's values file
    // goes.
    ASSERT_TRUE(CrearClaveReg(RaizReg::UsuarioActual, "Software\\Prueba"));
    // Each row names a reader, the file it reads and the answer it gives when that file cannot be
    // read: no value, the desktop folder from XDG_DESKTOP_DIR, a failed removal, or no list.
    const struct {
        const char* lector;
        std::string fichero;
        std::function<bool()> respuestaDeSiempre;
    } casos[] = {
        {"registro", CarpetaRegistro() + "/HKEY_CURRENT_USER/Software/Prueba/%valores",
         [] { return !LeerCadenaReg(RaizReg::UsuarioActual, "Software\\Prueba", "x").has_value(); }},
        {"carpeta del escritorio", entorno.Ruta("casa/.config/user-dirs.dirs"),
         [&] { return CarpetaEscritorio() == entorno.Ruta("casa/Escritorio"); }},
        {"tipos predeterminados", entorno.Ruta("casa/.config/mimeapps.list"), [] { return !QuitarTipoSes(); }},
        {"lista de ficheros", entorno.Ruta("lista_ficheros.lsf"),
         [&] { return !LeerListaFicheros(entorno.Ruta("lista_ficheros.lsf")).has_value(); }},
    };
    for (const auto& c : casos) {
        // The FIFO needs its folder to exist.
        std::filesystem::create_directories(std::filesystem::path(c.fichero).parent_path());
        TuberiaVigilada tuberia(c.fichero);
        ASSERT_TRUE(tuberia.Hecha()) << c.lector;
        EXPECT_TRUE(c.respuestaDeSiempre()) << c.lector;
        // Esperada true means the reader blocked on the FIFO.
        EXPECT_FALSE(tuberia.Esperada()) << c.lector << " waited on the FIFO";
    }
}

// A defaults file that cannot be read is the user's: installing fails and leaves
// it as it is, rather than rewrite it with ZEL's line alone.
TEST_F(TipoSes, MimeappsIlegibleSeRespeta) {
    std::filesystem::create_directories(std::filesystem::path(mimeapps).parent_path());
    ASSERT_EQ(::mkfifo(mimeapps.c_str(), 0600), 0);
    EXPECT_FALSE(InstalarTipoSes("/opt/zel/ZEL", "/opt/zel/ZEL_icono.ico"));
    // The removal's result is not checked; only that neither call replaced the FIFO.
    QuitarTipoSes();
    // symlink_status looks at the entry itself, so a regular file written in its place would show.
    EXPECT_EQ(std::filesystem::symlink_status(mimeapps).type(), std::filesystem::file_type::fifo);
}

}  // namespace
