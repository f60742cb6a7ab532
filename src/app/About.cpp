/*
 * Builds the information window and lays it out. The constructor creates the widgets on a
 * light-yellow background: the icon, version and description labels, two link labels, a help
 * image, a group of five law and help buttons, and a donation group. It installs the window as
 * event filter on the eight description labels and both images, fills in the final texts, then
 * calls Disponi. Disponi starts from fixed design coordinates and moves each widget down or widens
 * it when its text needs more room. Button clicks reach Command1_Click through signals; label and
 * image clicks reach eventFilter, which opens an embedded page, an address or Label2_Click.
 */
#include "app/About.h"

#include "app/InformazioniProgramma.h"
#include "frame/ImmaginiProgramma.h"
#include "frame/Interazione.h"
#include "frame/Risorse.h"
#include "frame/Versione.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Shared by the window and, through its palette, by the two groups and the button panel.
const QColor kSfondo(255, 255, 192);

// Places of the design, in pixels from the window's top-left corner.
constexpr int kSinistra = 68;
// Least x of the link column; links move right of it when their captions are wider.
constexpr int kLink = 140;
// x of the law group; the left-hand labels stop 12 pixels before it.
constexpr int kColonnaDestra = 437;
// Vertical gap kept between a label and the one above it when text pushes it down.
constexpr int kSpazio = 6;

QString VersioneCompleta() {
    return QStringLiteral("Versione ") + QLatin1String(Versione::Completa);
}

// Plain text, so the strings are never read as markup. Word wrap starts on, and Colloca reads it
// to choose how to size the label.
QLabel* Etichetta(QWidget* genitore, const QString& nome, const QString& testo) {
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(nome);
    etichetta->setAttribute(Qt::WA_TranslucentBackground);
    etichetta->setWordWrap(true);
    etichetta->setTextFormat(Qt::PlainText);
    return etichetta;
}

QLabel* Collegamento(QWidget* genitore, const QString& nome, const QString& testo,
                     const QString& suggerimento) {
    QLabel* etichetta = Etichetta(genitore, nome, testo);
    // Wrap is off so Colloca sizes the link to its own text; the click is handled in eventFilter.
    etichetta->setWordWrap(false);
    QFont carattere = etichetta->font();
    carattere.setBold(true);
    carattere.setUnderline(true);
    etichetta->setFont(carattere);
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, QColor(0, 0, 255));
    etichetta->setPalette(tavolozza);
    etichetta->setCursor(Qt::PointingHandCursor);
    etichetta->setToolTip(suggerimento);
    return etichetta;
}

QLabel* Immagine(QWidget* genitore, const QString& nome, const QPixmap& immagine,
                 const QString& suggerimento) {
    auto* etichetta = new QLabel(genitore);
    etichetta->setObjectName(nome);
    etichetta->setPixmap(immagine);
    etichetta->setAttribute(Qt::WA_TranslucentBackground);
    etichetta->setCursor(Qt::PointingHandCursor);
    etichetta->setToolTip(suggerimento);
    // Two pixels larger than the image, leaving a pixel on each side for the box that eventFilter
    // draws while the image is pressed.
    etichetta->setFixedSize(immagine.size() + QSize(2, 2));
    etichetta->setAlignment(Qt::AlignCenter);
    return etichetta;
}

// Places a label at (x, y), or lower when the label above reaches that far; its width is what is
// left before the right-hand column, its height what its wrapped text needs.
int Colloca(QLabel* etichetta, int x, int y, int destra) {
    // For a wrapped label at x = 68 with destra = 425, the width is 357 and the height is
    // heightForWidth(357); an unwrapped label takes its size hint. The return value is its bottom
    // edge.
    const int larghezza = destra - x;
    const int altezza = etichetta->wordWrap() ? etichetta->heightForWidth(larghezza)
                                              : etichetta->sizeHint().height();
    etichetta->setGeometry(x, y, etichetta->wordWrap() ? larghezza : etichetta->sizeHint().width(),
                           altezza);
    return y + altezza;
}

}  // namespace

