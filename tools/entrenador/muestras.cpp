/*
 * Builds synthetic name-box sheets, writes letters on them in random styles, saves a simulated
 * scan to a per-thread temporary BMP and reads that file back through the engine's loaders.
 * GenerarDatos turns the located, segmented cells into bit samples labelled with the class drawn
 * for each box. LeerNombres writes whole surnames and names and scores the full reading, both
 * against them and against a similar other person, through TDistancias. Both split sheets over
 * EnParalelo's threads and seed a generator from the sheet index, so a sheet's content does not
 * depend on which thread drew it.
 */
#include "muestras.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "Escaner.h"
#include "LecturaNombre.h"
#include "Plantilla.h"
#include "alumnos.h"
#include "describe.h"
#include "libfun.h"
#include "reconoce.h"

namespace {

// EnParalelo always starts this many threads; when n is smaller, the extra threads run no job.
constexpr int kHilos = 8;

// Surnames and names to write (Windows-1252), with every letter of the alphabet.
const char* const kApellidos[] = {
    "GARCIA", "FERNANDEZ", "GONZALEZ", "RODRIGUEZ", "LOPEZ", "MARTINEZ", "SANCHEZ", "PEREZ", "GOMEZ",
    "JIMENEZ", "RUIZ", "HERNANDEZ", "DIAZ", "MORENO", "MU\xD1OZ", "ALVAREZ", "ROMERO", "GUTIERREZ",
    "NAVARRO", "TORRES", "VAZQUEZ", "RAMOS", "SERRANO", "BLANCO", "SUAREZ", "NU\xD1\x45Z", "IBA\xD1\x45Z",
    "CASTA\xD1O", "PE\xD1\x41", "DE LA FUENTE", "QUINTANA", "XIMENEZ", "YA\xD1\x45Z", "ZAPATA", "KORTA",
    "WALKER", "JAUREGUI", "VELAZQUEZ", "BOUZA", "OCA\xD1\x41", "DEL VALLE", "FIGUEROA", "EIZAGUIRRE",
};
// Spaces inside a name are skipped by LeerNombres, so they leave an empty box between the words.
const char* const kNombres[] = {
    "MARIA", "JOSE", "ANTONIO", "CARMEN", "MANUEL", "ANA", "FRANCISCO", "LAURA", "JUAN", "LUCIA",
    "JAVIER", "PAULA", "DAVID", "ELENA", "CARLOS", "SOFIA", "MIGUEL ANGEL", "ANA BELEN", "I\xD1IGO",
    "NURIA", "XAVIER", "KEVIN", "YOLANDA", "BEGO\xD1\x41", "ZOE", "WENCESLAO", "QUERALT", "JOAQUIN",
    "GUILLERMO", "VICTOR HUGO", "ESPERANZA", "FELIX",
};

// Built once per call and shared read-only by all threads.
struct THoja {
    TDisenoPlantilla diseno;
    QImage plantilla;
};

// Name block only, no DNI. LeerNombres passes the 10 questions and 4 answers on to
// ReconocerImagen, so the reader expects this same layout.
THoja HojaConNombre() {
    THoja h;
    h.diseno.incluirDni = false;
    h.diseno.incluirNombre = true;
    h.diseno.preguntas = 10;
    h.diseno.respuestas = 4;
    h.plantilla = MontarPlantilla(DibujarCabecera(CabeceraInicial()), h.diseno);
    return h;
}

// A scan as an office scanner makes it: 150 to 300 dpi, nearly straight (the
// reader straightens a skewed sheet before segmenting it), some blur and noise.
TEscaneo EscaneoAleatorio(std::mt19937& azar) {
    TEscaneo e;
    e.dpi = std::uniform_int_distribution<int>(150, 300)(azar);
    // Kept within ±0.12°; LeerNombres replaces this with its own, wider tilt.
    e.grados = std::uniform_real_distribution<double>(-0.12, 0.12)(azar);
    e.desenfoque = std::uniform_int_distribution<int>(0, 1)(azar);
    e.ruido = std::uniform_int_distribution<int>(0, 40)(azar);
    // The scan's noise seed comes from the sheet's generator, so the whole sheet follows one seed.
    e.semilla = static_cast<uint32_t>(azar());
    return e;
}

// The pid and thread index keep concurrent processes and threads off each other's file, e.g. pid
// 4321, thread 3 gives zel_entreno_4321_3.bmp in the temp directory.
std::string RutaTemporal(int hilo) {
    return (std::filesystem::temp_directory_path() /
            ("zel_entreno_" + std::to_string(getpid()) + "_" + std::to_string(hilo) + ".bmp"))
        .string();
}

// Runs trabajo(i, hilo) for i = 0 … n − 1 on kHilos threads; each thread has its own
// temporary BMP path.
void EnParalelo(int n, const std::function<void(int, const std::string&)>& trabajo) {
    std::vector<std::thread> hilos;
    for (int h = 0; h < kHilos; ++h)
        hilos.emplace_back([&, h] {
            const std::string ruta = RutaTemporal(h);
            // Strided split: with n = 20, thread 3 runs jobs 3, 11 and 19. Every job of a thread
            // overwrites the same file, so trabajo must be done with it before it returns.
            for (int i = h; i < n; i += kHilos) trabajo(i, ruta);
            std::filesystem::remove(ruta);
        });
    // Joining before returning keeps the references captured by the lambdas valid.
    for (auto& h : hilos) h.join();
}

// A line counts only if every one of its boxes was located; a negative first coordinate marks a
// box that was not found.
bool LineaCompleta(const TCajasNombre& cajas, int linea) {
    for (int k = 0; k < CASILLAS_NOMBRE; ++k)
        if (cajas.cajas[linea][k][0] < 0) return false;
    return true;
}

// A random style of the set: a hand-writing face, another face or pen strokes.
TEstiloLetra Estilo(const TConjunto& conjunto, std::mt19937& azar) {
    // A hand-writing face is used only when the list exists, is non-empty and a uniform draw falls
    // below pMano, e.g. pMano 0.3 gives about 30%.
    const bool mano = conjunto.manos != nullptr && !conjunto.manos->empty() &&
                      std::uniform_real_distribution<double>(0.0, 1.0)(azar) < conjunto.pMano;
    const TEstiloLetra e = mano ? EstiloAleatorio(*conjunto.manos, 1.0, azar)
                                : EstiloAleatorio(*conjunto.fuentes, conjunto.pFuente, azar);
    return conjunto.variado ? EstiloVariado(e, azar) : e;
}

// One writer's hand: the style of the sheet with the place, tilt, breaks and
// specks of each letter of its own.
TEstiloLetra Letra(const TEstiloLetra& mano, std::mt19937& azar) {
    // A fresh random style supplies this letter's own position, breaks and specks; the fields
    // copied below keep the writer's face, shape, tremor, thickness and size.
    static const std::vector<TFuente> ninguna;
    TEstiloLetra e = EstiloAleatorio(ninguna, 0.0, azar);
    e.fuente = mano.fuente;
    e.forma = mano.forma;
    e.temblor = mano.temblor;
    e.grosor = mano.grosor;
    e.inclinacion = mano.inclinacion + std::normal_distribution<double>(0.0, 0.03)(azar);
    // Half the sheet's turn plus half a fresh one, e.g. 4 and 2 give 3.
    e.giro = mano.giro / 2 + e.giro / 2;
    e.alto = mano.alto;
    e.aspecto = mano.aspecto;
    return e;
}

// Replaces each 0xD1 byte with the Ñ literal and copies every other byte unchanged.
std::string Texto(const char* s) {
    std::string t;
    for (; *s; ++s) t += static_cast<unsigned char>(*s) == 0xD1 ? std::string("Ñ") : std::string(1, *s);
    return t;
}

}  // namespace

