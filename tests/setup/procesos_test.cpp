// A process that has ended but was not reaped yet (a zombie) is not running:
// it never makes a program believe another copy of itself is up.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Accesoreg.h"

namespace {

constexpr const char* kNombre = "zel_zombi_26";

// True once /proc shows process `pid` as a zombie.
bool EsZombi(pid_t pid) {
    for (int intento = 0; intento < 500; ++intento) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string linea;
        std::getline(stat, linea);
        const std::size_t cierre = linea.rfind(')');
        if (cierre != std::string::npos && cierre + 2 < linea.size() && linea[cierre + 2] == 'Z') return true;
        ::usleep(10000);
    }
    return false;
}

TEST(ExisteProceso, UnZombiNoCuenta) {
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::prctl(PR_SET_NAME, kNombre);
        ::_exit(0);
    }
    ASSERT_TRUE(EsZombi(hijo));
    EXPECT_FALSE(ExisteProceso(kNombre, false));
    ::waitpid(hijo, nullptr, 0);
}

}  // namespace
