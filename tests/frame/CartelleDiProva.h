/*
 * A fixture that makes a program folder and a temporary folder inside one QTemporaryDir. In SetUp
 * it points Modulo1's folder lookups at those two folders, and TearDown hands empty paths back so
 * the real rules apply again. Tests script dialog answers through finta.
 */
#pragma once

#include "InterazioneFinta.h"
#include "frame/Cartelle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A program folder and a temporary folder of the test's own, and the scripted dialog seam.
class CartelleDiProva : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here stops SetUp before any override is set, and gtest then skips the
        // test body.
        ASSERT_TRUE(radice.isValid());
        programma = radice.filePath(QStringLiteral("programma"));
        temp = radice.filePath(QStringLiteral("temp"));
        ASSERT_TRUE(QDir().mkpath(programma));
        ASSERT_TRUE(QDir().mkpath(temp));
        Modulo1::ImpostaCartelleDiProva(programma, temp);
    }
    void TearDown() override { Modulo1::ImpostaCartelleDiProva({}, {}); }

    QString InTemp(const QString& nome) const { return temp + QLatin1Char('/') + nome; }

    static void Scrivi(const QString& percorso, const QByteArray& dati) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
        // These asserts return only from Scrivi, so the caller goes on after a failed write,
        // though the failure is still recorded.
        ASSERT_EQ(f.write(dati), dati.size());
    }
    static QByteArray Leggi(const QString& percorso) {
        QFile f(percorso);
        // An unreadable or missing file gives an empty array, which looks the same as an empty
        // file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every entry of a folder, hidden ones included.
    static QStringList Contenuto(const QString& cartella) {
        return QDir(cartella).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The QTemporaryDir owns both folders, and its destruction removes them along with whatever
    // the tests left in them.
    QTemporaryDir radice;
    QString programma;
    QString temp;
    InterazioneFinta finta;
};
