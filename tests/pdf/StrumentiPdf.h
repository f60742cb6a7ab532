#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "pdf/clsPDFWriter.h"

// 13 March 2024, 09:05:07: the clock of every test document.
std::tm OraFissa();

// A writer with the fixed clock.
void PreparaScrittore(clsPDFWriter& w);

// The file's bytes.
std::string LeggiFile(const std::filesystem::path& percorso);

// The records of a file: its bytes cut at every CR LF (the last, empty piece dropped).
std::vector<std::string> Record(const std::string& byte);

// The bytes of the stream of object n, as its /Length counts them; empty when there is none.
std::string DatiStream(const std::string& byte, long n);

// The records of the content stream of page k (from 1).
std::vector<std::string> ContenutoPagina(const std::string& byte, int k = 1);

// Output and exit status of a shell command.
struct EsitoComando {
    int stato = -1;
    std::string uscita;
};
EsitoComando Esegui(const std::string& comando);

// The plain text of a PDF as pdftotext reads it, in UTF-8.
std::string TestoDiPdf(const std::filesystem::path& percorso);

// Switches the process to a locale whose decimal mark is "," (C and C++ alike); false when none
// could be had. RipristinaLocale puts back the "C" locale.
bool ImpostaLocaleVirgola(const std::filesystem::path& cartellaLavoro);
void RipristinaLocale();

// Every test works in a folder of its own; each document it names with Documento() must pass
// `qpdf --check` without a warning when the test ends.
class ProvaPdf : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the test's folder, checked with qpdf at the end.
    std::string Documento(const std::string& nome);
    // A path in the test's folder, not checked (files that are meant to fail).
    std::string Percorso(const std::string& nome) const;

    std::filesystem::path cartella_;

  private:
    std::vector<std::string> documenti_;
};
