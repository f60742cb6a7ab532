#pragma once

#include <array>
#include <cstddef>

// The controls of the calculation window that hold state the model keeps. The option group of
// the kinds and the multiplier captions are held apart (ModelloMainForm::Tipologia,
// Moltiplicatore).
enum class Controllo : std::size_t {
    // Dati anagrafici
    Combo1,
    Combo3,
    Combo2,
    lblCodCat,
    cmdCodCat,
    // Impostazioni generali
    Text2,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    cmdPertinenze,
    Label2,  // element 5: the caption of the income box
    // Tipologia immobile
    chkTerreni,
    Check1,
    txtNum,
    txtFigli,
    cmdFigli,
    chkInagibile,
    chkConcordato,
    // Periodo e quota di possesso
    Text8,
    Text1,
    Text10,
    Text9,
    // Gestione dati
    Command2,
    Command3,
    chkUnica,
    chkFisso,
    chkTre,
    chkManuale,
    Command1,
    // Fiscorama (results)
    Label8,
    cmdTerreni,
    Label10,
    Label11,
    Label18,
    Label12,
    lblF24Com1,
    lblF24Stato1,
    Label13,
    Label14,
    lblF24Com2,
    lblF24Stato2,
    Label15,
    // hidden
    lblF24Stato,
    lblCodCom,
    lblCodSta,
    Fine
};

inline constexpr std::size_t NumeroControlli = static_cast<std::size_t>(Controllo::Fine);

constexpr std::size_t Indice(Controllo c) {
    return static_cast<std::size_t>(c);
}

// The number of kinds of property (Option1 elements 0 to 8).
inline constexpr int NumeroTipologie = 9;
