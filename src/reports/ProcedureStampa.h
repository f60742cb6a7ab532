#pragma once

class frmTreRate;

// The report procedures behind "Stampa": each reads the task window it prints as it stands,
// writes its file in the temporary folder and opens it; a failed write shows a message.
namespace Stampe {

void StampaImpostaPdf();
void StampaComunePdf();
void StampaComuneUnicaPdf();
void StampaArchivioPdf();
void StampaCatastoPdf();
// The one record shown in the cadastral entry window Catasto; nothing when it is not open.
void StampaImmobilePdf();
void StampaRavvedimentoPdf();
// The three-instalment calculation as the window shows it, with the calculation window's inputs.
void StampaTreRatePdf(const frmTreRate& finestra);

}  // namespace Stampe
