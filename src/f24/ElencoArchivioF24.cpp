/*
 * Builds the parts the archive windows share. It names, titles and sets up the window, styles the
 * heading label, and puts a list widget under an IntestazioneColonne inside a group box. The
 * caller positions the returned label and frame.
 */
#include "f24/ElencoArchivioF24.h"

#include "frame/IntestazioneColonne.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace FinestreF24 {

ElencoArchivio CreaElencoArchivio(QWidget& finestra, const char* nome, const QString& titolo,
                                  const QString& testata, const QString& cornice,
                                  const QStringList& colonne, const char* nomeIntestazione) {
    finestra.setObjectName(QString::fromLatin1(nome));
    // With WA_DeleteOnClose the window and every child made here are freed on close, so the
    // pointers in the returned ElencoArchivio must not be used after that.
    finestra.setAttribute(Qt::WA_DeleteOnClose);
    finestra.setWindowTitle(titolo);

    ElencoArchivio e{};
    e.Label1 = new QLabel(testata, &finestra);
    e.Label1->setObjectName(QStringLiteral("Label1"));
    QFont carattere = e.Label1->font();
    carattere.setBold(true);
    carattere.setPointSizeF(13.5);
    e.Label1->setFont(carattere);
    QPalette grigio = e.Label1->palette();
    grigio.setColor(QPalette::WindowText, QColor(64, 64, 64));
    e.Label1->setPalette(grigio);

    e.Frame1 = new QGroupBox(cornice, &finestra);
    e.Frame1->setObjectName(QStringLiteral("Frame1"));
    e.lstF24 = new QListWidget(e.Frame1);
    e.lstF24->setObjectName(QStringLiteral("lstF24"));
    e.intestazione = new IntestazioneColonne(colonne, e.lstF24, e.Frame1);
    e.intestazione->setObjectName(QString::fromLatin1(nomeIntestazione));
    auto* v1 = new QVBoxLayout(e.Frame1);
    // Zero spacing leaves no gap between the headings and the list.
    v1->setSpacing(0);
    v1->addWidget(e.intestazione);
    v1->addWidget(e.lstF24);
    return e;
}

}  // namespace FinestreF24
