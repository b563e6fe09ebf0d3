/*
 * Builds result records the way the engine would after reading sheets. Rejilla turns mark tokens
 * into a grid. RegistroPrueba fills a record's reading from a TAlumno, then runs ComprobarMarcas,
 * IniciarCorreccion and, when a key is given, CorregirReg, in that order. CursoPrueba repeats this
 * for a synthetic class, and EscribirDat writes the magic followed by the records.
 */
#include "RegistrosPrueba.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "examen.h"

TRejillaTest Rejilla(const std::string& marcas, int nResp) {
    TRejillaTest rejilla{};
    rejilla.estado = 1;
    rejilla.nResp = nResp;
    std::istringstream preguntas(marcas);
    std::string pregunta;
    while (preguntas >> pregunta) {
        for (char c : pregunta)
            if (c >= 'a' && c < 'a' + nResp) rejilla.marcas[(c - 'a') * MAX_PREGUNTAS + rejilla.nPreg] = 1;
        ++rejilla.nPreg;
    }
    return rejilla;
}

TAlumno Alumno(const std::string& apellidos, const std::string& nombre, const std::string& dni,
               const std::string& marcas) {
    TAlumno a;
    a.apellidos = apellidos;
    a.nombre = nombre;
    a.dni = dni;
    a.marcas = marcas;
    return a;
}

TRegistro RegistroPrueba(const TAlumno& a, const TRejillaTest* clave) {
    TRegistro r{};
    TLectura& l = r.lectura;
    l.localizada = 1;
    l.dni.leido = !a.dni.empty();
    // snprintf cuts the text to the field's size and always writes the terminator.
    std::snprintf(l.dni.digitos, sizeof l.dni.digitos, "%s", a.dni.c_str());
    l.nombre.leido = a.nombreLeido && !(a.apellidos.empty() && a.nombre.empty());
    std::snprintf(l.nombre.apellidos, sizeof l.nombre.apellidos, "%s", a.apellidos.c_str());
    std::snprintf(l.nombre.nombre, sizeof l.nombre.nombre, "%s", a.nombre.c_str());
    if (!a.marcas.empty()) l.rejilla = Rejilla(a.marcas, a.nResp);
    std::snprintf(r.imagen, sizeof r.imagen, "%s", a.imagen.c_str());
    r.multirrespuesta = a.multirrespuesta;
    r.coincidenciaTotal = a.coincidenciaTotal;
    r.estadoDni = 1;
    r.estadoNombre = 1;
    ComprobarMarcas(&r);
    IniciarCorreccion(&r);
    // Only a grid that Rejilla filled (estado 1) is graded; when marcas is empty, the grid stays
    // zeroed.
    if (clave && l.rejilla.estado != 0) CorregirReg(true, 0.0, 0.0, &r, *clave);
    return r;
}

std::vector<TRegistro> CursoPrueba(int n) {
    static const char* const apellidos[] = {"GARCIA LOPEZ", "MARTINEZ RUIZ", "PEREZ GOMEZ", "SANCHEZ DIAZ",
                                            "MU\xD1OZ ALONSO", "\xC1LVAREZ MORENO", "ROMERO NAVARRO", "TORRES GIL"};
    static const char* const nombres[] = {"ANA", "LUIS", "MAR\xCD" "A", "JOS\xC9", "CARMEN", "JAVIER", "LUC\xCD" "A"};
    static const char* const respuestas[] = {"a b c d a", "a b c d b", "b b c - a", "a - - d a", "c c c c c"};
    const TRejillaTest clave = Rejilla("a b c d a", 4);
    std::vector<TRegistro> curso;
    for (int i = 0; i < n; ++i) {
        // The index multipliers spread the combinations across records, and the DNI is 10000000
        // plus a remainder below 90000000, so it has eight digits. Every third record (i % 3 == 2)
        // is left ungraded.
        const TAlumno a = Alumno(std::string(apellidos[(i * 5) % 8]) + " " + std::to_string(i % 97),
                                 nombres[(i * 3) % 7], std::to_string(10000000 + (i * 7919) % 90000000),
                                 respuestas[i % 5]);
        curso.push_back(RegistroPrueba(a, i % 3 == 2 ? nullptr : &clave));
    }
    return curso;
}

bool EscribirDat(const std::string& ruta, const std::vector<TRegistro>& registros) {
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return false;
    // Once the magic or any record fails to write, the remaining records are skipped. fclose still
    // runs, and its failure also fails the call.
    bool bien = std::fwrite(MAGIA_DAT, 1, sizeof MAGIA_DAT, f) == sizeof MAGIA_DAT;
    for (const TRegistro& r : registros) bien = bien && EscribirReg(f, r) == 1;
    return std::fclose(f) == 0 && bien;
}
