/*
 * Tests the grading engine. ComprobarMarcas checks a read sheet's marks and decides the grid's
 * estado and the localizada flag; IniciarCorreccion clears a record's lists, counters and grade;
 * CorregirReg, reached through Corregido, grades a sheet against a key as one answer per question,
 * per option or total coincidence, using either the default formula or explicit penalties. Rejilla
 * builds grids from one string of marked letters per question plus the number of options, and
 * Registro wraps a grid in a record. One test also checks that the worked examples in the
 * configuration help match the grades this code gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "examen.h"
#include "ficheros.h"
#include "rejillas.h"

namespace {

// Copies n bytes into ints so that a failing EXPECT_EQ prints numbers, not characters.
std::vector<int> Lista(const unsigned char* lista, int n) { return {lista, lista + n}; }

TEST(ComprobarMarcas, Casos) {
    // Each case gives the grid's estado before the call, the one expected after it, and the
    // expected localizada flag.
    const struct {
        const char* caso;
        unsigned char estado;
        Tipo tipo;
        TRejillaTest hoja;
        unsigned char estadoEsperado;
        unsigned char localizada;
    } casos[] = {
        {"válida", 1, Tipo::UnaRespuesta, Rejilla({"a", "", "d"}, 4), 1, 1},
        {"dos marcas en la pregunta 3", 1, Tipo::UnaRespuesta, Rejilla({"a", "b", "ac", "d"}, 4), 2, 1},
        {"dos marcas en multirrespuesta", 1, Tipo::PorOpcion, Rejilla({"a", "b", "ac", "d"}, 4), 1, 1},
        {"todas las opciones marcadas", 1, Tipo::CoincidenciaTotal, Rejilla({"a", "abcd"}, 4), 2, 1},
        {"ninguna marca", 1, Tipo::UnaRespuesta, Rejilla({"", "", ""}, 4), 2, 0},
        {"una sola opción por pregunta", 1, Tipo::UnaRespuesta, Rejilla({"", "a"}, 1), 2, 1},
        {"estado 0 no se toca", 0, Tipo::UnaRespuesta, Rejilla({"ab", ""}, 4), 0, 0},
        {"estado 2 no se toca", 2, Tipo::UnaRespuesta, Rejilla({"a", ""}, 4), 2, 0},
    };
    // Estado 1 becomes 2 on two marks in a one-answer question, on every option marked under total
    // coincidence, on no mark at all, or with one option per question; per option, two marks stay
    // valid, and estados 0 and 2 are left as they are.
    for (const auto& c : casos) {
        TRegistro registro = Registro(c.hoja, c.tipo);
        // Cleared first, so each case shows whether ComprobarMarcas sets the flag itself.
        registro.lectura.localizada = 0;
        registro.lectura.rejilla.estado = c.estado;
        ComprobarMarcas(&registro);
        EXPECT_EQ(registro.lectura.rejilla.estado, c.estadoEsperado) << c.caso;
        EXPECT_EQ(registro.lectura.localizada, c.localizada) << c.caso;
    }
}

// Each list is 2 × MAX_PREGUNTAS bytes and is filled with 0xFF so that a partial clear would show;
// corregido must survive the reset unchanged.
TEST(IniciarCorreccion, VaciaListasCuentasYNotaPeroNoCorregido) {
    TRegistro registro = Registro(Rejilla({"a"}, 2));
    for (unsigned char* lista : {registro.aciertos, registro.fallos, registro.blancos})
        std::memset(lista, 0xFF, 2 * MAX_PREGUNTAS);
    registro.nAciertos = registro.nFallos = registro.nBlancos = 0xFF;
    registro.nota = 0.8;
    registro.corregido = 2;
    IniciarCorreccion(&registro);
    EXPECT_EQ(Lista(registro.aciertos, 2 * MAX_PREGUNTAS), std::vector<int>(2 * MAX_PREGUNTAS, 0));
    EXPECT_EQ(Lista(registro.fallos, 2 * MAX_PREGUNTAS), std::vector<int>(2 * MAX_PREGUNTAS, 0));
    EXPECT_EQ(Lista(registro.blancos, 2 * MAX_PREGUNTAS), std::vector<int>(2 * MAX_PREGUNTAS, 0));
    EXPECT_EQ(registro.nAciertos + registro.nFallos + registro.nBlancos, 0);
    EXPECT_EQ(registro.nota, 0.0);
    EXPECT_EQ(registro.corregido, 2);
}

// 10 questions of 4 answers: 6 right, 2 wrong (7, 8), 2 blank (9, 10).
const TRejillaTest CLAVE_DIEZ = Rejilla({"a", "b", "c", "d", "a", "b", "c", "d", "a", "b"}, 4);
// Questions 7 and 8 carry a where the key has c and d, and 9 and 10 are blank.
const TRejillaTest HOJA_DIEZ = Rejilla({"a", "b", "c", "d", "a", "b", "a", "a", "", ""}, 4);

// Per option: key 1 and 3 against marks 1 and 2 (right 1, wrong 1, missed 1, k 2),
// then a question that neither the key nor the sheet marks (a full point).
const TRejillaTest CLAVE_OPCIONES = Rejilla({"ac", ""}, 4);
// Question 2 is empty in both the key and the sheet.
const TRejillaTest HOJA_OPCIONES = Rejilla({"ab", ""}, 4);

TEST(CorregirReg, Notas) {
    const struct {
        const char* caso;
        Tipo tipo;
        bool defecto;
        double penFallada, penBlanco;
        TRejillaTest clave, hoja;
        double nota;
        int nAciertos, nFallos, nBlancos;
    } casos[] = {
        {"por pregunta, fórmula", Tipo::UnaRespuesta, true, 0, 0, CLAVE_DIEZ, HOJA_DIEZ, (6 - 2.0 / 3) / 10, 6, 2, 2},
        {"por pregunta, penalización", Tipo::UnaRespuesta, false, 0.25, 0, CLAVE_DIEZ, HOJA_DIEZ, 0.1, 6, 2, 2},
        {"en blanco penalizado", Tipo::UnaRespuesta, false, 0, 0.1, CLAVE_DIEZ, HOJA_DIEZ, 0.4, 6, 2, 2},
        {"penalización mayor que los aciertos", Tipo::UnaRespuesta, false, 1, 0.5, CLAVE_DIEZ, HOJA_DIEZ, 0, 6, 2, 2},
        {"una opción, penalización", Tipo::UnaRespuesta, false, 0.25, 0, Rejilla({"a", "", "a"}, 1),
         Rejilla({"a", "a", ""}, 1), 1.0 / 3 - 0.25, 1, 1, 1},
        {"coincidencia total: marca de más", Tipo::CoincidenciaTotal, true, 0, 0, Rejilla({"ac", "b", ""}, 4),
         Rejilla({"acd", "b", ""}, 4), (2 - 1.0 / 3) / 3, 2, 1, 0},
        {"por opción, fórmula", Tipo::PorOpcion, true, 0, 0, CLAVE_OPCIONES, HOJA_OPCIONES, 0.5, 5, 1, 1},
        {"por opción, penalización", Tipo::PorOpcion, false, 0.5, 0.25, CLAVE_OPCIONES, HOJA_OPCIONES,
         (-0.25 + 1) / 2, 5, 1, 1},
        {"por opción, suma negativa", Tipo::PorOpcion, false, 0.5, 0.25, Rejilla({"ac"}, 4), Rejilla({"ab"}, 4), 0,
         1, 1, 1},
        {"por opción, todas correctas", Tipo::PorOpcion, true, 0, 0, Rejilla({"abcd"}, 4), Rejilla({"ab"}, 4), 0.5,
         2, 0, 2},
        {"por opción, marcas sin correctas: fórmula", Tipo::PorOpcion, true, 0, 0, Rejilla({"", "a"}, 4),
         Rejilla({"b", "a"}, 4), 0.5, 1, 1, 0},
        {"por opción, marcas sin correctas: penalización", Tipo::PorOpcion, false, 0.5, 0, Rejilla({"", "a"}, 4),
         Rejilla({"b", "a"}, 4), (-0.5 + 1) / 2, 1, 1, 0},
    };
    for (const auto& c : casos) {
        TRegistro hoja = Registro(c.hoja, c.tipo);
        hoja.corregido = 0;
        const TRegistro r = Corregido(hoja, c.defecto, c.penFallada, c.penBlanco, c.clave);
        EXPECT_EQ(r.corregido, 1) << c.caso;
        // Grades never fall below 0, so a negative expected value in the table is checked as 0.
        EXPECT_NEAR(r.nota, std::max(c.nota, 0.0), 1e-12) << c.caso;
        EXPECT_EQ(r.nAciertos, c.nAciertos) << c.caso;
        EXPECT_EQ(r.nFallos, c.nFallos) << c.caso;
        EXPECT_EQ(r.nBlancos, c.nBlancos) << c.caso;
    }
}

// 30 questions of 4 answers: the first `conA` marked a, the others `resto`.
TRejillaTest Treinta(int conA, const char* resto) {
    // Starts from an empty 4-option grid and sets nPreg to 30. Marks are stored option-major:
    // option index × MAX_PREGUNTAS + question.
    TRejillaTest rejilla = Rejilla({}, 4);
    rejilla.nPreg = 30;
    for (int q = 0; q < rejilla.nPreg; ++q)
        for (const char* c = q < conA ? "a" : resto; *c; ++c) rejilla.marcas[(*c - 'a') * MAX_PREGUNTAS + q] = 1;
    return rejilla;
}

// The configuration help's examples of special conditions (data/aCConfig.txt):
// each sentence states what grading gives, with three decimals as exported, so
// the help never promises teachers other grades than their students get.
TEST(CorregirReg, EjemplosDeLaAyudaDeConfiguracion) {
    std::string bruto, ayuda;
    ASSERT_TRUE(LeerFicheroEntero(ZEL_DATOS "aCConfig.txt", &bruto));
    // Turns each run of whitespace into a single blank and drops leading space, so sentences
    // wrapped across lines in the help still match.
    for (char c : bruto) {  // line breaks and indents as one blank
        if (!std::isspace(static_cast<unsigned char>(c)))
            ayuda += c;
        else if (!ayuda.empty() && ayuda.back() != ' ')
            ayuda += ' ';
    }
    // In the key, every one of the 30 questions has a as its answer.
    const TRejillaTest clave = Treinta(30, "");
    const struct {
        const char* frase;  // %s: the grade
        Tipo tipo;
        double penFallada, penBlanco;
        TRejillaTest hoja;
    } casos[] = {
        {"con 0,33, 20 aciertos y 10 fallos dan %s", Tipo::UnaRespuesta, 0.33, 0, Treinta(20, "b")},
        {"con 0,0111, 20 aciertos y 10 fallos dan %s", Tipo::UnaRespuesta, 0.0111, 0, Treinta(20, "b")},
        {"con 0,0111 por pregunta en blanco, 20 aciertos y 10 en blanco dan %s", Tipo::UnaRespuesta, 0, 0.0111,
         Treinta(20, "")},
        {"con 0,33, 30 preguntas acertadas con una respuesta incorrecta de sobra en 3 de ellas dan %s",
         Tipo::PorOpcion, 0.33, 0, Treinta(27, "ab")},
    };
    for (const auto& c : casos) {
        // The grade is printed with three decimals and a decimal comma, as the help writes it; for
        // example 20/30 − 10 × 0.0111 prints 0,556.
        char nota[16];
        std::snprintf(nota, sizeof nota, "%.3f", Corregido(Registro(c.hoja, c.tipo), false, c.penFallada,
                                                            c.penBlanco, clave).nota);
        std::replace(nota, nota + std::strlen(nota), '.', ',');
        std::string frase = c.frase;
        // Puts the computed grade where the sentence's %s stands, and the result must appear word
        // for word in the help.
        frase.replace(frase.find("%s"), 2, nota);
        EXPECT_NE(ayuda.find(frase), std::string::npos) << frase;
    }
}

// One-answer lists hold 1-based question numbers in ascending order, and each list's length is its
// counter.
TEST(CorregirReg, ListasPorPregunta) {
    const TRegistro r = Corregido(Registro(HOJA_DIEZ), true, 0, 0, CLAVE_DIEZ);
    EXPECT_EQ(Lista(r.aciertos, r.nAciertos), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Lista(r.fallos, r.nFallos), (std::vector<int>{7, 8}));
    EXPECT_EQ(Lista(r.blancos, r.nBlancos), (std::vector<int>{9, 10}));
}

// Reads the first two bytes of each half of every list, as per-option grading leaves them.
TEST(CorregirReg, EntradasPorOpcion) {
    const TRegistro r = Corregido(Registro(HOJA_OPCIONES, Tipo::PorOpcion), true, 0, 0, CLAVE_OPCIONES);
    auto entradas = [](const unsigned char* lista) {
        return std::vector<int>{lista[0], lista[1], lista[MAX_PREGUNTAS], lista[MAX_PREGUNTAS + 1]};
    };
    EXPECT_EQ(entradas(r.aciertos), (std::vector<int>{1, 4, 2, 4}));
    EXPECT_EQ(entradas(r.fallos), (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(entradas(r.blancos), (std::vector<int>{1, 0, 2, 4}));
}

// Both key and sheet are empty across all MAX_PREGUNTAS questions of MAX_RESPUESTAS options, so
// every option counts as right. The byte counter stops at 255 instead of wrapping, and the grade
// is a full 1.0.
TEST(CorregirReg, TotalesPorOpcionSeQuedanEn255) {
    TRejillaTest vacia = Rejilla({}, MAX_RESPUESTAS);
    vacia.nPreg = MAX_PREGUNTAS;
    const TRegistro r = Corregido(Registro(vacia, Tipo::PorOpcion), false, 0.5, 0.5, vacia);
    EXPECT_EQ(r.nAciertos, 255);
    EXPECT_EQ(r.aciertos[MAX_PREGUNTAS - 1], MAX_RESPUESTAS);
    EXPECT_DOUBLE_EQ(r.nota, 1.0);
}

// These keys cannot be graded: no questions, more questions than fit, no options, or the formula
// with a single option, where the 1/(nResp − 1) deduction per wrong answer has no value.
TEST(CorregirReg, ClaveSinSentidoNoCorrige) {
    TRejillaTest sinPreguntas = CLAVE_DIEZ;
    sinPreguntas.nPreg = 0;
    TRejillaTest demasiadas = CLAVE_DIEZ;
    demasiadas.nPreg = MAX_PREGUNTAS + 1;
    TRejillaTest sinRespuestas = CLAVE_OPCIONES;
    sinRespuestas.nResp = 0;
    const struct {
        const char* caso;
        Tipo tipo;
        bool defecto;
        TRejillaTest clave;
    } casos[] = {
        {"sin preguntas", Tipo::UnaRespuesta, false, sinPreguntas},
        {"más preguntas que la capacidad", Tipo::UnaRespuesta, false, demasiadas},
        {"sin respuestas", Tipo::PorOpcion, true, sinRespuestas},
        {"fórmula con una opción por pregunta", Tipo::UnaRespuesta, true, Rejilla({"a", ""}, 1)},
    };
    for (const auto& c : casos) {
        TRegistro hoja = Registro(HOJA_DIEZ, c.tipo);
        hoja.corregido = 1;  // graded before: the flag must not stay on
        const TRegistro r = Corregido(hoja, c.defecto, 0.25, 0.25, c.clave);
        EXPECT_EQ(r.corregido, 0) << c.caso;
        // Grade and all three counters must come back as zero, not as values from the earlier
        // grading.
        EXPECT_EQ(r.nota, 0.0) << c.caso;
        EXPECT_EQ(r.nAciertos + r.nFallos + r.nBlancos, 0) << c.caso;
    }
}

}  // namespace
