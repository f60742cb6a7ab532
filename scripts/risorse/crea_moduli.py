#!/usr/bin/env python3
"""Builds the program's three PDF forms in src/resources/moduli/: the normal F24 (f24imu.pdf),
the simplified F24 (f24imusemplificato.pdf) and the IMU declaration (dichiarazioneIMU.pdf).

They are our own facsimiles of the official forms. The PDF files are committed; the build never
runs this script. Python 3 standard library only:

    scripts/risorse/crea_moduli.py [output folder]

What the rest of the program relies on (the FDF writer's field-name scan, the filler that fills a
form with an FDF's values):
1. Same bytes on every run: no dates, a fixed /ID.
2. "%PDF-1.4", then a binary comment line; CR LF line ends everywhere; no compression and no
   object streams; one revision; a classic xref table of 20-byte entries; trailer
   << /Size /Root /Info /ID >>, startxref, %%EOF.
3. The Info dictionary holds /Producer (Fiscorama) and /FiscoramaModello with the form's name:
   (f24imu), (f24imusemplificato) or (dichiarazioneIMU).
4. The catalog's /AcroForm is an indirect object
   << /Fields [...] /DR << /Font << /Helv n 0 R >> >> /DA (/Helv 0 Tf 0 g) /CO [...] >>, with
   Helv = << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>;
   /CO lists the fields that compute a value (totals), in the order they are computed.
5. Every terminal field is one object whose dictionary stands on one line with its "N 0 obj"
   header and begins "/FT/Tx/T(name)"; it holds /Kids (its widgets, one per page or copy), /DA
   (/Helv <size> Tf 0 g), /Q (0 left, 1 centre, 2 right), and may hold /MaxLen, /Ff (comb flag
   for a row of character boxes), /V and /DV (defaults: cents "0", plusimu "+"), /AA (form
   scripts). A field with child fields (the simplified form's cents decdet1, decdet2, decimu41,
   decimu42) carries /T and /Kids but no /FT, so the scan lists only its children, named by a
   digit; the children carry /FT/Tx, /T(digit) and /Parent. Terminal fields are written in the
   order the scan must list them.
6. Widgets are separate objects without /FT and /T:
   << /Type /Annot /Subtype /Widget /Parent n 0 R /P page 0 R /Rect [x1 y1 x2 y2] /F 4 /MK << >>
   /AP << /N stream 0 R >> >>; each page's /Annots lists its widgets, row by row; every
   appearance stream shows the field's default. A4 pages; the standard Helvetica (/Helv, also in
   the fields) and Helvetica-Bold (/HeBo, captions only), WinAnsi, not embedded.
"""
import hashlib
import os
import sys

ALTEZZA = 842
LARGHEZZA = 595

# Widths of Helvetica (the same as Arial) for the Windows-1252 codes 32 to 255, read from the
# table the program's PDF writer measures text with.
def _larghezze(nome):
    sorgente = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "pdf",
                            "LarghezzeArial.cpp")
    with open(sorgente, encoding="ascii") as f:
        testo = f.read()
    inizio = testo.index("{{", testo.index(nome)) + 2
    valori = [int(v) for v in testo[inizio:testo.index("}}", inizio)].replace(",", " ").split()]
    assert len(valori) == 224, nome
    return valori


LARGH_NORMALE = _larghezze("kArialNormale")
LARGH_GRASSETTO = _larghezze("kArialGrassetto")

COMB = 1 << 24


def larghezza(testo, corpo, grassetto=False):
    tabella = LARGH_GRASSETTO if grassetto else LARGH_NORMALE
    return sum(tabella[b - 32] if b >= 32 else 0 for b in testo.encode("cp1252")) * corpo / 1000


def numero(v):
    """A number as PDF writes it: at most two decimals, no trailing zeros, never "-0"."""
    testo = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if testo in ("-0", "") else testo


def stringa(testo):
    """A PDF literal string in Windows-1252, with backslash and parentheses escaped."""
    dati = testo.encode("cp1252")
    dati = dati.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)")
    return b"(" + dati + b")"


# Form scripts, for the viewers that run them. Amounts are whole euro; a thousands separator is
# shown as "."; the totals add up the rows.
JS_FORMATO = (
    "var s=String(event.value).replace(/[^0-9]/g,'').replace(/^0+(?=[0-9])/,'');"
    "var r='';while(s.length>3){r='.'+s.slice(-3)+r;s=s.slice(0,-3);}event.value=s+r;"
)


def js_somma(righe):
    return (
        "var t=0;for(var i=1;i<=" + str(righe) + ";i++){var f=this.getField('imu'+i);"
        "if(f!=null){var s=String(f.value).replace(/[^0-9]/g,'');if(s!=='')t+=Number(s);}}"
        "event.value=t>0?String(t):'';"
    )


JS_COPIA_TOTALE = "event.value=this.getField('totimu').value;"


def azione(js):
    return b"<</S/JavaScript/JS" + stringa(js) + b">>"


# ---------------------------------------------------------------------------------------------
# Pages and fields


class Pagina:
    """Drawing of one page; coordinates from the top-left corner, in points."""

    def __init__(self):
        self.righe = []

    def op(self, testo):
        self.righe.append(testo.encode("cp1252") if isinstance(testo, str) else testo)

    def rettangolo(self, x, top, w, h, bordo=0.5, riempi=None, tratto=0):
        y = ALTEZZA - top - h
        if riempi is not None:
            self.op(f"{numero(riempi)} g")
        if bordo:
            self.op(f"{numero(bordo)} w {numero(tratto)} G")
        r = f"{numero(x)} {numero(y)} {numero(w)} {numero(h)} re"
        if riempi is not None and bordo:
            self.op(r + " B")
        elif riempi is not None:
            self.op(r + " f")
        else:
            self.op(r + " S")
        if riempi is not None:
            self.op("0 g")

    def linea(self, x1, top1, x2, top2, spessore=0.5, grigio=0, tratteggio=None):
        self.op(f"{numero(spessore)} w {numero(grigio)} G")
        if tratteggio:
            self.op(f"[{numero(tratteggio[0])} {numero(tratteggio[1])}] 0 d")
        self.op(f"{numero(x1)} {numero(ALTEZZA - top1)} m {numero(x2)} {numero(ALTEZZA - top2)} l S")
        if tratteggio:
            self.op("[] 0 d")

    def testo(self, x, base, testo, corpo=6, grassetto=False, allinea="s", grigio=0):
        """Text with its baseline `base` points below the top; aligned at x left (s), centre
        (c) or right (d)."""
        w = larghezza(testo, corpo, grassetto)
        font = "HeBo" if grassetto else "Helv"
        if allinea == "c":
            x -= w / 2
        elif allinea == "d":
            x -= w
        self.op(
            b"BT /" + font.encode() + f" {numero(corpo)} Tf {numero(grigio)} g "
            f"{numero(x)} {numero(ALTEZZA - base)} Td ".encode() + stringa(testo) + b" Tj ET"
        )
        if grigio:
            self.op("0 g")

    def righe_testo(self, x, base, righe, corpo=5, grassetto=False, allinea="s", interlinea=None):
        passo = interlinea or corpo * 1.15
        for i, r in enumerate(righe):
            self.testo(x, base + i * passo, r, corpo, grassetto, allinea)


class Campo:
    def __init__(self, nome, corpo=8, q=0, maxlen=None, comb=False, valore=None, azioni=None,
                 figli=None):
        self.nome = nome
        self.corpo = corpo
        self.q = q
        self.maxlen = maxlen
        self.comb = comb
        self.valore = valore
        self.azioni = azioni or []
        self.figli = figli  # names of the child fields, for a field made of children
        self.genitore = None
        self.widget = []  # (page index, x, top, w, h)


