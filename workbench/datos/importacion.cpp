#include "importacion.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "segmenta.h"

namespace {

bool EsSeparador(char c) { return c == ';' || c == ','; }
// Space and control bytes; bytes 128 and above are not blanks, because of the unsigned cast.
bool EsBlanco(char c) { return static_cast<unsigned char>(c) < 33; }

std::string Recortar(const std::string& s) {
    std::size_t ini = 0, fin = s.size();
    while (ini < fin && EsBlanco(s[ini])) ++ini;
    while (fin > ini && EsBlanco(s[fin - 1])) --fin;
    return s.substr(ini, fin - ini);
}

// Letter values compare without regard to case.
bool Es(const std::string& celda, char letra) {
    // The cell must be exactly one character after trimming; letra + 32 is its lower-case form.
    return celda.size() == 1 && (celda[0] == letra || celda[0] == letra + ('a' - 'A'));
}

// Digits only; `signo` also lets a leading '-' through.
bool SoloCifras(const std::string& s, bool signo = false) {
    // A lone "-" and the empty string are rejected.
    const std::size_t ini = signo && !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() == ini) return false;
    for (std::size_t i = ini; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

std::optional<int> Entero(const std::string& celda) {
    const char* ini = celda.data();
    const char* fin = ini + celda.size();
    // from_chars does not take a '+', so it is skipped by hand; a lone "+" is rejected by the ini
    // == fin test. Out-of-range values fail.
    if (ini != fin && *ini == '+') ++ini;
    int v = 0;
    auto [final, error] = std::from_chars(ini, fin, v);
    if (error != std::errc() || final != fin || ini == fin) return std::nullopt;
    return v;
}

std::optional<double> Real(const std::string& texto) {
    double v = 0.0;
    // The fixed format and the full-length check reject exponents and trailing text: "1e3" stops
    // after "1" and fails. isfinite rejects infinities and NaN.
    auto [final, error] = std::from_chars(texto.data(), texto.data() + texto.size(), v,
                                          std::chars_format::fixed);
    if (error != std::errc() || final != texto.data() + texto.size() || texto.empty() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// One line's cells, read in order from its label on.
class Linea {
public:
    // pos_ starts at 0, so the first Celda skips the label up to the first separator.
    explicit Linea(const std::string& linea) : texto_(Recortar(linea)) {}
    std::string Celda(bool& ok) { return LeerCelda(texto_, pos_, ok); }

private:
    std::string texto_;
    std::size_t pos_ = 0;
};

class Lector {
public:
    Lector(const std::vector<std::string>& lineas, TDatosConf* d, std::vector<std::string>* errores)
        : lineas_(lineas), d_(*d), errores_(*errores) {}

    void Ajustes() {
        Bandera(0, "Hay DNI", &d_.hayDni);
        Bandera(1, "Hay Nombre", &d_.hayNombre);
        Cuenta(2, "Nº preguntas", &d_.nPreg);
        Cuenta(3, "Nº respuestas", &d_.nResp);
        Bandera(4, "Test multirrespuesta", &d_.multirrespuesta);
        Bandera(5, "Coincidencia total", &d_.coincidenciaTotal);
        Bandera(6, "Corregir", &d_.corregir);
        Bandera(7, "Usar condiciones por defecto", &d_.condicionesDefecto);
        Penalizacion(8, "Puntos a restar por pregunta o respuesta fallada", &d_.penFallada);
        Penalizacion(9, "Puntos a restar por pregunta o respuesta en blanco", &d_.penBlanco);
        Bandera(10, "Usar referencia interna", &d_.refInterna);
        Bandera(11, "Usar primer test como referencia", &d_.primerTestRef);
        Ruta(12, "Fichero de referencia externa", d_.ficheroRef);
        Formato(13);
        Bandera(14, "Usar base de datos para reconocimiento del DNI y/o del Nombre", &d_.usarBase);
        Ruta(15, "Fichero de base de datos", d_.ficheroBase);
    }

    // False when a row the key needs is missing from the file.
    bool Clave() {
        // Wrong sizes are reported, but the result stays Leido, and the key is left as it was.
        if (!ComprobarTamTest(d_.nPreg, d_.nResp, d_.hayDni, d_.hayNombre)) {
            errores_.push_back("- 'Test de referencia': Nº de preguntas y/o respuestas incorrecto.");
            return true;
        }
        constexpr std::size_t kPrimeraFila = 17;
        if (kPrimeraFila + std::size_t(d_.nResp) > lineas_.size()) return false;
        TRejillaTest& clave = d_.referencia;
        clave.estado = 1;
        clave.nPreg = d_.nPreg;
        clave.nResp = d_.nResp;
        for (int r = 0; r < d_.nResp; ++r) {
            Linea fila(lineas_[kPrimeraFila + std::size_t(r)]);
            for (int q = 0; q < d_.nPreg; ++q) {
                bool ok = false;
                const std::string celda = fila.Celda(ok);
                // Stored row by row with a stride of MAX_PREGUNTAS: answer 2 of question 5 is at
                // index 2 × MAX_PREGUNTAS + 5. A missing cell, or any cell other than x or X,
                // leaves the answer unmarked.
                clave.marcas[r * MAX_PREGUNTAS + q] = ok && Es(celda, 'X');
            }
        }
        return true;
    }

private:
    void Error(const std::string& etiqueta, const char* motivo) {
        errores_.push_back("- '" + etiqueta + "': " + motivo);
    }

    void Bandera(std::size_t n, const char* etiqueta, unsigned char* ajuste) {
        bool ok = false;
        // Only the first cell after the label is read; any further cells are ignored.
        const std::string celda = Linea(lineas_[n]).Celda(ok);
        if (!ok) Error(etiqueta, "Error lectura.");
        else if (Es(celda, 'V')) *ajuste = 1;
        else if (Es(celda, 'F')) *ajuste = 0;
        else Error(etiqueta, "Valor incorrecto.");
    }

    void Cuenta(std::size_t n, const char* etiqueta, int32_t* ajuste) {
        bool ok = false;
        const std::string celda = Linea(lineas_[n]).Celda(ok);
        const std::optional<int> v = Entero(celda);
        // A missing cell is reported as a reading error before any format error, though Entero has
        // already run on the empty text.
        if (!ok) Error(etiqueta, "Error lectura.");
        else if (!v) Error(etiqueta, "Error formato.");
        else *ajuste = *v;
    }

    // A decimal comma ends the cell: whole digits followed by a cell of digits
    // are the two parts of one number.
    void Penalizacion(std::size_t n, const char* etiqueta, double* ajuste) {
        Linea linea(lineas_[n]);
        bool ok = false;
        std::string texto = linea.Celda(ok);
        if (!ok) return Error(etiqueta, "Error lectura.");
        bool hayMas = false;
        const std::string decimales = linea.Celda(hayMas);
        // A decimal comma splits the value into two cells: "…;0,25" gives "0" and "25", rebuilt as
        // "0.25", and "-1,5" gives "-1.5".
        if (SoloCifras(texto, true) && hayMas && SoloCifras(decimales)) texto += "." + decimales;
        const std::optional<double> v = Real(texto);
        if (!v) return Error(etiqueta, "Error formato.");
        *ajuste = *v;
    }

    void Ruta(std::size_t n, const char* etiqueta, char (&ajuste)[TAM_RUTA_CONF]) {
        bool ok = false;
        const std::string celda = Linea(lineas_[n]).Celda(ok);
        // One byte is kept for the closing NUL, so at most TAM_RUTA_CONF − 1 characters fit. An
        // empty cell, or no cell at all, stores an empty path.
        if (celda.size() >= std::size_t(TAM_RUTA_CONF))
            return Error(etiqueta, "Ruta demasiado larga (máximo 799 caracteres).");
        std::memset(ajuste, 0, TAM_RUTA_CONF);
        std::memcpy(ajuste, celda.data(), celda.size());
    }

    void Formato(std::size_t n) {
        Linea linea(lineas_[n]);
        TFormatoSalida& f = d_.formato;
        // The first three cells are the output columns: empty is 0, D is 1, A is 2 and N is 3.
        for (int i = 0; i < 3; ++i) {
            const std::string etiqueta =
                "Formato de los ficheros de salida (" + std::to_string(i + 1) + "ª posición)";
            bool ok = false;
            const std::string celda = linea.Celda(ok);
            if (!ok) Error(etiqueta, "Error lectura.");
            else if (celda.empty()) f.columnas[i] = 0;
            else if (Es(celda, 'D')) f.columnas[i] = 1;
            else if (Es(celda, 'A')) f.columnas[i] = 2;
            else if (Es(celda, 'N')) f.columnas[i] = 3;
            else Error(etiqueta, "Valor incorrecto.");
        }
        bool ok = false;
        std::string celda = linea.Celda(ok);
        const char* calificaciones = "Formato de los ficheros de salida (Calificaciones)";
        const std::optional<int> escala = Entero(celda);
        if (!ok) Error(calificaciones, "Error lectura.");
        else if (Es(celda, 'L')) f.escala = 0;
        else if (!escala) Error(calificaciones, "Valor incorrecto.");
        else if (!EsEscalaValida(*escala)) Error(calificaciones, "Fuera de rango.");
        else f.escala = static_cast<unsigned char>(*escala);
        // The same line continues: after the three columns and the grading scale, the fifth cell
        // sets letter or number answers.
        celda = linea.Celda(ok);
        const char* respuestas = "Formato de los ficheros de salida (Respuestas)";
        if (!ok) Error(respuestas, "Error lectura.");
        else if (Es(celda, 'L')) f.letras = 1;
        else if (Es(celda, 'N')) f.letras = 0;
        else Error(respuestas, "Valor incorrecto.");
    }

    const std::vector<std::string>& lineas_;
    TDatosConf& d_;
    std::vector<std::string>& errores_;
};

}  // namespace

// Skips to the next separator, then takes the text up to the following one and leaves pos on it
// for the next call. For "Etiqueta;V;x", starting at 0 this gives "V" with pos at 10. With no
// separator left, ok is false and the result is empty; a trailing "A;" gives ok true and an empty
// cell.
std::string LeerCelda(const std::string& linea, std::size_t& pos, bool& ok) {
    ok = false;
    while (pos < linea.size() && !EsSeparador(linea[pos])) ++pos;
    if (pos >= linea.size()) return std::string();
    ok = true;
    const std::size_t ini = ++pos;
    while (pos < linea.size() && !EsSeparador(linea[pos])) ++pos;
    return Recortar(linea.substr(ini, pos - ini));
}

ResultadoImportacion LeerImportacion(const std::vector<std::string>& lineas, TDatosConf* datos,
                                     std::vector<std::string>* errores) {
    // Any other line count reads nothing and changes no setting.
    if (lineas.size() != LINEAS_IMPORTACION) return ResultadoImportacion::FormatoIncorrecto;
    Lector lector(lineas, datos, errores);
    lector.Ajustes();
    // When key rows are missing, the settings Ajustes stored are kept even though the result is
    // FaltanLineas.
    return lector.Clave() ? ResultadoImportacion::Leido : ResultadoImportacion::FaltanLineas;
}
