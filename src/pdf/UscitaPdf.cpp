/*
 * Bytes collect in buffer_ through Scrivi, Svuota moves them to the file in one write, and Chiudi
 * flushes and closes; a single failure sets fallita_ for good.
 */
#include "pdf/UscitaPdf.h"

bool UscitaPdf::Apri(const std::filesystem::path& percorso) {
    file_.rdbuf()->pubsetbuf(nullptr, 0);  // the buffer is ours
    file_.open(percorso, std::ios::binary | std::ios::trunc);
    fallita_ = !file_.is_open();
    buffer_.reserve(kSoglia + 4096);
    return !fallita_;
}

bool UscitaPdf::Svuota() {
    // After a failure the buffered bytes are dropped, so the buffer cannot keep growing.
    if (fallita_) {
        buffer_.clear();
        return false;
    }
    if (!buffer_.empty()) {
        file_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        if (!file_) fallita_ = true;
        scritti_ += buffer_.size();
        buffer_.clear();
    }
    return !fallita_;
}

bool UscitaPdf::Chiudi() {
    if (!file_.is_open()) return !fallita_;
    Svuota();
    file_.flush();
    if (!file_) fallita_ = true;
    file_.close();
    if (file_.fail()) fallita_ = true;
    return !fallita_;
}