class Modulo:
    def __init__(self, marcatore, titolo, pagine):
        self.marcatore = marcatore
        self.titolo = titolo
        self.pagine = [Pagina() for _ in range(pagine)]
        self.campi = {}
        self.ordine = []
        self.calcolati = []

    def dichiara(self, nome, **opzioni):
        assert nome not in self.campi, nome
        campo = Campo(nome, **opzioni)
        self.campi[nome] = campo
        self.ordine.append(nome)
        return campo

    def dichiara_genitore(self, nome, figli, **opzioni):
        """A field whose boxes are its children, named by the texts in `figli`."""
        genitore = self.dichiara(nome, figli=[])
        for f in figli:
            chiave = nome + "." + f
            campo = Campo(f, **opzioni)
            campo.genitore = nome
            self.campi[chiave] = campo
            self.ordine.append(chiave)
            genitore.figli.append(chiave)
        return genitore

    def widget(self, chiave, pagina, x, top, w, h):
        self.campi[chiave].widget.append((pagina, x, top, w, h))


# ---------------------------------------------------------------------------------------------
# Writing the file


def aspetto(campo, w, h):
    """The appearance stream of one box showing the field's default value."""
    valore = campo.valore or ""
    if not valore:
        return b"/Tx BMC\r\nEMC"
    corpo = campo.corpo
    base = (h - corpo * 0.72) / 2
    righe = ["/Tx BMC", "q", f"1 1 {numero(w - 2)} {numero(h - 2)} re W n", "BT",
             f"/Helv {numero(corpo)} Tf", "0 g"]
    if campo.comb and campo.maxlen:
        cella = w / campo.maxlen
        for i, c in enumerate(valore):
            x = cella * i + (cella - larghezza(c, corpo)) / 2
            righe.append(f"1 0 0 1 {numero(x)} {numero(base)} Tm {stringa(c).decode('cp1252')} Tj")
    else:
        lw = larghezza(valore, corpo)
        if campo.q == 1:
            x = (w - lw) / 2
        elif campo.q == 2:
            x = w - 2 - lw
        else:
            x = 2
        righe.append(f"{numero(x)} {numero(base)} Td {stringa(valore).decode('cp1252')} Tj")
    righe += ["ET", "Q", "EMC"]
    return "\r\n".join(righe).encode("cp1252")


def scrivi_pdf(modulo, percorso):
    numeri = {}
    prossimo = [7]

    def nuovo():
        n = prossimo[0]
        prossimo[0] += 1
        return n

    # 1 catalog, 2 info, 3 page tree, 4 AcroForm, 5 Helvetica, 6 Helvetica-Bold.
    for chiave in modulo.ordine:
        numeri[chiave] = nuovo()
    pagine = []
    for i, _ in enumerate(modulo.pagine):
        pagine.append((nuovo(), nuovo()))
    widget = []  # (page index, field key, x, top, w, h, widget number, stream number)
    for i, _ in enumerate(modulo.pagine):
        # A page lists its boxes row by row, left to right: the order Tab follows in a viewer.
        sulla_pagina = sorted(((round(top), x, chiave, w, h, top)
                               for chiave in modulo.ordine
                               for (p, x, top, w, h) in modulo.campi[chiave].widget if p == i),
                              key=lambda v: (v[0], v[1]))
        for (_, x, chiave, w, h, top) in sulla_pagina:
            widget.append((i, chiave, x, top, w, h, nuovo(), nuovo()))
    totale = prossimo[0]

    oggetti = {}
    oggetti[1] = b"<</Type/Catalog/Pages 3 0 R/AcroForm 4 0 R>>"
    oggetti[2] = (b"<</Producer(Fiscorama)/Title" + stringa(modulo.titolo) + b"/FiscoramaModello"
                  + stringa(modulo.marcatore) + b">>")
    oggetti[3] = (b"<</Type/Pages/Kids[" + b" ".join(f"{p} 0 R".encode() for p, _ in pagine)
                  + f"]/Count {len(pagine)}>>".encode())
    radici = [numeri[c] for c in modulo.ordine if modulo.campi[c].genitore is None]
    co = " ".join(f"{numeri[c]} 0 R" for c in modulo.calcolati)
    oggetti[4] = (b"<</Fields[" + " ".join(f"{n} 0 R" for n in radici).encode()
                  + b"]/DR<</Font<</Helv 5 0 R>>>>/DA(/Helv 0 Tf 0 g)"
                  + (f"/CO[{co}]".encode() if co else b"") + b">>")
    oggetti[5] = b"<</Type/Font/Subtype/Type1/BaseFont/Helvetica/Encoding/WinAnsiEncoding>>"
    oggetti[6] = b"<</Type/Font/Subtype/Type1/BaseFont/Helvetica-Bold/Encoding/WinAnsiEncoding>>"

    for chiave in modulo.ordine:
        campo = modulo.campi[chiave]
        if campo.figli is not None:
            oggetti[numeri[chiave]] = (b"<</T" + stringa(campo.nome) + b"/Kids["
                                       + " ".join(f"{numeri[f]} 0 R" for f in campo.figli).encode()
                                       + b"]>>")
            continue
        kids = [f"{w[6]} 0 R" for w in widget if w[1] == chiave]
        assert kids, chiave
        d = b"<</FT/Tx/T" + stringa(campo.nome)
        if campo.genitore:
            d += f"/Parent {numeri[campo.genitore]} 0 R".encode()
        d += f"/Kids[{' '.join(kids)}]/DA(/Helv {numero(campo.corpo)} Tf 0 g)/Q {campo.q}".encode()
        if campo.maxlen:
            d += f"/MaxLen {campo.maxlen}".encode()
        if campo.comb:
            d += f"/Ff {COMB}".encode()
        if campo.valore:
            d += b"/V" + stringa(campo.valore) + b"/DV" + stringa(campo.valore)
        if campo.azioni:
            d += b"/AA<<" + b"".join(b"/" + k.encode() + azione(js) for k, js in campo.azioni) + b">>"
        oggetti[numeri[chiave]] = d + b">>"

    flussi = {}
    for i, pagina in enumerate(modulo.pagine):
        n_pag, n_cont = pagine[i]
        annots = " ".join(f"{w[6]} 0 R" for w in widget if w[0] == i)
        oggetti[n_pag] = (f"<</Type/Page/Parent 3 0 R/MediaBox[0 0 {LARGHEZZA} {ALTEZZA}]"
                          f"/Resources<</Font<</Helv 5 0 R/HeBo 6 0 R>>/ProcSet[/PDF/Text]>>"
                          f"/Contents {n_cont} 0 R/Annots[{annots}]>>").encode()
        flussi[n_cont] = (b"", b"\r\n".join(pagina.righe))
    for (p, chiave, x, top, w, h, n_w, n_ap) in widget:
        campo = modulo.campi[chiave]
        rect = f"[{numero(x)} {numero(ALTEZZA - top - h)} {numero(x + w)} {numero(ALTEZZA - top)}]"
        oggetti[n_w] = (f"<</Type/Annot/Subtype/Widget/Parent {numeri[chiave]} 0 R"
                        f"/P {pagine[p][0]} 0 R/Rect{rect}/F 4/MK<<>>/AP<</N {n_ap} 0 R>>>>").encode()
        flussi[n_ap] = (f"/Type/XObject/Subtype/Form/BBox[0 0 {numero(w)} {numero(h)}]"
                        f"/Resources<</Font<</Helv 5 0 R>>>>".encode(), aspetto(campo, w, h))

    uscita = bytearray(b"%PDF-1.4\r\n%\xe2\xe3\xcf\xd3\r\n")
    posizioni = {}
    for n in range(1, totale):
        posizioni[n] = len(uscita)
        uscita += f"{n} 0 obj".encode()
        if n in flussi:
            voci, dati = flussi[n]
            uscita += b"<<" + voci + f"/Length {len(dati)}>>".encode()
            uscita += b"\r\nstream\r\n" + dati + b"\r\nendstream"
        else:
            uscita += oggetti[n]
        uscita += b"\r\nendobj\r\n"
    xref = len(uscita)
    uscita += f"xref\r\n0 {totale}\r\n0000000000 65535 f\r\n".encode()
    for n in range(1, totale):
        uscita += f"{posizioni[n]:010d} 00000 n\r\n".encode()
    ident = hashlib.md5(("Fiscorama " + modulo.marcatore).encode()).hexdigest().upper()
    uscita += (f"trailer\r\n<</Size {totale}/Root 1 0 R/Info 2 0 R/ID[<{ident}><{ident}>]>>\r\n"
               f"startxref\r\n{xref}\r\n%%EOF\r\n").encode()
    with open(percorso, "wb") as f:
        f.write(uscita)


