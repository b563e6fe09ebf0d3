// JPEG reading, conversion to BMP and writing (platform/jpeg).
#include "DiscoLleno.h"
#include "jpeg.h"

#include <gtest/gtest.h>


#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "carpeta_prueba.h"
#include "lgbmp.h"
#include "libfun.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Left half red, right half blue, `ancho` × `alto`, R, G, B.
Bytes RojoAzul(int ancho, int alto) {
    Bytes p;
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            const bool rojo = x < ancho / 2;
            p.insert(p.end(), {static_cast<unsigned char>(rojo ? 255 : 0), 0, static_cast<unsigned char>(rojo ? 0 : 255)});
        }
    return p;
}

// Grey: black square of 8 × 8 at the top left on white, `ancho` × `alto`.
Bytes CuadroNegro(int ancho, int alto) {
    Bytes p(static_cast<size_t>(ancho) * alto, 255);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) p[static_cast<size_t>(y) * ancho + x] = 0;
    return p;
}

Bytes LeerBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

uint32_t U32(const Bytes& b, size_t pos) {
    return b[pos] | b[pos + 1] << 8 | b[pos + 2] << 16 | uint32_t{b[pos + 3]} << 24;
}

int Distancia(int a, int b) { return std::abs(a - b); }

class Jpeg : public CarpetaPrueba {
protected:
    std::string Ruta(const char* nombre) const { return carpeta_ + nombre; }
};

TEST_F(Jpeg, GreyRoundTripGivesAnEightBitGreyBmpTheLoaderReads) {
    const Bytes gris = CuadroNegro(21, 13);  // odd width: BMP rows need padding
    ASSERT_TRUE(EscribirJpeg(Ruta("g.jpg").c_str(), gris.data(), 21, 13, 21, 1, 100, true));

    TImagenJpeg leida;
    ASSERT_TRUE(LeerJpeg(Ruta("g.jpg").c_str(), &leida));
    EXPECT_EQ(leida.ancho, 21);
    EXPECT_EQ(leida.alto, 13);
    EXPECT_EQ(leida.canales, 1);
    ASSERT_EQ(leida.pixeles.size(), gris.size());
    for (size_t i = 0; i < gris.size(); ++i) EXPECT_LE(Distancia(leida.pixeles[i], gris[i]), 8) << i;

    ASSERT_TRUE(JpegABmp(Ruta("g.jpg").c_str(), Ruta("g.bmp").c_str()));
    const Bytes bmp = LeerBytes(Ruta("g.bmp"));
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp[28], 8);                                      // bits per pixel
    EXPECT_EQ(U32(bmp, 10), 54u + 1024u);                       // grey palette
    EXPECT_EQ(static_cast<int32_t>(U32(bmp, 22)), -13);         // rows top-down
    EXPECT_EQ(bmp.size(), 54u + 1024u + 24u * 13u);             // 21 bytes padded to 24

    TImagenBin imagen;
    unsigned char umbral = 0;
    CargarBmp(Ruta("g.bmp").c_str(), &imagen, &umbral);
    ASSERT_NE(imagen.datos, nullptr);
    EXPECT_EQ(imagen.filas, 13);
    EXPECT_EQ(imagen.columnas, 21);
    EXPECT_EQ(imagen.datos[0], 0);                    // top left: the black square
    EXPECT_EQ(imagen.datos[12 * 21 + 20], 1);          // bottom right: white
    LiberarImagen(&imagen);
}

// The reader uses only grey levels: a colour file becomes the same 8-bit grey
// BMP as a grey one, holding the luminance (0.299 R + 0.587 G + 0.114 B).
TEST_F(Jpeg, ColourBecomesAnEightBitGreyBmpOfItsLuminance) {
    const Bytes color = RojoAzul(16, 8);
    ASSERT_TRUE(EscribirJpeg(Ruta("c.jpg").c_str(), color.data(), 16, 8, 48, 3, 100, true));
    ASSERT_TRUE(JpegABmp(Ruta("c.jpg").c_str(), Ruta("c.bmp").c_str()));
    const Bytes bmp = LeerBytes(Ruta("c.bmp"));
    ASSERT_EQ(bmp.size(), 54u + 1024u + 16u * 8u);
    EXPECT_EQ(bmp[28], 8);
    const size_t fila4 = 54 + 1024 + 4 * 16;
    EXPECT_LE(Distancia(bmp[fila4 + 2], 76), 3);   // red
    EXPECT_LE(Distancia(bmp[fila4 + 13], 29), 3);  // blue
}