void TDistancias::Anotar(const std::string& leido, const std::string& nombre) {
    const size_t distancia = LetrasDistintas(leido, nombre);
    // Distances from kMaxDistancia up share the last bucket, e.g. 9 lands in hojas[6].
    ++hojas[std::min(distancia, static_cast<size_t>(kMaxDistancia))];
    // Counts the sheet when its distance exceeds the tolerance for the number of letters in the
    // expected name.
    fuera += distancia > LetrasToleradas(LetrasDeHoja(nombre).size());
}

void TDistancias::Sumar(const TDistancias& otras) {
    for (size_t d = 0; d < hojas.size(); ++d) hojas[d] += otras.hojas[d];
    fuera += otras.fuera;
}

TDatos GenerarDatos(const TConjunto& conjunto, int cantidad, int nf, int nc) {
    const THoja hoja = HojaConNombre();
    // Rounds up to whole sheets of 57 boxes, e.g. 100 samples need 2 sheets, that is 114 boxes
    // before incomplete lines are dropped.
    const int hojas = (cantidad + LINEAS_NOMBRE * CASILLAS_NOMBRE - 1) / (LINEAS_NOMBRE * CASILLAS_NOMBRE);
    // Each slot is written only by the thread that owns sheet j, so no lock is needed. Joining the
    // slots in index order afterwards makes the result independent of scheduling.
    std::vector<TDatos> porHoja(static_cast<size_t>(hojas));
    EnParalelo(hojas, [&](int j, const std::string& ruta) {
        // The seed depends only on the set's seed and the sheet index, in wrapping 32-bit
        // arithmetic. Draws then follow a fixed order (classes, scan, each letter's style), and
        // reordering them changes every sheet for a given seed.
        std::mt19937 azar(conjunto.semilla * 2654435761u + static_cast<uint32_t>(j));
        int clases[LINEAS_NOMBRE][CASILLAS_NOMBRE];
        std::discrete_distribution<int> clase(conjunto.pesos.begin(), conjunto.pesos.end());
        for (auto& linea : clases)
            for (int& c : linea)
                c = conjunto.pesos.empty() ? std::uniform_int_distribution<int>(0, NUM_LETRAS - 1)(azar) : clase(azar);
        const TEscaneo escaneo = EscaneoAleatorio(azar);
        const QImage pagina = Escanear(hoja.plantilla, escaneo, [&](QPainter& p) {
            for (int l = 0; l < LINEAS_NOMBRE; ++l)
                for (int k = 0; k < CASILLAS_NOMBRE; ++k)
                    EscribirLetra(p, hoja.diseno, l, k, LetraNumero(clases[l][k]),
                                  Estilo(conjunto, azar), azar);
        });
        GuardarBmpEscaneo(pagina, ruta, 8);
        TImagenBin imagen;
        // Reads the sheet back from disk by the engine's own path; imagen is freed below whether
        // or not the boxes were found.
        const TCajasNombre cajas = CajasNombreDeHoja(ruta.c_str(), &imagen);
        TDatos& datos = porHoja[static_cast<size_t>(j)];
        // Set even when the sheet yields no samples, so the slot is well-formed for joining.
        datos.entradas = nf * nc;
        if (cajas.encontrado) {
            TCaracter celdas[LINEAS_NOMBRE][CASILLAS_NOMBRE];
            // The cell size comes from carpeta's PARAM.txt, so nf × nc must match it.
            DescribirNombre(imagen, cajas, celdas, conjunto.carpeta.c_str());
            std::vector<uint8_t> entrada(static_cast<size_t>(nf) * nc);
            for (int l = 0; l < LINEAS_NOMBRE; ++l)
                for (int k = 0; k < CASILLAS_NOMBRE && LineaCompleta(cajas, l); ++k)
                    if (celdas[l][k].datos != nullptr) {
                        // Thresholds the scaled cell into bits, e.g. 0.62 becomes 1 and 0.5
                        // becomes 0.
                        for (int i = 0; i < nf * nc; ++i) entrada[i] = celdas[l][k].datos[i] > 0.5 ? 1 : 0;
                        datos.Anadir(entrada, clases[l][k]);
                    }
            // celdas is filled only when the boxes were found, so it is freed only then.
            LiberarCeldas(celdas);
        }
        LiberarImagen(&imagen);
    });
    TDatos datos;
    datos.entradas = nf * nc;
    for (const TDatos& p : porHoja) {
        datos.x.insert(datos.x.end(), p.x.begin(), p.x.end());
        datos.clase.insert(datos.clase.end(), p.clase.begin(), p.clase.end());
    }
    return datos;
}

