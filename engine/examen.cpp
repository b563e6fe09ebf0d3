/*
 * Grades a student's result record against an answer key and writes the record to raw, CSV and
 * fixed-width files. Marks live in a flat grid read through Marcada, at index r × MAX_PREGUNTAS +
 * q. ComprobarMarcas checks a freshly read grid; IniciarCorreccion must then clear the record
 * before CorregirReg, which appends to the three lists and adds to `nota`. The lists hold one of
 * two layouts: graded per question, they hold question numbers; graded per option, they hold
 * per-question option counts in their first MAX_PREGUNTAS entries and the matching denominators
 * after them, and every writer picks the layout with PorOpcion.
 */
#include "examen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "libfun.h"

namespace {

// Lists are two capacities long because per-option grading uses their second half for
// denominators; appends past this length are counted but not stored.
constexpr int LARGO_LISTA = 2 * MAX_PREGUNTAS;
// Written in place of the grade in grade tables for a record whose `corregido` is 0.
constexpr const char* NO_CORREGIDO = "__TEST NO CORREGIDO__";

// ---- grid access ----

bool Marcada(const TRejillaTest& rejilla, int r, int q) {
    // Answer r's row starts at r × MAX_PREGUNTAS, so question q is its column; any nonzero byte
    // counts as a mark.
    return rejilla.marcas[r * MAX_PREGUNTAS + q] != 0;
}

bool AlgunaMarcada(const TRejillaTest& rejilla, int q, int nResp) {
    for (int r = 0; r < nResp; ++r)
        if (Marcada(rejilla, r, q)) return true;
    return false;
}

// The r of the k-th marked answer of question q (k from 0), or −1.
int RespuestaMarcada(const TRejillaTest& rejilla, int q, int k, int nResp) {
    // k is decremented only at marked answers, so the answer returned is the one met once k has
    // fallen to 0; with marks at r = 1 and 3 and k = 1, r = 1 takes k to 0 and r = 3 is returned.
    for (int r = 0; r < nResp; ++r)
        if (Marcada(rejilla, r, q) && k-- == 0) return r;
    return -1;
}

int ContarMarcas(const TRejillaTest& rejilla, int q, int nResp) {
    int cuenta = 0;
    for (int r = 0; r < nResp; ++r) cuenta += Marcada(rejilla, r, q);
    return cuenta;
}

// ---- grading ----

bool PorOpcion(const TRegistro& registro) {
    // Several answers without total coincidence are graded option by option; every other record is
    // graded whole question by whole question.
    return registro.multirrespuesta != 0 && registro.coincidenciaTotal == 0;
}

// One-byte totals stop at 255 instead of wrapping.
void Sumar(unsigned char* total, int cantidad) {
    *total = static_cast<unsigned char>(std::min(255, *total + cantidad));
}

// One more option in a question's entry and in the record's total.
void Contar(unsigned char* entrada, unsigned char* total) {
    ++*entrada;
    Sumar(total, 1);
}

// Appends a question number to a per-question list.
void Anotar(unsigned char* lista, unsigned char* cuenta, int pregunta) {
    // The number is stored only while there is room, but the count still rises (up to 255), so a
    // count can exceed the stored entries; EscribirLista caps its reads for that.
    if (*cuenta < LARGO_LISTA) lista[*cuenta] = static_cast<unsigned char>(pregunta);
    Sumar(cuenta, 1);
}

bool ClaveCorregible(const TRejillaTest& clave, bool porPregunta, bool condicionesDefecto) {
    const bool tamanoValido = clave.nPreg >= 1 && clave.nPreg <= MAX_PREGUNTAS && clave.nResp >= 1 &&
                              clave.nResp <= MAX_RESPUESTAS;
    // Per-question default grading divides wrong answers by nResp − 1, so a one-option key is
    // refused there; per-option grading divides by nResp − k only when k < nResp, so it accepts
    // nResp = 1.
    return tamanoValido && !(porPregunta && condicionesDefecto && clave.nResp == 1);
}

// The sheet is read with the key's sizes, so marks outside the key's nPreg × nResp are ignored.
void CorregirPorPregunta(bool condicionesDefecto, double penFallada, double penBlanco,
                         TRegistro* registro, const TRejillaTest& clave) {
    const TRejillaTest& hoja = registro->lectura.rejilla;
    for (int q = 0; q < clave.nPreg; ++q) {
        bool igual = true;
        // A question is right only when every option agrees with the key, marked or not; a key
        // question with no mark is thus right on a sheet that leaves it blank.
        for (int r = 0; r < clave.nResp; ++r) igual = igual && Marcada(hoja, r, q) == Marcada(clave, r, q);
        // Otherwise it is wrong when the sheet marks anything there and blank when it marks
        // nothing; question numbers are stored from 1.
        if (igual)
            Anotar(registro->aciertos, &registro->nAciertos, q + 1);
        else if (AlgunaMarcada(hoja, q, clave.nResp))
            Anotar(registro->fallos, &registro->nFallos, q + 1);
        else
            Anotar(registro->blancos, &registro->nBlancos, q + 1);
    }
    const double f = 1.0 / clave.nPreg;
    const double bien = registro->nAciertos, mal = registro->nFallos, blanco = registro->nBlancos;
    // Default formula: each wrong answer takes back 1 / (nResp − 1) of a right one, then the sum
    // is divided by nPreg; e.g. nPreg 10, nResp 4, 6 right and 3 wrong give (6 − 3/3) / 10 = 0.5.
    // With penalties only the right answers are scaled by 1 / nPreg; wrong and blank ones subtract
    // their penalties directly.
    registro->nota = condicionesDefecto ? (bien - mal / (clave.nResp - 1)) * f
                                        : bien * f - mal * penFallada - blanco * penBlanco;
}

// Points of one question graded per option, before the factor 1 / nPreg.
// k = correct options in the key; bien, mal, omitidas = marked correct,
// marked incorrect and unmarked correct options.
double PuntosOpcion(bool condicionesDefecto, double penFallada, double penBlanco, double bien,
                    double mal, double omitidas, int k, int nResp) {
    // Default formula: marked correct options earn bien / k and marked incorrect ones lose mal /
    // (nResp − k); e.g. nResp 4, k 2, one right and one wrong mark give 1/2 − 1/2 = 0.
    if (condicionesDefecto) {
        if (nResp == k) return bien / k;
        // A key question with no correct option scores 0 under the default formula, whatever the
        // sheet marks.
        return k > 0 ? bien / k - mal / (nResp - k) : 0.0;
    }
    // With penalties, a question without correct options only loses penFallada per marked option;
    // otherwise each unmarked correct option also costs penBlanco.
    return k == 0 ? -mal * penFallada : bien / k - mal * penFallada - omitidas * penBlanco;
}

void CorregirPorOpcion(bool condicionesDefecto, double penFallada, double penBlanco,
                       TRegistro* registro, const TRejillaTest& clave) {
    const TRejillaTest& hoja = registro->lectura.rejilla;
    const int nResp = clave.nResp;
    for (int q = 0; q < clave.nPreg; ++q) {
        // These are references into the first half of the lists, so Contar writes each question's
        // counts straight into its entry, while the record totals go through Sumar and stop at
        // 255.
        unsigned char& bien = registro->aciertos[q];
        unsigned char& mal = registro->fallos[q];
        unsigned char& omitidas = registro->blancos[q];
        int k = 0;
        // When neither key nor sheet marks the question, all nResp options count as right with k =
        // nResp, so the question earns a full point under either formula.
        if (!AlgunaMarcada(clave, q, nResp) && !AlgunaMarcada(hoja, q, nResp)) {
            bien = static_cast<unsigned char>(nResp);
            k = nResp;
            Sumar(&registro->nAciertos, nResp);
        } else {
            for (int r = 0; r < nResp; ++r) {
                const bool marcada = Marcada(hoja, r, q);
                if (!Marcada(clave, r, q)) {
                    if (marcada) Contar(&mal, &registro->nFallos);
                    continue;
                }
                // k counts the key's correct options of this question.
                ++k;
                if (marcada)
                    Contar(&bien, &registro->nAciertos);
                else
                    Contar(&omitidas, &registro->nBlancos);
            }
        }
        // The second halves keep the denominators shown as "x/y" in the report: k for right and
        // blank options, nResp − k for wrong ones.
        registro->aciertos[MAX_PREGUNTAS + q] = static_cast<unsigned char>(k);
        registro->blancos[MAX_PREGUNTAS + q] = static_cast<unsigned char>(k);
        registro->fallos[MAX_PREGUNTAS + q] = static_cast<unsigned char>(nResp - k);
        // nota starts at 0 from IniciarCorreccion; the per-question points are summed here and
        // scaled once below.
        registro->nota += PuntosOpcion(condicionesDefecto, penFallada, penBlanco, bien, mal, omitidas, k, nResp);
    }
    const double f = 1.0 / clave.nPreg;
    // Dividing by nPreg makes a full point on every question come to 1.0.
    registro->nota = registro->nota * f;
}

// ---- exports ----

constexpr const char* TITULOS_ANCHO_FIJO[4] = {"", "            DNI | ",
                                               "                               APELLIDOS | ",
                                               "              NOMBRE | "};
constexpr const char* TITULOS_CALIF_CSV[4] = {"", "DNI; ", "APELLIDOS; ", "NOMBRE; "};
constexpr const char* TITULOS_REG_CSV[4] = {"", "DNI;", "APELLIDOS;", "NOMBRE;"};
// Widths of the fixed-width identity columns, equal to the text before " | " in each fixed title,
// so values line up under them; longer values are not cut.
constexpr int ANCHOS_IDENTIDAD[4] = {0, 15, 40, 20};

// Codes 1 to 3 pick DNI, surnames and name; both column loops skip any other byte of
// formato.columnas.
bool CodigoIdentidad(unsigned char codigo) { return codigo >= 1 && codigo <= 3; }

// Field text up to its NUL or the end of the field.
std::string Campo(const char* texto, size_t capacidad) { return {texto, strnlen(texto, capacidad)}; }

// What an identity column holds: DNI, surnames or name; " " when its block was not read.
std::string ValorIdentidad(const TRegistro& registro, unsigned char codigo) {
    const TDni& dni = registro.lectura.dni;
    const TNombre& nombre = registro.lectura.nombre;
    // The array size bounds Campo's strnlen, so a field filling its array without a NUL still ends
    // there; " " keeps an unread field non-empty.
    if (codigo == 1) return dni.leido ? Campo(dni.digitos, sizeof dni.digitos) : " ";
    if (nombre.leido == 0) return " ";
    return codigo == 2 ? Campo(nombre.apellidos, sizeof nombre.apellidos)
                       : Campo(nombre.nombre, sizeof nombre.nombre);
}

void Repetir(FILE* fichero, char c, int veces) {
    for (int i = 0; i < veces; ++i) std::fputc(c, fichero);
}

void EscribirTitulos(FILE* fichero, const TFormatoSalida& formato, const char* const (&titulos)[4]) {
    // Titles come out in formato.columnas order, the same order in which EscribirIdentidad writes
    // the values.
    for (unsigned char codigo : formato.columnas)
        if (CodigoIdentidad(codigo)) std::fputs(titulos[codigo], fichero);
}

// Fixed width: each value right-aligned to its column and followed by " | ";
// otherwise each value followed by ";".
void EscribirIdentidad(FILE* fichero, const TRegistro& registro, const TFormatoSalida& formato,
                       bool anchoFijo) {
    for (unsigned char codigo : formato.columnas) {
        if (!CodigoIdentidad(codigo)) continue;
        const std::string valor = ValorIdentidad(registro, codigo);
        // %*s pads on the left to the column width; a 9-character DNI gets 6 spaces in front.
        if (anchoFijo)
            std::fprintf(fichero, "%*s | ", ANCHOS_IDENTIDAD[codigo], valor.c_str());
        else
            std::fprintf(fichero, "%s;", valor.c_str());
    }
}

void EscribirTituloCalificacion(FILE* fichero, const TFormatoSalida& formato) {
    std::fputs(" CALIFICACION", fichero);
    // The range is added only for a numeric scale; escala 0 means grade words.
    if (formato.escala >= 1)
        std::fprintf(fichero, " (entre 0 y %hu)", static_cast<unsigned short>(formato.escala));
}

// Grade word of a fraction; none above 1.0.
const char* PalabraNota(double nota) {
    // Fractions below 0.5, 0.7, 0.9 and 1.0 get the first four words in order, exactly 1.0 the
    // last; a value above 1.0, or NaN, gets "".
    if (nota < 0.5) return "SUSPENSO";
    if (nota < 0.7) return "APROBADO";
    if (nota < 0.9) return "NOTABLE";
    if (nota < 1.0) return "SOBRESALIENTE";
    if (nota == 1.0) return "MAT. HONOR";
    return "";
}

// The grade word right-aligned to `ancho` (0: as it is), or escala × nota; then `tras`.
void EscribirNota(FILE* fichero, const TRegistro& registro, const TFormatoSalida& formato, int ancho,
                  const char* tras) {
    // Fixed-width callers pass ancho 13, the width of " CALIFICACION", so the word sits under that
    // title; a numeric scale prints six spaces and CifrasNota's digits.
    if (formato.escala == 0)
        std::fprintf(fichero, "%*s%s", ancho, PalabraNota(registro.nota), tras);
    else
        std::fprintf(fichero, "      %s%s", CifrasNota(formato.escala * registro.nota).c_str(), tras);
}

// A row of a grade table: identity columns, then the grade or the ungraded mark.
void EscribirFilaCalif(FILE* fichero, const TRegistro& registro, const TFormatoSalida& formato,
                       bool anchoFijo) {
    EscribirIdentidad(fichero, registro, formato, anchoFijo);
    if (registro.corregido == 0)
        std::fputs(NO_CORREGIDO, fichero);
    else
        EscribirNota(fichero, registro, formato, anchoFijo ? 13 : 0, "");
    std::fputs("\r\n", fichero);
}

// Answer r as the letter 'a' + r or the number r + 1, right-aligned to `ancho`.
void EscribirRespuesta(FILE* fichero, int r, bool letras, int ancho) {
    if (letras)
        std::fprintf(fichero, "%*c", ancho, 'a' + r);
    else
        std::fprintf(fichero, "%*hu", ancho, static_cast<unsigned short>(r + 1));
}

// The first `cuenta` question numbers of a per-question list, each followed by `tras`.
void EscribirLista(FILE* fichero, const unsigned char* lista, unsigned char cuenta, const char* tras) {
    // Counts saturate at 255 but only LARGO_LISTA numbers are stored, so reading stops there.
    const int n = std::min<int>(cuenta, LARGO_LISTA);
    for (int i = 0; i < n; ++i) std::fprintf(fichero, "%3hu%s", static_cast<unsigned short>(lista[i]), tras);
}

// Writes the three totals, then each list: graded per question, its stored question numbers;
// graded per option, nPreg option counts followed by nPreg denominators from the second half.
void EscribirResultadosCsv(FILE* fichero, const TRegistro& registro, int nPreg) {
    for (unsigned char total : {registro.nAciertos, registro.nFallos, registro.nBlancos})
        std::fprintf(fichero, "%3hu;", static_cast<unsigned short>(total));
    const auto listas = {std::pair{registro.aciertos, registro.nAciertos},
                         std::pair{registro.fallos, registro.nFallos},
                         std::pair{registro.blancos, registro.nBlancos}};
    for (const auto& [lista, cuenta] : listas) {
        if (!PorOpcion(registro)) {
            EscribirLista(fichero, lista, cuenta, ";");
            continue;
        }
        for (int base : {0, MAX_PREGUNTAS})
            for (int q = 0; q < nPreg; ++q)
                std::fprintf(fichero, "%2hu;", static_cast<unsigned short>(lista[base + q]));
    }
}

// Per question, its marked answers joined by "_", then ";".
void EscribirMarcasCsv(FILE* fichero, const TRejillaTest& rejilla, int nPreg, int nResp, bool letras) {
    for (int q = 0; q < nPreg; ++q) {
        // The separator starts empty and becomes "_" after the first mark, so marks b and d come
        // out as "b_d;" and a question with no mark as ";" alone.
        const char* union_ = "";
        for (int r = 0; r < nResp; ++r) {
            if (!Marcada(rejilla, r, q)) continue;
            std::fputs(union_, fichero);
            EscribirRespuesta(fichero, r, letras, 0);
            union_ = "_";
        }
        std::fputc(';', fichero);
    }
}

void EscribirResumenPorOpcion(FILE* fichero, const TRegistro& registro, int nPreg) {
    std::fputs("\r\n", fichero);
    Repetir(fichero, ' ', 36);
    for (long q = 1; q <= nPreg; ++q) std::fprintf(fichero, "%3ld  |  ", q);
    const auto filas = {std::tuple{"Respuestas acertadas", registro.nAciertos, registro.aciertos},
                        std::tuple{"Respuestas falladas ", registro.nFallos, registro.fallos},
                        std::tuple{"Respuestas en blanco", registro.nBlancos, registro.blancos}};
    for (const auto& [rotulo, total, lista] : filas) {
        std::fprintf(fichero, "\r\n%s (total=%3hu):  ", rotulo, static_cast<unsigned short>(total));
        // Each cell shows the question's count over its denominator, e.g. " 1/ 2" for one of two
        // correct options marked.
        for (int q = 0; q < nPreg; ++q)
            std::fprintf(fichero, "%2hu/%2hu | ", static_cast<unsigned short>(lista[q]),
                         static_cast<unsigned short>(lista[MAX_PREGUNTAS + q]));
    }
}

void EscribirResumenPorPregunta(FILE* fichero, const TRegistro& registro) {
    const auto filas = {std::tuple{"Preguntas acertadas", registro.nAciertos, registro.aciertos},
                        std::tuple{"Preguntas falladas ", registro.nFallos, registro.fallos},
                        std::tuple{"Preguntas en blanco", registro.nBlancos, registro.blancos}};
    for (const auto& [rotulo, total, lista] : filas) {
        std::fprintf(fichero, "\r\n%s (total=%3hu): ", rotulo, static_cast<unsigned short>(total));
        // The list is read up to the row's own total, capped by EscribirLista.
        EscribirLista(fichero, lista, total, ", ");
    }
}

// The report's mark table: one column per question, one row per k-th mark, at least two rows.
void EscribirTablaMarcas(FILE* fichero, const TRejillaTest& rejilla, int nPreg, int nResp, bool letras) {
    // At least two rows, so both halves of the "respuestas / marcadas" label are always printed.
    int filas = 2;
    for (int q = 0; q < nPreg; ++q) filas = std::max(filas, ContarMarcas(rejilla, q, nResp));
    std::fputs("\r\n", fichero);
    Repetir(fichero, '-', 76);
    std::fprintf(fichero, "\r\n* TEST con %ld preguntas y %ld respuestas:\r\n  preguntas  | ",
                 static_cast<long>(nPreg), static_cast<long>(nResp));
    for (long q = 1; q <= nPreg; ++q) std::fprintf(fichero, "%3ld | ", q);
    std::fputs("\r\n  -----------|", fichero);
    for (int q = 0; q < nPreg; ++q) std::fputs("-----|", fichero);
    // Row k shows each question's k-th marked answer, so a question with two marks fills the first
    // two rows.
    for (int k = 0; k < filas; ++k) {
        std::fputs(k == 0   ? "\r\n  respuestas | "
                   : k == 1 ? "\r\n  marcadas   | "
                            : "\r\n             | ",
                   fichero);
        for (int q = 0; q < nPreg; ++q) {
            const int r = RespuestaMarcada(rejilla, q, k, nResp);
            // An empty cell is as wide as a written one: three characters and " | ".
            if (r < 0) {
                std::fputs("    | ", fichero);
                continue;
            }
            EscribirRespuesta(fichero, r, letras, 3);
            std::fputs(" | ", fichero);
        }
    }
}

}  // namespace

