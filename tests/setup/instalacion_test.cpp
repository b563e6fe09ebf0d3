// Where ZEL takes its installation folder from: the environment, else a
// complete installation record, else its own folder when its data lie there
// (never for this test program, whose folder holds none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "carpetas.h"
#include "entorno.h"
#include "instalacion.h"

namespace {

struct CasoCarpeta {
    const char* nombre;
    const char* entorno;   // ZEL_INSTALACION, or null
    const char* grabada;   // recorded folder, or null for no record
    bool completa;
    const char* esperada;
};

const CasoCarpeta kCasos[] = {
    {"SinNada", nullptr, nullptr, false, ""},
    {"Incompleta", nullptr, "/opt/zel/", false, ""},
    {"Completa", nullptr, "/opt/zel/", true, "/opt/zel/"},
    {"CompletaSinBarra", nullptr, "/opt/zel", true, "/opt/zel/"},
    {"CompletaRelativa", nullptr, "zel/", true, ""},
    {"EntornoPrimero", "/prueba", "/opt/zel/", true, "/prueba/"},
};

class Carpeta : public ::testing::TestWithParam<CasoCarpeta> {
protected:
    EntornoPrueba entorno;
    void TearDown() override { ::unsetenv("ZEL_INSTALACION"); }
};

TEST_P(Carpeta, OrdenDeLasFuentes) {
    const CasoCarpeta& c = GetParam();
    if (c.entorno) ::setenv("ZEL_INSTALACION", c.entorno, 1);
    if (c.grabada) {
        ASSERT_TRUE(GuardarCarpetaInstalacion(c.grabada));
    }
    if (c.completa) {
        ASSERT_TRUE(MarcarInstalacionCompleta());
    }
    EXPECT_EQ(CarpetaInstalacion({"aB5_Principal.txt"}), c.esperada);
    EXPECT_EQ(HayInstalacion(), c.grabada != nullptr);
    EXPECT_EQ(OlvidarInstalacion(), c.grabada != nullptr);
    EXPECT_FALSE(HayInstalacion());
}

INSTANTIATE_TEST_SUITE_P(Casos, Carpeta, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

}  // namespace
