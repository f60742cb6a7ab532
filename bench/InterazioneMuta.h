#pragma once

#include "frame/Interazione.h"

#include <QDate>
#include <QString>

#include <optional>

// The windows' questions and messages for a bench: every question answered Yes, nothing shown,
// the clipboard kept in memory, a fixed today.
class InterazioneMuta : public Interazione {
  public:
    Risposta Messaggio(const QString&, const QString&, Icona, Pulsanti p) override {
        return p == Pulsanti::SiNo || p == Pulsanti::SiNoAnnulla ? Risposta::Si : Risposta::Ok;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString ScegliCartella(const QString&, const QString&) override { return {}; }
    QString ScegliFile(const QString&, const QString&, const QString&) override { return {}; }
    void ImpostaAppunti(const QString& t) override { appunti_ = t; }
    QString LeggiAppunti() override { return appunti_; }
    QString LeggiSelezione() override { return {}; }
    bool ApriDocumento(const QString&) override { return true; }
    bool ApriIndirizzo(const QString&) override { return true; }
    QDate Oggi() override { return {2026, 12, 14}; }
    void Beep() override {}

  private:
    QString appunti_;
};
