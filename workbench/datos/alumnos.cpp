#include "alumnos.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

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

// How many characters must be inserted, deleted or replaced to turn a into b.
std::size_t DistanciaEdicion(std::string_view a, std::string_view b) {
    std::vector<std::size_t> fila(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) fila[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = fila[0];
        fila[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t arriba = fila[j];
            fila[j] = std::min({arriba + 1, fila[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

// Student i's DNI has digits, and the digits read differ from them in at least
// half their number (digits left out, added or replaced): another person's DNI,
// not a misread one.
bool DniAjeno(const TBaseAlumnos& b, std::size_t i, std::string_view dni) {
    const std::string digitos = CogerNum(Entrada(b.lisDni, i));
    return !digitos.empty() && 2 * DistanciaEdicion(dni, digitos) >= digitos.size();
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
    double mejor = -1.0, actual = -1.0;
    std::size_t elegido = 0;
    for (std::size_t i = 0; i < base.lista.size() && actual < caso.maximo(); ++i) {
        actual = Puntuar(base, i, caso, ap, nom, dni);
        if (actual > mejor) mejor = actual, elegido = i;
    }
    // A sheet that matches no student well (its writer is missing from the list)
    // keeps what was read, marked as a missing entry is: it never takes the
    // identity of the student who happens to score best. Nor when its DNI, read
    // and compared with the best student's, differs in half its digits or more:
    // a name alike (the same first surname and name) is another person.
    const bool dudoso = mejor < caso.maximo() / 2.0 || (caso.nombre && caso.dni && DniAjeno(base, elegido, dni));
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
