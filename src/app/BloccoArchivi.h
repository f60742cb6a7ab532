#pragma once

#include "app/ElencoBlocchi.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <string>

// The lock file of the data folder as the system sees it: opened without following links, held by
// an exclusive flock on its own descriptor, read and written in place, and never removed: removing
// a file another start may hold open is what would let two instances run. A file with more than
// one name is held by its flock alone and never written: its other name may be any file.
namespace Modulo1 {

// A lock holds a process id, a program name, a host name and two ids: far less than this. Only
// this much of a file is ever read, and a larger file is none the program wrote.
constexpr qint64 kBloccoMassimo = 4096;

enum class Presa {
    Tenuta,       // this process holds the flock
    Occupata,     // another process holds it
    AltroUtente,  // this user may not open it for writing, and another process holds it (or may)
    Cartella,     // a folder stands at the lock's place
    NonUnFile,    // a link, a pipe, a device...: never opened as a lock
    Errore,       // it could not be made, opened or locked; the error number says why
};

// What the lock file said when it was taken.
struct ContenutoBlocco {
    QByteArray testo;  // its first kBloccoMassimo bytes
    qint64 dimensione = 0;
    QDateTime scritto;  // when it was last written
};

// Tests: what the kernel's list of locks answers for a lock at `percorso` this user may not open
// for writing, in place of the list; an empty function puts the list back.
void ImpostaElencoBlocchiDiProva(std::function<FlockInElenco(const std::string& percorso)> elenco);

class FileBlocco {
  public:
    FileBlocco() = default;
    ~FileBlocco();
    FileBlocco(FileBlocco&& altro) noexcept;
    FileBlocco& operator=(FileBlocco&& altro) noexcept;
    FileBlocco(const FileBlocco&) = delete;
    FileBlocco& operator=(const FileBlocco&) = delete;

    // Opens the lock at `percorso`, made owner-only when missing, and takes its flock without
    // waiting. The error number is left in `errore` for Presa::Errore.
    Presa Prendi(const QString& percorso, int& errore);

    // What the file holds now; nothing when it cannot be read, with the error number in `errore`.
    bool Leggi(ContenutoBlocco& contenuto, int& errore) const;

    // Whether the file held has one name: only then is its content the lock's own.
    bool UnSoloNome() const;

    // Puts `testo` in place of the file's content, when it has one name; 0, or the error number.
    int Scrivi(const QByteArray& testo) const;

    // Whether `percorso` still names the file this process holds: not removed, nor replaced.
    bool AlSuoPosto(const QString& percorso) const;

    // Empties the content, when the file has one name and is still the lock at the path it was
    // taken from, and lets the flock go: a clean end.
    void Svuota();

    // Lets the flock go, leaving the content as it is.
    void Chiudi();

  private:
    int fd_ = -1;
    QString percorso_;  // where it was taken
};

}  // namespace Modulo1