// Colour that changes from one pixel to the next survives only without chroma
// subsampling; the designer's sheets are saved that way.
TEST_F(Jpeg, NoSubsamplingKeepsOnePixelColourDetail) {
    Bytes rayas;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) rayas.insert(rayas.end(), {static_cast<unsigned char>(x % 2 ? 255 : 0), 0, 0});
    auto errorMaximo = [&](bool sinSubmuestreo) {
        EXPECT_TRUE(EscribirJpeg(Ruta("r.jpg").c_str(), rayas.data(), 16, 16, 48, 3, 100, sinSubmuestreo));
        TImagenJpeg leida;
        EXPECT_TRUE(LeerJpeg(Ruta("r.jpg").c_str(), &leida));
        int peor = 0;
        for (size_t i = 0; i < rayas.size() && i < leida.pixeles.size(); ++i)
            peor = std::max(peor, Distancia(leida.pixeles[i], rayas[i]));
        return peor;
    };
    EXPECT_LE(errorMaximo(true), 24);
    EXPECT_GE(errorMaximo(false), 64);
}

// Files made by another encoder: progressive, and CMYK with the Adobe marker
// (inverted inks). Both are red on the left, blue on the right.
TEST_F(Jpeg, ProgressiveAndCmykFilesDecodeToTheirColours) {
    for (const char* nombre : {"progresivo_rojo_azul.jpg", "cmyk_rojo_azul.jpg"}) {
        SCOPED_TRACE(nombre);
        const std::string ruta = std::string(ZEL_TEST_DATA) + "/jpeg/" + nombre;
        TImagenJpeg leida;
        ASSERT_TRUE(LeerJpeg(ruta.c_str(), &leida));
        ASSERT_EQ(leida.ancho, 16);
        ASSERT_EQ(leida.alto, 8);
        ASSERT_EQ(leida.canales, 3);
        const unsigned char* rojo = &leida.pixeles[3 * (4 * 16 + 2)];
        const unsigned char* azul = &leida.pixeles[3 * (4 * 16 + 13)];
        EXPECT_GE(rojo[0], 200);
        EXPECT_LE(rojo[2], 60);
        EXPECT_LE(azul[0], 60);
        EXPECT_GE(azul[2], 200);
        // Grey as the bitmap loader takes it from these colours: exactly for
        // CMYK, whose grey is made from them; within rounding for the
        // luminance of the other.
        ASSERT_TRUE(JpegABmp(ruta.c_str(), Ruta("x.bmp").c_str()));
        const Bytes bmp = LeerBytes(Ruta("x.bmp"));
        ASSERT_EQ(bmp.size(), 54u + 1024u + 16u * 8u);
        const int tolerancia = std::string(nombre).starts_with("cmyk") ? 0 : 2;
        for (size_t i = 0; i < 16u * 8u; ++i) {
            const unsigned char* rgb = &leida.pixeles[3 * i];
            EXPECT_LE(Distancia(bmp[54 + 1024 + i], Redondear(0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2])),
                      tolerancia)
                << i;
        }
    }
}

// What a bad file does to the bytes of a good one.
struct CasoMalo {
    const char* nombre;
    Bytes (*estropear)(Bytes);
};

void PrintTo(const CasoMalo& caso, std::ostream* os) { *os << caso.nombre; }

