#pragma once

#include "f24/LetturaFdf.h"
#include "f24/ModelloPdf.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Fills one of the program's F24 templates with the values of an FDF, for viewers that open no
// FDF and run no form scripts. The result is the template's bytes followed by one incremental
// update: each filled field gets its /V and each of its boxes an appearance stream that draws the
// value (with the amounts and totals the template's scripts would show), so every reader shows
// and prints the form, and it stays editable. Values that change no field leave the template as
// it is, without an update.
namespace RiempimentoF24 {

// The template `m`, read by ModelloPdf::Leggi from `byte`, filled with the values: its bytes and
// the update, or its bytes alone when no value changes a field. Names the template lacks are
// skipped.
std::string RiempiModello(const ModelloPdf::Modello& m, std::string_view byte,
                          const std::vector<LetturaFdf::ValoreFdf>& valori);

// Reads the template and the FDF and writes the filled PDF to `uscita`, whole or not at all.
// Empty on success; otherwise the message for the user, naming the file at fault, and the cause
// when the filled form could not be written.
std::string CompilaModello(const std::filesystem::path& modello, const std::filesystem::path& fdf,
                           const std::filesystem::path& uscita);

}  // namespace RiempimentoF24
