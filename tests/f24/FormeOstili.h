#pragma once

#include <cstddef>
#include <map>
#include <string>

// Templates and FDF files shaped to make the F24 readers work far beyond their size, for the
// tests that bound that work and for the benchmark that times it.
namespace FormeOstili {

std::string Rif(long n);

// A box of one page that is its own field (or a child field, when it has a /Parent).
std::string Casella(const std::string& nome, long genitore = 0);

// The objects of a one-page template: 1 catalog, 2 page tree, 3 info, 4 font, 5 form, 6 page;
// `campi` are the form's /Fields, the fields' objects come from 10 on.
std::map<long, std::string> Scheletro(const std::string& campi);

// An FDF of the given field dictionaries, as the writer lays it out.
std::string Fdf(const std::string& campi);

// An FDF whose one field carries an array of `n` tiny objects: about two bytes each.
std::string FdfOggettiMinuti(std::size_t n);

// A template whose one field carries an array of `n` tiny objects.
std::string ModelloOggettiMinuti(std::size_t n);

// A template of one field "a" with `caselle` boxes, a comb of `celle` cells when not 0.
std::string ModelloMolteCaselle(std::size_t caselle, int celle = 0);

// A template whose page-tree nodes (or fields) all name, as their /Kids, one empty array padded
// with `spazi` blanks: `riferimenti` of them.
enum class Condivisore { NodiPagine, Campi };
std::string ModelloKidsCondivisi(Condivisore chi, long riferimenti, std::size_t spazi);

}  // namespace FormeOstili
