/*
 * Maps each control of the calculation model to its objectName so that failed checks can name it.
 * The lookup indexes a fixed table with Indice(c), so the table's order has to match the positions
 * Indice gives.
 */
#pragma once

#include <array>
#include <string_view>

#include "calculation/ControlliMainForm.h"

// The objectName of each control the model keeps, for the messages of failed checks.
inline std::string_view NomeControllo(Controllo c) {
    // Entry i is the name of the control whose Indice is i. The array is sized by NumeroControlli,
    // so a list longer than that does not compile.
    static constexpr std::array<std::string_view, NumeroControlli> nomi = {
        "Combo1",       "Combo3",        "Combo2",       "lblCodCat", "cmdCodCat", "Text2",
        "Text3",        "Text4",         "Text5",        "Text6",     "Text7",     "cmdPertinenze",
        "Label2(5)",    "chkTerreni",    "Check1",       "txtNum",    "txtFigli",  "cmdFigli",
        "chkInagibile", "chkConcordato", "Text8",        "Text1",     "Text10",    "Text9",
        "Command2",     "Command3",      "chkUnica",     "chkFisso",  "chkTre",    "chkManuale",
        "Command1",     "Label8",        "cmdTerreni",   "Label10",   "Label11",   "Label18",
        "Label12",      "lblF24Com1",    "lblF24Stato1", "Label13",   "Label14",   "lblF24Com2",
        "lblF24Stato2", "Label15",       "lblF24Stato",  "lblCodCom", "lblCodSta",
    };
    // The subscript is unchecked, so Indice must return a value below NumeroControlli.
    return nomi[Indice(c)];
}
