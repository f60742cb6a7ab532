/*
 * Test fixture that gives each test a new empty folder under the system temp directory and removes
 * it afterwards. Scrivi and Leggi move raw bytes, so tests can state line ends and encodings
 * exactly.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

// A folder of the test's own, removed afterwards.
class CartellaTemporanea : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers make clashes between folders of concurrent runs unlikely.
        cartella = std::filesystem::temp_directory_path() /
                   ("f24-prova-" + std::to_string(rd()) + std::to_string(rd()));
        // Fails the test if the folder already exists, so a test never sees files it did not
        // write.
        ASSERT_TRUE(std::filesystem::create_directory(cartella));
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports failure instead of throwing from TearDown.
        std::filesystem::remove_all(cartella, ec);
    }

    std::string Percorso(const std::string& nome) const { return (cartella / nome).string(); }

    static void Scrivi(const std::filesystem::path& p, const std::string& dati) {
        // Binary mode keeps CRLF exactly as given, and trunc replaces any earlier contents.
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << dati;
    }
    static std::string Leggi(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path cartella;
};