void ComprobarMarcas(TRegistro* registro) {
    if (registro == nullptr) return;
    TRejillaTest& rejilla = registro->lectura.rejilla;
    // Grids in any other state are left as they are.
    if (rejilla.estado != 1) return;
    const int nPreg = Acotar(rejilla.nPreg, MAX_PREGUNTAS);
    const int nResp = Acotar(rejilla.nResp, MAX_RESPUESTAS);
    int total = 0;
    // Both loops stop as soon as the grid becomes state 2, so later questions are not counted.
    for (int q = 0; q < nPreg && rejilla.estado < 2; ++q) {
        int cuenta = 0;
        for (int r = 0; r < nResp && rejilla.estado < 2; ++r) {
            cuenta += Marcada(rejilla, r, q);
            // Without multiple answers, a second mark in a question invalidates the grid.
            if (registro->multirrespuesta == 0 && cuenta > 1) rejilla.estado = 2;
        }
        // A question with every option marked invalidates the grid too; this check runs even after
        // the inner loop stopped early.
        if (cuenta == nResp) rejilla.estado = 2;
        total += cuenta;
    }
    // No mark anywhere (also nPreg 0) gives state 2; localizada is set whenever some mark was
    // counted, even when a question had already turned the grid to state 2.
    if (total == 0)
        rejilla.estado = 2;
    else
        registro->lectura.localizada = 1;
}