# ---------------------------------------------------------------------------------------------
# Drawing helpers shared by the forms

GRIGIO_FASCIA = 0.82
GRIGIO_CASELLA = 0.35


def casella(m, p, chiave, x, top, w, h):
    """A white box with a field."""
    m.pagine[p].rettangolo(x, top, w, h, 0.5, 1, GRIGIO_CASELLA)
    if chiave:
        m.widget(chiave, p, x, top, w, h)


def celle(m, p, x, top, n, wc, h, chiave=None):
    """n character boxes in a row; with `chiave` one comb field over them all."""
    pag = m.pagine[p]
    pag.rettangolo(x, top, n * wc, h, 0.5, 1, GRIGIO_CASELLA)
    for i in range(1, n):
        pag.linea(x + i * wc, top + h * 0.45, x + i * wc, top + h, 0.4, GRIGIO_CASELLA)
    if chiave:
        m.widget(chiave, p, x, top, n * wc, h)
    return x + n * wc


def celle_campi(m, p, x, top, chiavi, wc, h):
    """One character box per field."""
    pag = m.pagine[p]
    pag.rettangolo(x, top, len(chiavi) * wc, h, 0.5, 1, GRIGIO_CASELLA)
    for i, chiave in enumerate(chiavi):
        if i:
            pag.linea(x + i * wc, top + h * 0.45, x + i * wc, top + h, 0.4, GRIGIO_CASELLA)
        if chiave:
            m.widget(chiave, p, x + i * wc, top, wc, h)
    return x + len(chiavi) * wc


def importo(m, p, x, top, w_euro, wc, h, euro=None, centesimi=(None, None)):
    """An amount in whole euro, a printed comma and two cents boxes; returns the right edge."""
    casella(m, p, euro, x, top, w_euro, h)
    m.pagine[p].testo(x + w_euro + 1.6, top + h - 1.5, ",", 7, True)
    return celle_campi(m, p, x + w_euro + 4, top, list(centesimi), wc, h)


def fascia(pag, x, top, w, h, titolo, corpo=6.5, destra=None):
    pag.rettangolo(x, top, w, h, 0, GRIGIO_FASCIA)
    pag.testo(x + 3, top + h - (h - corpo * 0.72) / 2, titolo, corpo, True)
    if destra:
        pag.testo(x + w - 3, top + h - (h - corpo * 0.72) / 2, destra, corpo - 1, False, "d")


def cornice(pag, x, top, w, h):
    pag.rettangolo(x, top, w, h, 0.8, None, 0)


# ---------------------------------------------------------------------------------------------
# The normal F24


def campi_contribuente(m, domicilio, corpo_car, corpo_testo):
    car = dict(corpo=corpo_car, q=1, maxlen=1)
    testo = dict(corpo=corpo_testo, q=0)
    m.dichiara("delega", **testo)
    m.dichiara("agenzia", **testo)
    m.dichiara("prov", corpo=corpo_testo, q=1)
    for i in range(1, 17):
        m.dichiara(f"cf{i}", **car)
    m.dichiara("cognome", **testo)
    m.dichiara("nome", **testo)
    m.dichiara("sesso", **car)
    m.dichiara("comune", **testo)
    m.dichiara("prona1", **car)
    m.dichiara("prona2", **car)
    if domicilio:
        m.dichiara("comunedom", **testo)
        m.dichiara("prodom1", **car)
        m.dichiara("prodom2", **car)
        m.dichiara("indirizzo", **testo)
    for n in ("g1", "g2", "m1", "m2", "a1", "a2", "a3", "a4"):
        m.dichiara(n, **car)
    for i in range(1, 26):
        m.dichiara(f"iban{i}", **car)


def campi_riga_imu(m, k, corpo_car, corpo_importo, semplificato):
    car = dict(corpo=corpo_car, q=1, maxlen=1)
    if semplificato:
        m.dichiara(f"el{k}1", **car)
        m.dichiara(f"el{k}2", **car)
    for j in range(1, 5):
        m.dichiara(f"coca{k}{j}", **car)
    for n in ("rav", "variato", "acc", "sal"):
        m.dichiara(f"{n}{k}", **car)
    m.dichiara(f"immobili{k}", corpo=corpo_car, q=1, maxlen=3, comb=True)
    m.dichiara(f"cotri{k}", corpo=corpo_car, q=1, maxlen=4, comb=True)
    m.dichiara(f"rata{k}", corpo=corpo_car, q=1, maxlen=4, comb=True)
    m.dichiara(f"anno{k}", corpo=corpo_car, q=1, maxlen=4, comb=True)
    m.dichiara(f"imu{k}", corpo=corpo_importo, q=2, azioni=[("F", JS_FORMATO)])


def cent(m, nome, corpo):
    return m.dichiara(nome, corpo=corpo, q=1, maxlen=1, valore="0")


COPIE_NORMALE = [
    "COPIA PER LA BANCA/POSTE/AGENTE DELLA RISCOSSIONE",
    "COPIA PER IL SOGGETTO CHE EFFETTUA IL VERSAMENTO",
    "COPIA PER L'AGENZIA",
]

XS = 22  # left edge of the form
XD = 573  # right edge
WC = 9  # character box
HR = 12  # row box height
PASSO = 13  # row pitch
# Amount columns of the tax sections: debit, credit, balance.
W_EURO = 56
X_DEB = 310
X_CRED = 396
X_SALDO = 488
X_RAV = 81
XI = XD - 4  # right edge of the boxes inside a frame  # first of the four marks of a local-tax row


def delega(m, p, top, corpo, h):
    """The bank, branch and province the payment is made through, top right."""
    pag = m.pagine[p]
    x = 300
    base = h / 2 + corpo * 0.36
    testo = "DELEGA IRREVOCABILE A:"
    pag.testo(x, top + base, testo, corpo, True)
    inizio = x + larghezza(testo, corpo, True) + 4
    casella(m, p, "delega", inizio, top, XD - inizio, h)
    top += h + 4
    pag.testo(x, top + base, "AGENZIA", corpo, True)
    inizio = x + larghezza("AGENZIA", corpo, True) + 4
    casella(m, p, "agenzia", inizio, top, 505 - inizio, h)
    pag.testo(511, top + base, "PROV.", corpo, True)
    casella(m, p, "prov", 537, top, XD - 537, h)
    top += h + 4
    pag.testo(x, top + corpo, "PER L'ACCREDITO ALLA TESORERIA COMPETENTE", corpo, True)


def intestazione_normale(m, p, copia):
    pag = m.pagine[p]
    pag.testo(XS, 24, copia, 7, True)
    pag.testo(XS, 44, "Mod. F24", 17, True)
    pag.rettangolo(XS, 50, 108, 16, 0.8, None)
    pag.testo(XS + 54, 60.5, "AGENZIA DELLE ENTRATE", 6.5, True, "c")
    pag.testo(207, 36, "MODELLO DI PAGAMENTO", 9, True, "c")
    pag.testo(207, 47, "UNIFICATO", 9, True, "c")
    delega(m, p, 17, 6.5, 13)


def etichetta_celle(m, p, x, top, testo, corpo, n, wc, h, grassetto=False):
    """A caption followed by n character boxes; returns the right edge."""
    m.pagine[p].testo(x, top + h / 2 + corpo * 0.36, testo, corpo, grassetto)
    return celle(m, p, x + larghezza(testo, corpo, grassetto) + 3, top, n, wc, h)