About::About() : FinestraCompito(QStringLiteral("About"), QStringLiteral("Informazioni")) {
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, kSfondo);
    setPalette(tavolozza);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(windowIcon().pixmap(32, 32));
    // The icon set here is replaced in the load step below.
    Image1->setGeometry(73, 30, 32, 32);

    Label1 = Etichetta(this, QStringLiteral("Label1"), VersioneCompleta());
    Label1->setWordWrap(false);
    Label1->setAlignment(Qt::AlignCenter);
    QFont grassetto = Label1->font();
    grassetto.setBold(true);
    Label1->setFont(grassetto);

    // The indices do not follow the screen order: Disponi places 7 between 1 and 2.
    Label2[0] = Etichetta(this, QStringLiteral("Label2(0)"),
                          QString::fromUtf8(InformazioniProgramma::SoftwareLibero));
    Label2[1] = Etichetta(
        this, QStringLiteral("Label2(1)"),
        QStringLiteral("Programma di calcolo dell'IMU (Imposta Municipale Unica). Creazione, "
                       "verifica, stampa ed archiviazione calcoli."));
    Label2[7] = Etichetta(this, QStringLiteral("Label2(7)"),
                          QString::fromUtf8(InformazioniProgramma::NotaModelliF24));
    Label2[2] = Etichetta(this, QStringLiteral("Label2(2)"), QString());
    Label2[3] = Etichetta(this, QStringLiteral("Label2(3)"), QStringLiteral("E-mail:"));
    Label2[5] = Collegamento(this, QStringLiteral("Label2(5)"),
                             QString::fromUtf8(InformazioniProgramma::PostaAutore),
                             QStringLiteral("Email all'autore"));
    Label2[4] = Etichetta(this, QStringLiteral("Label2(4)"), QStringLiteral("Sito Internet:"));
    Label2[6] = Collegamento(this, QStringLiteral("Label2(6)"),
                             QString::fromUtf8(InformazioniProgramma::SitoAutore),
                             QStringLiteral("Visita il sito di Fiscorama"));
    // These captions stay on one line, so their hint width decides where the links start.
    for (QLabel* etichetta : {Label2[3], Label2[4]}) etichetta->setWordWrap(false);
    // All eight labels are filtered, but only 5 and 6 act in Label2_Click.
    for (int i = 0; i < 8; ++i) Label2[static_cast<std::size_t>(i)]->installEventFilter(this);

    Image2 = Immagine(this, QStringLiteral("Image2"), ImmaginiProgramma::ImmagineGuida(),
                      QStringLiteral("Guida in linea"));
    Image2->installEventFilter(this);

    Frame1 = new QGroupBox(QStringLiteral("Riferimenti di legge"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    const char* didascalie[5] = {"Decreto 6/12/2011 n. 201", "Codici tributi IMU - Ris. 35/E",
                                 "Modalità pagamenti IMU", "Guida pratica ministeriale IMU",
                                 "Novità IMU 2013"};
    for (int i = 0; i < 5; ++i) {
        auto* pulsante = new QPushButton(QString::fromUtf8(didascalie[i]), Picture1);
        pulsante->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        // The captured index lets one handler serve all five buttons.
        connect(pulsante, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[static_cast<std::size_t>(i)] = pulsante;
    }

    Frame4 = new QGroupBox(QStringLiteral("Donazione"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Label6 = Etichetta(
        Frame4, QStringLiteral("Label6"),
        QStringLiteral("Questo programma è distribuito in maniera gratuita. Puoi contribuire, in "
                       "maniera volontaria,allo sviluppo del programma tramite una donazione."));
    Image3 = Immagine(Frame4, QStringLiteral("Image3"), ImmaginiProgramma::ImmagineDonazione(),
                      QStringLiteral("Donazione"));
    Image3->installEventFilter(this);

    // Load.
    Label1->setText(VersioneCompleta());
    Label2[2]->setText(QString::fromUtf8(InformazioniProgramma::Copyright));
    // They carry the background colour but do not fill it, so the window's own fill shows through
    // them.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame4), Picture1}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, kSfondo);
        w->setPalette(p);
        w->setAutoFillBackground(false);
    }
    Image1->setPixmap(ImmaginiProgramma::IconaProgramma().pixmap(32, 32));
    // Run last, because the layout depends on the final texts and their sizes.
    Disponi();
}

void About::Disponi() {
    Label1->setGeometry(108, 64, std::max(203, Label1->sizeHint().width()), 27);
    const int destra = kColonnaDestra - 12;
    // Each label sits at its design y unless the one above ends lower: if Label2[0] ends at 150,
    // Label2[1] goes to max(138, 156) = 156.
    int basso = Colloca(Label2[0], kSinistra, 101, destra);
    basso = Colloca(Label2[1], kSinistra, std::max(138, basso + kSpazio), destra);
    basso = Colloca(Label2[7], kSinistra, std::max(174, basso + kSpazio), destra);
    basso = Colloca(Label2[2], kSinistra, std::max(215, basso + kSpazio), destra);
    // The two links line up after the wider of their two captions.
    const int riga1 = std::max(247, basso + kSpazio);
    // With captions 50 and 80 pixels wide, the links start at max(140, 68 + 80 + 10) = 158.
    const int xLink = std::max(
        kLink,
        kSinistra + std::max(Label2[3]->sizeHint().width(), Label2[4]->sizeHint().width()) + 10);
    Colloca(Label2[3], kSinistra, riga1, destra);
    const int fine1 = Colloca(Label2[5], xLink, riga1, destra);
    const int riga2 = std::max(280, fine1 + 14);
    Colloca(Label2[4], kSinistra, riga2, destra);
    basso = Colloca(Label2[6], xLink, riga2, destra);
    const int fineLink = std::max(Label2[5]->geometry().right(), Label2[6]->geometry().right());
    // The help image stays at least 16 pixels right of both links and 8 pixels above the first
    // link row, but never left of 362 or above 239.
    Image2->move(std::max(362, fineLink + 16), std::max(239, riga1 - 8));

    // The five buttons, top to bottom: 4, 0, 1, 2, 3.
    const int larghezzaPulsanti = std::max(223, [this] {
        int l = 0;
        for (QPushButton* p : Command1) l = std::max(l, p->sizeHint().width() + 16);
        return l;
    }());
    const int altezzaPulsante = std::max(30, Command1[0]->sizeHint().height());
    // Maps each row to a button index, so the top row holds Command1[4].
    const int ordine[5] = {4, 0, 1, 2, 3};
    for (int riga = 0; riga < 5; ++riga) {
        Command1[static_cast<std::size_t>(ordine[riga])]->setGeometry(
            0, riga * (altezzaPulsante + 8), larghezzaPulsanti, altezzaPulsante);
    }
    // Five buttons and four 8-pixel gaps: 30-pixel buttons give 182.
    const int altezzaPicture = 5 * altezzaPulsante + 4 * 8;
    // Starts the panel and the donation text below the group title.
    const int inizioTitolo = Frame1->fontMetrics().height() + 8;
    Picture1->setGeometry(12, inizioTitolo, larghezzaPulsanti, altezzaPicture);
    // The group is 24 pixels wider than the buttons, leaving 12 pixels on each side.
    Frame1->setGeometry(kColonnaDestra, 103, std::max(247, larghezzaPulsanti + 24),
                        std::max(216, inizioTitolo + altezzaPicture + 12));

    // The donation group goes below whichever is lowest: the left labels, the help image or the
    // law group.
    const int fondoSopra =
        std::max({basso, Image2->geometry().bottom(), Frame1->geometry().bottom()});
    // Starting at x = 63, this width ends the donation group at the law group's right edge, and it
    // is never narrower than 619.
    const int larghezza4 = std::max(619, Frame1->geometry().right() - 63);
    const int larghezzaTesto = larghezza4 - Image3->width() - 40;
    const int altezzaTesto = Label6->heightForWidth(larghezzaTesto);
    Label6->setGeometry(12, inizioTitolo, larghezzaTesto, altezzaTesto);
    const int altezza4 = std::max(66, inizioTitolo + std::max(altezzaTesto, Image3->height()) + 10);
    // 14 pixels from the group's right edge, centred vertically against the text.
    Image3->move(larghezza4 - Image3->width() - 14,
                 inizioTitolo + (std::max(altezzaTesto, Image3->height()) - Image3->height()) / 2);
    Frame4->setGeometry(63, std::max(417, fondoSopra + 20), larghezza4, altezza4);
    // Leaves a 20-pixel margin right of and below the donation group.
    setMinimumSize(Frame4->geometry().right() + 20, Frame4->geometry().bottom() + 20);
}

void About::paintEvent(QPaintEvent* evento) {
    FinestraCompito::paintEvent(evento);
    QPainter p(this);
    QFont carattere = font();
    carattere.setPointSize(24);
    p.setFont(carattere);
    // The ascent turns the top of the title into a baseline. The two grey copies, offset by a
    // pixel each, sit under the red one as a shadow.
    const int ascesa = QFontMetrics(carattere).ascent();
    p.setPen(QColor(128, 128, 128));
    p.drawText(120, 20 + ascesa, QStringLiteral("Fiscorama"));
    p.drawText(121, 21 + ascesa, QStringLiteral("Fiscorama"));
    p.setPen(QColor(255, 0, 0));
    p.drawText(122, 22 + ascesa, QStringLiteral("Fiscorama"));
    Label1->setText(VersioneCompleta());
}

bool About::eventFilter(QObject* oggetto, QEvent* evento) {
    const auto tipo = evento->type();
    // A press draws a box around the image and a release removes it and acts, wherever the pointer
    // is released. Other events on the images pass through unhandled.
    if (oggetto == Image2 || oggetto == Image3) {
        auto* immagine = static_cast<QLabel*>(oggetto);
        if (tipo == QEvent::MouseButtonPress) {
            immagine->setFrameShape(QFrame::Box);
            return true;
        }
        if (tipo == QEvent::MouseButtonRelease) {
            immagine->setFrameShape(QFrame::NoFrame);
            if (oggetto == Image2) {
                Modulo1::ApriPaginaHtml(QStringLiteral("imuguida.htm"), 106);
            } else {
                interazione().ApriIndirizzo(
                    QString::fromUtf8(InformazioniProgramma::PaginaDonazioni));
            }
            return true;
        }
        return false;
    }
    // A release on any of the eight labels is consumed, even when Label2_Click does nothing for
    // it.
    if (tipo == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 8; ++i) {
            if (oggetto == Label2[static_cast<std::size_t>(i)]) {
                Label2_Click(i);
                return true;
            }
        }
    }
    return FinestraCompito::eventFilter(oggetto, evento);
}

void About::Command1_Click(int indice) {
    // Cases follow button indices, not screen rows. Case 3 opens an outside address; the others
    // open embedded pages.
    switch (indice) {
        case 0:
            Modulo1::ApriPaginaHtml(QStringLiteral("DL_201_art_13.htm"), 101);
            break;
        case 1:
            Modulo1::ApriPaginaHtml(QStringLiteral("Codici_tributi.htm"), 102);
            break;
        case 2:
            Modulo1::ApriPaginaHtml(QStringLiteral("Pagamenti_IMU.htm"), 103);
            break;
        case 3:
            interazione().ApriIndirizzo(
                QString::fromUtf8(InformazioniProgramma::GuidaMinisteriale));
            break;
        case 4:
            Modulo1::ApriPaginaHtml(QStringLiteral("IMU_2013.htm"), 108);
            break;
        default:
            break;
    }
}

void About::Label2_Click(int indice) {
    if (indice == 5) {
        // The mailto: scheme opens a new message to the address; indices other than 5 and 6 do
        // nothing.
        interazione().ApriIndirizzo(QStringLiteral("mailto:") +
                                    QString::fromUtf8(InformazioniProgramma::PostaAutore));
    } else if (indice == 6) {
        interazione().ApriIndirizzo(QString::fromUtf8(InformazioniProgramma::SitoAutore));
    }
}