void IniciarCorreccion(TRegistro* registro) {
    if (registro == nullptr) return;
    // sizeof covers the whole arrays, second halves included, so no denominators survive into a
    // new grading.
    std::memset(registro->aciertos, 0, sizeof registro->aciertos);
    std::memset(registro->fallos, 0, sizeof registro->fallos);
    std::memset(registro->blancos, 0, sizeof registro->blancos);
    registro->nAciertos = registro->nFallos = registro->nBlancos = 0;
    registro->nota = 0.0;
}

std::vector<int> PreguntasSinMarcar(const TRejillaTest& clave) {
    const int nResp = Acotar(clave.nResp, MAX_RESPUESTAS);
    std::vector<int> sinMarcar;
    for (int q = 0; q < Acotar(clave.nPreg, MAX_PREGUNTAS); ++q)
        if (!AlgunaMarcada(clave, q, nResp)) sinMarcar.push_back(q + 1);
    return sinMarcar;
}

void CorregirReg(bool condicionesDefecto, double penFallada, double penBlanco, TRegistro* registro,
                 TRejillaTest clave) {
    if (registro == nullptr) return;
    // The mode comes from the record's flags, not from the key.
    const bool porOpcion = PorOpcion(*registro);
    if (!ClaveCorregible(clave, !porOpcion, condicionesDefecto)) {
        registro->corregido = 0;
        return;
    }
    registro->corregido = 1;
    if (porOpcion)
        CorregirPorOpcion(condicionesDefecto, penFallada, penBlanco, registro, clave);
    else
        CorregirPorPregunta(condicionesDefecto, penFallada, penBlanco, registro, clave);
    // Penalties and the default formula can push the grade below 0; only that end is clamped.
    if (registro->nota < 0) registro->nota = 0;
}

