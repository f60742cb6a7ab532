#pragma once

class QCoreApplication;

// Loads Qt's own Italian translation (qt_it.qm, or qtbase_it.qm alone), so standard buttons read
// "Sì" / "No" and the standard dialogs speak Italian, and fills the few words of those dialogs
// that Qt's Italian catalogue lacks. False when Qt's catalogue could not be loaded.
bool CaricaTraduzioneItaliana(QCoreApplication& app);
