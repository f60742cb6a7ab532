/*
 * Loads the embedded pictures by name from ":/immagini/" and puts a substitute in place of each
 * one that is missing: the tool-bar strip is drawn cell by cell, and other pictures become
 * transparent pixmaps of their expected size. InRgb turns a QImage into an ImmagineRgb for code
 * that works on plain pixels, and IconaProgramma gathers every size found into one QIcon.
 */
#include "frame/ImmaginiProgramma.h"

#include <QFile>
#include <QPainter>

namespace ImmaginiProgramma {

namespace {

QImage Carica(const char* nome) {
    const QString percorso = QStringLiteral(":/immagini/") + QLatin1String(nome);
    // A missing resource gives a null image without a load attempt; a present one that cannot be
    // decoded is null too.
    if (!QFile::exists(percorso)) return {};
    return QImage(percorso);
}

// One cell of the drawn strip: a bevelled tile, grey when normal, in colour under the pointer,
// engraved when disabled.
void DisegnaCella(QPainter& p, int colonna, int riga) {
    // One tint per column, used by row 1 (under the pointer).
    static const QColor tinte[10] = {
        QColor(40, 110, 200), QColor(40, 150, 80), QColor(200, 140, 30), QColor(150, 80, 30),
        QColor(90, 90, 170),  QColor(190, 50, 50), QColor(60, 140, 150), QColor(40, 120, 190),
        QColor(50, 110, 200), QColor(180, 40, 40)};
    // Column c, row r own the 25 x 25 square at (25c, 25r); the tile is 15 x 17 inside it, offset
    // by 5, 4. Column 3, row 1 starts at 80, 29.
    const QRect r(colonna * 25 + 5, riga * 25 + 4, 15, 17);
    // Disabled row: no fill, only a white outline shifted one pixel and a grey one over it, which
    // reads as engraved.
    if (riga == 2) {
        p.setPen(Qt::white);
        p.drawRect(r.translated(1, 1));
        p.setPen(QColor(128, 128, 128));
        p.drawRect(r);
        return;
    }
    p.fillRect(r, riga == 0 ? QColor(160, 160, 160) : tinte[colonna]);
    // White top and left edges, grey bottom and right edges give the raised bevel.
    p.setPen(Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// A picture that is missing leaves an empty space of its size.
QPixmap Pixmap(const char* nome, QSize dimensione) {
    const QImage immagine = Carica(nome);
    if (!immagine.isNull()) return QPixmap::fromImage(immagine);
    QPixmap vuota(dimensione);
    vuota.fill(Qt::transparent);
    return vuota;
}

}  // namespace

QImage StrisciaPulsanti() {
    QImage striscia = Carica("barra.png");
    // A strip of another size is set aside, since the cells are cut on the fixed 25-pixel grid.
    if (!striscia.isNull() && striscia.size() == QSize(250, 75)) {
        // Converted so a loaded strip has the same format as a drawn one.
        return striscia.convertToFormat(QImage::Format_RGB32);
    }
    striscia = QImage(250, 75, QImage::Format_RGB32);
    striscia.fill(QColor(192, 192, 192));
    QPainter p(&striscia);
    for (int riga = 0; riga < 3; ++riga)
        for (int colonna = 0; colonna < 10; ++colonna) DisegnaCella(p, colonna, riga);
    return striscia;
}

ImmagineRgb InRgb(const QImage& immagine) {
    const QImage rgb = immagine.convertToFormat(QImage::Format_RGB32);
    ImmagineRgb risultato(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // The mask drops the top byte RGB32 keeps at 0xFF, leaving 0xRRGGBB.
        for (int x = 0; x < rgb.width(); ++x) risultato.At(x, y) = riga[x] & 0x00FFFFFFu;
    }
    return risultato;
}

QIcon IconaProgramma() {
    QIcon icona;
    // Sizes that are missing are skipped, so with none present the icon is empty.
    for (const char* nome :
         {"fiscorama-16.png", "fiscorama-32.png", "fiscorama-48.png", "fiscorama.png"}) {
        const QImage immagine = Carica(nome);
        if (!immagine.isNull()) icona.addPixmap(QPixmap::fromImage(immagine));
    }
    return icona;
}

QPixmap IconaStato(int numero) {
    switch (numero) {
        case 0:
            // Icon 0 is the program icon drawn at 16 x 16.
            return IconaProgramma().pixmap(16, 16);
        case 1:
            return Pixmap("stato-scrittura.png", {16, 16});
        case 2:
            return Pixmap("stato-attesa.png", {16, 16});
        default:
            // Any other number gives a null pixmap.
            return {};
    }
}

QPixmap ImmagineSplash() {
    return Pixmap("splash.png", {363, 170});
}

QPixmap ImmagineGuida() {
    return Pixmap("guida.png", {32, 32});
}

QPixmap ImmagineDonazione() {
    return Pixmap("donazione.png", {136, 36});
}

}  // namespace ImmaginiProgramma
