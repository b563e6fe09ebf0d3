// The package reader on small hand-made packages, and the installed-files list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "entorno.h"
#include "paquete.h"

namespace {

// Writes a 32-bit value as four bytes, lowest first, the form in which the reader takes counts and
// sizes: Entero(2) gives 02 00 00 00, and Entero(-1) goes through the unsigned cast to four 0xff
// bytes.
std::string Entero(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

// Pads a name with NUL bytes to the fixed 100-byte field; every name passed here is shorter, so
// the field keeps at least one NUL, unlike the hand-built unterminated case below.
std::string Nombre(const std::string& n) { return n + std::string(100 - n.size(), '\0'); }

// One record is the contents' size, the padded name, then the contents: Registro("PARAM.txt", "20
// 20\n") is 4 + 100 + 6 = 110 bytes.
std::string Registro(const std::string& nombre, const std::string& contenido) {
    return Entero(static_cast<std::int32_t>(contenido.size())) + Nombre(nombre) + contenido;
}

const std::string kBueno = Entero(2) + Registro("ZEL", "\x7f" "ELF...") + Registro("PARAM.txt", "20 20\n");

struct CasoPaquete {
    const char* nombre;
    std::string bytes;
    int resultado;
    std::vector<std::string> guardados;  // names handed over, in order
};

// "TamanoCero" hands over "a", then stops on the zero size; "ContenidoCortado" lacks the last
// content byte, so only "ZEL" is handed over; "FaltaUnRegistro" promises three records after two
// complete ones; "CuentaCortada" holds two of the count's four bytes. Names that climb out, hold a
// slash or backslash, or are empty stop the reader before anything is handed over.
const CasoPaquete kCasos[] = {
    {"Bueno", kBueno, kPaqueteBien, {"ZEL", "PARAM.txt"}},
    {"SinFicheros", Entero(0), kPaqueteBien, {}},
    {"TamanoCero", Entero(2) + Registro("a", "x") + Entero(0) + Nombre("b"), kPaqueteVacio, {"a"}},
    {"TamanoNegativo", Entero(1) + Entero(-5) + Nombre("a"), kPaqueteVacio, {}},
    {"ContenidoCortado", kBueno.substr(0, kBueno.size() - 1), kPaqueteIlegible, {"ZEL"}},
    {"FaltaUnRegistro", Entero(3) + kBueno.substr(4), kPaqueteIlegible, {"ZEL", "PARAM.txt"}},
    {"NombreCortado", Entero(1) + Entero(1) + "abc", kPaqueteIlegible, {}},
    {"CuentaCortada", std::string("\x01\x00", 2), kPaqueteIlegible, {}},
    {"CuentaNegativa", Entero(-1), kPaqueteIlegible, {}},
    {"NombreSinTerminar", Entero(1) + Entero(1) + std::string(100, 'a') + "x", kPaqueteIlegible, {}},
    {"NombreSubeDeCarpeta", Entero(1) + Registro("../x", "x"), kPaqueteIlegible, {}},
    {"NombreConBarra", Entero(1) + Registro("sub/x", "x"), kPaqueteIlegible, {}},
    {"NombreConBarraInvertida", Entero(1) + Registro("..\\x", "x"), kPaqueteIlegible, {}},
    {"NombreVacio", Entero(1) + Registro("", "x"), kPaqueteIlegible, {}},
    {"TamanoEnorme", Entero(1) + Entero(0x7fffffff) + Nombre("a") + "x", kPaqueteIlegible, {}},
};

class Paquete : public ::testing::TestWithParam<CasoPaquete> {};

TEST_P(Paquete, LeeHastaElPrimerProblema) {
    const CasoPaquete& c = GetParam();
    std::string bytes = c.bytes;
    // The stream ends exactly where the case's bytes end, so a short package reads as cut.
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> guardados;
    // Returning true reports each file as saved, so only the package's bytes decide where reading
    // stops.
    const int r = LeerPaquete(f, [&](const std::string& nombre, const char*, std::size_t) {
        guardados.push_back(nombre);
        return true;
    });
    std::fclose(f);
    EXPECT_EQ(r, c.resultado);
    EXPECT_EQ(guardados, c.guardados);
}

INSTANTIATE_TEST_SUITE_P(Casos, Paquete, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST(PaqueteEscrito, SeLeeComoSeEscribioYUnFalloAlGuardarEsUno) {
    const std::vector<std::pair<std::string, std::string>> ficheros = {{"ZEL", "binario"}, {"aCResul.txt", "ayuda"}};
    char buffer[1024];
    // "w+b" lets the same stream be written and then read back after rewinding.
    std::FILE* f = fmemopen(buffer, sizeof buffer, "w+b");
    ASSERT_TRUE(EscribirPaquete(f, ficheros));
    std::rewind(f);
    std::vector<std::pair<std::string, std::string>> leidos;
    EXPECT_EQ(LeerPaquete(f, [&](const std::string& n, const char* d, std::size_t t) {
                  leidos.emplace_back(n, std::string(d, t));
                  return true;
              }),
              kPaqueteBien);
    EXPECT_EQ(leidos, ficheros);
    std::rewind(f);
    // A callback that reports every save as failed makes the reader stop with kPaqueteNoGuardado.
    EXPECT_EQ(LeerPaquete(f, [](const std::string&, const char*, std::size_t) { return false; }), kPaqueteNoGuardado);
    std::fclose(f);
    // A 100-character name fills the whole name field with no NUL left, so the writer must refuse
    // it.
    EXPECT_FALSE(EscribirPaquete(f = fmemopen(buffer, sizeof buffer, "wb"), {{std::string(100, 'n'), "x"}}));
    std::fclose(f);
}

// The list's lines (CR LF too) and the two added names; names that would leave
// the folder are never deleted.
TEST(ListaFicheros, BorraSoloDentroDeLaCarpeta) {
    EntornoPrueba entorno;
    const std::filesystem::path raiz = entorno.raiz;
    // The list mixes CR LF and LF endings, an empty line, a name that climbs out, an absolute name
    // and a last line with no newline.
    EscribirFichero(raiz / "lista.lsf", "ZEL\r\n\r\n../fuera.txt\n/tmp/absoluto\nPARAM.txt");
    for (const char* n : {"inst/ZEL", "inst/PARAM.txt", "inst/ULTIMASES.ust", "inst/ZEL_icono.ico", "inst/mio.ses",
                          "fuera.txt"})
        EscribirFichero(raiz / n, "x");
    const auto nombres = LeerListaFicheros((raiz / "lista.lsf").string());
    ASSERT_TRUE(nombres.has_value());
    // The empty line is dropped, the CR stripped, the bad names kept as written, and ULTIMASES.ust
    // and ZEL_icono.ico appended.
    EXPECT_EQ(*nombres, (std::vector<std::string>{"ZEL", "../fuera.txt", "/tmp/absoluto", "PARAM.txt",
                                                   "ULTIMASES.ust", "ZEL_icono.ico"}));
    BorrarFicheros((raiz / "inst/").string(), *nombres);
    EXPECT_EQ(FicherosBajo(raiz / "inst"), std::vector<std::string>{"mio.ses"});
    EXPECT_TRUE(std::filesystem::exists(raiz / "fuera.txt"));
    // A list file that does not exist gives no value, not an empty list.
    EXPECT_FALSE(LeerListaFicheros((raiz / "no hay.lsf").string()).has_value());
}

}  // namespace
