// Frame stands below the program's shell: the main window that hosts task windows is handed down
// at start-up, and a task window works without it.
#include "frame/FinestraCompito.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Takes the hand-over away for one test and puts back what the shell set.
struct SenzaOspite {
    std::function<void(FinestraCompito*)> ospita = std::exchange(FinestraCompito::Ospita(), {});
    std::function<void(FinestraCompito*)> mostra = std::exchange(FinestraCompito::Mostra(), {});
    ~SenzaOspite() {
        FinestraCompito::Ospita() = std::move(ospita);
        FinestraCompito::Mostra() = std::move(mostra);
    }
};

}  // namespace

TEST(FinestraCompito, SenzaFinestraPrincipaleStaDaSola) {
    const SenzaOspite senza;
    FinestraCompito finestra(QStringLiteral("Prova"), QStringLiteral("Finestra di prova"));
    EXPECT_EQ(finestra.objectName(), "Prova");
    EXPECT_EQ(finestra.parentWidget(), nullptr);
    finestra.Show();
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_TRUE(finestra.isWindow());
}

TEST(FinestraCompito, LaFinestraPrincipaleConsegnataLaOspitaELaMostra) {
    const SenzaOspite senza;
    std::vector<FinestraCompito*> ospitate;
    std::vector<FinestraCompito*> mostrate;
    FinestraCompito::Ospita() = [&](FinestraCompito* f) { ospitate.push_back(f); };
    FinestraCompito::Mostra() = [&](FinestraCompito* f) { mostrate.push_back(f); };
    FinestraCompito finestra(QStringLiteral("Prova"), QStringLiteral("Finestra di prova"));
    EXPECT_EQ(ospitate, std::vector<FinestraCompito*>{&finestra});
    EXPECT_TRUE(mostrate.empty());
    finestra.Show();
    EXPECT_EQ(mostrate, std::vector<FinestraCompito*>{&finestra});
    EXPECT_FALSE(finestra.isVisible());  // showing it is the host's business
}
