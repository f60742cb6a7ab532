#pragma once

#include "archives/CaricamentoCalcolo.h"

#include <vector>

class MainForm;

// Carries the writes of a load into the calculation window's own controls, one by one, so that
// each runs the window's reaction to it.
void ScriviInCalcolo(MainForm& calcolo, const std::vector<Archivi::Scrittura>& piano);

// Puts the shares of an archived record back into the calculation, so archiving it again without
// a new calculation keeps them.
void RipristinaQuote(MainForm& calcolo, const Archivi::QuoteArchiviate& quote);