int EscribirReg(FILE* fichero, TRegistro registro) {
    if (fichero == nullptr) return 0;
    // fwrite returns the number of whole items written, here 1 or 0.
    return static_cast<int>(std::fwrite(&registro, sizeof registro, 1, fichero));
}

void EscribirCalifTxt(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice) {
    if (fichero == nullptr || formato == nullptr) return;
    // The header and its 83-dash rule are written only before record 0.
    if (indice == 0) {
        EscribirTitulos(fichero, *formato, TITULOS_ANCHO_FIJO);
        EscribirTituloCalificacion(fichero, *formato);
        std::fputs("\r\n", fichero);
        Repetir(fichero, '-', 83);
        std::fputs("\r\n", fichero);
    }
    EscribirFilaCalif(fichero, registro, *formato, true);
}

void EscribirCalifCsv(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice) {
    if (fichero == nullptr || formato == nullptr) return;
    if (indice == 0) {
        EscribirTitulos(fichero, *formato, TITULOS_CALIF_CSV);
        // Whether the header has the grade column is decided by record 0's `corregido`.
        std::fputs(registro.corregido != 0 ? "CALIFICACION\r\n" : "\r\n", fichero);
    }
    EscribirFilaCalif(fichero, registro, *formato, false);
}

void EscribirRegCsv(FILE* fichero, TRegistro registro, const TFormatoSalida* formato, int indice) {
    if (fichero == nullptr || formato == nullptr) return;
    const TRejillaTest& rejilla = registro.lectura.rejilla;
    const int nPreg = Acotar(rejilla.nPreg, MAX_PREGUNTAS);
    const int nResp = Acotar(rejilla.nResp, MAX_RESPUESTAS);
    const bool corregido = registro.corregido != 0;
    if (indice == 0) {
        EscribirTitulos(fichero, *formato, TITULOS_REG_CSV);
        // The grade and totals titles follow record 0's `corregido`, while each row's grade and
        // result columns follow its own record.
        std::fputs(corregido ? "CALIFICACION; Total acertadas;Total falladas;Total en blanco\r\n" : "\r\n",
                   fichero);
    }
    EscribirIdentidad(fichero, registro, *formato, false);
    if (corregido) {
        EscribirNota(fichero, registro, *formato, 0, ";");
        EscribirResultadosCsv(fichero, registro, nPreg);
    }
    EscribirMarcasCsv(fichero, rejilla, nPreg, nResp, formato->letras != 0);
    std::fputs("\r\n", fichero);
}