def contribuente_normale(m, p, top):
    pag = m.pagine[p]
    altezza = 124
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "CONTRIBUENTE")
    t = top + 14
    pag.testo(XS + 4, t + 8.5, "CODICE FISCALE", 6, True)
    celle_campi(m, p, 100, t, [f"cf{i}" for i in range(1, 17)], 10, 12)
    celle(m, p, 390, t + 2, 1, 8, 8)
    pag.righe_testo(401, t + 5, ["barrare in caso di anno d'imposta", "non coincidente con anno solare"], 5)
    # Personal data.
    t = top + 32
    pag.righe_testo(XS + 4, t + 12, ["DATI ANAGRAFICI"], 5.5, True)
    pag.testo(100, t + 5, "cognome, denominazione o ragione sociale", 5)
    pag.testo(400, t + 5, "nome", 5)
    casella(m, p, "cognome", 100, t + 7, 292, 13)
    casella(m, p, "nome", 400, t + 7, XI - 400, 13)
    t = top + 55
    pag.testo(100, t + 5, "data di nascita", 5)
    celle_campi(m, p, 100, t + 7, ["g1", "g2"], 10, 13)
    celle_campi(m, p, 124, t + 7, ["m1", "m2"], 10, 13)
    celle_campi(m, p, 148, t + 7, ["a1", "a2", "a3", "a4"], 10, 13)
    for x, s in ((110, "giorno"), (134, "mese"), (168, "anno")):
        pag.testo(x, t + 25.5, s, 4.5, False, "c")
    pag.testo(200, t + 5, "sesso (M o F)", 5)
    celle_campi(m, p, 206, t + 7, ["sesso"], 10, 13)
    pag.testo(240, t + 5, "comune (o Stato estero) di nascita", 5)
    casella(m, p, "comune", 240, t + 7, 300, 13)
    pag.testo(549, t + 5, "prov.", 5)
    celle_campi(m, p, 549, t + 7, ["prona1", "prona2"], 10, 13)
    # Tax domicile.
    t = top + 83
    pag.righe_testo(XS + 4, t + 12, ["DOMICILIO", "FISCALE"], 5.5, True)
    pag.testo(100, t + 5, "comune", 5)
    casella(m, p, "comunedom", 100, t + 7, 210, 13)
    pag.testo(318, t + 5, "prov.", 5)
    celle_campi(m, p, 318, t + 7, ["prodom1", "prodom2"], 10, 13)
    pag.testo(346, t + 5, "via e numero civico", 5)
    casella(m, p, "indirizzo", 346, t + 7, XI - 346, 13)
    # Co-obliged person.
    t = top + 106
    pag.righe_testo(XS + 4, t + 5, ["CODICE FISCALE del coobbligato, erede,",
                                    "genitore, tutore o curatore fallimentare"], 5)
    celle(m, p, 130, t, 16, 10, 12)
    pag.testo(400, t + 8, "codice identificativo", 5)
    celle(m, p, 455, t, 2, 10, 12)
    return top + altezza


def colonne_importi(pag, t, saldo):
    pag.righe_testo(X_DEB + 38, t, ["importi a debito", "versati"], 5, False, "c")
    pag.righe_testo(X_CRED + 38, t, ["importi a credito", "compensati"], 5, False, "c")
    if saldo:
        pag.righe_testo(X_SALDO + 43, t, saldo, 5, True, "c")


def riga_importi(m, p, top, deb=None, cdeb=(None, None), cred=None, ccred=(None, None)):
    importo(m, p, X_DEB, top, W_EURO, 8, HR, deb, cdeb)
    importo(m, p, X_CRED, top, W_EURO, 8, HR, cred, ccred)


def totali(m, p, top, lettere, saldo=None, segno=None, csaldo=(None, None), deb=None,
           cdeb=(None, None)):
    pag = m.pagine[p]
    pag.testo(X_DEB - 4, top + HR / 2 + 2.3, "TOTALE", 6, True, "d")
    pag.testo(X_DEB + 81, top + HR / 2 + 2.3, lettere[0], 6.5, True, "c")
    pag.testo(X_CRED + 81, top + HR / 2 + 2.3, lettere[1], 6.5, True, "c")
    riga_importi(m, p, top, deb, cdeb)
    celle_campi(m, p, X_SALDO, top, [segno], WC, HR)
    importo(m, p, X_SALDO + WC + 2, top, W_EURO - 8, 8, HR, saldo, csaldo)


def sezione_erario(m, p, top):
    pag = m.pagine[p]
    altezza = 19 + 6 * PASSO + 18
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "SEZIONE ERARIO")
    t = top + 16.5
    pag.righe_testo(XS + 4, t + 16, ["IMPOSTE DIRETTE - IVA", "RITENUTE ALLA FONTE",
                                     "ALTRI TRIBUTI ED INTERESSI"], 5.5, True, interlinea=8)
    pag.righe_testo(178, t, ["codice tributo"], 5, False, "c")
    pag.righe_testo(224, t - 2.5, ["rateazione/regione/", "prov./mese rif."], 5, False, "c")
    pag.righe_testo(270, t - 2.5, ["anno di", "riferimento"], 5, False, "c")
    colonne_importi(pag, t - 2.5, ["+/-  SALDO (A-B)"])
    r = top + 21
    for i in range(6):
        y = r + i * PASSO
        celle(m, p, 160, y, 4, WC, HR)
        celle(m, p, 206, y, 4, WC, HR)
        celle(m, p, 252, y, 4, WC, HR)
        riga_importi(m, p, y)
    y = r + 6 * PASSO + 2
    pag.testo(XS + 4, y + HR / 2 + 2, "codice ufficio", 5)
    celle(m, p, 60, y, 3, WC, HR)
    pag.testo(96, y + HR / 2 + 2, "codice atto", 5)
    celle(m, p, 126, y, 11, WC, HR)
    totali(m, p, y, "AB")
    return top + altezza


def sezione_inps(m, p, top):
    pag = m.pagine[p]
    altezza = 19 + 4 * PASSO + 18
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "SEZIONE INPS")
    t = top + 16.5
    pag.righe_testo(54, t - 2.5, ["codice", "sede"], 5, False, "c")
    pag.righe_testo(98, t - 2.5, ["causale", "contributo"], 5, False, "c")
    pag.righe_testo(160, t - 2.5, ["matricola INPS/codice INPS/", "filiale azienda"], 5, False, "c")
    pag.testo(249, t - 2.5, "periodo di riferimento", 5, False, "c")
    pag.testo(225, t + 3.25, "da mm/aaaa", 5, False, "c")
    pag.testo(273, t + 3.25, "a mm/aaaa", 5, False, "c")
    colonne_importi(pag, t - 2.5, None)
    r = top + 21
    for i in range(4):
        y = r + i * PASSO
        celle(m, p, 36, y, 4, WC, HR)
        celle(m, p, 80, y, 4, WC, HR)
        celle(m, p, 124, y, 1, 72, HR)
        celle(m, p, 204, y, 6, 7, HR)
        celle(m, p, 252, y, 6, 7, HR)
        riga_importi(m, p, y)
    y = r + 4 * PASSO + 2
    totali(m, p, y, "CD")
    pag.testo(X_SALDO + 43, y - 1, "SALDO (C-D)", 5, True, "c")
    return top + altezza


def sezione_regioni(m, p, top):
    pag = m.pagine[p]
    altezza = 19 + 4 * PASSO + 18
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "SEZIONE REGIONI")
    t = top + 16.5
    pag.righe_testo(141, t - 2.5, ["codice", "regione"], 5, False, "c")
    pag.righe_testo(178, t, ["codice tributo"], 5, False, "c")
    pag.righe_testo(224, t - 2.5, ["rateazione/", "mese rif."], 5, False, "c")
    pag.righe_testo(270, t - 2.5, ["anno di", "riferimento"], 5, False, "c")
    colonne_importi(pag, t - 2.5, None)
    r = top + 21
    for i in range(4):
        y = r + i * PASSO
        celle(m, p, 132, y, 2, WC, HR)
        celle(m, p, 160, y, 4, WC, HR)
        celle(m, p, 206, y, 4, WC, HR)
        celle(m, p, 252, y, 4, WC, HR)
        riga_importi(m, p, y)
    y = r + 4 * PASSO + 2
    totali(m, p, y, "EF")
    pag.testo(X_SALDO + 43, y - 1, "SALDO (E-F)", 5, True, "c")
    return top + altezza


