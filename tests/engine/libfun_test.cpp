/*
 * Table-driven checks of the libfun helpers: the extension tests on file names, the six-byte
 * header tests for the two saved formats, and the letter and alphanumeric tests on single bytes.
 */
#include <gtest/gtest.h>

#include "libfun.h"

namespace {

TEST(TipoDeFichero, PorExtension) {
    const struct {
        const char* nombre;
        bool jpg, bmp, csv, txt;
    } casos[] = {
        {".bmp", false, true, false, false},  {"bmp", false, false, false, false},
        {"scan.BMP", false, true, false, false}, {"foto.jpeg", true, false, false, false},
        {"foto.JPG", true, false, false, false}, {"foto.jpe", false, false, false, false},
        {".jpg", true, false, false, false},    {"a.jp", false, false, false, false},
        {"notas.CsV", false, false, true, false}, {"lista.txt", false, false, false, true},
        {"lista.txt.bak", false, false, false, false}, {"", false, false, false, false},
    };
    // The rows show the extension is matched without regard to case and only after a dot, a name
    // that is only the extension still matches, "jpeg" counts as JPG while "jpe" and "jp" do not,
    // and only the last extension counts.
    for (const auto& c : casos) {
        EXPECT_EQ(EsFichJPG(c.nombre), c.jpg) << c.nombre;
        EXPECT_EQ(EsFichBMP(c.nombre), c.bmp) << c.nombre;
        EXPECT_EQ(EsFichCSV(c.nombre), c.csv) << c.nombre;
        EXPECT_EQ(EsFichTXT(c.nombre), c.txt) << c.nombre;
    }
}

// Only the first six bytes are compared, and case matters; whatever follows them is ignored.
TEST(Magia, SeisBytesExactos) {
    EXPECT_TRUE(EsFormatoSes("SESZEL"));
    EXPECT_TRUE(EsFormatoSes("SESZEL y más"));
    EXPECT_FALSE(EsFormatoSes("seszel"));
    EXPECT_FALSE(EsFormatoSes("DATZEL"));
    EXPECT_TRUE(EsFormatoDat("DATZEL\x01\x02"));
    EXPECT_FALSE(EsFormatoDat("DATZE_"));
}

TEST(Caracteres, LetrasYVocalesAcentuadas) {
    const struct {
        char c;
        bool letra, alfanum;
    } casos[] = {
        {'a', true, true},   {'Z', true, true},   {'5', false, true},  {' ', false, false},
        {'\xE1', true, true}, {'\xDA', true, true}, {'\xF1', false, false}, {'\xD1', false, false},
        {'\xFC', false, false}, {'-', false, false},
    };
    for (const auto& c : casos) {
        // The byte is printed as an unsigned number so a failure names the byte rather than
        // printing it as a raw character.
        EXPECT_EQ(EsLetra(c.c), c.letra) << static_cast<int>(static_cast<unsigned char>(c.c));
        EXPECT_EQ(EsAlfaNum(c.c), c.alfanum) << static_cast<int>(static_cast<unsigned char>(c.c));
    }
}

}  // namespace
