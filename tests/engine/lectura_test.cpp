// The sheet reader on files that are not readable sheets: the failure shows in
// the result's flags, never as a crash or a hang.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "imagen_texto.h"
#include "lgbmp.h"
#include "reconoce.h"

namespace {

namespace fs = std::filesystem;

class LecturaIlegible : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zel_lectura_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Bytes(const char* nombre, const std::string& contenido) {
        const std::string ruta = (dir / nombre).string();
        FILE* f = std::fopen(ruta.c_str(), "wb");
        std::fwrite(contenido.data(), 1, contenido.size(), f);
        std::fclose(f);
        return ruta;
    }
    std::string Imagen(const char* nombre, const ImagenPrueba& im) {
        const std::string ruta = (dir / nombre).string();
        GuardarBmp(ruta.c_str(), im.filas, im.columnas, im.datos());
        return ruta;
    }

    fs::path dir;
};

// Nothing read, and the grid carries the sizes asked for.
void EsperarNoLocalizada(const std::string& ruta, int preguntas, int respuestas) {
    const TLectura l = ReconocerImagen(ruta.c_str(), true, true, preguntas, respuestas, false, "");
    EXPECT_EQ(l.localizada, 0) << ruta;
    EXPECT_EQ(l.dni.leido, 0);
    EXPECT_STREQ(l.dni.digitos, "");
    EXPECT_EQ(l.nombre.leido, 0);
    EXPECT_EQ(l.rejilla.estado, 0);
    EXPECT_EQ(l.rejilla.nPreg, preguntas);
    EXPECT_EQ(l.rejilla.nResp, respuestas);
    const TRejillaTest r = ReconocerRespuestas(ruta.c_str(), false, false, preguntas, respuestas);
    EXPECT_EQ(r.estado, 0);
    EXPECT_EQ(r.nPreg, preguntas);
}

TEST_F(LecturaIlegible, FicherosQueNoSonHojas) {
    EsperarNoLocalizada((dir / "no_existe.bmp").string(), 40, 5);
    EsperarNoLocalizada(Bytes("texto.bmp", "Esto no es una imagen\n"), 40, 5);
    EsperarNoLocalizada(Bytes("cabecera_cortada.bmp", std::string("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28", 15)), 10, 4);
    EsperarNoLocalizada(Imagen("un_pixel.bmp", ImagenPrueba::Blanca(1, 1)), 10, 4);
    EsperarNoLocalizada(Imagen("en_blanco.bmp", ImagenPrueba::Blanca(300, 210)), 10, 4);
    ImagenPrueba negra = ImagenPrueba::Blanca(300, 210);
    negra.Rellenar(0, 0, 299, 209);
    EsperarNoLocalizada(Imagen("negra.bmp", negra), 10, 4);
}

// Noise and stray shapes: whatever the reader finds, it finishes and reads no grid
// of a sheet that is not there.
TEST_F(LecturaIlegible, RuidoYFormasSueltas) {
    std::mt19937 azar(3);
    for (const int densidad : {2, 5, 50}) {
        ImagenPrueba im = ImagenPrueba::Blanca(420, 300);
        for (auto& p : im.pixeles) p = azar() % static_cast<unsigned>(densidad) == 0 ? 0 : 1;
        im.Rellenar(100, 20, 110, 280);
        im.Marco(150, 30, 300, 270, 3);
        const std::string ruta = Imagen("ruido.bmp", im);
        const TLectura l = ReconocerImagen(ruta.c_str(), true, true, 30, 4, false, "");
        EXPECT_EQ(l.rejilla.estado, 0) << densidad;
        EXPECT_EQ(ReconocerRespuestas(ruta.c_str(), true, false, 30, 4).estado, 0) << densidad;
    }
}

// A sheet with its top line and reference bars but no answer grid is located
// and its grid left unread, also with sizes the caller should have refused:
// nothing is written outside the grid and the sizes come back as given.
TEST_F(LecturaIlegible, HojaSinRejilla) {
    ImagenPrueba im = ImagenPrueba::Blanca(400, 300);
    im.Rellenar(88, 0, 90, 299);
    im.Rellenar(88, 10, 399, 13);
    im.Rellenar(88, 286, 399, 289);
    const std::string ruta = Imagen("hoja.bmp", im);
    for (const auto& [preguntas, respuestas] : {std::pair{10, 4}, std::pair{0, 4}, std::pair{-3, 4}, std::pair{101, 5},
                                                std::pair{10, 0}, std::pair{10, 16}, std::pair{100000, 100000}}) {
        const TLectura l = ReconocerImagen(ruta.c_str(), true, true, preguntas, respuestas, false, "");
        EXPECT_EQ(l.localizada, 1);
        EXPECT_EQ(l.rejilla.estado, 0);
        EXPECT_EQ(l.rejilla.nPreg, preguntas);
        EXPECT_EQ(l.rejilla.nResp, respuestas);
        EXPECT_EQ(ReconocerRespuestas(ruta.c_str(), true, true, preguntas, respuestas).estado, 0);
    }
}

}  // namespace
