#pragma once

#include "../frame/CartelleDiProva.h"
#include "ModelloProva.h"
#include "f24/ArchivioF24.h"
#include "f24/FinestreF24.h"
#include "f24/frmCFdati.h"
#include "f24/frmF24.h"
#include "f24/frmModelliF24.h"
#include "frame/FinestraPrincipale.h"
#include "frame/RigheF24.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

// The F24 windows opened from a stand-in totals window holding a taxpayer, a year and a
// municipality code, with the main window hidden as the totals window leaves it.
class ProvaF24 : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        Modulo1::ImpostaFinestraPrincipale(&principale);
        totali.setObjectName(QStringLiteral("Verifica"));
        // The children are owned by totali through their parent, so they die with the fixture.
        auto* combo1 = new QComboBox(&totali);
        combo1->setObjectName(QStringLiteral("Combo1"));
        combo1->addItem(QStringLiteral("ROSSI MARIO"));
        auto* combo3 = new QComboBox(&totali);
        combo3->setObjectName(QStringLiteral("Combo3"));
        combo3->addItem(QStringLiteral("2013"));
        auto* codice = new QLabel(QStringLiteral("H501"), &totali);
        codice->setObjectName(QStringLiteral("lblCodCat"));
        archivioModelli = new QPushButton(&totali);
        archivioModelli->setObjectName(QStringLiteral("cmdArchivioF24"));
        // Three rows plus the summary row "1;100;650;".
        Righe({"3912", "3918", "3919"}, "1;100;650;");
        Modulo1::TipoPagamentoF24 = 0;
        Modulo1::F24PiuComuni = false;
    }

    void TearDown() override {
        // The two member widgets are skipped: they belong to the fixture and must not be deleted
        // from here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &principale && w != &totali && w->testAttribute(Qt::WA_DeleteOnClose))
                w->deleteLater();
        // No event loop runs, so deferred deletions are flushed now, before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Drops any writers that ModelliFinti installed.
        FinestreF24::ImpostaScrittoriModelli({}, {});
        Modulo1::AzzeraRigheF24();
        Modulo1::NumeroRigheF24 = 0;
        Modulo1::F24PiuComuni = false;
        Modulo1::CFdaF24 = false;
        Modulo1::ImpostaFinestraPrincipale(nullptr);
        CartelleDiProva::TearDown();
    }

    // Rows of H501 with these tax codes, 10 euro each, and the summary.
    static void Righe(const std::vector<std::string>& codici, const std::string& riepilogo) {
        Modulo1::AzzeraRigheF24();
        // Every row has the shape "H501;X;;1;<code>;2013;10".
        for (const auto& c : codici) Modulo1::RigheF24.push_back("H501;X;;1;" + c + ";2013;10");
        Modulo1::RigheF24.push_back(riepilogo);
        // The count leaves out the summary row.
        Modulo1::NumeroRigheF24 = static_cast<int>(codici.size());
    }

    QString Dati() const { return programma + QStringLiteral("/datiF24"); }
    // The filled form of a base name, where the compilation leaves it to be opened.
    QString Compilato(const QString& base) const { return InTemp(base + QStringLiteral(".pdf")); }

    // Template writers that put into datiF24 a form built as the program's templates are, holding
    // these field names (one box each, in rows down the page).
    void ModelliFinti(const QStringList& senza = {}) {
        // Each writer takes a base name and writes <base>.pdf into datiF24. tipo points to a
        // string literal, so capturing the pointer is enough.
        const auto scrittore = [this, senza](const char* tipo) {
            return [this, senza, tipo](const QString& base) {
                ModelloProva m;
                m.tipo = tipo;
                m.pagine = 1;
                int i = 0;
                for (const QString& nome : NomiModello()) {
                    // Left-out names take no slot, because i grows only when a field is added.
                    if (senza.contains(nome)) continue;
                    // Five boxes to a row, 114 points apart, with each row 15 points lower. For i
                    // = 7: x = 248 and y = 785. The 203 names end at y = 200.
                    const double x = 20 + 114 * (i % 5), y = 800 - 15 * (i / 5);
                    m.campi.push_back(
                        {nome.toStdString(), {{0, x, y, x + 110, y + 13}}, 0, 8, 0, false, "", {}});
                    ++i;
                }
                Scrivi(Dati() + QLatin1Char('/') + base + QStringLiteral(".pdf"),
                       QByteArray::fromStdString(m.Byte()));
                // Records each base written, so tests can check which templates were made.
                modelliScritti << base;
                // The writer always reports success.
                return true;
            };
        };
        FinestreF24::ImpostaScrittoriModelli(scrittore("f24imu"), scrittore("f24imusemplificato"));
    }

    // The names of both templates together.
    static QStringList NomiModello() {
        QStringList n = {"delega",    "agenzia", "prov",   "cognome",   "nome",    "sesso",
                         "comune",    "prona1",  "prona2", "comunedom", "prodom1", "prodom2",
                         "indirizzo", "g1",      "g2",     "m1",        "m2",      "detrazione"};
        for (int i = 1; i <= 16; ++i) n << QStringLiteral("cf%1").arg(i);
        for (int i = 1; i <= 4; ++i) n << QStringLiteral("a%1").arg(i);
        for (int i = 1; i <= 25; ++i) n << QStringLiteral("iban%1").arg(i);
        // Each of the ten rows adds 14 names: eight prefixed ones, four coca cells and two el
        // boxes.
        for (int k = 1; k <= 10; ++k) {
            for (const char* p :
                 {"acc", "sal", "immobili", "cotri", "anno", "imu", "rata", "detrazione"})
                n << QLatin1String(p) + QString::number(k);
            for (int j = 1; j <= 4; ++j) n << QStringLiteral("coca%1%2").arg(k).arg(j);
            n << QStringLiteral("el") + QString::number(k) + QLatin1Char('1')
              << QStringLiteral("el") + QString::number(k) + QLatin1Char('2');
        }
        return n;
    }

    bool PrincipaleVisibile() const { return principale.isVisible(); }

    QWidget principale;
    QWidget totali;
    QPushButton* archivioModelli = nullptr;
    QStringList modelliScritti;
};