def sezione_imu(m, p, top):
    pag = m.pagine[p]
    altezza = 22 + 4 * PASSO + 18
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "SEZIONE IMU E ALTRI TRIBUTI LOCALI")
    t = top + 15
    pag.righe_testo(58, t, ["codice ente/", "codice comune"], 5, False, "c")
    for j, r in enumerate((["Ravv."], ["Immob.", "variati"], ["Acc."], ["Saldo"])):
        pag.righe_testo(X_RAV + j * 15 + WC / 2, t, r, 4.5, False, "c")
    pag.righe_testo(153.5, t, ["numero", "immobili"], 5, False, "c")
    pag.righe_testo(192, t, ["codice", "tributo"], 5, False, "c")
    pag.righe_testo(235, t, ["rateazione/", "mese rif."], 5, False, "c")
    pag.righe_testo(278, t, ["anno di", "riferimento"], 5, False, "c")
    colonne_importi(pag, t, None)
    r = top + 24
    for i in range(4):
        k = i + 1
        y = r + i * PASSO
        celle_campi(m, p, 40, y, [f"coca{k}{j}" for j in range(1, 5)], WC, HR)
        for j, n in enumerate(("rav", "variato", "acc", "sal")):
            celle_campi(m, p, X_RAV + j * 15, y, [f"{n}{k}"], WC, HR)
        celle(m, p, 140, y, 3, WC, HR, f"immobili{k}")
        celle(m, p, 174, y, 4, WC, HR, f"cotri{k}")
        celle(m, p, 217, y, 4, WC, HR, f"rata{k}")
        celle(m, p, 260, y, 4, WC, HR, f"anno{k}")
        riga_importi(m, p, y, f"imu{k}", (f"decimu{k}1", f"decimu{k}2"))
    y = r + 4 * PASSO + 2
    pag.testo(40, y + HR / 2 + 2, "detrazione", 5.5, True)
    importo(m, p, 72, y, W_EURO, 8, HR, "detrazione", ("decdet1", "decdet2"))
    etichetta_celle(m, p, 160, y, "identificativo operazione", 5, 1, 50, HR)
    totali(m, p, y, "GH", "saldoimu", "plusimu", ("decsaldo1", "decsaldo2"), "totimu",
           ("dectotimu1", "dectotimu2"))
    pag.testo(X_SALDO + 43, top + 18, "+/-  SALDO (G-H)", 5, True, "c")
    return top + altezza


def sezione_altri_enti(m, p, top):
    pag = m.pagine[p]
    altezza = 21 + 3 * PASSO + 2 + HR + 16 + 2 * PASSO + 2 + HR + 4
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 10, "SEZIONE ALTRI ENTI PREVIDENZIALI E ASSICURATIVI")
    # INAIL.
    t = top + 16.5
    pag.testo(XS + 4, t + 14, "INAIL", 6, True)
    pag.righe_testo(74.5, t - 2.5, ["codice", "sede"], 5, False, "c")
    pag.righe_testo(125, t - 2.5, ["codice", "ditta"], 5, False, "c")
    pag.righe_testo(166, t - 2.5, ["c.c."], 5, False, "c")
    pag.righe_testo(201, t - 2.5, ["numero di", "riferimento"], 5, False, "c")
    pag.righe_testo(248, t - 2.5, ["causale"], 5, False, "c")
    colonne_importi(pag, t - 2.5, None)
    r = top + 21
    for i in range(3):
        y = r + i * PASSO
        celle(m, p, 57, y, 5, 7, HR)
        celle(m, p, 97, y, 8, 7, HR)
        celle(m, p, 159, y, 2, 7, HR)
        celle(m, p, 180, y, 6, 7, HR)
        celle(m, p, 241, y, 2, 7, HR)
        riga_importi(m, p, y)
    y = r + 3 * PASSO + 2
    totali(m, p, y, "IL")
    pag.testo(X_SALDO + 43, y - 1, "SALDO (I-L)", 5, True, "c")
    # Other bodies.
    t = y + HR + 10
    pag.linea(XS, t - 6, XD, t - 6, 0.5, GRIGIO_CASELLA)
    pag.righe_testo(XS + 4, t + 12, ["ALTRI ENTI", "PREVIDENZIALI", "E ASSICURATIVI"], 4.5, True)
    pag.righe_testo(80, t - 2.5, ["codice", "ente"], 5, False, "c")
    pag.righe_testo(116.5, t - 2.5, ["codice", "sede"], 5, False, "c")
    pag.righe_testo(153, t - 2.5, ["causale", "contributo"], 5, False, "c")
    pag.righe_testo(203.5, t - 2.5, ["codice", "posizione"], 5, False, "c")
    pag.testo(271.5, t - 2.5, "periodo di riferimento", 5, False, "c")
    pag.testo(254.5, t + 3.25, "da mm/aaaa", 5, False, "c")
    pag.testo(288, t + 3.25, "a mm/aaaa", 5, False, "c")
    r = t + 6
    for i in range(2):
        y = r + i * PASSO
        celle(m, p, 66, y, 4, 7, HR)
        celle(m, p, 99, y, 5, 7, HR)
        celle(m, p, 139, y, 4, 7, HR)
        celle(m, p, 172, y, 9, 7, HR)
        celle(m, p, 240, y, 6, 5, HR)
        celle(m, p, 273, y, 6, 5, HR)
        riga_importi(m, p, y)
    y = r + 2 * PASSO + 2
    totali(m, p, y, "MN")
    pag.testo(X_SALDO + 43, y - 1, "SALDO (M-N)", 5, True, "c")
    return top + altezza


def estremi_banca(m, p, y):
    """Date and bank codes of the payment, written by the bank."""
    x = etichetta_celle(m, p, XS + 4, y, "DATA", 5.5, 2, 7, 10, True)
    x = celle(m, p, x + 3, y, 2, 7, 10)
    x = celle(m, p, x + 3, y, 4, 7, 10)
    x = etichetta_celle(m, p, x + 10, y, "CODICE BANCA/POSTE/AGENTE DELLA RISCOSSIONE", 5, 5, 7, 10)
    x = etichetta_celle(m, p, x + 10, y, "AZIENDA", 5, 5, 7, 10)
    return etichetta_celle(m, p, x + 10, y, "CAB/SPORTELLO", 5, 5, 7, 10)


def piede_normale(m, p, top):
    pag = m.pagine[p]
    # Signature and final balance.
    pag.rettangolo(XS, top, 280, 28, 0.8, None)
    pag.testo(XS + 4, top + 8, "FIRMA", 6.5, True)
    pag.rettangolo(308, top, XD - 308, 28, 0.8, None)
    pag.testo(314, top + 12, "SALDO FINALE", 7.5, True)
    pag.testo(X_SALDO - 3, top + 18, "EURO", 7, True, "d")
    pag.testo(X_SALDO + 4.5, top + 18, "+", 8, True, "c")
    importo(m, p, X_SALDO + WC + 2, top + 9, W_EURO - 8, 8, 13, "saldo", ("decsaldo1", "decsaldo2"))
    # Payment details, filled in by the bank.
    t = top + 32
    pag.rettangolo(XS, t, XD - XS, 36, 0.8, None)
    fascia(pag, XS, t, XD - XS, 9, "ESTREMI DEL VERSAMENTO", 6,
           "(DA COMPILARE A CURA DI BANCA/POSTE/AGENTE DELLA RISCOSSIONE)")
    estremi_banca(m, p, t + 13)
    y = t + 26
    pag.testo(XS + 4, y + 6, "Pagamento effettuato con assegno", 5)
    celle(m, p, 108, y, 1, 7, 8)
    pag.testo(117, y + 6, "bancario/postale", 5)
    celle(m, p, 160, y, 1, 7, 8)
    pag.testo(169, y + 6, "circolare/vaglia postale", 5)
    pag.testo(230, y + 6, "n.ro", 5)
    pag.linea(243, y + 7, 320, y + 7, 0.4)
    pag.testo(324, y + 6, "tratto/emesso su", 5)
    pag.linea(366, y + 7, 440, y + 7, 0.4)
    pag.testo(444, y + 6, "cod. ABI", 5)
    celle(m, p, 466, y, 5, 5.5, 8)
    pag.testo(497, y + 6, "CAB", 5)
    celle(m, p, 509, y, 5, 5.5, 8)
    # Direct debit.
    t = top + 72
    pag.testo(XS, t + 8, "Autorizzo addebito su conto corrente codice IBAN", 6, True)
    x = celle(m, p, 180, t, 2, WC, 12)
    pag.testo(184.5, t + 9, "I", 7, False, "c")
    pag.testo(193.5, t + 9, "T", 7, False, "c")
    celle_campi(m, p, x + 2, t, [f"iban{i}" for i in range(1, 26)], WC, 12)
    pag.testo(438, t + 8, "Firma", 6, True)
    pag.linea(460, t + 10, XD, t + 10, 0.5)
    return t + 12


