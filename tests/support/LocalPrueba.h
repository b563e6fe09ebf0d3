// Test cases run under a chosen C library locale. The exports write a grade
// with that locale's decimal sign ("7,500" on a Spanish desktop, "7.500" under
// C), so their reference files (written under C) are turned to the sign of the
// locale in force before comparing.
#pragma once

#include <clocale>
#include <regex>
#include <string>

// A desktop locale and the decimal sign its exports write.
struct LocalPrueba {
    const char* nombre;
    char signo;
};

// C, as CI has it, and a Spanish desktop's.
inline constexpr LocalPrueba kLocalesPrueba[] = {{"C", '.'}, {"es_ES.UTF-8", ','}};

// The C library's locale `nombre` (LC_ALL) while it lives, the previous one
// afterwards. Puesto() is false when the machine lacks that locale: the case
// must then fail, never run in C unnoticed.
class LocalC {
  public:
    explicit LocalC(const char* nombre)
        : anterior_(std::setlocale(LC_ALL, nullptr)), puesto_(std::setlocale(LC_ALL, nombre) != nullptr) {}
    ~LocalC() { std::setlocale(LC_ALL, anterior_.c_str()); }
    LocalC(const LocalC&) = delete;
    LocalC& operator=(const LocalC&) = delete;
    bool Puesto() const { return puesto_; }

  private:
    std::string anterior_;
    bool puesto_;
};

// What a case says when the machine lacks the locale `nombre`.
inline std::string FaltaLocal(const char* nombre) {
    return std::string("falta el locale ") + nombre + " (lo genera scripts/deps.sh)";
}

// A reference export with each grade's decimal point turned into `signo`. A
// grade is written as six spaces, its whole part and three decimals; nothing
// else in an export looks like that.
inline std::string ConSignoDecimal(const std::string& modelo, char signo) {
    static const std::regex nota("(      -?[0-9]+)\\.([0-9]{3})");
    return std::regex_replace(modelo, nota, "$1" + std::string(1, signo) + "$2");
}
