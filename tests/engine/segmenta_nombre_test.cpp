// Name block segmentation on a drawn block at scale 1: which boxes are written,
// where the ink lies, and how gaps and line ends are packed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imagen_texto.h"
#include "segmenta.h"

namespace {

// The block's outer corner on the test image, and the bars that give scale 1.
constexpr int X0 = 45, Y0 = 10, IZQ = 3, DER = 643;

// A 557 × 113 name block as the template draws it: 3-unit frame, lines under the
// three letter lines, 2-unit dividers every 24 units from x 97.
ImagenPrueba Bloque() {
    ImagenPrueba im = ImagenPrueba::Blanca(140, 650);
    im.Marco(Y0, X0, Y0 + 112, X0 + 556, 3);
    for (int fila : {29, 56, 83}) im.Rellenar(Y0 + fila, X0 + 3, Y0 + fila, X0 + 553);
    for (int k = 0; k <= CASILLAS_NOMBRE; ++k) im.Rellenar(Y0 + 3, X0 + 97 + 24 * k, Y0 + 83, X0 + 98 + 24 * k);
    return im;
}

// Ink in box k of line l: 'X' a letter-sized blob, 's' one dark pixel.
void Escribir(ImagenPrueba* im, int l, const std::string& linea) {
    for (int k = 0; k < static_cast<int>(linea.size()); ++k) {
        const int f = Y0 + 3 + 27 * l, c = X0 + 99 + 24 * k;
        if (linea[k] == 'X') im->Rellenar(f + 5, c + 6, f + 19, c + 15);
        if (linea[k] == 's') im->Rellenar(f + 12, c + 10, f + 12, c + 10);
    }
}

// Entries of a line as text: 'C' character, '_' word gap, '|' end of line.
std::string Entradas(const TCajasNombre& cajas, int l) {
    std::string s;
    for (int n = 0; n < CASILLAS_NOMBRE; ++n) {
        const double arriba = cajas.cajas[l][n][0];
        s += arriba == FIN_LINEA ? '|' : arriba == HUECO_PALABRA ? '_' : 'C';
        if (arriba == FIN_LINEA) break;
    }
    return s;
}

TEST(SegmentarNombre, CaracteresHuecosYFinesDeLinea) {
    const struct {
        const char *caso, *escrito, *entradas;
    } casos[] = {
        {"línea vacía", "", "|"},
        {"tres letras y casillas vacías", "XXX", "CCC|"},
        {"tres vacías entre dos palabras: un hueco", "XX...XX", "CC_CC|"},
        {"vacías al principio no dejan hueco", "...XX", "CC|"},
        {"19 letras: sin fin de línea", "XXXXXXXXXXXXXXXXXXX", "CCCCCCCCCCCCCCCCCCC"},
        {"19 entradas alternas", "X.X.X.X.X.X.X.X.X.X", "C_C_C_C_C_C_C_C_C_C"},
        {"hueco final convertido en fin", "X.X.X.X.X.X.X.X.X..", "C_C_C_C_C_C_C_C_C|"},
        {"una mota no cuenta como letra", "s.X.s..s", "C|"},
    };
    for (const auto& c : casos) {
        ImagenPrueba im = Bloque();
        Escribir(&im, 1, c.escrito);
        TImagenBin imagen{im.filas, im.columnas, im.pixeles.data()};
        int cursor = 0;
        const TCajasNombre cajas = SegmentarNombre(&imagen, &cursor, IZQ, DER, 1.0, false);
        ASSERT_EQ(cajas.encontrado, 1) << c.caso;
        EXPECT_EQ(cursor, Y0 + 120) << c.caso;
        EXPECT_EQ(Entradas(cajas, 0), "|") << c.caso;
        EXPECT_EQ(Entradas(cajas, 1), c.entradas) << c.caso;
        EXPECT_EQ(Entradas(cajas, 2), "|") << c.caso;
    }
}

TEST(SegmentarNombre, LaCajaDeUnCaracterEsSuTinta) {
    ImagenPrueba im = Bloque();
    Escribir(&im, 0, "..X");
    Escribir(&im, 2, "XXXXXXXXXXXXXXXXXX.");
    const int caja18 = X0 + 99 + 24 * 18;  // first column between the box's dividers
    im.Rellenar(Y0 + 3 + 54 + 3, caja18, Y0 + 3 + 54 + 3, caja18 + 21);  // a dash from divider to divider
    TImagenBin imagen{im.filas, im.columnas, im.pixeles.data()};
    int cursor = 0;
    const TCajasNombre cajas = SegmentarNombre(&imagen, &cursor, IZQ, DER, 1.0, false);
    const int f = Y0 + 3, c = X0 + 99 + 48;
    EXPECT_EQ(cajas.cajas[0][0][0], f + 5);
    EXPECT_EQ(cajas.cajas[0][0][1], c + 6);
    EXPECT_EQ(cajas.cajas[0][0][2], f + 19);
    EXPECT_EQ(cajas.cajas[0][0][3], c + 15);
    // The dash is cut to the box's window: 2.5 units in on the left, 3.5 on the right.
    EXPECT_EQ(Entradas(cajas, 2), "CCCCCCCCCCCCCCCCCCC");
    EXPECT_EQ(cajas.cajas[2][18][0], Y0 + 3 + 54 + 3);
    EXPECT_EQ(cajas.cajas[2][18][1], caja18 + 3);   // ceil(22 × 553/23 + 2.5) + 47
    EXPECT_EQ(cajas.cajas[2][18][3], caja18 + 20);  // floor(23 × 553/23 − 3.5) + 47
}

TEST(SegmentarNombre, SinMarcoValidoNoSeEncuentra) {
    ImagenPrueba blanca = ImagenPrueba::Blanca(140, 650);
    ImagenPrueba dni = ImagenPrueba::Blanca(140, 650);
    dni.Marco(Y0, X0, Y0 + 114, X0 + 537, 3);  // a DNI-sized frame
    ImagenPrueba tinta = ImagenPrueba::Blanca(140, 650);
    tinta.Rellenar(0, 0, 139, 649);
    ImagenPrueba entintado = Bloque();  // the right size, but inked all over
    entintado.Rellenar(Y0, X0, Y0 + 112, X0 + 556);
    const struct {
        const char* caso;
        ImagenPrueba* im;
        int cursor;
    } casos[] = {{"página en blanco", &blanca, 0}, {"marco de otro tamaño", &dni, Y0 + 120},
                 {"tinta por todas partes", &tinta, 120}, {"bloque entintado", &entintado, Y0 + 120}};
    for (const auto& c : casos) {
        TImagenBin imagen{c.im->filas, c.im->columnas, c.im->pixeles.data()};
        int cursor = 0;
        EXPECT_EQ(SegmentarNombre(&imagen, &cursor, IZQ, DER, 1.0, false).encontrado, 0) << c.caso;
        EXPECT_EQ(cursor, c.cursor) << c.caso;
    }
    TImagenBin vacia;
    int cursor = 0;
    EXPECT_EQ(SegmentarNombre(&vacia, &cursor, IZQ, DER, 1.0, false).encontrado, 0);
}

TEST(SegmentarNombre, VolcarEscribeElMarcoEnNOMBREseg) {
    const std::filesystem::path antes = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zel_nombre_seg";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    ImagenPrueba im = Bloque();
    TImagenBin imagen{im.filas, im.columnas, im.pixeles.data()};
    int cursor = 0;
    EXPECT_EQ(SegmentarNombre(&imagen, &cursor, IZQ, DER, 1.0, true).encontrado, 1);
    EXPECT_TRUE(std::filesystem::exists("NOMBRE.seg"));
    std::filesystem::current_path(antes);
    std::filesystem::remove_all(dir);
}

TEST(EsCasillaVacia, MenosDelDosPorCientoOscuro) {
    const struct {
        const char* caso;
        int oscuros;   // dark pixels in the 10 × 10 box at rows and columns 2..11
        bool vacia;
    } casos[] = {{"ninguno", 0, true}, {"uno (1 %)", 1, true}, {"dos (2 %)", 2, false}, {"todos", 100, false}};
    for (const auto& c : casos) {
        ImagenPrueba im = ImagenPrueba::Blanca(14, 14);
        for (int i = 0; i < c.oscuros; ++i) im.Rellenar(2 + i / 10, 2 + i % 10, 2 + i / 10, 2 + i % 10);
        EXPECT_EQ(EsCasillaVacia(im.filas, im.columnas, im.datos(), 2, 11, 2, 11), c.vacia) << c.caso;
    }
    // Pixels beyond the last row are not counted: only one of the two is inside.
    ImagenPrueba borde = ImagenPrueba::Blanca(10, 10);
    borde.Rellenar(9, 9, 9, 9);
    EXPECT_TRUE(EsCasillaVacia(borde.filas, borde.columnas, borde.datos(), 9, 18, 0, 9));
    borde.Rellenar(9, 8, 9, 8);
    EXPECT_FALSE(EsCasillaVacia(borde.filas, borde.columnas, borde.datos(), 9, 18, 0, 9));
    EXPECT_TRUE(EsCasillaVacia(0, 0, nullptr, 0, 5, 0, 5));
}

}  // namespace
