/*
 * The real side of the Interazione seam on Qt: each call opens the matching standard dialog with
 * the active window as parent, or reaches the clipboard, the desktop services, the clock or the
 * bell. Messaggio turns the Icona and Pulsanti choices into QMessageBox settings and maps the
 * button pressed back to a Risposta.
 */
#include "frame/InterazioneQt.h"

#include "frame/ElementiFinestra.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QUrl>

namespace {

// A message box as wide as its title needs in a window manager's title bar.
void SpazioPerIlTitolo(QMessageBox& box) {
    // When the box's layout is not a grid, the width is left as Qt sets it.
    auto* griglia = qobject_cast<QGridLayout*>(box.layout());
    if (!griglia) return;
    const QMargins margini = griglia->contentsMargins();
    // A zero-height spacer in a new last row spanning every column; its width is the title width
    // less the side margins, so the box with its margins reaches that width.
    griglia->addItem(
        new QSpacerItem(Modulo1::LarghezzaPerIlTitolo(box) - margini.left() - margini.right(), 0),
        griglia->rowCount(), 0, 1, griglia->columnCount());
}

}  // namespace

Risposta InterazioneQt::Messaggio(const QString& testo, const QString& titolo, Icona icona,
                                  Pulsanti pulsanti) {
    // With no active window the box is parentless and stands on its own.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titolo);
    // Messages keep the line breaks of their text (CR LF or a lone CR); the box wants LF.
    box.setText(QString(testo)
                    .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (icona) {
        case Icona::Nessuna:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icona::Informazione:
            box.setIcon(QMessageBox::Information);
            break;
        case Icona::Esclamazione:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icona::Domanda:
            box.setIcon(QMessageBox::Question);
            break;
        case Icona::Critico:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    switch (pulsanti) {
        case Pulsanti::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Pulsanti::OkAnnulla:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Pulsanti::SiNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Pulsanti::SiNoAnnulla:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case Pulsanti::SiNoPredefinitoNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Enter then presses No, so an accidental Enter changes nothing.
            box.setDefaultButton(QMessageBox::No);
            break;
    }
    SpazioPerIlTitolo(box);
    // exec returns the standard button that closed the box.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Risposta::Si;
        case QMessageBox::No:
            return Risposta::No;
        case QMessageBox::Cancel:
            return Risposta::Annulla;
        default:
            // Every other result, Ok among them, reads as Risposta::Ok.
            return Risposta::Ok;
    }
}

std::optional<QString> InterazioneQt::InputBox(const QString& richiesta, const QString& titolo,
                                               const QString& predefinito) {
    bool ok = false;
    const QString testo = QInputDialog::getText(QApplication::activeWindow(), titolo, richiesta,
                                                QLineEdit::Normal, predefinito, &ok);
    // A cancel gives nothing, while accepted empty text is an empty string, not nothing.
    if (!ok) return std::nullopt;
    return testo;
}

QString InterazioneQt::ScegliCartella(const QString& titolo, const QString& iniziale) {
    // An empty string when the user cancels.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titolo, iniziale);
}

QString InterazioneQt::ScegliFile(const QString& titolo, const QString& cartella,
                                  const QString& filtro) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titolo, cartella, filtro);
}

void InterazioneQt::ImpostaAppunti(const QString& testo) {
    QApplication::clipboard()->setText(testo);
}

QString InterazioneQt::LeggiAppunti() {
    return QApplication::clipboard()->text();
}

QString InterazioneQt::LeggiSelezione() {
    QClipboard* appunti = QApplication::clipboard();
    return appunti->supportsSelection() ? appunti->text(QClipboard::Selection) : QString();
}

bool InterazioneQt::ApriDocumento(const QString& percorso) {
    // fromLocalFile keeps the whole path as one file path, so characters such as "#" or spaces are
    // encoded instead of read as parts of an address.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

bool InterazioneQt::ApriIndirizzo(const QString& indirizzo) {
    // The text is parsed as an address just as given.
    return QDesktopServices::openUrl(QUrl(indirizzo));
}

QDate InterazioneQt::Oggi() {
    return QDate::currentDate();
}

void InterazioneQt::Beep() {
    QApplication::beep();
}
