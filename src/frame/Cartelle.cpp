#include "frame/Cartelle.h"

#include "frame/FileRighe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

namespace Modulo1 {

namespace {

QString g_programmaProva;
QString g_tempProva;
// The fresh private folder made in this run when fiscorama-<uid> could not be used, and the
// system temporary folder it was made in.
QString g_fresca;
QString g_frescaBase;

QString SenzaSeparatore(QString c) {
    while (c.size() > 1 && c.endsWith(QLatin1Char('/'))) c.chop(1);
    return c;
}

QString ConSeparatore(const QString& c) {
    const QString s = SenzaSeparatore(c);
    return s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/');
}

// A folder (not a link to one) of this user that nobody else can enter.
bool CartellaPrivata(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

// mkdir with mode 0700 whatever the umask; false when the folder was not made by this call.
bool CreaPrivata(const QString& percorso) {
    const QByteArray p = QFile::encodeName(percorso);
    if (::mkdir(p.constData(), 0700) != 0) return false;
    ::chmod(p.constData(), 0700);
    return true;
}

QString PrivataIn(const QString& base) {
    const QString fissa = UnisciPercorso(
        base, QStringLiteral("fiscorama-%1").arg(static_cast<qulonglong>(::geteuid())));
    CreaPrivata(fissa);
    if (CartellaPrivata(fissa)) return fissa;
    // Someone else's folder, a link, or loose permissions: leave it alone and use a folder of
    // our own, one per run.
    if (g_frescaBase == base && CartellaPrivata(g_fresca)) return g_fresca;
    QByteArray modello = QFile::encodeName(fissa + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(modello.data()) == nullptr) return {};
    g_fresca = QFile::decodeName(modello);
    g_frescaBase = base;
    return CartellaPrivata(g_fresca) ? g_fresca : QString();
}

}  // namespace

QString PercorsoApp() {
    if (!g_programmaProva.isEmpty()) return SenzaSeparatore(g_programmaProva);
    QString dati = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dati.isEmpty()) dati = UnisciPercorso(QDir::homePath(), QStringLiteral(".local/share"));
    const QString cartella = UnisciPercorso(dati, QStringLiteral("Fiscorama"));
    if (!QFileInfo(cartella).isDir()) {
        QDir().mkpath(dati);
        CreaPrivata(cartella);
    }
    return cartella;
}

QString CartellaProgramma() {
    return PercorsoApp();
}

QString CartellaTemp() {
    if (!g_tempProva.isEmpty()) return ConSeparatore(g_tempProva);
    QString base = qEnvironmentVariable("TMPDIR");
    if (base.isEmpty()) base = QStringLiteral("/tmp");
    base = QDir::cleanPath(QFileInfo(base).absoluteFilePath());
    QString privata;
    if (QFileInfo(base).isDir()) privata = PrivataIn(base);
    if (privata.isEmpty()) privata = PercorsoApp();
    return ConSeparatore(privata);
}

QString UnisciPercorso(const QString& cartella, const QString& nome) {
    if (cartella.isEmpty()) return nome;
    QString n = nome;
    while (n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    return ConSeparatore(cartella) + n;
}

bool EsisteFile(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    struct stat st {};
    const int fd = ApriFileRegolare(QFile::encodeName(percorso).toStdString(), st);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool EsisteCartella(const QString& percorso) {
    return !percorso.isEmpty() && QFileInfo(percorso).isDir();
}

void ImpostaCartelleDiProva(const QString& programma, const QString& temp) {
    g_programmaProva = programma;
    g_tempProva = temp;
}

}  // namespace Modulo1