def crea_f24():
    m = Modulo("f24imu", "Modello F24", 3)
    campi_contribuente(m, True, 8, 8)
    for k in range(1, 5):
        campi_riga_imu(m, k, 8, 8, False)
        cent(m, f"decimu{k}1", 8)
        cent(m, f"decimu{k}2", 8)
    m.dichiara("totimu", corpo=8, q=2, azioni=[("C", js_somma(4)), ("F", JS_FORMATO)])
    m.dichiara("plusimu", corpo=8, q=1, maxlen=1, valore="+")
    m.dichiara("saldoimu", corpo=8, q=2, azioni=[("C", JS_COPIA_TOTALE), ("F", JS_FORMATO)])
    m.dichiara("detrazione", corpo=8, q=2)
    m.dichiara("saldo", corpo=8, q=2, azioni=[("C", JS_COPIA_TOTALE), ("F", JS_FORMATO)])
    for n in ("decdet1", "decdet2", "decsaldo1", "decsaldo2", "dectotimu1", "dectotimu2"):
        cent(m, n, 8)
    m.calcolati = ["totimu", "saldoimu", "saldo"]

    for p, copia in enumerate(COPIE_NORMALE):
        intestazione_normale(m, p, copia)
        t = contribuente_normale(m, p, 70) + 4
        t = sezione_erario(m, p, t) + 4
        t = sezione_inps(m, p, t) + 4
        t = sezione_regioni(m, p, t) + 4
        t = sezione_imu(m, p, t) + 4
        t = sezione_altri_enti(m, p, t) + 4
        piede_normale(m, p, t)
    return m


# ---------------------------------------------------------------------------------------------
# The simplified F24


COPIE_SEMPLIFICATO = [
    "COPIA PER IL SOGGETTO CHE EFFETTUA IL VERSAMENTO",
    "COPIA PER LA BANCA/POSTE/AGENTE DELLA RISCOSSIONE",
]


def copia_semplificato(m, top, copia, firma):
    """One copy of the simplified form, from `top` down; returns its bottom edge."""
    p = 0
    pag = m.pagine[p]
    wc = 8.5
    hr = 12
    passo = 14
    pag.testo(XS, top + 7, copia, 6.5, True)
    pag.testo(XS, top + 24, "Mod. F24 Semplificato", 13, True)
    pag.rettangolo(XS, top + 29, 100, 12, 0.8, None)
    pag.testo(XS + 50, top + 37.3, "AGENZIA DELLE ENTRATE", 6, True, "c")
    pag.testo(222, top + 22, "MODELLO DI PAGAMENTO", 7.5, True, "c")
    pag.testo(222, top + 31, "SEMPLIFICATO", 7.5, True, "c")
    delega(m, p, top, 6, 11)

    # Payer.
    t = top + 46
    cornice(pag, XS, t, XD - XS, 96)
    fascia(pag, XS, t, XD - XS, 9, "CONTRIBUENTE", 6)
    y = t + 13
    pag.testo(XS + 4, y + 7.5, "CODICE FISCALE", 5.5, True)
    celle_campi(m, p, 90, y, [f"cf{i}" for i in range(1, 17)], 9.5, 11)
    x = etichetta_celle(m, p, 270, y, "codice ufficio", 5, 3, wc, 11)
    etichetta_celle(m, p, x + 10, y, "codice atto", 5, 11, wc, 11)
    y = t + 29
    pag.righe_testo(XS + 4, y + 12, ["DATI", "ANAGRAFICI"], 5, True)
    pag.testo(90, y + 4.5, "cognome, denominazione o ragione sociale", 4.5)
    casella(m, p, "cognome", 90, y + 6, 300, 12)
    pag.testo(398, y + 4.5, "nome", 4.5)
    casella(m, p, "nome", 398, y + 6, XI - 398, 12)
    y = t + 50
    pag.testo(90, y + 4.5, "data di nascita", 4.5)
    celle_campi(m, p, 90, y + 6, ["g1", "g2"], 9.5, 12)
    celle_campi(m, p, 112, y + 6, ["m1", "m2"], 9.5, 12)
    celle_campi(m, p, 134, y + 6, ["a1", "a2", "a3", "a4"], 9.5, 12)
    for x, d in ((99.5, "giorno"), (121.5, "mese"), (153, "anno")):
        pag.testo(x, y + 23, d, 4, False, "c")
    pag.testo(182, y + 4.5, "sesso (M o F)", 4.5)
    celle_campi(m, p, 188, y + 6, ["sesso"], 9.5, 12)
    pag.testo(220, y + 4.5, "comune (o Stato estero) di nascita", 4.5)
    casella(m, p, "comune", 220, y + 6, 316, 12)
    pag.testo(550, y + 4.5, "prov.", 4.5)
    celle_campi(m, p, 550, y + 6, ["prona1", "prona2"], 9.5, 12)
    y = t + 79
    pag.righe_testo(XS + 4, y + 4, ["CODICE FISCALE del coobbligato, erede,",
                                    "genitore, tutore o curatore fallimentare"], 4.5)
    celle(m, p, 130, y, 16, 9.5, 11)
    etichetta_celle(m, p, 300, y, "codice identificativo", 4.5, 2, 9.5, 11)

    # Reason of the payment.
    t = top + 146
    righe = 10
    altezza = 24 + righe * passo + 2
    cornice(pag, XS, t, XD - XS, altezza)
    fascia(pag, XS, t, XD - XS, 9, "MOTIVO DEL PAGAMENTO", 6)
    x_segni = 128  # the four marks: ravv., immob. variati, acc., saldo
    colonne = [  # (left edge, width, caption lines)
        (27, 2 * wc, ["Sezione"]), (49, 4 * wc, ["cod.", "tributo"]),
        (88, 4 * wc, ["codice", "ente"]),
        (x_segni, wc, ["ravv."]), (x_segni + 15, wc, ["immob.", "variati"]),
        (x_segni + 30, wc, ["acc."]), (x_segni + 45, wc, ["saldo"]),
        (188, 3 * wc, ["num.", "immob."]), (220, 4 * wc, ["rateazione/", "mese rif."]),
        (262, 4 * wc, ["anno di", "riferimento"]),
        (306, 69, ["detrazione"]), (398, 69, ["importi a debito", "versati"]),
        (490, 69, ["importi a credito", "compensati"]),
    ]
    for x, w, r in colonne:
        pag.righe_testo(x + w / 2, t + 14, r, 4.5, False, "c")
    r0 = t + 24
    for i in range(righe):
        k = i + 1
        y = r0 + i * passo
        celle_campi(m, p, 27, y, [f"el{k}1", f"el{k}2"], wc, hr)
        celle(m, p, 49, y, 4, wc, hr, f"cotri{k}")
        celle_campi(m, p, 88, y, [f"coca{k}{j}" for j in range(1, 5)], wc, hr)
        for j, n in enumerate(("rav", "variato", "acc", "sal")):
            celle_campi(m, p, x_segni + j * 15, y, [f"{n}{k}"], wc, hr)
        celle(m, p, 188, y, 3, wc, hr, f"immobili{k}")
        celle(m, p, 220, y, 4, wc, hr, f"rata{k}")
        celle(m, p, 262, y, 4, wc, hr, f"anno{k}")
        if k <= 3:
            ci = (f"decimu{k}1", f"decimu{k}2")
        else:
            ci = (f"decimu41.{k - 4}", f"decimu42.{k - 4}")
        cd = (f"decdet1.{k - 1}", f"decdet2.{k - 1}")
        importo(m, p, 306, y, 50, 7.5, hr, f"detrazione{k}", cd)
        importo(m, p, 398, y, 50, 7.5, hr, f"imu{k}", ci)
        importo(m, p, 490, y, 50, 7.5, hr, None, (None, None))
    # Balance.
    t += altezza + 4
    pag.rettangolo(XS, t, 270, 17, 0.8, None)
    etichetta_celle(m, p, XS + 4, t + 3.5, "IDENTIFICATIVO OPERAZIONE", 5.5, 1, 150, 10, True)
    pag.rettangolo(296, t, XD - 296, 17, 0.8, None)
    pag.testo(302, t + 11.3, "SALDO FINALE", 7, True)
    pag.testo(384, t + 11.3, "EURO", 6.5, True, "d")
    pag.testo(391, t + 11.3, "+", 7.5, True, "c")
    importo(m, p, 398, t + 3.5, 50, 7.5, 10, "totimu", ("dectotimu1", "dectotimu2"))
    # Payment details.
    t += 21
    pag.rettangolo(XS, t, XD - XS, 26, 0.8, None)
    fascia(pag, XS, t, XD - XS, 8, "ESTREMI DEL VERSAMENTO", 5.5,
           "(DA COMPILARE A CURA DI BANCA/POSTE/AGENTE DELLA RISCOSSIONE)")
    x = estremi_banca(m, p, t + 12)
    if firma:
        pag.testo(x + 14, t + 19.5, "FIRMA", 5.5, True)
        pag.linea(x + 36, t + 21.5, XI, t + 21.5, 0.5)
    # Direct debit.
    t += 30
    pag.testo(XS, t + 8, "Autorizzo addebito su conto corrente codice IBAN", 5.5, True)
    x = celle(m, p, 168, t, 2, 9, 11)
    pag.testo(172.5, t + 8.5, "I", 6.5, False, "c")
    pag.testo(181.5, t + 8.5, "T", 6.5, False, "c")
    celle_campi(m, p, x + 2, t, [f"iban{i}" for i in range(1, 26)], 9, 11)
    pag.testo(420, t + 8, "Firma", 5.5, True)
    pag.linea(440, t + 9, XD, t + 9, 0.5)
    return t + 11


