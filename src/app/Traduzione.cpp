#include "app/Traduzione.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// The words of Qt's standard dialogs that its Italian catalogue leaves in English: the kind of a
// folder or drive in the file dialog's list.
class TraduzioniMancanti : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* contesto, const char* testo, const char* /*chiarimento*/,
                      int /*n*/) const override {
        struct Voce {
            const char* contesto;
            const char* testo;
            const char* italiano;
        };
        static constexpr Voce kVoci[] = {
            {"QAbstractFileIconProvider", "Folder", "Cartella"},
            {"QAbstractFileIconProvider", "File Folder", "Cartella di file"},
            {"QAbstractFileIconProvider", "Drive", "Unità"},
        };
        if (!contesto || !testo) return {};
        for (const Voce& v : kVoci)
            if (std::strcmp(contesto, v.contesto) == 0 && std::strcmp(testo, v.testo) == 0)
                return QString::fromUtf8(v.italiano);
        return {};
    }
};

}  // namespace

bool CaricaTraduzioneItaliana(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* traduttore = new QTranslator(&app);
    // qt_it.qm gathers the catalogues of every Qt module, qtbase_it.qm among them.
    const bool caricato = traduttore->load(QLocale(QLocale::Italian), QStringLiteral("qt"),
                                           QStringLiteral("_"), cartella) ||
                          traduttore->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"),
                                           QStringLiteral("_"), cartella);
    if (caricato)
        QCoreApplication::installTranslator(traduttore);
    else
        delete traduttore;
    // Installed last, asked first; it answers only for the words it holds.
    QCoreApplication::installTranslator(new TraduzioniMancanti(&app));
    return caricato;
}
