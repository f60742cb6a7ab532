#!/usr/bin/python3
"""Builds the pictures of src/resources/immagini/ from the Tango icon theme.

The PNG files are committed; the build never runs this script. To make them again on Debian:

    apt-get install python3-pil librsvg2-bin tango-icon-theme fonts-dejavu-core
    scripts/risorse/crea_immagini.py

Debian's python3 is used on purpose (python3-pil lives there, not in a private interpreter).
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont, ImageOps

TANGO = "/usr/share/icons/Tango"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "resources", "immagini")

# The tool bar copies the cells as they are and treats this grey as its face colour: every cell
# background must be exactly it, and no pixel of a picture may be.
SFONDO = (192, 192, 192)
# The tool bar recolours these greys to the system shadow and highlight; a picture pixel that
# happens to hold one of them is moved by one step so that only the intended ones change.
GRIGI_RISERVATI = {(192, 192, 192): (190, 190, 190), (128, 128, 128): (127, 127, 127)}
CELLA = 25

# One column per tool-bar button, in the order the main window adds them.
PULSANTI = [
    ("Fiscorama", "apps/accessories-calculator"),
    ("Totali", "mimetypes/x-office-spreadsheet"),
    ("Archivio", "apps/system-file-manager"),
    ("Catasto", "actions/go-home"),
    ("Stampa", "actions/document-print"),
    ("Ravvedimento", "mimetypes/x-office-calendar"),
    ("Strumenti", "categories/preferences-system"),
    ("Guida", "apps/help-browser"),
    ("Info", "status/dialog-information"),
    ("Esci", "actions/system-log-out"),
]


def icona(nome, lato):
    percorso = os.path.join(TANGO, f"{lato}x{lato}", nome + ".png")
    return Image.open(os.path.realpath(percorso)).convert("RGBA")


def svg(nome, lato):
    """Renders a scalable Tango icon at an exact size."""
    with tempfile.TemporaryDirectory() as cartella:
        png = os.path.join(cartella, "icona.png")
        subprocess.run(["rsvg-convert", "-w", str(lato), "-h", str(lato), "-o", png,
                        os.path.join(TANGO, "scalable", nome + ".svg")], check=True)
        return Image.open(png).convert("RGBA").copy()


def livello_cella(nome):
    """The 24-pixel icon centred on its visible part in a transparent 25 x 25 cell."""
    im = icona(nome, 24)
    # Faint shadow pixels would show as smudges on a lighter face colour.
    im.putalpha(im.getchannel("A").point(lambda a: 0 if a < 24 else a))
    box = im.getchannel("A").point(lambda a: 255 if a > 16 else 0).getbbox()
    larghezza, altezza = box[2] - box[0], box[3] - box[1]
    cella = Image.new("RGBA", (CELLA, CELLA), (0, 0, 0, 0))
    cella.paste(im, ((CELLA - larghezza) // 2 - box[0], (CELLA - altezza) // 2 - box[1]))
    return cella


def grigio(livello, contrasto, schiarimento):
    g = ImageOps.grayscale(livello.convert("RGB"))
    g = g.point(lambda v: max(0, min(255, round((v - 128) * contrasto + 128 + schiarimento))))
    return Image.merge("RGBA", (g, g, g, livello.getchannel("A")))


def su_sfondo(livello):
    cella = Image.new("RGBA", (CELLA, CELLA), SFONDO + (255,))
    cella.alpha_composite(livello)
    cella = cella.convert("RGB")
    alfa, pixel = livello.getchannel("A").load(), cella.load()
    for y in range(CELLA):
        for x in range(CELLA):
            if alfa[x, y] and pixel[x, y] in GRIGI_RISERVATI:
                pixel[x, y] = GRIGI_RISERVATI[pixel[x, y]]
    return cella


def barra():
    """250 x 75: row 1 normal (grey), row 2 under the pointer (colour), row 3 disabled (faded grey)."""
    striscia = Image.new("RGB", (CELLA * len(PULSANTI), CELLA * 3), SFONDO)
    for colonna, (_, nome) in enumerate(PULSANTI):
        livello = livello_cella(nome)
        righe = [grigio(livello, 0.95, 4), livello, grigio(livello, 0.45, 40)]
        for riga, immagine in enumerate(righe):
            striscia.paste(su_sfondo(immagine), (colonna * CELLA, riga * CELLA))
    assert striscia.size == (250, 75)
    pixel = striscia.load()
    for colonna in range(len(PULSANTI)):
        for riga in range(3):
            x, y = colonna * CELLA, riga * CELLA
            for dx, dy in ((0, 0), (CELLA - 1, 0), (0, CELLA - 1), (CELLA - 1, CELLA - 1)):
                assert pixel[x + dx, y + dy] == SFONDO, (colonna, riga)
    return striscia


def emblema(lato):
    """The program's picture: a house with a calculator in front of it."""
    if lato <= 32:
        casa = icona("actions/go-home", lato)
        calc_lato = 10 if lato == 16 else 18
        calc = icona("apps/accessories-calculator", 16 if lato == 16 else 22)
        calc = calc.resize((calc_lato, calc_lato), Image.LANCZOS)
    else:
        casa = svg("actions/go-home", lato)
        calc_lato = round(lato * 0.53)
        calc = svg("apps/accessories-calculator", calc_lato)
    tela = Image.new("RGBA", (lato, lato), (0, 0, 0, 0))
    tela.alpha_composite(casa)
    tela.alpha_composite(calc, (lato - calc_lato - max(1, lato // 32) + (1 if lato == 16 else 0),
                                lato - calc_lato - max(1, round(lato * 0.04))))
    return tela


def carattere(percorso, dimensione):
    return ImageFont.truetype(percorso, dimensione)


def testo_adattato(draw, testo, percorso, dimensione, larghezza_max):
    while True:
        font = carattere(percorso, dimensione)
        if draw.textlength(testo, font=font) <= larghezza_max or dimensione <= 8:
            return font
        dimensione -= 1


def splash():
    """363 x 170; the bottom 24 pixels stay plain for the version and copyright labels."""
    w, h, fascia = 363, 170, 24
    im = Image.new("RGB", (w, h))
    d = ImageDraw.Draw(im)
    alto, basso = (255, 255, 255), (226, 236, 246)
    for y in range(h - fascia):
        t = y / (h - fascia - 1)
        d.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(alto, basso)))
    d.rectangle([0, 0, w, 4], fill=(178, 34, 34))
    d.rectangle([0, h - fascia, w, h], fill=(214, 224, 235))
    d.line([(0, h - fascia), (w, h - fascia)], fill=(160, 178, 198))

    logo = emblema(96)
    im.paste(logo, (20, 28), logo)

    x = 134
    font_titolo = testo_adattato(d, "Fiscorama", FONT_BOLD, 38, w - x - 18)
    for dx, colore in ((2, (205, 210, 218)), (0, (178, 34, 34))):
        d.text((x + dx, 22 + dx), "Fiscorama", font=font_titolo, fill=colore)
    d.line([(x + 2, 72), (w - 14, 72)], fill=(178, 34, 34), width=2)
    d.text((x + 2, 80), "Calcolo dell’IMU", font=carattere(FONT_BOLD, 15), fill=(31, 58, 96))
    d.text((x + 2, 101), "Imposta Municipale Unica", font=carattere(FONT, 12), fill=(62, 80, 102))
    d.text((x + 2, 122), "calcolo · archivio · modello F24", font=carattere(FONT, 10), fill=(110, 124, 140))
    return im


