// A temporary folder for one test, named after it and removed at its end; `carpeta_`
// is its path with the trailing separator, as the engine takes a program folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

class CarpetaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zel_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        carpeta_ = dir_.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes `bytes` as the file `nombre` in the folder.
    void Escribir(const char* nombre, const std::string& bytes) {
        FILE* f = std::fopen((carpeta_ + nombre).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    std::filesystem::path dir_;
    std::string carpeta_;
};
