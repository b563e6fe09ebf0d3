#include "alumnos.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#include "libfun.h"
#include "lineas.h"

namespace {

const std::string kFalta = "?";

bool EsSeparador(char c) { return c == ';' || c == ','; }

// The engine's letters, and Ñ ñ Ü ü, which begin and end Spanish surnames.
bool EsLetraAlumno(char c) {
    const auto u = static_cast<unsigned char>(c);
    return EsLetra(c) || u == 0xD1 || u == 0xF1 || u == 0xDC || u == 0xFC;
}

// Below the blank, and DEL: never part of a name or a DNI.
bool EsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < ' ' || u == 0x7F;
}

std::string_view Recortar(std::string_view t) {
    const auto blanco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!t.empty() && blanco(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanco(t.back())) t.remove_suffix(1);
    return t;
}

// From `desde`, moves to the next letter and takes the cell up to the next
// separator, from its first to its last letter. Returns the separator's
// position, or npos (and `campo` untouched) when no letter or no separator follows.
std::size_t TomarPalabras(std::string_view linea, std::size_t desde, std::string* campo) {
    std::size_t ini = desde;
    while (ini < linea.size() && !EsLetraAlumno(linea[ini])) ++ini;
    std::size_t sep = ini;
    while (sep < linea.size() && !EsSeparador(linea[sep])) ++sep;
    if (sep >= linea.size()) return std::string_view::npos;
    std::size_t fin = sep;
    while (!EsLetraAlumno(linea[fin - 1])) --fin;  // stops at the letter at `ini`
    *campo = Recortar(linea.substr(ini, fin - ini));
    return sep;
}

// The DNI of linea[ini … fin], stopping at a separator: zeros before the first
// other digit are dropped (letters do not end them), everything else is kept.
std::string ConstruirDni(std::string_view linea, std::size_t ini, std::size_t fin) {
    std::string dni;
    bool significativo = false;
    for (std::size_t i = ini; i <= fin && !EsSeparador(linea[i]); ++i) {
        const char c = linea[i];
        if (c == '0' && !significativo) continue;
        significativo = significativo || (c >= '1' && c <= '9');
        dni += c;
    }
    const std::string_view recortado = Recortar(dni);
    return recortado.empty() ? kFalta : std::string(recortado);
}

std::size_t UltimoAlfaNum(std::string_view linea) {
    std::size_t i = linea.size();
    while (i > 0 && !EsAlfaNum(linea[i - 1])) --i;
    return i == 0 ? std::string_view::npos : i - 1;
}

// The DNI that begins at the first alphanumeric character from `desde`.
std::string DniDesde(std::string_view linea, std::size_t desde) {
    std::size_t ini = desde;
    while (ini < linea.size() && !EsAlfaNum(linea[ini])) ++ini;
    if (ini >= linea.size()) return kFalta;
    return ConstruirDni(linea, ini, UltimoAlfaNum(linea));
}

// The last cell's DNI: from the first alphanumeric character after the last
// separator before the line's last alphanumeric character.
std::string DniUltimaCelda(std::string_view linea) {
    const std::size_t fin = UltimoAlfaNum(linea);
    if (fin == std::string_view::npos) return kFalta;
    std::size_t ini = fin;
    while (ini > 0 && !EsSeparador(linea[ini - 1])) --ini;
    return DniDesde(linea.substr(0, fin + 1), ini);
}

struct TCampos {
    std::string ap = kFalta, nom = kFalta, dni = kFalta;
};

TCampos PartirLinea(std::string_view linea, bool hayDni, bool hayNombre) {
    TCampos c;
    linea = Recortar(linea);
    if (!hayNombre) {
        c.dni = DniUltimaCelda(linea);
        return c;
    }
    std::string ap, nom;
    const std::size_t sep1 = TomarPalabras(linea, 0, &ap);
    if (sep1 == std::string_view::npos) return c;
    c.ap = ap;
    const std::size_t sep2 = TomarPalabras(linea, sep1 + 1, &nom);
    if (sep2 == std::string_view::npos) return c;
    c.nom = nom;
    if (hayDni) c.dni = DniDesde(linea, sep2 + 1);
    return c;
}

const std::string& Entrada(const std::vector<std::string>& lista, std::size_t i) {
    return i < lista.size() ? lista[i] : kFalta;
}