Bytes Vacio(Bytes) { return {}; }
Bytes MitadFinal(Bytes b) { return Bytes(b.begin() + static_cast<long>(b.size() / 2), b.end()); }
Bytes Cortado(Bytes b) { b.resize(b.size() * 2 / 3); return b; }
Bytes SinFin(Bytes b) { b.resize(b.size() - 2); return b; }  // no end-of-image marker
Bytes DatosRotos(Bytes b) {
    for (size_t i = b.size() * 3 / 4; i < b.size() - 2; ++i) b[i] = 0xFF;  // markers inside the entropy data
    return b;
}
Bytes Enorme(Bytes b) {
    for (size_t i = 2; i + 8 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {  // start of frame: height, width at +5, +7
            b[i + 5] = b[i + 7] = 0xFF;
            b[i + 6] = b[i + 8] = 0x00;
            break;
        }
    return b;
}
Bytes NoEsJpeg(Bytes) { return {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 0x28, 0, 0, 0}; }

class JpegMalo : public Jpeg, public ::testing::WithParamInterface<CasoMalo> {};

TEST_P(JpegMalo, IsRefusedAndLeavesNoBmp) {
    // Speckled grey, so that most of the file is entropy-coded data.
    Bytes gris(64 * 64);
    for (size_t i = 0; i < gris.size(); ++i) gris[i] = static_cast<unsigned char>(i * 7919 % 251);
    ASSERT_TRUE(EscribirJpeg(Ruta("bueno.jpg").c_str(), gris.data(), 64, 64, 64, 1, 90, false));
    const Bytes malo = GetParam().estropear(LeerBytes(Ruta("bueno.jpg")));
    Escribir("malo.jpg", std::string(malo.begin(), malo.end()));
    Escribir("t.bmp", "what was there");

    TImagenJpeg leida;
    leida.ancho = 5;
    EXPECT_FALSE(LeerJpeg(Ruta("malo.jpg").c_str(), &leida));
    EXPECT_EQ(leida.ancho, 0);
    EXPECT_EQ(leida.canales, 0);
    EXPECT_TRUE(leida.pixeles.empty());
    EXPECT_FALSE(JpegABmp(Ruta("malo.jpg").c_str(), Ruta("t.bmp").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Ruta("t.bmp")));
}

INSTANTIATE_TEST_SUITE_P(Casos, JpegMalo,
                         ::testing::Values(CasoMalo{"Vacio", Vacio}, CasoMalo{"SinCabecera", MitadFinal},
                                           CasoMalo{"Cortado", Cortado}, CasoMalo{"SinFin", SinFin},
                                           CasoMalo{"DatosRotos", DatosRotos}, CasoMalo{"Enorme", Enorme},
                                           CasoMalo{"NoEsJpeg", NoEsJpeg}),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

// Which side failed is told apart: the source not read, or the bitmap not
// written (no folder; a file-size limit standing for a full disk).
TEST_F(Jpeg, MissingSourceOrUnwritableTargetFails) {
    const Bytes gris = CuadroNegro(64, 64);
    ASSERT_TRUE(EscribirJpeg(Ruta("g.jpg").c_str(), gris.data(), 64, 64, 64, 1, 90, false));
    bool noEscrito = true;
    EXPECT_FALSE(JpegABmp(Ruta("no_existe.jpg").c_str(), Ruta("t.bmp").c_str(), &noEscrito));
    EXPECT_FALSE(noEscrito);
    EXPECT_FALSE(std::filesystem::exists(Ruta("t.bmp")));
    EXPECT_FALSE(JpegABmp(Ruta("g.jpg").c_str(), Ruta("no_hay_carpeta/t.bmp").c_str(), &noEscrito));
    EXPECT_TRUE(noEscrito);

    DiscoLleno lleno(1000);  // the header and palette fit, the 64 rows do not
    ASSERT_TRUE(lleno.puesto());
    const bool convertido = JpegABmp(Ruta("g.jpg").c_str(), Ruta("t.bmp").c_str(), &noEscrito);
    lleno.quitar();
    EXPECT_FALSE(convertido);
    EXPECT_TRUE(noEscrito);
    EXPECT_FALSE(std::filesystem::exists(Ruta("t.bmp")));

    // A FIFO is no file to write: refused at once, not waited on for a reader.
    ASSERT_EQ(::mkfifo(Ruta("tuberia.bmp").c_str(), 0600), 0);
    EXPECT_FALSE(JpegABmp(Ruta("g.jpg").c_str(), Ruta("tuberia.bmp").c_str(), &noEscrito));
    EXPECT_TRUE(noEscrito);
    EXPECT_TRUE(std::filesystem::is_fifo(Ruta("tuberia.bmp")));
}

// Each JPEG reading gets a bitmap of its own: a new private file named after the
// prefix, never one of the names already in the folder (here the single name
// earlier builds used, as a link to a file elsewhere and as a FIFO), gone once
// read. A BMP is handed as it is.
TEST_F(Jpeg, LeerComoBmpReadsEachJpegThroughANewPrivateFile) {
    const Bytes gris = CuadroNegro(21, 13);
    ASSERT_TRUE(EscribirJpeg(Ruta("g.jpg").c_str(), gris.data(), 21, 13, 21, 1, 100, true));
    Escribir("fuera.txt", "not to be touched");
    std::filesystem::create_symlink(Ruta("fuera.txt"), Ruta("T.bmp"));
    ASSERT_EQ(::mkfifo(Ruta("T.fifo").c_str(), 0600), 0);
    const std::string prefijo = Ruta("T.");

    std::vector<std::string> leidos;
    const auto leer = [&](const char* bmp) {
        leidos.push_back(bmp);
        struct stat st {};
        EXPECT_EQ(::lstat(bmp, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(LeerBytes(bmp).size(), 54u + 1024u + 24u * 13u);
    };
    for (int i = 0; i < 2; ++i) {
        std::string temporal;
        bool noEscrito = true;
        EXPECT_TRUE(LeerComoBmp(Ruta("g.jpg").c_str(), prefijo.c_str(), leer, &temporal, &noEscrito));
        EXPECT_FALSE(noEscrito);
        ASSERT_EQ(leidos.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(temporal, leidos.back());
        EXPECT_EQ(temporal.size(), prefijo.size() + 6);
        EXPECT_TRUE(temporal.starts_with(prefijo));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporal)));
    }
    EXPECT_NE(leidos[0], leidos[1]);
    const Bytes fuera = LeerBytes(Ruta("fuera.txt"));
    EXPECT_EQ(std::string(fuera.begin(), fuera.end()), "not to be touched");
    EXPECT_TRUE(std::filesystem::is_symlink(Ruta("T.bmp")));
    EXPECT_TRUE(std::filesystem::is_fifo(Ruta("T.fifo")));

    std::string temporal = "x";
    EXPECT_TRUE(LeerComoBmp(Ruta("h.BMP").c_str(), prefijo.c_str(), [&](const char* bmp) { leidos.push_back(bmp); },
                            &temporal));
    EXPECT_EQ(leidos.back(), Ruta("h.BMP"));
    EXPECT_EQ(temporal, "");
}

// A bitmap that cannot be made or written is told from a JPEG that cannot be
// read; `leer` is not called and nothing is left behind. The name tried is given.
TEST_F(Jpeg, LeerComoBmpTellsWhyAJpegWasNotConverted) {
    const Bytes gris = CuadroNegro(64, 64);
    ASSERT_TRUE(EscribirJpeg(Ruta("g.jpg").c_str(), gris.data(), 64, 64, 64, 1, 90, false));
    Escribir("malo.jpg", "no es un JPEG");
    int lecturas = 0;
    const auto leer = [&](const char*) { ++lecturas; };
    struct Caso {
        const char* jpeg;
        std::string prefijo;
        rlim_t limite;  // 0: none
        bool noEscrito;
    };
    for (const Caso& c : {Caso{"malo.jpg", Ruta("T."), 0, false}, Caso{"g.jpg", Ruta("no_hay_carpeta/T."), 0, true},
                          Caso{"g.jpg", Ruta("T."), 1000, true}}) {
        SCOPED_TRACE(c.prefijo + " " + std::to_string(c.limite));
        std::string temporal;
        bool noEscrito = !c.noEscrito;
        DiscoLleno lleno(c.limite ? c.limite : RLIM_INFINITY);
        const bool convertido = LeerComoBmp(Ruta(c.jpeg).c_str(), c.prefijo.c_str(), leer, &temporal, &noEscrito);
        lleno.quitar();
        EXPECT_FALSE(convertido);
        EXPECT_EQ(noEscrito, c.noEscrito);
        EXPECT_EQ(temporal.size(), c.prefijo.size() + 6);
        EXPECT_TRUE(temporal.starts_with(c.prefijo));
    }
    EXPECT_EQ(lecturas, 0);
    std::vector<std::string> quedan;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) quedan.push_back(e.path().filename().string());
    std::sort(quedan.begin(), quedan.end());
    EXPECT_EQ(quedan, (std::vector<std::string>{"g.jpg", "malo.jpg"}));
}

TEST_F(Jpeg, WritingRefusesBadArgumentsAndLeavesTheFileAlone) {
    const Bytes color = RojoAzul(4, 4);
    Escribir("m.jpg", "old");
    struct Caso {
        int ancho, alto, bytesFila, canales, calidad;
    };
    for (const Caso& c : {Caso{0, 4, 12, 3, 90}, Caso{4, -1, 12, 3, 90}, Caso{4, 4, 11, 3, 90},
                          Caso{4, 4, 12, 2, 90}, Caso{4, 4, 12, 4, 90}, Caso{4, 4, 12, 3, 0},
                          Caso{4, 4, 12, 3, 101}}) {
        EXPECT_FALSE(EscribirJpeg(Ruta("m.jpg").c_str(), color.data(), c.ancho, c.alto, c.bytesFila, c.canales,
                                  c.calidad, true))
            << c.ancho << " " << c.alto << " " << c.bytesFila << " " << c.canales << " " << c.calidad;
    }
    EXPECT_EQ(LeerBytes(Ruta("m.jpg")), (Bytes{'o', 'l', 'd'}));
    EXPECT_FALSE(EscribirJpeg(Ruta("no_hay_carpeta/m.jpg").c_str(), color.data(), 4, 4, 12, 3, 90, true));

    // Padded rows (bytesFila beyond the pixels) are read as rows, not as pixels.
    Bytes conRelleno;
    for (int y = 0; y < 4; ++y) {
        conRelleno.insert(conRelleno.end(), color.begin() + 12 * y, color.begin() + 12 * (y + 1));
        conRelleno.insert(conRelleno.end(), {7, 7, 7, 7});
    }
    ASSERT_TRUE(EscribirJpeg(Ruta("p.jpg").c_str(), conRelleno.data(), 4, 4, 16, 3, 100, true));
    TImagenJpeg leida;
    ASSERT_TRUE(LeerJpeg(Ruta("p.jpg").c_str(), &leida));
    for (size_t i = 0; i < color.size(); ++i) EXPECT_LE(Distancia(leida.pixeles[i], color[i]), 24) << i;
}

}  // namespace
