#pragma once

#include <string>
#include <utility>
#include <variant>

// What the logic asks a window to show: the window maps the icon onto its dialog seam and, after
// the box is closed, moves the focus to the control named (its objectName; empty for none).
namespace Calcolo {

enum class IconaMessaggio { Nessuna, Informazione, Esclamazione, Domanda, Critico };

struct Messaggio {
    std::string testo;
    IconaMessaggio icona = IconaMessaggio::Informazione;
    std::string controllo;  // control to focus afterwards
    bool domanda = false;   // Yes/No buttons instead of OK
    std::string titolo = "Fiscorama";

    bool operator==(const Messaggio&) const = default;
};

// A result, or the message that explains why there is none.
template <class T>
class Esito {
  public:
    Esito(T valore) : v_(std::move(valore)) {}
    Esito(Messaggio rifiuto) : v_(std::move(rifiuto)) {}

    bool riuscito() const { return v_.index() == 0; }
    explicit operator bool() const { return riuscito(); }

    const T& valore() const { return std::get<0>(v_); }
    T& valore() { return std::get<0>(v_); }
    const T& operator*() const { return valore(); }
    const T* operator->() const { return &valore(); }

    const Messaggio& rifiuto() const { return std::get<1>(v_); }

  private:
    std::variant<T, Messaggio> v_;
};

}  // namespace Calcolo