def crea_f24_semplificato():
    m = Modulo("f24imusemplificato", "Modello F24 semplificato", 1)
    campi_contribuente(m, False, 7.5, 7.5)
    for k in range(1, 11):
        campi_riga_imu(m, k, 7.5, 7.5, True)
        m.dichiara(f"detrazione{k}", corpo=7.5, q=2)
    m.dichiara("totimu", corpo=7.5, q=2, azioni=[("C", js_somma(10)), ("F", JS_FORMATO)])
    cent(m, "dectotimu1", 7.5)
    cent(m, "dectotimu2", 7.5)
    for k in range(1, 4):
        cent(m, f"decimu{k}1", 7.5)
        cent(m, f"decimu{k}2", 7.5)
    cifre = dict(corpo=7.5, q=1, maxlen=1, valore="0")
    m.dichiara_genitore("decdet1", [str(i) for i in range(10)], **cifre)
    m.dichiara_genitore("decdet2", [str(i) for i in range(10)], **cifre)
    m.dichiara_genitore("decimu41", [str(i) for i in range(7)], **cifre)
    m.dichiara_genitore("decimu42", [str(i) for i in range(7)], **cifre)
    m.calcolati = ["totimu"]

    # Two copies of the same height, the cut line half-way between them.
    fine = copia_semplificato(m, 14, COPIE_SEMPLIFICATO[0], False)
    seconda = ALTEZZA - fine
    taglio = (fine + seconda) / 2
    pag = m.pagine[0]
    pag.linea(8, taglio, LARGHEZZA - 8, taglio, 0.6, 0.3, (4, 3))
    avviso = "TAGLIARE LUNGO LA LINEA"
    w = larghezza(avviso, 5) + 8
    pag.rettangolo(LARGHEZZA / 2 - w / 2, taglio - 4, w, 8, 0, 1)
    pag.testo(LARGHEZZA / 2, taglio + 1.8, avviso, 5, False, "c", grigio=0.3)
    copia_semplificato(m, seconda, COPIE_SEMPLIFICATO[1], True)
    return m


# ---------------------------------------------------------------------------------------------
# The IMU declaration


def riga_etichettata(m, p, x, top, w, h, didascalia, chiave, corpo=5):
    m.pagine[p].testo(x, top - 1.5, didascalia, corpo)
    casella(m, p, chiave, x, top, w, h)


def soggetto(m, p, top, prefisso, titolo, nota, carica):
    pag = m.pagine[p]
    passo = 26
    altezza = 22 + 3 * passo + 14 + 6
    cornice(pag, XS, top, XD - XS, altezza)
    fascia(pag, XS, top, XD - XS, 11, titolo, 7, nota)
    t = top + 22
    riga_etichettata(m, p, 30, t, 180, 14, "codice fiscale", prefisso + "cf")
    riga_etichettata(m, p, 220, t, 130, 14, "telefono", prefisso + "telefono")
    riga_etichettata(m, p, 360, t, XD - 368, 14, "indirizzo di posta elettronica", prefisso + "email")
    t += passo
    riga_etichettata(m, p, 30, t, 300, 14, "cognome (ovvero denominazione o ragione sociale)",
                     prefisso + "cognome")
    riga_etichettata(m, p, 340, t, XD - 348, 14, "nome", prefisso + "nome")
    t += passo
    riga_etichettata(m, p, 30, t, 70, 14, "data di nascita", prefisso + "datanascita")
    riga_etichettata(m, p, 108, t, 30, 14, "sesso", prefisso + "sesso")
    fine = 466 if carica else XD - 46
    riga_etichettata(m, p, 146, t, fine - 146, 14, "comune (o Stato estero) di nascita",
                     prefisso + "comunenascita")
    riga_etichettata(m, p, fine + 8, t, 30, 14, "prov.", prefisso + "provnascita")
    if carica:
        riga_etichettata(m, p, 512, t, XD - 520, 14, "natura della carica", prefisso + "carica")
    t += passo
    riga_etichettata(m, p, 30, t, 190, 14, "domicilio fiscale (o sede legale): via e numero civico",
                     prefisso + "via")
    riga_etichettata(m, p, 228, t, 30, 14, "scala", prefisso + "scala")
    riga_etichettata(m, p, 264, t, 30, 14, "piano", prefisso + "piano")
    riga_etichettata(m, p, 300, t, 30, 14, "interno", prefisso + "interno")
    riga_etichettata(m, p, 336, t, 44, 14, "C.A.P.", prefisso + "cap")
    riga_etichettata(m, p, 386, t, 146, 14, "comune", prefisso + "comune")
    riga_etichettata(m, p, 538, t, XD - 546, 14, "prov.", prefisso + "prov")
    return top + altezza


def campi_soggetto(m, prefisso, carica):
    for n in ("cf", "telefono", "email", "cognome", "nome", "datanascita", "sesso",
              "comunenascita", "provnascita"):
        m.dichiara(prefisso + n, corpo=8, q=1 if n in ("sesso", "provnascita") else 0)
    if carica:
        m.dichiara(prefisso + "carica", corpo=8)
    for n in ("via", "scala", "piano", "interno", "cap", "comune", "prov"):
        m.dichiara(prefisso + n, corpo=8, q=1 if n in ("scala", "piano", "interno", "cap", "prov") else 0)


IMMOBILI_PER_PAGINA = 3


