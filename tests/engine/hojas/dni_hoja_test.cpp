// DNI boxes written by hand on composed sheets, "scanned" and read back by the
// reader's DNI stages (frame, probe lines, thinning and probes, decoding), on
// skewed scans through the whole reader, which straightens them first.
#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>
#include <ostream>
#include <string>

#include "Escaner.h"
#include "EscrituraDni.h"
#include "GeometriaHoja.h"
#include "LecturaDni.h"
#include "Plantilla.h"
#include "libfun.h"

namespace {

TDisenoPlantilla DisenoConDni(bool conNombre) { return Diseno(true, conNombre, 20, 4); }

QImage HojaEnBlanco(const TDisenoPlantilla& d) { return MontarPlantilla(DibujarCabecera(CabeceraInicial()), d); }

// A scan with some noise.
TEscaneo EscaneoDni(int dpi, double grados = 0.0) { return Escaneo(dpi, grados, 15); }

// Straight scan, read as far as the DNI.
TDni EscanearYLeerDni(const QImage& hoja, int dpi) {
    TImagenBin im = EscanearYCargar(hoja, EscaneoDni(dpi), 24);
    EXPECT_NE(im.datos, nullptr);
    unsigned char bits[BITS_DNI];
    const TDni dni = LeerDniHoja(im, LocalizarHoja(im), bits);
    LiberarImagen(&im);
    return dni;
}

struct CasoDni {
    const char* nombre;
    const char* escrito;  // one character per box, blank = left empty
    const char* leido;
    unsigned char leidoFlag;
    double grosor;
    int dpi;
    double grados = 0.0;  // skew of the scan; a skewed one is read by ReconocerImagen
};

void PrintTo(const CasoDni& c, std::ostream* os) { *os << c.nombre; }

class DniEscrito : public ::testing::TestWithParam<CasoDni> {};

TEST_P(DniEscrito, SeLeeLoEscrito) {
    const CasoDni& c = GetParam();
    const TDisenoPlantilla d = DisenoConDni(c.dpi % 2 == 0);
    QImage hoja = HojaEnBlanco(d);
    TPluma pluma;
    pluma.grosor = c.grosor;
    pluma.semilla = static_cast<uint32_t>(c.dpi);
    EscribirDniAMano(hoja, d, c.escrito, pluma);
    const TDni dni =
        c.grados == 0.0 ? EscanearYLeerDni(hoja, c.dpi) : ReconocerDni(hoja, d, EscaneoDni(c.dpi, c.grados));
    EXPECT_STREQ(dni.digitos, c.leido);
    EXPECT_EQ(dni.leido, c.leidoFlag);
}

INSTANTIATE_TEST_SUITE_P(
    Hojas, DniEscrito,
    ::testing::Values(CasoDni{"todos_150", "1234567890", "1234567890", 1, 2.0, 150},
                      CasoDni{"todos_300", "9876543210", "9876543210", 1, 2.0, 300},
                      CasoDni{"ceros_delante_200", "0004815162", "4815162", 1, 1.5, 200},
                      CasoDni{"pluma_gruesa_250", "0123456789", "123456789", 1, 3.5, 250},
                      CasoDni{"casillas_vacias_175", "  3 0 7   ", "307", 1, 2.5, 175},
                      CasoDni{"solo_ceros_300", "0000000000", "0", 0, 2.0, 300},
                      CasoDni{"en_blanco_200", "", "0", 0, 2.0, 200},
                      CasoDni{"girada_menos3_150", "0012345678", "12345678", 1, 2.0, 150, -3.0},
                      CasoDni{"girada_menos1_5_300", "90 87 6543", "90876543", 1, 1.5, 300, -1.5},
                      CasoDni{"girada_mas1_200", "0000000001", "1", 1, 2.5, 200, 1.0},
                      CasoDni{"girada_mas3_250", " 5 0 9 1 2", "50912", 1, 3.0, 250, 3.0},
                      CasoDni{"girada_mas3_300_ceros", "000 000 00", "0", 0, 2.0, 300, 3.0}),
    [](const ::testing::TestParamInfo<CasoDni>& caso) { return std::string(caso.param.nombre); });

// A box inked all over crosses every probe line and reads as an 8; a scribble
// across the whole block gives some digits or none, but only digits.
TEST(DniEscrito, BorronesYGarabatos) {
    const TDisenoPlantilla d = DisenoConDni(true);
    QImage hoja = HojaEnBlanco(d);
    TPluma pluma;
    EscribirDniAMano(hoja, d, "1234567890", pluma);
    {
        QPainter p(&hoja);
        p.fillRect(CasillaDni(d, 3).adjusted(2, 2, -2, -2), Qt::black);
    }
    TDni dni = EscanearYLeerDni(hoja, 200);
    EXPECT_STREQ(dni.digitos, "1238567890");
    EXPECT_EQ(dni.leido, 1);

    {
        QPainter p(&hoja);
        p.setPen(QPen(Qt::black, 3));
        const QRect bloque = MarcoDni(d);
        for (int x = bloque.left() + 120; x + 9 < bloque.right(); x += 9)
            p.drawLine(x, bloque.top() + 4, x + 9, bloque.top() + 50);
    }
    dni = EscanearYLeerDni(hoja, 200);
    EXPECT_LE(std::strlen(dni.digitos), 10u);
    EXPECT_EQ(std::strspn(dni.digitos, "0123456789"), std::strlen(dni.digitos));
}

// A block cut short on the right, or no block at all where the reader expects
// one: not read.
TEST(DniEscrito, MarcoCortadoOAusente) {
    const TDisenoPlantilla d = DisenoConDni(true);
    QImage cortada = HojaEnBlanco(d);
    EscribirDniAMano(cortada, d, "1234567890", TPluma{});
    {
        QPainter p(&cortada);
        const QRect bloque = MarcoDni(d);
        p.fillRect(QRect(bloque.right() - 60, bloque.top() - 3, 70, bloque.height() + 6), Qt::white);
    }
    EXPECT_EQ(EscanearYLeerDni(cortada, 200).leido, 0);

    TDisenoPlantilla sinDni = d;
    sinDni.incluirDni = false;
    EXPECT_EQ(EscanearYLeerDni(HojaEnBlanco(sinDni), 200).leido, 0);
}

}  // namespace
