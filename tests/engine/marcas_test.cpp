// Counting the pixels of the answer cells and deciding the marks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "describe.h"
#include "imagen_texto.h"

namespace {

// ------------------------------------------------------------------ counts

// One cell on a 9 × 16 image: rows cut 0-2 / 3-6 / 7-8, left band columns
// 0-1 / 2-3 / 4-5, right band 10-11 / 12-13 / 14-15.
TEST(DescribirTest, CuentaCadaZonaDeAmbasBandas) {
    // Rellenar takes the top-left row and column, then the bottom-right row and column, both
    // inclusive: rows 4-5 by columns 2-3 give the centre's four pixels.
    ImagenPrueba im = ImagenPrueba::Blanca(9, 16);
    im.Rellenar(0, 0, 0, 0);    // left, top left
    im.Rellenar(8, 5, 8, 5);    // left, bottom right
    im.Rellenar(4, 2, 5, 3);    // left, centre (4 pixels)
    im.Rellenar(8, 10, 8, 11);  // right, bottom left (2 pixels)
    im.Rellenar(3, 15, 3, 15);  // right, middle right
    // Rows 0-8 and columns 0-15, with the left band ending at column 5 and the right band starting
    // at 10, so columns 6-9 belong to neither band.
    TCeldaResp celda{0, 0, 8, 15, 5, 10};
    TPerfilesTest perfiles;
    DescribirTest(im.filas, im.columnas, im.datos(), {1, 1, 1, &celda}, &perfiles);
    ASSERT_NE(perfiles.perfiles, nullptr);
    EXPECT_EQ(perfiles.nResp, 1);
    EXPECT_EQ(perfiles.nPreg, 1);

    // Sub-area sizes: row thirds of 3, 4 and 2 rows, column thirds of 2.
    const std::array<int, ZONAS_BANDA> area = {6, 6, 6, 8, 4, 4, 4, 8, 8};
    // Zones 0-7 go clockwise round the ring from the top-left sub-area and 8 is the centre. That
    // is why the centre square lands in zone 8 and the bottom-right pixel in zone 4, and the areas
    // follow the same order.
    const std::array<int, ZONAS_BANDA> oscurosIzq = {1, 0, 0, 0, 1, 0, 0, 0, 4};
    const std::array<int, ZONAS_BANDA> oscurosDer = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    for (int z = 0; z < ZONAS_BANDA; ++z) {
        const TCuentaZona izq = perfiles.perfiles[0].bandas[0][z], der = perfiles.perfiles[0].bandas[1][z];
        EXPECT_EQ(izq.oscuros, oscurosIzq[z]) << "zona " << z;
        EXPECT_EQ(izq.claros, area[z] - oscurosIzq[z]) << "zona " << z;
        EXPECT_EQ(der.oscuros, oscurosDer[z]) << "zona " << z;
        EXPECT_EQ(der.claros, area[z] - oscurosDer[z]) << "zona " << z;
    }
    // The caller frees the profile array with delete[].
    delete[] perfiles.perfiles;
}

TEST(DescribirTest, CeldaFueraDeLaImagenNoCuentaLoDeFuera) {
    ImagenPrueba im = ImagenPrueba::Blanca(4, 4);
    // The cell spans rows and columns 2-10 on a 4 × 4 image, so only the 2 × 2 corner inside is
    // counted; every column there is at most 4, so all of it falls in the left band.
    TCeldaResp celda{2, 2, 10, 10, 4, 8};
    TPerfilesTest perfiles;
    DescribirTest(im.filas, im.columnas, im.datos(), {1, 1, 1, &celda}, &perfiles);
    ASSERT_NE(perfiles.perfiles, nullptr);
    int pixeles = 0;
    for (const auto& banda : perfiles.perfiles[0].bandas)
        for (const TCuentaZona& z : banda) pixeles += z.oscuros + z.claros;
    EXPECT_EQ(pixeles, 4);  // rows 2-3 of columns 2-3, all in the left band
    delete[] perfiles.perfiles;
}

// ------------------------------------------------------------------ decision

TPerfilCelda Perfil(const std::array<int, ZONAS_BANDA>& izq, const std::array<int, ZONAS_BANDA>& der,
                    int porZona) {
    // Every sub-area gets porZona pixels, split into the given dark count and the rest as light.
    TPerfilCelda p;
    for (int z = 0; z < ZONAS_BANDA; ++z) {
        p.bandas[0][z] = {izq[z], porZona - izq[z]};
        p.bandas[1][z] = {der[z], porZona - der[z]};
    }
    return p;
}

struct CasoBanda {
    const char* nombre;
    std::array<int, ZONAS_BANDA> oscuros;  // of 10 pixels per sub-area: 90 in the band
    bool marcada;
};

// Thresholds for 90 pixels: marked from trunc(54) = 54 dark, not marked below trunc(13.5) = 13.
TEST(DecidirMarcas, UmbralesYPruebaDelAnillo) {
    // Between the two thresholds the ring of zones 0-7 decides: in these rows a run of three empty
    // zones still gives a mark, while a run of five does not, even when it wraps from zone 7 to 0.
    const CasoBanda casos[] = {
        {"60 %: marcada", {6, 6, 6, 6, 6, 6, 6, 6, 6}, true},
        {"por debajo del 15 % aunque el borde este entintado", {2, 2, 2, 1, 1, 1, 1, 2, 0}, false},
        {"en el 15 % con todo el borde entintado", {2, 2, 2, 1, 1, 1, 1, 2, 1}, true},
        {"solo la columna izquierda: 1 a 5 sin tinta", {10, 0, 0, 0, 0, 0, 10, 10, 10}, false},
        {"columna izquierda y derecha", {10, 0, 0, 5, 0, 0, 10, 10, 0}, true},
        {"solo la derecha: el hueco da la vuelta por 5, 6, 7, 0, 1", {0, 0, 10, 10, 10, 0, 0, 0, 5}, false},
        {"arriba y abajo: huecos de 3", {0, 10, 0, 0, 0, 10, 0, 0, 5}, true},
    };
    const std::array<int, ZONAS_BANDA> limpia = {};
    for (const CasoBanda& c : casos) {
        // The same band goes on the left of the first cell and on the right of the second, with
        // the other band clean, so both bands must follow one rule.
        const TPerfilCelda perfiles[2] = {Perfil(c.oscuros, limpia, 10), Perfil(limpia, c.oscuros, 10)};
        TRejillaTest rejilla;
        // With one answer and two questions, perfiles[0] and perfiles[1] decide marcas[0] and
        // marcas[1].
        DecidirMarcas(&rejilla, 1, 2, perfiles);
        EXPECT_EQ(rejilla.marcas[0], c.marcada) << c.nombre << " (izquierda)";
        EXPECT_EQ(rejilla.marcas[1], c.marcada) << c.nombre << " (derecha)";
    }
}

TEST(DecidirMarcas, AmbasBandasMarcadasEsNoMarcadaYLoDemasQuedaACero) {
    const std::array<int, ZONAS_BANDA> llena = {10, 10, 10, 10, 10, 10, 10, 10, 10}, limpia = {};
    // 2 answers × 2 questions: [r0 q0] both bands, [r0 q1] left, [r1 q0] right, [r1 q1] none.
    const TPerfilCelda perfiles[4] = {Perfil(llena, llena, 10), Perfil(llena, limpia, 10),
                                      Perfil(limpia, llena, 10), Perfil(limpia, limpia, 10)};
    TRejillaTest rejilla;
    // Filling with 1 bytes makes every int differ from 0 and 1, so each expected value proves
    // DecidirMarcas wrote it, and the total of 2 proves the unused entries were cleared.
    std::memset(&rejilla, 1, sizeof rejilla);
    const TRejillaTest copia = DecidirMarcas(&rejilla, 2, 2, perfiles);
    EXPECT_EQ(rejilla.estado, 1);
    EXPECT_EQ(rejilla.nResp, 2);
    EXPECT_EQ(rejilla.nPreg, 2);
    EXPECT_EQ(rejilla.marcas[0], 0);
    EXPECT_EQ(rejilla.marcas[1], 1);
    // Answer r, question q is kept at marcas[r * MAX_PREGUNTAS + q].
    EXPECT_EQ(rejilla.marcas[MAX_PREGUNTAS], 1);
    EXPECT_EQ(rejilla.marcas[MAX_PREGUNTAS + 1], 0);
    int fuera = 0;
    for (int i = 0; i < MAX_RESPUESTAS * MAX_PREGUNTAS; ++i) fuera += rejilla.marcas[i];
    EXPECT_EQ(fuera, 2);
    EXPECT_EQ(copia.estado, 1);
    EXPECT_EQ(std::memcmp(copia.marcas, rejilla.marcas, sizeof rejilla.marcas), 0);
}

}  // namespace