def crea_dichiarazione():
    m = Modulo("dichiarazioneIMU", "Dichiarazione IMU", 4)
    m.dichiara("comune_dichiarazione", corpo=9)
    m.dichiara("anno_dichiarazione", corpo=9, q=1, maxlen=2)
    campi_soggetto(m, "contribuente_", False)
    campi_soggetto(m, "dichiarante_", True)
    for i in range(1, 4):
        for n in ("ordine", "cf", "nominativo", "nascita", "domicilio", "possesso", "detrazione"):
            m.dichiara(f"contitolare{i}_{n}", corpo=7, q=2 if n in ("possesso", "detrazione") else 0)
    m.dichiara("numero_modelli", corpo=8, q=1)
    m.dichiara("firma_data", corpo=8)
    campi_immobile = [
        ("ordine", 1), ("caratteristiche", 1), ("indirizzo", 0), ("sezione", 1), ("foglio", 1),
        ("particella", 1), ("subalterno", 1), ("categoria", 1), ("classe", 1),
        ("protocollo", 1), ("anno", 1), ("storico", 1), ("valore", 2), ("possesso", 2),
        ("detrazione", 2), ("data", 1), ("acquisto", 1), ("cessione", 1), ("agenzia", 0),
        ("titolo", 0), ("annotazioni", 0),
    ]
    for n in range(1, 3 * IMMOBILI_PER_PAGINA + 1):
        for nome, q in campi_immobile:
            m.dichiara(f"immobile{n}_{nome}", corpo=7.5, q=q)

    # Frontispiece.
    pag = m.pagine[0]
    pag.testo(XS, 40, "IMU", 22, True)
    pag.testo(78, 30, "IMPOSTA MUNICIPALE PROPRIA", 9, True)
    testo = "DICHIARAZIONE PER L'ANNO 20"
    pag.testo(78, 41, testo, 9, True)
    casella(m, 0, "anno_dichiarazione", 78 + larghezza(testo, 9, True) + 1, 31, 22, 13)
    pag.testo(XD, 30, "ORIGINALE PER IL COMUNE", 7, True, "d")
    pag.testo(300, 62, "Comune di", 8, True)
    casella(m, 0, "comune_dichiarazione", 345, 52, XD - 345, 14)
    t = soggetto(m, 0, 78, "contribuente_", "CONTRIBUENTE", "(compilare sempre)", False) + 8
    t = soggetto(m, 0, t, "dichiarante_", "DICHIARANTE",
                 "(compilare se diverso dal contribuente)", True) + 8
    blocco = 76
    cornice(pag, XS, t, XD - XS, 14 + 3 * blocco)
    fascia(pag, XS, t, XD - XS, 11, "CONTITOLARI", 7, "(compilare in caso di dichiarazione congiunta)")
    y = t + 14
    for i in range(1, 4):
        f = f"contitolare{i}_"
        pag.testo(30, y + 22, f"{i}", 9, True)
        riga_etichettata(m, 0, 42, y + 10, 30, 13, "n. d'ordine", f + "ordine")
        riga_etichettata(m, 0, 80, y + 10, 150, 13, "codice fiscale", f + "cf")
        riga_etichettata(m, 0, 238, y + 10, XD - 246, 13, "cognome e nome (ovvero denominazione)",
                         f + "nominativo")
        riga_etichettata(m, 0, 42, y + 33, 188, 13, "data e comune di nascita", f + "nascita")
        riga_etichettata(m, 0, 238, y + 33, XD - 246, 13, "domicilio fiscale", f + "domicilio")
        riga_etichettata(m, 0, 42, y + 56, 60, 13, "% possesso", f + "possesso")
        riga_etichettata(m, 0, 110, y + 56, 120, 13, "detrazione per l'abitazione principale",
                         f + "detrazione")
        pag.testo(238, y + 54.5, "firma", 5)
        pag.linea(238, y + 69, XD - 8, y + 69, 0.5)
        y += blocco
        if i < 3:
            pag.linea(XS, y, XD, y, 0.4, GRIGIO_CASELLA)
    t += 14 + 3 * blocco + 8
    cornice(pag, XS, t, XD - XS, 40)
    riga_etichettata(m, 0, 30, t + 18, 60, 14, "numero dei modelli compilati", "numero_modelli")
    riga_etichettata(m, 0, 200, t + 18, 120, 14, "data", "firma_data")
    pag.testo(340, t + 16.5, "FIRMA DELLA DICHIARAZIONE", 5, True)
    pag.linea(340, t + 32, XD - 8, t + 32, 0.5)
    t += 48
    cornice(pag, XS, t, XD - XS, 60)
    fascia(pag, XS, t, XD - XS, 11, "SPAZIO RISERVATO AL COMUNE", 7)

    # Property sheets.
    for p in range(1, 4):
        pag = m.pagine[p]
        pag.testo(XS, 32, "IMU", 16, True)
        pag.testo(62, 24, "IMPOSTA MUNICIPALE PROPRIA - DICHIARAZIONE", 8, True)
        pag.testo(62, 33, "QUADRO DESCRITTIVO DEGLI IMMOBILI", 8, True)
        pag.testo(XD, 24, "ORIGINALE PER IL COMUNE", 7, True, "d")
        pag.testo(XD, 33, f"Modello n. {p}", 7, False, "d")
        t = 46
        for j in range(IMMOBILI_PER_PAGINA):
            n = (p - 1) * IMMOBILI_PER_PAGINA + j + 1
            f = f"immobile{n}_"
            altezza = 22 + 36 + 4 * 26 + 60 + 8
            cornice(pag, XS, t, XD - XS, altezza)
            fascia(pag, XS, t, XD - XS, 11, f"IMMOBILE N. {n}", 7)
            y = t + 22
            riga_etichettata(m, p, 30, y, 34, 14, "n. d'ordine", f + "ordine")
            riga_etichettata(m, p, 72, y, 60, 14, "caratteristiche", f + "caratteristiche")
            riga_etichettata(m, p, 140, y, XD - 148, 14, "indirizzo", f + "indirizzo")
            y += 36
            pag.testo(30, y - 10, "DATI CATASTALI IDENTIFICATIVI DELL'IMMOBILE", 5.5, True)
            for x, w, d, c in ((30, 60, "sezione", "sezione"), (98, 60, "foglio", "foglio"),
                               (166, 80, "particella", "particella"),
                               (254, 60, "subalterno", "subalterno"),
                               (322, 80, "categoria/qualità", "categoria"),
                               (410, 50, "classe", "classe")):
                riga_etichettata(m, p, x, y, w, 14, d, f + c)
            riga_etichettata(m, p, 468, y, XD - 476, 14, "immobile storico o inagibile", f + "storico")
            y += 26
            riga_etichettata(m, p, 30, y, 100, 14, "n. protocollo", f + "protocollo")
            riga_etichettata(m, p, 138, y, 50, 14, "anno", f + "anno")
            riga_etichettata(m, p, 196, y, 120, 14, "valore", f + "valore")
            riga_etichettata(m, p, 324, y, 60, 14, "% possesso", f + "possesso")
            riga_etichettata(m, p, 392, y, XD - 400, 14, "detrazione abitazione principale",
                             f + "detrazione")
            y += 26
            riga_etichettata(m, p, 30, y, 100, 14, "data di inizio o fine possesso", f + "data")
            riga_etichettata(m, p, 138, y, 50, 14, "acquisto", f + "acquisto")
            riga_etichettata(m, p, 196, y, 50, 14, "cessione", f + "cessione")
            riga_etichettata(m, p, 254, y, XD - 262, 14, "agenzia delle entrate di", f + "agenzia")
            y += 26
            riga_etichettata(m, p, 30, y, XD - 38, 14, "estremi del titolo", f + "titolo")
            y += 26
            riga_etichettata(m, p, 30, y, XD - 38, 60, "annotazioni", f + "annotazioni")
            t += altezza + 8
    return m


def main():
    cartella = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "resources", "moduli")
    os.makedirs(cartella, exist_ok=True)
    for nome, crea in (("f24imu.pdf", crea_f24), ("f24imusemplificato.pdf", crea_f24_semplificato),
                       ("dichiarazioneIMU.pdf", crea_dichiarazione)):
        modulo = crea()
        for chiave in modulo.ordine:
            campo = modulo.campi[chiave]
            assert campo.figli is not None or campo.widget, "field without a box: " + chiave
        scrivi_pdf(modulo, os.path.join(cartella, nome))


if __name__ == "__main__":
    main()