TResultadoNombres LeerNombres(const TConjunto& conjunto, int hojas, const std::string& carpeta) {
    const THoja hoja = HojaConNombre();
    TResultadoNombres r;
    // Guards r. Rendering and reading run unlocked; only the final tallies take the lock.
    std::mutex cerrojo;
    EnParalelo(hojas, [&](int j, const std::string& ruta) {
        std::mt19937 azar(conjunto.semilla * 2654435761u + static_cast<uint32_t>(j));
        const auto elegir = [&](const auto& lista) {
            return lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(azar)];
        };
        // Braced-list elements are evaluated left to right, so the draw order is fixed. The two
        // surnames may coincide.
        const char* lineas[LINEAS_NOMBRE] = {elegir(kApellidos), elegir(kApellidos), elegir(kNombres)};
        // One style per sheet; Letra varies it for each letter.
        const TEstiloLetra mano = Estilo(conjunto, azar);
        TEscaneo escaneo = EscaneoAleatorio(azar);
        escaneo.grados = std::uniform_real_distribution<double>(-3.0, 3.0)(azar);  // ReconocerImagen straightens it
        GuardarBmpEscaneo(Escanear(hoja.plantilla, escaneo,
                                   [&](QPainter& p) {
                                       // k is both the character index and the box index, so "DE
                                       // LA FUENTE" leaves boxes 2 and 5 blank.
                                       for (int l = 0; l < LINEAS_NOMBRE; ++l)
                                           for (int k = 0; lineas[l][k] != '\0'; ++k)
                                               if (lineas[l][k] != ' ')
                                                   EscribirLetra(p, hoja.diseno, l, k,
                                                                 static_cast<unsigned char>(lineas[l][k]),
                                                                 Letra(mano, azar), azar);
                                   }),
                          ruta, 8);
        const TNombre leido = ReconocerImagen(ruta.c_str(), false, true, hoja.diseno.preguntas,
                                              hoja.diseno.respuestas, false, carpeta.c_str())
                                  .nombre;
        // The surnames are joined by one space, the form the reading is compared against.
        const std::string apellidos = std::string(lineas[0]) + " " + lineas[1], nombre = lineas[2];
        // The "|" puts surnames and name into one string each, so exactas needs both fields to
        // match.
        const std::string escrito = apellidos + "|" + nombre, visto = std::string(leido.apellidos) + "|" + leido.nombre;
        const TLetrasLeidas letras = ContarLetras(escrito, visto);
        // Another person alike, drawn apart so that the sheets stay those of the seed.
        std::mt19937 otroAzar(static_cast<uint32_t>(j) * 40503u + 17u);
        const auto otro = [&](const auto& lista, const char* escrita) {
            const char* o = escrita;
            // o starts equal to the written name, so at least one draw is made, and drawing
            // repeats until a different entry comes up.
            while (std::strcmp(o, escrita) == 0)
                o = lista[std::uniform_int_distribution<size_t>(0, std::size(lista) - 1)(otroAzar)];
            return std::string(o);
        };
        // Same first surname, different second one: a near miss to measure how far the reading
        // sits from it.
        const std::string otroSegundo = std::string(lineas[0]) + " " + otro(kApellidos, lineas[1]);
        const std::string otroNombre = otro(kNombres, lineas[2]);
        const std::lock_guard<std::mutex> bloqueo(cerrojo);
        r.apellidos.Anotar(leido.apellidos, apellidos);
        r.nombre.Anotar(leido.nombre, nombre);
        r.otroSegundo.Anotar(leido.apellidos, otroSegundo);
        r.otroNombre.Anotar(leido.nombre, otroNombre);
        ++r.hojas;
        r.letras += letras.escritas;
        r.letrasBien += letras.bien;
        // At most 12 failures are kept; which ones depends on the order in which threads take the
        // lock.
        if (escrito == visto)
            ++r.exactas;
        else if (r.fallos.size() < 12)
            r.fallos.push_back(Texto(escrito.c_str()) + " → " + Texto(visto.c_str()));
    });
    return r;
}
