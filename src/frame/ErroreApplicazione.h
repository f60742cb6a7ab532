#pragma once

#include <stdexcept>
#include <string>

// An error with a description and a number, as the start-up error message shows them.
class ErroreApplicazione : public std::runtime_error {
  public:
    ErroreApplicazione(const std::string& descrizione, long numero)
        : std::runtime_error(descrizione), numero_(numero) {}
    long Numero() const { return numero_; }

  private:
    long numero_;
};
