#pragma once

#include "InterazioneFinta.h"
#include "app/Avvio.h"
#include "app/IstanzaUnica.h"
#include "app/Principale.h"
#include "frame/Cartelle.h"
#include "frame/FinestraCompito.h"
#include "frame/FormAttiva.h"
#include "frame/IstanzaForm.h"
#include "frame/SuperficieBarra.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

// Archive lines of `campi` fields each, one a line, as imu.dat holds them.
inline QByteArray Righe(std::initializer_list<int> campi) {
    QByteArray testo;
    for (const int n : campi) {
        QByteArray riga("ROSSI MARIO");
        for (int i = 1; i < n; ++i) riga += ";" + QByteArray::number(i);
        testo += riga + "\r\n";
    }
    return testo;
}

// A program folder and a temporary folder of their own, the scripted seam, and the main window
// discarded after each test.
class CorniceProva : public ::testing::Test {
  protected:
    QTemporaryDir programma;
    QTemporaryDir temporanea;
    InterazioneFinta finta;
    int fini = 0;

    void SetUp() override {
        Modulo1::ImpostaCartelleDiProva(programma.path(), temporanea.path());
        Principale::FineProcesso() = [this] { ++fini; };
        Modulo1::FormAttiva = 0;
    }

    void TearDown() override {
        Modulo1::ScaricaFinestre();
        Modulo1::RilasciaIstanzaUnica();
        Modulo1::ImpostaCartelleDiProva({}, {});
    }

    static Modulo1::OpzioniAvvio Opzioni(QSize schermo = {1280, 800}) {
        Modulo1::OpzioniAvvio opzioni;
        opzioni.pausaSplash = 0;
        opzioni.dimensioneSchermo = [schermo] { return schermo; };
        return opzioni;
    }

    // The program started as the user starts it, on a 1280 x 800 screen.
    Principale& Avvia() {
        EXPECT_TRUE(Modulo1::Main(Opzioni()));
        return Modulo1::Form<Principale>();
    }

    QString Temp(const QString& nome) const { return temporanea.filePath(nome); }
    QString Prog(const QString& nome) const { return programma.filePath(nome); }

    static void Scrivi(const QString& percorso, const QByteArray& contenuto) {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    static QByteArray Leggi(const QString& percorso) {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Middle of tool-bar button n.
    static QPoint CentroPulsante(int n) {
        clsCoolbar& barra = Modulo1::Form<Principale>().Coolbar();
        return {barra.SinistraPulsante(n) + barra.LarghezzaPulsante() / 2,
                barra.MargineSuperiore() + barra.AltezzaPulsante() / 2};
    }
    // A click with the left button on tool-bar button n.
    static void Clic(int n) {
        QTest::mouseClick(Modulo1::Form<Principale>().picCoolBar, Qt::LeftButton, {},
                          CentroPulsante(n));
    }
    // The task window in front in the main window, the only one shown there (whether the main
    // window itself is shown or hidden behind a tool window), or nullptr.
    static FinestraCompito* CompitoInPrimoPiano() {
        Principale& principale = Modulo1::Form<Principale>();
        FinestraCompito* inVista = nullptr;
        for (auto* finestra : principale.findChildren<FinestraCompito*>()) {
            if (!finestra->isVisibleTo(&principale)) continue;
            EXPECT_EQ(inVista, nullptr) << "two task windows in sight";
            inVista = finestra;
        }
        return inVista;
    }
    static QString InPrimoPiano() {
        const auto* finestra = CompitoInPrimoPiano();
        return finestra ? finestra->objectName() : QString();
    }
    static bool StampaAbilitata() {
        return Modulo1::Form<Principale>().Coolbar().PulsanteAbilitato(5);
    }
};
