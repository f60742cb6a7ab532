#pragma once

#include "../frame/CartelleDiProva.h"
#include "app/Avvio.h"
#include "f24/frmF24.h"
#include "frame/IstanzaForm.h"
#include "frame/RigheF24.h"

#include <QCoreApplication>
#include <QEvent>

// Folders of a test of the totals window, and what the window and the F24 window it opens leave
// behind in the shared rows cleared after it, so that each test starts as the program does.
class ProvaTotali : public CartelleDiProva {
  protected:
    void TearDown() override {
        frmF24::Scarica();
        Modulo1::ScaricaFinestre();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Modulo1::AzzeraRigheF24();
        Modulo1::NumeroRigheF24 = 0;
        Modulo1::F24PiuComuni = false;
        CartelleDiProva::TearDown();
    }
};