template <std::size_t N>
std::string_view Texto(const char (&campo)[N]) {
    return {campo, strnlen(campo, N)};
}

// Cut to the field, terminator kept.
template <std::size_t N>
void Poner(char (&campo)[N], std::string_view texto) {
    const std::size_t n = std::min(texto.size(), N - 1);
    std::memcpy(campo, texto.data(), n);
    campo[n] = '\0';
}

// What is compared for a record: the name block, the DNI, or both.
struct TCaso {
    int numero = 0;  // 1 … 5; 0 nothing to match
    bool nombre = false;
    bool dni = false;
    double maximo() const { return (nombre ? 2.0 : 0.0) + (dni ? 1.0 : 0.0); }
};

TCaso ElegirCaso(const TRegistro& r) {
    const bool dniLeido = r.lectura.dni.leido != 0, nomLeido = r.lectura.nombre.leido != 0;
    if (r.estadoDni != 0 && r.estadoNombre != 0) {
        if (dniLeido && nomLeido) return {1, true, true};
        if (nomLeido) return {2, true, false};
        if (dniLeido) return {3, false, true};
        return {};
    }
    if (r.estadoDni != 0 && dniLeido) return {4, false, true};
    if (r.estadoNombre != 0 && nomLeido) return {5, true, false};
    return {};
}

double Puntuar(const TBaseAlumnos& b, std::size_t i, const TCaso& caso, std::string_view ap,
               std::string_view nom, std::string_view dni) {
    double p = 0.0;
    if (caso.nombre)
        p += Coincidencia(ap, CogerCar(Entrada(b.lisAp, i))) + Coincidencia(nom, CogerCar(Entrada(b.lisNom, i)));
    if (caso.dni) p += Coincidencia(dni, CogerNum(Entrada(b.lisDni, i)));
    return p;
}

