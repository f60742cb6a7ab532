/*
 * Gives each test a fresh folder under the system temporary folder, made in SetUp and deleted with
 * its contents in TearDown. Tests build paths inside it with P, and read or write files through
 * binary-mode helpers, so bytes such as \r\n pass through unchanged.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// A program folder of the test's own, removed afterwards, with byte-exact reads and writes.
class CartellaArchivi : public ::testing::Test {
  protected:
    std::filesystem::path cartella;

    void SetUp() override {
        std::random_device rd;
        // A random number together with the process id makes it unlikely that concurrent runs land
        // in the same folder.
        cartella = std::filesystem::temp_directory_path() /
                   ("fiscorama-archivi-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(cartella);
    }
    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }

    std::filesystem::path P(const std::string& nome) const { return cartella / nome; }

    static void Scrivi(const std::filesystem::path& p, const std::string& dati) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << dati;
    }
    static std::string Leggi(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A missing file reads as an empty string, the same as an empty file.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder, sorted.
    std::vector<std::string> Nomi() const {
        std::vector<std::string> nomi;
        for (const auto& e : std::filesystem::directory_iterator(cartella))
            nomi.push_back(e.path().filename().string());
        std::sort(nomi.begin(), nomi.end());
        return nomi;
    }
};