def donazione():
    """The donation button of the information window, on a transparent ground."""
    w, h, raggio = 136, 36, 9
    scala = 4  # drawn large and reduced, for smooth rounded edges
    grande = Image.new("RGBA", (w * scala, h * scala), (0, 0, 0, 0))
    d = ImageDraw.Draw(grande)
    d.rounded_rectangle([0, 0, w * scala - 1, h * scala - 1], radius=raggio * scala, fill=(25, 78, 140))
    d.rounded_rectangle([scala, scala, w * scala - 1 - scala, h * scala - 1 - scala],
                        radius=(raggio - 1) * scala, fill=(46, 109, 180))
    d.rounded_rectangle([2 * scala, 2 * scala, w * scala - 1 - 2 * scala, (h // 2) * scala],
                        radius=(raggio - 2) * scala, fill=(72, 134, 204))
    pulsante = grande.resize((w, h), Image.LANCZOS)
    cuore = icona("emblems/emblem-favorite", 22)
    pulsante.alpha_composite(cuore, (10, (h - 22) // 2))
    d = ImageDraw.Draw(pulsante)
    font = carattere(FONT_BOLD, 14)
    testo = "Dona ora"
    tx = 38 + (w - 38 - 8 - d.textlength(testo, font=font)) / 2
    d.text((tx + 1, 10), testo, font=font, fill=(16, 52, 96))
    d.text((tx, 9), testo, font=font, fill=(255, 255, 255))
    return pulsante


def attesa():
    """16 x 16: a window with an hourglass, for the status bar's second pane."""
    im = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.rectangle([0, 1, 13, 12], fill=(255, 255, 255), outline=(85, 87, 83))
    d.rectangle([1, 2, 12, 4], fill=(52, 101, 164))
    clessidra = [(7, 6), (15, 6), (11, 10), (15, 15), (7, 15), (11, 10)]
    d.polygon(clessidra[:3], fill=(252, 233, 79), outline=(143, 89, 2))
    d.polygon([(11, 10), (15, 15), (7, 15)], fill=(252, 233, 79), outline=(143, 89, 2))
    d.line([(7, 6), (15, 6)], fill=(143, 89, 2))
    d.line([(7, 15), (15, 15)], fill=(143, 89, 2))
    return im


def main():
    os.makedirs(OUT, exist_ok=True)
    barra().save(os.path.join(OUT, "barra.png"), optimize=True)
    splash().save(os.path.join(OUT, "splash.png"), optimize=True)
    emblema(256).save(os.path.join(OUT, "fiscorama.png"), optimize=True)
    for lato in (16, 32, 48):
        emblema(lato).save(os.path.join(OUT, f"fiscorama-{lato}.png"), optimize=True)
    icona("apps/help-browser", 32).save(os.path.join(OUT, "guida.png"), optimize=True)
    donazione().save(os.path.join(OUT, "donazione.png"), optimize=True)
    icona("apps/accessories-text-editor", 16).save(os.path.join(OUT, "stato-scrittura.png"), optimize=True)
    attesa().save(os.path.join(OUT, "stato-attesa.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
