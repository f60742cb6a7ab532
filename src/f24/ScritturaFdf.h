#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Writes an FDF 1.2 file that names a PDF form and carries values for its fields; a viewer that
// opens it loads the form and shows it filled. The field names can first be read from the form,
// so a name the form lacks is refused instead of written. Texts are UTF-8 in memory and
// Windows-1252 in the file; paths are UTF-8.
class ScritturaFdf {
  public:
    ScritturaFdf() = default;
    ~ScritturaFdf();
    ScritturaFdf(const ScritturaFdf&) = delete;
    ScritturaFdf& operator=(const ScritturaFdf&) = delete;

    // True: a name missing from the form's list is reported through Avviso.
    bool ShowMessage = false;
    // Shows the notice of a refused name (a message box without icon, in the program).
    std::function<void(const std::string& testo)> Avviso;

    // Replaces the list with the field names of the form at `nomepdf` (".pdf" added when it does
    // not end so). False, the list unchanged, when the form cannot be read.
    bool LeggiNomiCampi(const std::string& nomepdf);

    // Each name read, followed by ";", in the order of the form.
    const std::string& NomiCampi() const { return nomiCampi_; }

    // Starts the FDF at `nomefile` (".fdf" added when it does not end so), an existing file being
    // replaced only when CloseFdf succeeds. False when the file cannot be created.
    bool OpenFdf(const std::string& nomefile);

    // One text field, its value trimmed of blanks. A name the list lacks is not written (after
    // the notice when ShowMessage); that is no failure. False when writing failed.
    bool WriteField(std::string_view NomeCampo, std::string_view Valore);

    // One check box: on when Valore is not 0.
    bool WriteCheckBox(std::string_view NomeCampo, int Valore);

    // Names the form at `nomepdf` and completes the file. False when anything since OpenFdf
    // failed; the target is then left as it was.
    bool CloseFdf(const std::string& nomepdf);

    // The error number of the failure since OpenFdf, for the message; 0 when there was none or the
    // system gave none.
    int CodiceErrore() const { return codice_; }

  private:
    // The name as the form spells it; empty when refused.
    std::string NomeAmmesso(std::string_view nome);
    bool Scrivi(std::string_view byte);
    // Marks the file failed; the first failure's number is the one kept.
    void Fallisci(int codice);

    std::string nomiCampi_;
    std::vector<std::string> nomiMinuscoli_;
    std::vector<std::string> nomi_;
    std::ofstream uscita_;
    std::string temporaneo_;
    std::string destinazione_;
    bool aperto_ = false;
    bool errore_ = false;
    int codice_ = 0;
};

// A text as the bytes of a PDF literal string: Windows-1252, with "\", "(" and ")" escaped.
std::string StringaLetteraleFdf(std::string_view testo);
