// The calculation window's side of the archive imu.dat: its lists, and "&Archivia dati".
#include "calculation/Controlli.h"
#include "calculation/MainForm.h"
#include "calculation/ValoriCondivisi.h"
#include "frame/Cartelle.h"
#include "frame/Interazione.h"
#include "frame/ListaRighe.h"
#include "frame/ModelloRighe.h"
#include "frame/modCodFis.h"

void MainForm::CaricaArchivio() {
    m_archivio = std::make_unique<Calcolo::ArchivioImu>(
        std::filesystem::path(Modulo1::PercorsoApp().toStdString()));
    const std::vector<std::string>& righe = m_archivio->Righe();
    Inoltra([&] { m_modello.CaricaArchivio(righe); });
    SincronizzaList1();
}

void MainForm::SincronizzaList1() {
    // The hidden list shows the model's lines: it only has to start over.
    List1->Righe()->Aggiornato();
}

void MainForm::Archivia() {
    // The municipality is archived as leaving its box would leave it, also when "&Archivia dati"
    // is pressed from inside the box: " forlì " is FORLI'.
    Inoltra([&] { m_modello.Lascia(Controllo::Combo2, interazione().Oggi().year()); });
    // The record would pair the inputs shown with results computed from others.
    if (m_modello.RisultatiSuperati()) {
        MostraMessaggio(Calcolo::RisultatiDaRicalcolare());
        return;
    }
    // Nothing the calculation would refuse goes into the archive, whatever a record brought.
    if (const auto rifiuto = Calcolo::RifiutoDelCalcolo(Dati())) {
        MostraMessaggio(*rifiuto);
        return;
    }
    if (!MostraMessaggio(Calcolo::DomandaArchiviazione())) return;
    if (!ControllaAnagrafica()) return;
    if (!ArchiviaDati()) return;
    MostraMessaggio(Calcolo::ConfermaArchiviazione());
}

bool MainForm::ControllaAnagrafica() {
    const Calcolo::ControlloAnagrafica esito =
        Calcolo::ControllaAnagrafica(Dati(), interazione().Oggi().year());
    if (esito.domandaAnno && !MostraMessaggio(*esito.domandaAnno)) return false;
    if (esito.rifiuto) {
        MostraMessaggio(*esito.rifiuto);
        return false;
    }
    return true;
}

bool MainForm::ArchiviaDati() {
    // The shared texts keep the "0.00" they are stored with.
    if (Modulo1::RataAcconto.empty()) Modulo1::RataAcconto = "0.00";
    if (Modulo1::RataSaldo.empty()) Modulo1::RataSaldo = "0.00";
    const SchedaImu scheda = Calcolo::ComponiScheda(Dati(), RisultatoMostrato());
    if (const auto rifiuto = Calcolo::ControllaScheda(scheda)) {
        MostraMessaggio(*rifiuto);
        return false;
    }
    if (!m_archivio) {
        m_archivio = std::make_unique<Calcolo::ArchivioImu>(
            std::filesystem::path(Modulo1::PercorsoApp().toStdString()));
    }
    std::optional<Calcolo::Messaggio> errore;
    // The record of the same property, whatever spelling of its municipality it was archived with.
    if (const auto indice = m_archivio->Trova(scheda.Chiave(), modCodFis::ElencoComuni())) {
        if (!MostraMessaggio(Calcolo::DomandaSovrascrittura())) return false;
        errore = m_archivio->Sostituisci(*indice, scheda);
    } else {
        errore = m_archivio->Aggiungi(scheda);
    }
    // The list follows the file: written or not, it holds what the file holds.
    const std::vector<std::string> righe = m_archivio->Righe();
    Inoltra([&] { m_modello.ImpostaList1(righe); });
    SincronizzaList1();
    if (errore) {
        MostraMessaggio(*errore);
        return false;
    }
    return true;
}
