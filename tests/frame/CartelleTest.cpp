/*
 * Tests Modulo1's folder rules. CartellaTemp must give a private folder under TMPDIR that has mode
 * 0700, is owned by the effective user, and ends in one '/'. When the folder at that name is a
 * link, a file, or has the wrong mode or owner, a fresh '-'-suffixed folder is made instead; when
 * TMPDIR is unusable, the program folder is used. The tests also cover the program folder under
 * XDG_DATA_HOME, UnisciPercorso, and EsisteFile/EsisteCartella. CartellaTempReale turns off the
 * temp override and points TMPDIR into the fixture's root, restoring it afterwards.
 */
#include "CartelleDiProva.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace Modulo1;

namespace {

// lstat reports the entry itself, so a symbolic link gives its own mode rather than its target's.
// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type.
// The result is 0 when the entry cannot be read.
mode_t Modo(const QString& percorso) {
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Like Modo, this reads the entry itself and does not follow a link to its target.
uid_t Proprietario(const QString& percorso) {
    struct stat st {};
    ::lstat(QFile::encodeName(percorso).constData(), &st);
    return st.st_uid;
}

// The expected private name, for example fiscorama-1000 for effective uid 1000, so each user gets
// a different folder.
QString NomePrivato() {
    return QStringLiteral("fiscorama-%1").arg(::geteuid());
}

// The real temporary-folder rule, with TMPDIR under the test's control.
class CartellaTempReale : public CartelleDiProva {
  protected:
    void SetUp() override {
        CartelleDiProva::SetUp();
        // An empty temp path makes CartellaTemp apply its real rule, while the program folder
        // stays overridden.
        ImpostaCartelleDiProva(programma, {});
        tmpdirPrima = qgetenv("TMPDIR");
        // Whether TMPDIR was set is kept apart from its value, so TearDown can unset a variable
        // that was absent instead of leaving it set to an empty string.
        cera = qEnvironmentVariableIsSet("TMPDIR");
        sistema = radice.filePath(QStringLiteral("sistema"));
        ASSERT_TRUE(QDir().mkpath(sistema));
        qputenv("TMPDIR", QFile::encodeName(sistema));
    }
    void TearDown() override {
        if (cera)
            qputenv("TMPDIR", tmpdirPrima);
        else
            qunsetenv("TMPDIR");
        CartelleDiProva::TearDown();
    }

    // The result is a private folder of ours, ends with exactly one separator, and is stable.
    void VerificaPrivata(const QString& t) {
        ASSERT_TRUE(t.endsWith(QLatin1Char('/'))) << t.toStdString();
        EXPECT_FALSE(t.endsWith(QStringLiteral("//"))) << t.toStdString();
        // Dropping the trailing '/' lets lstat and QFileInfo examine the folder entry itself; with
        // the slash, a link to a folder would be followed.
        const QString cartella = t.chopped(1);
        EXPECT_TRUE(QFileInfo(cartella).isDir());
        EXPECT_FALSE(QFileInfo(cartella).isSymLink());
        EXPECT_EQ(Modo(cartella), 0700u);
        EXPECT_EQ(Proprietario(cartella), ::geteuid());
        // A second call must give the same path, which shows the rule reuses the folder it just
        // made.
        EXPECT_EQ(CartellaTemp(), t);
    }

    QByteArray tmpdirPrima;
    bool cera = false;
    QString sistema;
};

}  // namespace

TEST_F(CartellaTempReale, MakesThePrivateFolderInTmpdir) {
    const QString t = CartellaTemp();
    // For example, with euid 1000 this is <root>/sistema/fiscorama-1000/.
    EXPECT_EQ(t, sistema + QLatin1Char('/') + NomePrivato() + QLatin1Char('/'));
    VerificaPrivata(t);
}

TEST_F(CartellaTempReale, ReusesItsOwnPrivateFolder) {
    const QString privata = sistema + QLatin1Char('/') + NomePrivato();
    // A folder at the private name that already has mode 0700 and belongs to this user is taken as
    // it is.
    ASSERT_EQ(::mkdir(QFile::encodeName(privata).constData(), 0700), 0);
    Scrivi(privata + QStringLiteral("/imuguida.htm"), "vecchia");
    EXPECT_EQ(CartellaTemp(), privata + QLatin1Char('/'));
}

TEST_F(CartellaTempReale, TrailingSeparatorOfTmpdirGivesNoSecondOne) {
    // A trailing '/', a doubled '/' and a trailing '/.' must each reduce to a single separator
    // before the private name.
    for (const QString& variante : {sistema + QLatin1Char('/'), sistema + QStringLiteral("//"),
                                    sistema + QStringLiteral("/./")}) {
        qputenv("TMPDIR", QFile::encodeName(variante));
        EXPECT_EQ(CartellaTemp(), sistema + QLatin1Char('/') + NomePrivato() + QLatin1Char('/'))
            << variante.toStdString();
    }
}

TEST_F(CartellaTempReale, AFolderWithLooseModeIsNotUsed) {
    const QString privata = sistema + QLatin1Char('/') + NomePrivato();
    // Each mode differs from 0700: 0755, 0777 and 0701 open the folder to others, and 0500 denies
    // the owner write access. Either way the folder is refused.
    for (const mode_t modo : {0755, 0777, 0701, 0500}) {
        ASSERT_TRUE(QDir().mkpath(privata));
        Scrivi(privata + QStringLiteral("/codfis.imu"), "di altri");
        ASSERT_EQ(::chmod(QFile::encodeName(privata).constData(), modo), 0);
        const QString t = CartellaTemp();
        EXPECT_TRUE(t.startsWith(privata + QLatin1Char('-'))) << t.toStdString() << " " << modo;
        VerificaPrivata(t);
        // The folder it refused is left as it was.
        EXPECT_EQ(Modo(privata), modo);
        ::chmod(QFile::encodeName(privata).constData(), 0700);
        EXPECT_EQ(Leggi(privata + QStringLiteral("/codfis.imu")), "di altri");
        ASSERT_TRUE(QDir(privata).removeRecursively());
    }
}

TEST_F(CartellaTempReale, AFolderOfAnotherOwnerIsNotUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "changing a folder's owner needs root";
    const QString privata = sistema + QLatin1Char('/') + NomePrivato();
    ASSERT_EQ(::mkdir(QFile::encodeName(privata).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(privata).constData(), 65534, 65534), 0);
    const QString t = CartellaTemp();
    EXPECT_TRUE(t.startsWith(privata + QLatin1Char('-'))) << t.toStdString();
    VerificaPrivata(t);
    EXPECT_EQ(Proprietario(privata), 65534u);
}

TEST_F(CartellaTempReale, ALinkOrAFileInPlaceOfTheFolderIsNotUsed) {
    const QString privata = sistema + QLatin1Char('/') + NomePrivato();
    const QString altrove = radice.filePath(QStringLiteral("altrove"));
    ASSERT_EQ(::mkdir(QFile::encodeName(altrove).constData(), 0700), 0);
    // The link points at a real 0700 folder of this user, so the refusal comes from the link
    // itself and not from its target.
    ASSERT_TRUE(QFile::link(altrove, privata));
    QString t = CartellaTemp();
    EXPECT_TRUE(t.startsWith(privata + QLatin1Char('-'))) << t.toStdString();
    VerificaPrivata(t);

    ASSERT_TRUE(QFile::remove(privata));
    // A regular file at the private name is also refused, and its content is left untouched.
    Scrivi(privata, "un file");
    t = CartellaTemp();
    EXPECT_TRUE(t.startsWith(privata + QLatin1Char('-'))) << t.toStdString();
    VerificaPrivata(t);
    EXPECT_EQ(Leggi(privata), "un file");
}

TEST_F(CartellaTempReale, NoSystemTemporaryFolderGivesTheProgramFolder) {
    // The two cases are a TMPDIR that does not exist and one that names a regular file. The file
    // is written in both rounds so that it exists for the second case.
    for (const QString& mancante : {radice.filePath(QStringLiteral("non-esiste")),
                                    radice.filePath(QStringLiteral("programma/imu.dat"))}) {
        Scrivi(radice.filePath(QStringLiteral("programma/imu.dat")), "archivio");
        qputenv("TMPDIR", QFile::encodeName(mancante));
        EXPECT_EQ(CartellaTemp(), programma + QLatin1Char('/')) << mancante.toStdString();
    }
}

TEST_F(CartellaTempReale, WithoutTmpdirTheSystemDefault) {
    qunsetenv("TMPDIR");
    const QString t = CartellaTemp();
    // Only the prefix is checked, because a refused folder already sitting in /tmp would lead to a
    // '-'-suffixed name.
    EXPECT_TRUE(t.startsWith(QStringLiteral("/tmp/") + NomePrivato())) << t.toStdString();
    VerificaPrivata(t);
}

TEST_F(CartelleDiProva, TestFoldersEndAsTheRealOnes) {
    // Program paths come back without a trailing separator, and the temp path with exactly one.
    ImpostaCartelleDiProva(programma + QLatin1Char('/'), temp);
    EXPECT_EQ(PercorsoApp(), programma);
    EXPECT_EQ(CartellaProgramma(), programma);
    EXPECT_EQ(CartellaTemp(), temp + QLatin1Char('/'));
    ImpostaCartelleDiProva(programma, temp + QStringLiteral("//"));
    EXPECT_EQ(CartellaTemp(), temp + QLatin1Char('/'));
}

TEST_F(CartelleDiProva, ProgramFolderIsTheUsersDataFolderMadePrivate) {
    ImpostaCartelleDiProva({}, temp);
    const QByteArray prima = qgetenv("XDG_DATA_HOME");
    const bool cera = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QString dati = radice.filePath(QStringLiteral("dati"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dati));
    // Under umask 0022 a new folder would get 0755, so finding 0700 shows the mode is set
    // explicitly. The old umask is kept here so it can be restored.
    const mode_t maschera = ::umask(0022);

    const QString cartella = PercorsoApp();
    EXPECT_EQ(cartella, dati + QStringLiteral("/Fiscorama"));
    EXPECT_TRUE(QFileInfo(cartella).isDir());
    EXPECT_EQ(Modo(cartella), 0700u);
    EXPECT_EQ(CartellaProgramma(), cartella);
    // An existing folder is left as the user has it.
    ::chmod(QFile::encodeName(cartella).constData(), 0750);
    EXPECT_EQ(PercorsoApp(), cartella);
    EXPECT_EQ(Modo(cartella), 0750u);

    ::umask(maschera);
    // The umask and XDG_DATA_HOME are restored here, the same way CartellaTempReale restores
    // TMPDIR.
    if (cera)
        qputenv("XDG_DATA_HOME", prima);
    else
        qunsetenv("XDG_DATA_HOME");
}

// At the join, any separators collapse to one. An empty folder gives the bare name, and an empty
// name keeps the folder's trailing '/'. For example, "/a/b//" + "/imu.dat" gives "/a/b/imu.dat".
TEST(UnisciPercorso, ExactlyOneSeparator) {
    struct Caso {
        const char* cartella;
        const char* nome;
        const char* atteso;
    } casi[] = {
        {"/a/b", "imu.dat", "/a/b/imu.dat"},
        {"/a/b/", "imu.dat", "/a/b/imu.dat"},
        {"/a/b//", "/imu.dat", "/a/b/imu.dat"},
        {"/", "imu.dat", "/imu.dat"},
        {"/a", "datiF24", "/a/datiF24"},
        {"", "x", "x"},
        {"/a/", "", "/a/"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(UnisciPercorso(QString::fromUtf8(c.cartella), QString::fromUtf8(c.nome)),
                  QString::fromUtf8(c.atteso))
            << c.cartella << " + " << c.nome;
}

// EsisteFile holds for regular files, empty files and links to files; EsisteCartella holds for
// folders with or without a trailing '/'. A FIFO, a broken link, a missing path and an empty
// string are neither.
TEST_F(CartelleDiProva, FileAndFolderTests) {
    const QString file = InTemp(QStringLiteral("imu.dat"));
    Scrivi(file, "riga\r\n");
    const QString vuoto = InTemp(QStringLiteral("vuoto.dat"));
    Scrivi(vuoto, {});
    const QString fifo = InTemp(QStringLiteral("tubo"));
    // A FIFO is an entry that is neither a regular file nor a folder.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = InTemp(QStringLiteral("link.dat"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString rotto = InTemp(QStringLiteral("rotto.dat"));
    ASSERT_TRUE(QFile::link(InTemp(QStringLiteral("manca")), rotto));

    struct Caso {
        QString percorso;
        bool file;
        bool cartella;
    } casi[] = {
        {file, true, false},       {vuoto, true, false},
        {temp, false, true},       {temp + "/", false, true},
        {fifo, false, false},      {link, true, false},
        {rotto, false, false},     {InTemp("manca"), false, false},
        {QString(), false, false},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(EsisteFile(c.percorso), c.file) << c.percorso.toStdString();
        EXPECT_EQ(EsisteCartella(c.percorso), c.cartella) << c.percorso.toStdString();
    }
}
