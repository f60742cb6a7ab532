#pragma once

class QCoreApplication;

// Loads Qt's own Italian translation, so standard buttons read "Sì" / "No".
bool CaricaTraduzioneItaliana(QCoreApplication& app);
