// zel_entrenador — trains the letter network that reads the name block and writes
// the shipped "PARAM.txt" and "PESOS.dat".
//
//   zel_entrenador <output folder> --caras <folder> [--semilla N] [--nf N] [--nc N] [--nh N]
//                  [--muestras N] [--epocas N] [--manos X] [--peso-j X] [--tasa X] [--decaimiento X] [--borrado X]
//                  [--ver grid.png] [--evaluar] [--identidades]
//
// Letters come from the system fonts and the hand-writing faces below (fetched by
// fuentes.sh into the --caras folder; training and validation faces are disjoint)
// and from the pen-stroke generator of tests/support/letras. The result is the
// same for the same seed, options and faces on any machine. --evaluar trains
// nothing: it measures the network already in the output folder. --identidades
// trains nothing either: it tells, for whole names read from sheets, how many
// letters the reading differs from the name written and from another person's,
// the figures the matching to a class list rests on.
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "libfun.h"
#include "letras.h"
#include "muestras.h"
#include "reconoce.h"
#include "redletras.h"
#include "red.h"

namespace {

constexpr int LETRA_J = 'J' - 'A';  // class of J (before Ñ)

const char* const kFuentesEntreno[] = {
    "truetype/fifthhorseman/dkg.ttf", "truetype/fifthhorseman/dkgBI.ttf",
    "truetype/fifthhorseman/dkgBd.ttf", "truetype/fifthhorseman/dkgIt.ttf",
    "truetype/breip/Breip.ttf", "truetype/breip/breipfont.ttf",
    "truetype/liberation/LiberationMono-Bold.ttf", "truetype/liberation/LiberationMono-BoldItalic.ttf",
    "truetype/liberation/LiberationMono-Italic.ttf", "truetype/liberation/LiberationMono-Regular.ttf",
    "truetype/liberation/LiberationSans-Bold.ttf", "truetype/liberation/LiberationSans-BoldItalic.ttf",
    "truetype/liberation/LiberationSans-Italic.ttf", "truetype/liberation/LiberationSans-Regular.ttf",
    "truetype/liberation/LiberationSansNarrow-Bold.ttf", "truetype/liberation/LiberationSansNarrow-Italic.ttf",
    "truetype/liberation/LiberationSansNarrow-Regular.ttf", "truetype/liberation/LiberationSerif-Bold.ttf",
    "truetype/liberation/LiberationSerif-BoldItalic.ttf", "truetype/liberation/LiberationSerif-Italic.ttf",
    "truetype/liberation/LiberationSerif-Regular.ttf",
    "opentype/urw-base35/C059-BdIta.otf", "opentype/urw-base35/C059-Bold.otf",
    "opentype/urw-base35/C059-Italic.otf", "opentype/urw-base35/C059-Roman.otf",
    "opentype/urw-base35/NimbusMonoPS-Bold.otf", "opentype/urw-base35/NimbusMonoPS-Regular.otf",
    "opentype/urw-base35/NimbusRoman-Bold.otf", "opentype/urw-base35/NimbusRoman-Italic.otf",
    "opentype/urw-base35/NimbusRoman-Regular.otf", "opentype/urw-base35/NimbusSans-Bold.otf",
    "opentype/urw-base35/NimbusSans-Italic.otf", "opentype/urw-base35/NimbusSans-Regular.otf",
    "opentype/urw-base35/NimbusSansNarrow-Regular.otf", "opentype/urw-base35/URWBookman-Demi.otf",
    "opentype/urw-base35/URWBookman-Light.otf", "opentype/urw-base35/URWBookman-LightItalic.otf",
    "opentype/urw-base35/Z003-MediumItalic.otf",
    "truetype/freefont/FreeMono.ttf", "truetype/freefont/FreeMonoBold.ttf",
    "truetype/freefont/FreeSans.ttf", "truetype/freefont/FreeSansBold.ttf",
    "truetype/freefont/FreeSansBoldOblique.ttf", "truetype/freefont/FreeSansOblique.ttf",
    "truetype/freefont/FreeSerif.ttf", "truetype/freefont/FreeSerifBold.ttf",
    "truetype/freefont/FreeSerifBoldItalic.ttf", "truetype/freefont/FreeSerifItalic.ttf",
};

// Whole families never seen in training: hand-written, rounded, geometric and serif.
const char* const kFuentesValidacion[] = {
    "truetype/humor-sans/Humor-Sans.ttf",
    "opentype/comic-neue/ComicNeue-Bold.otf", "opentype/comic-neue/ComicNeue-BoldItalic.otf",
    "opentype/comic-neue/ComicNeue-Italic.otf", "opentype/comic-neue/ComicNeue-Light.otf",
    "opentype/comic-neue/ComicNeue-LightItalic.otf", "opentype/comic-neue/ComicNeue-Regular.otf",
    "truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf",
    "truetype/dejavu/DejaVuSansMono.ttf", "truetype/dejavu/DejaVuSansMono-Bold.ttf",
    "truetype/dejavu/DejaVuSerif.ttf", "truetype/dejavu/DejaVuSerif-Bold.ttf",
    "opentype/urw-base35/URWGothic-Book.otf", "opentype/urw-base35/URWGothic-BookOblique.otf",
    "opentype/urw-base35/URWGothic-Demi.otf", "opentype/urw-base35/URWGothic-DemiOblique.otf",
    "opentype/urw-base35/P052-Roman.otf", "opentype/urw-base35/P052-Italic.otf",
    "opentype/urw-base35/P052-Bold.otf", "opentype/urw-base35/P052-BoldItalic.otf",
};

// Hand-writing faces (files "<name>.woff" of the --caras folder).
const char* const kManosEntreno[] = {
    "caveat-brush", "delicious-handrawn", "delius", "gaegu", "itim", "neucha", "playpen-sans",
    "poor-story", "rock-salt", "shantell-sans", "short-stack", "sriracha", "swanky-and-moo-moo", "yomogi",
    "annie-use-your-telescope", "happy-monkey", "chilanka", "comic-relief", "grandstander", "balsamiq-sans",
    "mouse-memoirs", "freehand", "edu-au-vic-wa-nt-hand", "coming-soon", "just-another-hand", "mali",
    "crafty-girls", "walter-turncoat", "fuzzy-bubbles", "kiwi-maru", "zen-kurenaido", "hachi-maru-pop",
    "cabin-sketch", "sniglet", "dekko", "kranky", "unkempt", "square-peg", "grape-nuts", "playwrite-es",
    "playwrite-co", "playwrite-us-trad", "playwrite-de-grund", "sour-gummy",
};
// Held out, never trained on: neat (handlee, gochi-hand), loose (schoolbell),
// narrow (sue-ellen-francisco, amatic-sc), bold (permanent-marker, finger-paint)
// and slanted (mansalva, caveat) hands; of the faces added later, one of each kind
// again, chosen before any training with them: a school script (playwrite-mx), an
// everyday pen (mynerve), a marker (sedgwick-ave) and a rounded hand (pangolin).
const char* const kManosValidacion[] = {
    "handlee", "gochi-hand", "schoolbell", "sue-ellen-francisco", "amatic-sc",
    "permanent-marker", "finger-paint", "mansalva", "caveat",
    "playwrite-mx", "mynerve", "sedgwick-ave", "pangolin",
};
// Its hair-thin letters are lost before the network (the reader takes many for empty
// boxes): measured on its own line, outside the held-out faces' totals.
const char* const kManoAparte = "amatic-sc";

// A copy of a QPainterPath shares its data, and the first boundingRect() fills the
// bounds cached there without a lock: a thread could read them half made while
// another draws the same glyph. They are filled here, before any thread draws.
std::vector<TFuente> CargarParaHilos(const std::vector<QString>& rutas) {
    std::vector<TFuente> fuentes = CargarFuentes(rutas);
    for (const TFuente& f : fuentes)
        for (const QPainterPath& glifo : f.glifos) static_cast<void>(glifo.boundingRect());
    return fuentes;
}

template <size_t N>
std::vector<TFuente> Fuentes(const char* const (&ficheros)[N]) {
    std::vector<QString> rutas;
    for (const char* f : ficheros) rutas.push_back(QString("/usr/share/fonts/") + f);
    std::vector<TFuente> fuentes = CargarParaHilos(rutas);
    if (fuentes.size() != N) std::fprintf(stderr, "aviso: %zu de %zu fuentes cargadas\n", fuentes.size(), N);
    return fuentes;
}

// The faces `nombres` from `carpeta`; all of them, or none when one is missing.
template <size_t N>
std::vector<TFuente> Manos(const std::string& carpeta, const char* const (&nombres)[N]) {
    std::vector<QString> rutas;
    for (const char* n : nombres) rutas.push_back(QString::fromStdString(carpeta) + "/" + n + ".woff");
    std::vector<TFuente> caras = CargarParaHilos(rutas);
    if (caras.size() != N) {
        std::fprintf(stderr, "faltan caras en %s: %zu de %zu (tools/entrenador/fuentes.sh las trae)\n",
                     carpeta.c_str(), caras.size(), N);
        caras.clear();
    }
    return caras;
}

struct TOpciones {
    std::string salida;
    uint32_t semilla = 1;
    int nf = 20, nc = 20, nh = 512;  // the shipped network
    int muestras = 1400000;
    double pMano = 0.55;  // share of the training letters written in a hand-writing face
    double pesoJ = 2.0;  // how often J is written, against 1 for every other letter
    TOpcionesEntreno entreno{.epocas = 24};
    std::string ver;
    std::string caras;  // folder of the hand-writing faces
    bool evaluar = false;
    bool identidades = false;
};

bool LeerOpciones(int argc, char** argv, TOpciones* o) {
    if (argc < 2) return false;
    o->salida = argv[1];
    if (o->salida.back() != '/') o->salida += '/';
    for (int i = 2; i < argc; ++i) {
        const std::string clave = argv[i];
        if (clave == "--evaluar" || clave == "--identidades") {
            (clave == "--evaluar" ? o->evaluar : o->identidades) = true;
            continue;
        }
        if (i + 1 == argc) return false;
        const std::string valor = argv[++i];
        if (clave == "--semilla") o->semilla = static_cast<uint32_t>(std::stoul(valor));
        else if (clave == "--nf") o->nf = std::stoi(valor);
        else if (clave == "--nc") o->nc = std::stoi(valor);
        else if (clave == "--nh") o->nh = std::stoi(valor);
        else if (clave == "--muestras") o->muestras = std::stoi(valor);
        else if (clave == "--epocas") o->entreno.epocas = std::stoi(valor);
        else if (clave == "--peso-j") o->pesoJ = std::stod(valor);
        else if (clave == "--manos") o->pMano = std::stod(valor);
        else if (clave == "--tasa") o->entreno.tasa = std::stod(valor);
        else if (clave == "--decaimiento") o->entreno.decaimiento = std::stod(valor);
        else if (clave == "--borrado") o->entreno.borrado = std::stod(valor);
        else if (clave == "--ver") o->ver = valor;
        else if (clave == "--caras") o->caras = valor;
        else return false;
    }
    return !o->caras.empty();
}

// Classifies every sample with the written files through the engine's own forward
// pass and prints the accuracy per letter and the most frequent confusions.
double Evaluar(const char* titulo, const TDatos& datos, const std::string& carpeta, bool porLetra = true) {
    TMatriz w1, w2, x, oculta, salida;
    int32_t nf = 0, nc = 0, nh = 0, ns = 0;
    double r[3];
    LeerPesos((carpeta + "PESOS.dat").c_str(), &w1, &w2);
    LeerParam((carpeta + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r[0], &r[1], &r[2]);
    ReservarMatriz(nf * nc + 1, 1, &x);
    ReservarMatriz(nh + 1, 1, &oculta);
    ReservarMatriz(ns, 1, &salida);
    std::vector<std::vector<int>> confusion(NUM_LETRAS, std::vector<int>(NUM_LETRAS, 0));
    int aciertos = 0;
    for (size_t m = 0; m < datos.Tamano(); ++m) {
        for (int i = 0; i < nf * nc; ++i) x.datos[i] = datos.x[m * datos.entradas + i];
        x.datos[nf * nc] = 1.0;
        PropagarRed(x, &oculta, &salida, w1, w2);
        int clase = 0;
        double valor = 0;
        ElegirClase(salida.filas, salida.columnas, salida.datos, &clase, &valor);
        ++confusion[datos.clase[m]][clase];
        aciertos += clase == datos.clase[m];
    }
    const double exactitud = 100.0 * aciertos / static_cast<double>(datos.Tamano());
    std::printf("%s%s: %zu letras, %.2f %% bien", porLetra ? "\n" : "", titulo, datos.Tamano(), exactitud);
    auto nombre = [](int k) { return k == 14 ? std::string("Ñ") : std::string(1, static_cast<char>(LetraNumero(k))); };
    for (int k = 0; k < NUM_LETRAS && !porLetra; ++k) {  // the letters of this set read worst
        int total = 0;
        for (int j = 0; j < NUM_LETRAS; ++j) total += confusion[k][j];
        if (confusion[k][k] < 0.85 * total) std::printf("  %s %.0f %%", nombre(k).c_str(), 100.0 * confusion[k][k] / total);
    }
    std::printf("\n");
    for (int k = 0; k < NUM_LETRAS && porLetra; ++k) {
        int total = 0, peor = -1;
        for (int j = 0; j < NUM_LETRAS; ++j) {
            total += confusion[k][j];
            if (j != k && (peor < 0 || confusion[k][j] > confusion[k][peor])) peor = j;
        }
        std::printf("  %s %6.2f %%  (%d)", nombre(k).c_str(), 100.0 * confusion[k][k] / std::max(total, 1), total);
        if (peor >= 0 && confusion[k][peor] > 0)
            std::printf("  más confundida con %s: %d", nombre(peor).c_str(), confusion[k][peor]);
        std::printf("\n");
    }
    LiberarMatriz(&w1);
    LiberarMatriz(&w2);
    LiberarMatriz(&x);
    LiberarMatriz(&oculta);
    LiberarMatriz(&salida);
    return exactitud;
}

// The first samples' input grids, 27 to a row, for a look at what the network sees.
void Ver(const TDatos& datos, int nf, int nc, const std::string& fichero) {
    const int filas = 20, z = 3;
    QImage im(NUM_LETRAS * (nc + 2) * z, filas * (nf + 2) * z, QImage::Format_Grayscale8);
    im.fill(128);
    for (size_t m = 0; m < std::min(datos.Tamano(), static_cast<size_t>(filas * NUM_LETRAS)); ++m) {
        const int bx = static_cast<int>(m % NUM_LETRAS) * (nc + 2) * z, by = static_cast<int>(m / NUM_LETRAS) * (nf + 2) * z;
        for (int i = 0; i < nf * z; ++i)
            for (int j = 0; j < nc * z; ++j)
                im.scanLine(by + i)[bx + j] = datos.x[m * datos.entradas + (i / z) * nc + j / z] ? 0 : 255;
    }
    im.save(QString::fromStdString(fichero));
}

bool Aparte(const TFuente& f) { return f.nombre == kManoAparte; }

// Letters of each face on its own and of all of them together (but the face apart).
struct TPorCara {
    std::vector<TDatos> cara;
    TDatos todas;
};

TPorCara DatosPorCara(const std::vector<TFuente>& caras, int porCara, uint32_t semilla, const std::string& carpeta,
                      int nf, int nc) {
    TPorCara r;
    r.todas.entradas = nf * nc;
    for (const TFuente& f : caras) {
        const std::vector<TFuente> una{f};
        r.cara.push_back(GenerarDatos({nullptr, 0.0, &una, 1.0, semilla, carpeta, {}}, porCara * NUM_LETRAS, nf, nc));
        if (Aparte(f)) continue;
        r.todas.x.insert(r.todas.x.end(), r.cara.back().x.begin(), r.cara.back().x.end());
        r.todas.clase.insert(r.todas.clase.end(), r.cara.back().clase.begin(), r.cara.back().clase.end());
    }
    return r;
}

void Sumar(const TResultadoNombres& parte, TResultadoNombres* total) {
    total->hojas += parte.hojas;
    total->exactas += parte.exactas;
    total->letras += parte.letras;
    total->letrasBien += parte.letrasBien;
    for (const std::string& f : parte.fallos)
        if (total->fallos.size() < 12) total->fallos.push_back(f);
    total->apellidos.Sumar(parte.apellidos);
    total->nombre.Sumar(parte.nombre);
    total->otroSegundo.Sumar(parte.otroSegundo);
    total->otroNombre.Sumar(parte.otroNombre);
}

void InformarDistancias(const char* titulo, const TDistancias& d, bool mismaPersona) {
    int hojas = 0;
    std::printf("  %-44s", titulo);
    for (int n : d.hojas) std::printf(" %5d", n), hojas += n;
    const int malas = mismaPersona ? d.fuera : hojas - d.fuera;
    std::printf("   %s %d de %d\n", mismaPersona ? "fuera del límite" : "dentro del límite", malas, hojas);
}

// The letters the readings differ in, for the matching to a class list: the
// writer's own surnames and name should fall within the limit, another
// person's outside it.
void InformarIdentidades(const char* titulo, const TResultadoNombres& r) {
    std::printf("\nLetras distintas entre lo leído y (%s, %d hojas):  0     1     2     3     4     5    6+\n", titulo,
                r.hojas);
    InformarDistancias("sus apellidos", r.apellidos, true);
    InformarDistancias("su nombre", r.nombre, true);
    InformarDistancias("su primer apellido con otro segundo", r.otroSegundo, false);
    InformarDistancias("otro nombre", r.otroNombre, false);
}

void InformarNombres(const char* titulo, const TResultadoNombres& r) {
    std::printf("\nNombres completos en hojas (%s): %d de %d exactos (%.1f %%), letras %.2f %%\n", titulo, r.exactas,
                r.hojas, 100.0 * r.exactas / r.hojas, 100.0 * r.letrasBien / r.letras);
    for (const std::string& f : r.fallos) std::printf("  %s\n", f.c_str());
}

// Trains a network into o.salida; false when its files cannot be written.
bool EntrenarYGuardar(const TOpciones& o, const std::vector<TFuente>& manos, const std::vector<TFuente>& fuentes,
              const std::function<double()>& segundos) {
    if (!GuardarParam(o.nf, o.nc, o.nh, NUM_LETRAS, o.salida)) return false;  // DescribirNombre reads NF and NC from it
    // J is written twice as often: its narrow and italic forms are the hardest to tell from I.
    std::vector<double> pesos(NUM_LETRAS, 1.0);
    pesos[LETRA_J] = o.pesoJ;
    // A share pMano in hand-writing faces; of the rest, 40 % other faces and 60 % pen strokes;
    // all more varied than the validation letters.
    const TDatos datos =
        GenerarDatos({&manos, o.pMano, &fuentes, 0.4, o.semilla, o.salida, pesos, true}, o.muestras, o.nf, o.nc);
    std::printf("%zu muestras de entreno en %.0f s\n", datos.Tamano(), segundos());
    if (!o.ver.empty()) Ver(datos, o.nf, o.nc, o.ver);
    TRedEntrenable red = IniciarRed(o.nf * o.nc, o.nh, NUM_LETRAS, o.semilla);
    TOpcionesEntreno entrenar = o.entreno;
    entrenar.semilla = o.semilla;
    Entrenar(&red, datos, entrenar, [&](int epoca, double perdida) {
        std::printf("época %2d  pérdida %.4f  (%.0f s)\n", epoca + 1, perdida, segundos());
        std::fflush(stdout);
    });
    if (!GuardarRed(red, o.nf, o.nc, o.salida)) return false;
    Evaluar("Entreno", datos, o.salida);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    TOpciones o;
    if (!LeerOpciones(argc, argv, &o)) {
        std::fprintf(stderr, "uso: zel_entrenador <carpeta de salida> --caras <carpeta> [--semilla N] [--nf N] [--nc N]"
                             " [--nh N] [--muestras N] [--epocas N] [--manos X] [--peso-j X] [--tasa X]"
                             " [--decaimiento X] [--borrado X] [--ver rejilla.png] [--evaluar]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto inicio = std::chrono::steady_clock::now();
    const std::function<double()> segundos = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };

    const std::vector<TFuente> entreno = Fuentes(kFuentesEntreno), validacion = Fuentes(kFuentesValidacion);
    const std::vector<TFuente> manosEntreno = Manos(o.caras, kManosEntreno);
    const std::vector<TFuente> manosValidacion = Manos(o.caras, kManosValidacion);
    const std::vector<TFuente> ninguna;
    if (manosEntreno.empty() || manosValidacion.empty()) return 1;
    if (o.identidades) {
        TResultadoNombres manos;
        for (const TFuente& cara : manosValidacion)
            if (!Aparte(cara)) {
                const std::vector<TFuente> una{cara};
                Sumar(LeerNombres({nullptr, 0.0, &una, 1.0, o.semilla + 6000, o.salida, {}}, 40, o.salida), &manos);
            }
        InformarIdentidades("caras a mano de validación, sin amatic-sc", manos);
        InformarIdentidades("fuentes de validación",
                            LeerNombres({nullptr, 0.0, &validacion, 1.0, o.semilla + 4000, o.salida, {}}, 200, o.salida));
        InformarIdentidades("trazos a mano",
                            LeerNombres({nullptr, 0.0, &ninguna, 0.0, o.semilla + 5000, o.salida, {}}, 200, o.salida));
        return 0;
    }
    if (o.evaluar) {
        double r[3];
        int32_t nf = 0, nc = 0, nh = 0, ns = 0;
        LeerParam((o.salida + "PARAM.txt").c_str(), &nf, &nc, &nh, &ns, &r[0], &r[1], &r[2]);
        o.nf = nf;
        o.nc = nc;
    } else if (!EntrenarYGuardar(o, manosEntreno, entreno, segundos)) {
        std::fprintf(stderr, "no se pudo escribir en %s\n", o.salida.c_str());
        return 1;
    }

    const TPorCara manos = DatosPorCara(manosValidacion, 60, o.semilla + 3000, o.salida, o.nf, o.nc);
    const TPorCara fuentes = DatosPorCara(validacion, 40, o.semilla + 1000, o.salida, o.nf, o.nc);
    const TDatos trazos = GenerarDatos({nullptr, 0.0, &ninguna, 0.0, o.semilla + 2000, o.salida, {}}, 100 * NUM_LETRAS,
                                       o.nf, o.nc);
    std::printf("muestras de validación en %.0f s\n", segundos());
    Evaluar("Caras a mano de validación (nunca vistas; sin amatic-sc)", manos.todas, o.salida);
    Evaluar("Fuentes de validación (nunca vistas)", fuentes.todas, o.salida);
    Evaluar("Trazos de validación (otra semilla)", trazos, o.salida);

    std::printf("\nPor cara a mano de validación (letras; nombres completos, 40 hojas):\n");
    TResultadoNombres nombresManos;
    for (size_t i = 0; i < manosValidacion.size(); ++i) {
        Evaluar(manosValidacion[i].nombre.toUtf8().constData(), manos.cara[i], o.salida, false);
        const std::vector<TFuente> una{manosValidacion[i]};
        const TResultadoNombres r = LeerNombres({nullptr, 0.0, &una, 1.0, o.semilla + 6000, o.salida, {}}, 40, o.salida);
        std::printf("    nombres %d de %d exactos, letras %.2f %%%s\n", r.exactas, r.hojas,
                    100.0 * r.letrasBien / r.letras, Aparte(manosValidacion[i]) ? "  (aparte, fuera del total)" : "");
        if (!Aparte(manosValidacion[i])) Sumar(r, &nombresManos);
    }
    std::printf("\nPor fuente de validación:\n");
    for (size_t i = 0; i < validacion.size(); ++i)
        Evaluar(validacion[i].nombre.toUtf8().constData(), fuentes.cara[i], o.salida, false);
    InformarNombres("caras a mano de validación, sin amatic-sc", nombresManos);
    InformarNombres("fuentes de validación",
                    LeerNombres({nullptr, 0.0, &validacion, 1.0, o.semilla + 4000, o.salida, {}}, 200, o.salida));
    InformarNombres("trazos a mano", LeerNombres({nullptr, 0.0, &ninguna, 0.0, o.semilla + 5000, o.salida, {}}, 200, o.salida));
    std::printf("\nTotal %.0f s\n", segundos());
    return 0;
}
