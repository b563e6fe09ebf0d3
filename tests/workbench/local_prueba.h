// A test case run on a desktop of a given locale: the C library's (the decimal
// sign the exports write) and Qt's default (the one the windows show) are both
// that locale's, as the program has them at start-up.
#pragma once

#include <QLocale>
#include <QString>

#include "LocalPrueba.h"

// Both locales set while it lives, the previous ones afterwards.
class LocalEscritorio {
  public:
    explicit LocalEscritorio(const char* nombre) : c_(nombre) {
        QLocale::setDefault(QLocale(QString::fromLatin1(nombre).section('.', 0, 0)));
    }
    ~LocalEscritorio() { QLocale::setDefault(anteriorQt_); }
    LocalEscritorio(const LocalEscritorio&) = delete;
    LocalEscritorio& operator=(const LocalEscritorio&) = delete;
    bool Puesto() const { return c_.Puesto(); }

  private:
    QLocale anteriorQt_;
    LocalC c_;
};