// How many characters must be inserted, deleted or replaced, or two neighbours
// swapped, to turn a into b: a slip of the pen or of the reader counts one.
std::size_t DistanciaEdicion(std::string_view a, std::string_view b) {
    // Three rows of the table: i − 2, i − 1 and i.
    std::vector<std::size_t> antes(b.size() + 1), previa(b.size() + 1), fila(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) fila[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::swap(antes, previa);
        std::swap(previa, fila);
        fila[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            fila[j] = std::min({previa[j] + 1, fila[j - 1] + 1, previa[j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                fila[j] = std::min(fila[j], antes[j - 2] + 1);
        }
    }
    return fila.back();
}

// What a sheet carries to compare: its surnames and name as LetrasDeHoja, and
// its DNI's digits.
struct TLeido {
    std::string ap, nom;
    std::string_view dni;
};

// The digits read differ from the listed `digitos` in fewer than half their
// number (digits left out, added or replaced): the DNI misread, not another
// person's. An entry without digits is not compared.
bool DniConcuerda(std::string_view leido, const std::string& digitos) {
    return digitos.empty() || 2 * DistanciaEdicion(leido, digitos) < digitos.size();
}

// The digits read are the listed ones, all of a real DNI's (7 or more): one
// misread digit seldom lands exactly on another listed DNI, while it often
// would on a short number (a place in the class).
bool DniIdentico(std::string_view leido, const std::string& digitos) {
    constexpr std::size_t kCifrasDni = 7;
    return leido.size() >= kCifrasDni && leido == digitos;
}

// The text read differs from the list entry in no more letters than a
// misreading changes (LetrasToleradas of the entry's letters). A "?" entry is
// not compared.
bool TextoConcuerda(const std::string& leido, const std::string& entrada) {
    if (entrada == kFalta) return true;
    const std::string listado = LetrasDeHoja(entrada);
    return DistanciaEdicion(leido, listado) <= LetrasToleradas(listado.size());
}

// Every part compared agrees with student i's entry as a misreading would:
// surnames and name each within a few letters, the DNI in fewer than half its
// digits. A student who differs more in any part is another person. A DNI read
// exactly as listed is the student's own, and vouches for surnames and a name
// read worse (a hard hand, a second surname left out).
bool Concuerda(const TBaseAlumnos& b, std::size_t i, const TCaso& caso, const TLeido& leido) {
    const std::string digitos = caso.dni ? CogerNum(Entrada(b.lisDni, i)) : std::string();
    if (caso.dni && !DniConcuerda(leido.dni, digitos)) return false;
    if (!caso.nombre || (caso.dni && DniIdentico(leido.dni, digitos))) return true;
    return TextoConcuerda(leido.ap, Entrada(b.lisAp, i)) && TextoConcuerda(leido.nom, Entrada(b.lisNom, i));
}

// One text of the name block from a list entry; "?" keeps the recognised text
// behind "?_" and marks the name. With `rellenar` (the name was not read) an
// entry fills the field and marks the name read, and "?" leaves an unread name alone.
template <std::size_t N>
void CopiarNombre(const std::string& entrada, char (&campo)[N], bool rellenar, TRegistro* r) {
    if (entrada != kFalta) {
        Poner(campo, entrada);
        if (rellenar) r->lectura.nombre.leido = 1;
    } else if (!rellenar || r->lectura.nombre.leido != 0) {
        Poner(campo, "?_" + std::string(Texto(campo)));
        r->estadoNombre = 2;
    }
}

// The DNI from a list entry; "?" keeps the digits and marks the DNI. With
// `rellenar` (the DNI was not read) an entry fills it and marks it read.
void CopiarDni(const std::string& entrada, bool rellenar, TRegistro* r) {
    if (entrada != kFalta) {
        Poner(r->lectura.dni.digitos, entrada);
        if (rellenar) r->lectura.dni.leido = 1;
    } else if (!rellenar) {
        r->estadoDni = 2;
    }
}

unsigned char Mayuscula(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return c;
    }
}

std::string Mayusculas(std::string_view t) {
    std::string m(t);
    for (char& c : m) c = static_cast<char>(Mayuscula(static_cast<unsigned char>(c)));
    return m;
}

// A capital without its accent, as a sheet's boxes carry it; Ñ stays a letter of its own.
unsigned char SinTilde(unsigned char c) {
    if (c >= 0xC0 && c <= 0xC5) return 'A';
    if (c >= 0xC8 && c <= 0xCB) return 'E';
    if (c >= 0xCC && c <= 0xCF) return 'I';
    if ((c >= 0xD2 && c <= 0xD6) || c == 0xD8) return 'O';
    if (c >= 0xD9 && c <= 0xDC) return 'U';
    switch (c) {
        case 0xC7: return 'C';
        case 0xDD: case 0x9F: return 'Y';
        case 0x8A: return 'S';
        case 0x8E: return 'Z';
        default: return c;
    }
}

// True when some character of some line passes `cumple`.
template <class Cumple>
bool Alguno(const std::vector<std::string>& lineas, Cumple cumple) {
    return std::any_of(lineas.begin(), lineas.end(),
                       [&](const std::string& l) { return std::any_of(l.begin(), l.end(), cumple); });
}

template <class Acepta>
std::string Coger(std::string_view texto, Acepta acepta) {
    std::string r;
    std::copy_if(texto.begin(), texto.end(), std::back_inserter(r), acepta);
    return r;
}

}  // namespace

void RepartirBase(TBaseAlumnos* base, bool hayDni, bool hayNombre) {
    base->lisAp.clear();
    base->lisNom.clear();
    base->lisDni.clear();
    for (const std::string& linea : base->lista) {
        TCampos c = PartirLinea(linea, hayDni, hayNombre);
        if (hayDni) base->lisDni.push_back(std::move(c.dni));
        if (hayNombre) {
            base->lisAp.push_back(std::move(c.ap));
            base->lisNom.push_back(std::move(c.nom));
        }
    }
}

EstadoLista LeerListaAlumnos(const char* ruta, std::vector<std::string>* lineas) {
    EstadoLista estado = EstadoLista::Leida;
    if (!LeerLineasTexto(ruta, lineas) || Alguno(*lineas, [](char c) { return c == '\0'; }))
        estado = EstadoLista::Ilegible;
    else if (!Alguno(*lineas, [](char c) { return EsAlfaNum(c) || EsLetraAlumno(c); }))
        estado = EstadoLista::Vacia;
    if (estado != EstadoLista::Leida) {
        lineas->clear();
        return estado;
    }
    for (std::string& linea : *lineas) std::replace_if(linea.begin(), linea.end(), EsControl, ' ');
    return estado;
}

bool LeerBaseDat(const char* ruta, bool hayDni, bool hayNombre, TBaseAlumnos* base) {
    *base = TBaseAlumnos{};
    if (LeerListaAlumnos(ruta, &base->lista) != EstadoLista::Leida) return false;
    RepartirBase(base, hayDni, hayNombre);
    return true;
}

void CorDniNom(const TBaseAlumnos& base, TRegistro* r) {
    const TCaso caso = ElegirCaso(*r);
    if (caso.numero == 0 || base.lista.empty()) return;
    const std::string ap = CogerCar(Texto(r->lectura.nombre.apellidos));
    const std::string nom = CogerCar(Texto(r->lectura.nombre.nombre));
    const std::string_view dni = Texto(r->lectura.dni.digitos);
    const TLeido leido{LetrasDeHoja(Texto(r->lectura.nombre.apellidos)), LetrasDeHoja(Texto(r->lectura.nombre.nombre)),
                       dni};
    // The students who score half the maximum or more, best first (the first
    // listed among equals); the search stops at a perfect score.
    std::vector<std::pair<double, std::size_t>> candidatos;
    double actual = -1.0;
    for (std::size_t i = 0; i < base.lista.size() && actual < caso.maximo(); ++i) {
        actual = Puntuar(base, i, caso, ap, nom, dni);
        if (actual >= caso.maximo() / 2.0) candidatos.emplace_back(actual, i);
    }
    std::stable_sort(candidatos.begin(), candidatos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The first of them whose every compared part agrees with the sheet as a
    // misreading would (a perfect score always does). A sheet without one (its
    // writer is missing from the list, and a student alike in part is another
    // person) keeps what was read, marked as a missing entry is.
    const auto concuerda = [&](const auto& candidato) { return Concuerda(base, candidato.second, caso, leido); };
    const auto hallado = std::find_if(candidatos.begin(), candidatos.end(), concuerda);
    const bool dudoso = hallado == candidatos.end();
    const std::size_t elegido = dudoso ? 0 : hallado->second;
    if (dudoso) {
        if (caso.nombre) r->estadoNombre = 2;
        if (caso.dni) r->estadoDni = 2;
    }
    const auto copiable = [&](const std::vector<std::string>& lista) -> const std::string& {
        return dudoso ? kFalta : Entrada(lista, elegido);
    };
    if (caso.numero != 4) {
        CopiarNombre(copiable(base.lisAp), r->lectura.nombre.apellidos, caso.numero == 3, r);
        CopiarNombre(copiable(base.lisNom), r->lectura.nombre.nombre, caso.numero == 3, r);
    }
    if (caso.numero != 5) CopiarDni(copiable(base.lisDni), caso.numero == 2, r);
}

std::string CogerCar(std::string_view texto) { return Coger(texto, EsLetra); }

std::string LetrasDeHoja(std::string_view texto) {
    std::string letras;
    for (const char c : texto) {
        const unsigned char u = SinTilde(Mayuscula(static_cast<unsigned char>(c)));
        if ((u >= 'A' && u <= 'Z') || u == 0xD1) letras += static_cast<char>(u);
    }
    return letras;
}

std::size_t LetrasToleradas(std::size_t letras) { return 1 + letras / 8; }

std::size_t LetrasDistintas(std::string_view a, std::string_view b) {
    return DistanciaEdicion(LetrasDeHoja(a), LetrasDeHoja(b));
}

std::string CogerNum(std::string_view texto) {
    return Coger(texto, [](char c) { return c >= '0' && c <= '9'; });
}

double CompCad(int desp, const char* corta, int lCorta, const char* larga, int lLarga) {
    if (lLarga <= 0) return 1.0;
    int iguales = 0;
    for (int k = 0; k < lCorta; ++k) iguales += larga[k + desp] == corta[k];
    return static_cast<double>(iguales) / lLarga;
}

double Coincidencia(std::string_view a, std::string_view b) {
    const bool aLarga = a.size() >= b.size();
    const std::string larga = Mayusculas(aLarga ? a : b), corta = Mayusculas(aLarga ? b : a);
    const int lLarga = static_cast<int>(larga.size()), lCorta = static_cast<int>(corta.size());
    double mejor = 0.0;
    for (int desp = 0; desp <= lLarga - lCorta; ++desp)
        mejor = std::max(mejor, CompCad(desp, corta.data(), lCorta, larga.data(), lLarga));
    return mejor;
}
