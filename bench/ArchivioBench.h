#pragma once

#include "calculation/ArchivioImu.h"
#include "calculation/Calcoli.h"
#include "calculation/DatiCalcolo.h"
#include "calculation/SchedaImu.h"
#include "frame/Cartelle.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Archive lines of distinct taxpayers, addresses and municipalities, names as long as real ones.
inline std::vector<std::string> GeneraRighe(int n) {
    Calcolo::DatiCalcolo d;
    d.Combo1 = "CONTRIBUENTE";
    d.Combo3 = "VIA";
    d.Combo2 = "COMUNE";
    d.lblCodCat = "F205";
    d.Text2 = "2024";
    d.Text3 = "1.000,00";
    d.Text4 = "10,6";
    d.aliquote = Calcolo::ImpostaAliquoteStato(d.Text2, {});
    const SchedaImu modello = Calcolo::ComponiScheda(d, *Calcolo::CalcolaIMU(d));
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        SchedaImu s = modello;
        const std::string numero = std::to_string(i);
        s.Contribuente = "CONTRIBUENTE ROSSI NUMERO " + numero;
        s.IndirizzoImmobile = "VIA DELL'ABBAZIA DI SANT'ANTONIO " + numero;
        s.ComuneUbicazione = (i % 5 ? "COMUNE DELLA VALLE " : "CITTÀ DELLA VALLE ") + numero;
        righe.push_back(s.Riga());
    }
    return righe;
}

// `cartella` as the program's folder, with a temporary folder inside it, holding an imu.dat of
// `record` such lines; false, said on the output, when the archive could not be written.
inline bool PreparaArchivio(const QTemporaryDir& cartella, int record) {
    const QString temp = cartella.filePath(QStringLiteral("temp"));
    std::filesystem::create_directories(temp.toStdString());
    Modulo1::ImpostaCartelleDiProva(cartella.path(), temp);
    if (Calcolo::ArchivioImu(std::filesystem::path(cartella.path().toStdString()))
            .Riscrivi(GeneraRighe(record))) {
        std::printf("archive not written\n");
        return false;
    }
    return true;
}
