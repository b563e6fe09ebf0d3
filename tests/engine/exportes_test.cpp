/*
 * Tests the exporters: the grade list as text and CSV, the records as CSV, the text report, and
 * the raw record write. Each writer's output, captured in a temporary file, must match a reference
 * file byte for byte under every test locale. Four sample records cover the three grading types,
 * an unread DNI or name block, and an ungraded sheet. A record filled with garbage checks that the
 * writers and the grader stay inside the record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LocalPrueba.h"
#include "examen.h"
#include "rejillas.h"

namespace {

using Escritor = std::function<void(FILE*, const TRegistro&, const TFormatoSalida*, int)>;

// Everything the writer leaves in a temporary file, byte for byte.
std::string Volcar(const std::function<void(FILE*)>& escribir) {
    // The writer's output is measured with ftell while the position is at its end, then read back
    // after a rewind.
    FILE* fichero = std::tmpfile();
    if (fichero == nullptr) return "(sin fichero temporal)";
    escribir(fichero);
    std::string texto(static_cast<size_t>(std::ftell(fichero)), '\0');
    std::rewind(fichero);
    const size_t leidos = std::fread(texto.data(), 1, texto.size(), fichero);
    std::fclose(fichero);
    // Trimmed to what fread actually returned, in case it read fewer bytes than ftell reported.
    texto.resize(leidos);
    return texto;
}

// Binary mode, so line endings in the reference files reach the comparison unchanged.
std::string LeerFichero(const std::filesystem::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

// Snprintf cuts the text to fit the field and always ends it with a terminator.
void PonerTexto(char* campo, size_t capacidad, const char* texto) { std::snprintf(campo, capacidad, "%s", texto); }

// A record with an identity; nullptr leaves that block unread.
TRegistro Alumno(TRegistro registro, const char* dni, const char* apellidos, const char* nombre) {
    TDni& d = registro.lectura.dni;
    TNombre& n = registro.lectura.nombre;
    // The leido flags follow whether a value was given, so a null leaves that block unread for the
    // writers.
    d.leido = dni != nullptr;
    if (dni) PonerTexto(d.digitos, sizeof d.digitos, dni);
    n.leido = apellidos != nullptr;
    if (apellidos) {
        PonerTexto(n.apellidos, sizeof n.apellidos, apellidos);
        PonerTexto(n.nombre, sizeof n.nombre, nombre);
    }
    return registro;
}

// Sets a grade directly, without grading, so a case can sit exactly on either side of a boundary;
// 0.4999 and 0.5 straddle the pass mark, which prints APROBADO at 0.5.
TRegistro ConNota(TRegistro registro, double nota) {
    registro.corregido = 1;
    registro.nota = nota;
    return registro;
}

// One answer, 5 questions: right 1, 2, 4; wrong 5 (two marks); blank 3. Windows-1252 surnames.
const TRegistro ANA = Corregido(Alumno(Registro(Rejilla({"a", "b", "", "d", "ac"}, 4)), "12345678",
                                       "GARC\xCD" "A L\xD3PEZ", "ANA"),
                                true, 0, 0, Rejilla({"a", "b", "c", "d", "a"}, 4));
// Per option, DNI not read; question 3 has three marks.
const TRegistro BLAS = Corregido(Alumno(Registro(Rejilla({"ab", "", "abd"}, 4), Tipo::PorOpcion), nullptr,
                                        "P\xC9REZ PAZ", "BLAS"),
                                 true, 0, 0, Rejilla({"ac", "", "abcd"}, 4));
// Total coincidence, name not read, penalties.
const TRegistro CARMEN = Corregido(Alumno(Registro(Rejilla({"ab", "bc", "a"}, 3), Tipo::CoincidenciaTotal),
                                          "9876543", nullptr, nullptr),
                                   false, 0.25, 0.1, Rejilla({"ab", "c", "a"}, 3));
// Not graded, one mark at most per question.
const TRegistro DANI = Alumno(Registro(Rejilla({"b", "", "a"}, 3)), "5", "RUIZ", "DANIEL");

constexpr TFormatoSalida COMPLETO = {{1, 2, 3}, 0, 1};
constexpr TFormatoSalida SIN_COLUMNAS = {{0, 0, 0}, 10, 0};

const Escritor CALIF_TXT = EscribirCalifTxt;
const Escritor CALIF_CSV = EscribirCalifCsv;
const Escritor REG_CSV = EscribirRegCsv;
// Wraps EscribirRegTxt, which takes no record index, so it fits the same Escritor signature as the
// others.
const Escritor REG_TXT = [](FILE* f, const TRegistro& r, const TFormatoSalida* formato, int) {
    EscribirRegTxt(f, r, formato);
};

// Every writer against its reference file, under C and under a Spanish
// desktop's locale, whose grades carry a decimal comma.
TEST(Exportes, FicherosDeReferencia) {
    const struct {
        const char* fichero;
        const Escritor& escritor;
        TFormatoSalida formato;
        std::vector<TRegistro> registros;
    } casos[] = {
        {"calif_palabras.txt", CALIF_TXT, COMPLETO,
         {ConNota(ANA, 0.4999), ConNota(BLAS, 0.5), ConNota(CARMEN, 0.7), ConNota(ANA, 0.9),
          ConNota(BLAS, 0.9999), ConNota(CARMEN, 1.0), DANI}},
        {"calif_escala.txt", CALIF_TXT, SIN_COLUMNAS, {ConNota(ANA, 0.75), DANI, ConNota(CARMEN, 1.0)}},
        {"calif_palabras.csv", CALIF_CSV, {{3, 1, 0}, 0, 1}, {DANI, ConNota(ANA, 0.75), ConNota(BLAS, 1.0)}},
        {"calif_escala.csv", CALIF_CSV, {{2, 0, 0}, 20, 1}, {ConNota(ANA, 0.75), DANI}},
        {"registros_letras.csv", REG_CSV, {{1, 2, 0}, 0, 1}, {ANA, BLAS, CARMEN, DANI}},
        {"registros_numeros.csv", REG_CSV, SIN_COLUMNAS, {DANI, ANA, BLAS}},
        {"informe_letras.txt", REG_TXT, COMPLETO, {ANA, BLAS, DANI}},
        {"informe_numeros.txt", REG_TXT, SIN_COLUMNAS, {ANA, BLAS, CARMEN}},
    };
    // Each locale stays in force for the scope of enVigor, and an uninstalled locale stops the
    // test.
    for (const LocalPrueba& local : kLocalesPrueba) {
        const LocalC enVigor(local.nombre);
        ASSERT_TRUE(enVigor.Puesto()) << FaltaLocal(local.nombre);
        for (const auto& c : casos) {
            const std::string obtenido = Volcar([&](FILE* f) {
                // Each record is written with its position in the list as the index.
                for (size_t i = 0; i < c.registros.size(); ++i) c.escritor(f, c.registros[i], &c.formato, int(i));
            });
            // Adapts the reference to the locale's decimal sign, so one file serves every locale.
            const std::string esperado = ConSignoDecimal(
                LeerFichero(std::filesystem::path(ZEL_TEST_DATA) / "exportes" / c.fichero), local.signo);
            EXPECT_EQ(obtenido, esperado) << c.fichero << " bajo " << local.nombre;
            // A mismatch leaves what was written beside the test, to compare by eye.
            if (obtenido != esperado)
                std::ofstream(std::string(local.nombre) + "_" + c.fichero, std::ios::binary) << obtenido;
        }
    }
}

TEST(EscribirReg, EscribeElRegistroEnteroConSuRelleno) {
    TRegistro registro;
    // Filling with 0xA5 sets the padding bytes too, so the comparison covers the whole object as
    // EscribirReg writes it.
    std::memset(&registro, 0xA5, sizeof registro);  // padding bytes included
    registro.nota = 0.25;
    const std::string bytes = Volcar([&](FILE* f) {
        EXPECT_EQ(EscribirReg(f, registro), 1);
        EXPECT_EQ(EscribirReg(f, registro), 1);
    });
    const std::string uno(reinterpret_cast<const char*>(&registro), sizeof registro);
    // Two calls, each returning 1, give exactly the record's raw bytes twice in a row.
    EXPECT_EQ(bytes, uno + uno);

    const auto ruta = std::filesystem::temp_directory_path() / "zel_escribirreg_solo_lectura.dat";
    std::ofstream(ruta).put('x');
    // Opened read-only, so the write fails and EscribirReg must return 0.
    FILE* soloLectura = std::fopen(ruta.c_str(), "rb");
    ASSERT_NE(soloLectura, nullptr);
    EXPECT_EQ(EscribirReg(soloLectura, registro), 0);
    std::fclose(soloLectura);
    std::filesystem::remove(ruta);
}

// A record from a damaged results file: sizes beyond the grid, full counters,
// strings without terminator. The writers stay inside the record.
TEST(Exportes, RegistroDanadoNoSaleDelRegistro) {
    TRegistro registro;
    // Every byte is 'X', so no string has a terminator; nPreg and nResp are set far beyond the
    // grid.
    std::memset(&registro, 'X', sizeof registro);
    registro.lectura.rejilla.nPreg = INT_MAX;
    registro.lectura.rejilla.nResp = 1000;
    registro.lectura.rejilla.estado = 1;
    registro.multirrespuesta = 0;
    registro.nota = 0.5;
    const TFormatoSalida formato = {{1, 2, 7}, 0, 1};
    const std::string informe = Volcar([&](FILE* f) {
        for (const Escritor* e : {&CALIF_TXT, &CALIF_CSV, &REG_CSV, &REG_TXT}) (*e)(f, registro, &formato, 0);
    });
    // The report states the sizes capped at 100 questions and 15 answers, not the values stored in
    // the record.
    EXPECT_NE(informe.find("* TEST con 100 preguntas y 15 respuestas"), std::string::npos);
    // Names print at their fixed widths of 16 and 40 characters without running past the field,
    // and grade 0.5 still prints APROBADO.
    EXPECT_NE(informe.find(std::string(16, 'X') + " | " + std::string(40, 'X') + " |      APROBADO"), std::string::npos);

    ComprobarMarcas(&registro);
    TRegistro clave = registro;
    // Grading against a copy of itself as the key fails, because nPreg is beyond capacity, so
    // corregido stays 0.
    CorregirReg(false, 0.5, 0.5, &registro, clave.lectura.rejilla);
    EXPECT_EQ(registro.corregido, 0);
}

}  // namespace
