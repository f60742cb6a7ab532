#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// The output file of a PDF document, buffered here so that many small records cost one large
// write; knows the offset of the next byte, which the cross-reference table needs.
class UscitaPdf {
  public:
    // Creates the file, or empties it when it exists.
    bool Apri(const std::filesystem::path& percorso);

    // Appends bytes; false once a write has failed (the bytes may sit in the buffer until then).
    bool Scrivi(std::string_view byte) {
        buffer_.append(byte);
        if (buffer_.size() >= kSoglia) Svuota();
        return !fallita_;
    }

    // Offset of the next byte from the start of the file.
    std::uint64_t Posizione() const { return scritti_ + buffer_.size(); }

    // Writes what is buffered and closes the file; true when every byte reached it.
    bool Chiudi();

    bool Fallita() const { return fallita_; }

  private:
    static constexpr std::size_t kSoglia = 256 * 1024;

    bool Svuota();

    std::ofstream file_;
    std::string buffer_;
    std::uint64_t scritti_ = 0;
    bool fallita_ = false;
};