void EscribirRegTxt(FILE* fichero, TRegistro registro, const TFormatoSalida* formato) {
    if (fichero == nullptr || formato == nullptr) return;
    const TRejillaTest& rejilla = registro.lectura.rejilla;
    const int nPreg = Acotar(rejilla.nPreg, MAX_PREGUNTAS);
    const int nResp = Acotar(rejilla.nResp, MAX_RESPUESTAS);
    const bool corregido = registro.corregido != 0;
    EscribirTitulos(fichero, *formato, TITULOS_ANCHO_FIJO);
    if (corregido) EscribirTituloCalificacion(fichero, *formato);
    std::fputs("\r\n", fichero);
    EscribirIdentidad(fichero, registro, *formato, true);
    if (corregido) {
        EscribirNota(fichero, registro, *formato, 13, "\r\n");
        Repetir(fichero, '-', 76);
        // The summary uses the same mode test as the grading, so the lists are read in the layout
        // CorregirReg wrote.
        if (PorOpcion(registro))
            EscribirResumenPorOpcion(fichero, registro, nPreg);
        else
            EscribirResumenPorPregunta(fichero, registro);
    }
    EscribirTablaMarcas(fichero, rejilla, nPreg, nResp, formato->letras != 0);
    std::fputs("\r\n\r\n", fichero);
    Repetir(fichero, '*', 88);
    std::fputs("\r\n\r\n", fichero);
}

std::string CifrasNota(double valor) {
    // A first call with no buffer returns the length needed; a negative return gives an empty
    // string.
    const int largo = std::snprintf(nullptr, 0, "%.3f", valor);
    std::string texto(std::size_t(std::max(largo, 0)), '\0');
    // The size passed includes the terminating NUL, which lands in the string's own terminator
    // slot, so the digits fill the string exactly.
    std::snprintf(texto.data(), texto.size() + 1, "%.3f", valor);
    return texto;
}
