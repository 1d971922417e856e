/*
 * Checks the app's snapshots and its command line from outside. The first test has one call draw
 * the windows into a temporary folder, then compares the file names with a list built by loops,
 * looks for sentences in the text dumps and samples a few pixels. The other tests run the built
 * program through a shell, with its folders redirected into a temporary one, and check the exit
 * code, both output streams and what was left on disk.
 */
#include "ui/Avvio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../base/CartellaTemporanea.h"
#include "base/File.h"

#include "base/Lingua.h"
#include "scenari/Scenario.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

// A file that cannot be opened reads as an empty string, so a check for some text fails on a
// missing dump just as on a wrong one. The text is decoded as UTF-8 because the expected strings
// hold characters such as § and °.
QString testo(const QDir& cartella, const QString& nome) {
    QFile file(cartella.filePath(nome));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(AvvioTest, SnapshotsOfTheMenuAndEveryWindow) {
    QTemporaryDir temporanea;
    const QDir cartella(temporanea.path());
    ASSERT_TRUE(scriviIstantanee(Scenario{}, cartella.path()));
    QApplication::setPalette(TemaQt::tavolozza(Tema::Aspetto::chiaro));

    // The menu, each submenu by the keys of its item, and the popup of a left click.
    const std::pair<QString, QStringList> scenari[] = {
        {"",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
        {"nessun-monitor-", {"", "-disponi", "-ruota"}},
        {"studio-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
        {"cambio-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
        {"cambio-fallito-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
        {"aggiornamento-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
    };
    QStringList attesi;
    // One variant of an eight-entry scenario asks for 8 × 2 menu files and 2 for the popup, 18 in
    // all; with three entries it is 3 × 2 + 2 = 8.
    for (const auto& [scenario, sottomenu] : scenari) {
        for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
            for (const QString& sotto : sottomenu) {
                // The parts go in the order scenario, variant, submenu: "studio-", "it-scuro" and
                // "-gamma" give menu-studio-it-scuro-gamma.png. The hyphens belong to the parts
                // themselves, so a new scenario key must end in one and a submenu key must begin
                // with one.
                attesi << "menu-" + scenario + variante + sotto + ".png"
                       << "menu-" + scenario + variante + sotto + ".txt";
            }
            attesi << "riquadro-" + scenario + variante + ".png"
                   << "riquadro-" + scenario + variante + ".txt";
        }
    }
    for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
        // The preferences window and the simulated monitor are listed as images alone; writing a
        // dump for either would make the comparison below fail until it is added here.
        attesi << "preferenze-" + variante + ".png"
               << "abbina-" + variante + ".png"
               << "abbina-" + variante + ".txt"
               << "dialogo-ripristino-" + variante + ".png"
               << "dialogo-ripristino-" + variante + ".txt"
               << "dialogo-scelta-app-" + variante + ".png"
               << "dialogo-scelta-app-" + variante + ".txt"
               << "monitor-simulato-" + variante + ".png"
               << "informazioni-" + variante + ".png"
               << "informazioni-" + variante + ".txt"
               << "senza-vassoio-" + variante + ".png"
               << "senza-vassoio-" + variante + ".txt";
        // The shortcut editor, its dump beside.
        for (const QString stato : {"vuota", "piena", "registra", "rifiutata"}) {
            attesi << "scorciatoie-" + stato + "-" + variante + ".png"
                   << "scorciatoie-" + stato + "-" + variante + ".txt";
        }
    }
    attesi << "icona-on.png"
           << "icona-on.txt"
           << "icona-off.png"
           << "icona-off.txt";
    // The loops produce names in their own order, while the folder is listed by name, so this list
    // is sorted before the two are compared.
    attesi.sort();
    QStringList scritti = cartella.entryList(QDir::Files, QDir::Name);
    const QStringList pannello = scritti.filter(QRegularExpression("^pannello-"));
    for (const QString& file : pannello) scritti.removeOne(file);
    // Equality works both ways: a snapshot that is not listed fails the test as much as a missing
    // one, so a new window has to be added to the list above.
    EXPECT_EQ(scritti, attesi);

    // The panel: each tab in both languages and appearances, on each monitor, its dump beside.
    for (const QString& file : pannello) {
        // The adjacent literals form one pattern, anchored at both ends. In
        // pannello-app-regole-en-scuro-monitor.txt the tab is "app", "-regole" is the optional
        // page, then come language, appearance, monitor and extension. The tab part takes
        // lower-case letters without hyphens, so a page with a new suffix must be added to the
        // group.
        EXPECT_TRUE(QRegularExpression("^pannello-[a-z]+(-regole|-modi|-displaywidget|-specifiche)?"
                                       "-(it|en)-(chiaro|scuro)-"
                                       "(monitor|tuf|nessuno|studio|aggiornamento)\\.(png|txt)$")
                        .match(file)
                        .hasMatch())
            << file.toStdString();
    }
    // The tab every monitor has; the others come and go with the monitor.
    for (const QString monitor : {"monitor", "tuf", "nessuno", "studio"}) {
        for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
            const QString nome = "pannello-generale-" + variante + "-" + monitor;
            EXPECT_TRUE(pannello.contains(nome + ".png")) << nome.toStdString();
            EXPECT_TRUE(pannello.contains(nome + ".txt")) << nome.toStdString();
        }
    }
    EXPECT_TRUE(pannello.contains("pannello-colore-en-scuro-monitor.png"));
    // The per-app tab empty and with rules, where the monitor has ProArt modes.
    for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
        for (const QString tab : {"app", "app-regole"}) {
            const QString nome = "pannello-" + tab + "-" + variante + "-monitor";
            EXPECT_TRUE(pannello.contains(nome + ".png")) << nome.toStdString();
        }
    }
    EXPECT_FALSE(pannello.contains("pannello-app-regole-it-chiaro-tuf.png"));
    EXPECT_TRUE(testo(cartella, "pannello-app-it-chiaro-monitor.txt").contains("testo vuoto"));
    // The match runs over a line break: the icon must be on the line right after its row, indented
    // by four spaces, so putting another child before it would fail.
    EXPECT_TRUE(testo(cartella, "pannello-app-regole-en-scuro-monitor.txt")
                    .contains("riga regola.2 on fondo\n    iconaApp icona \"Final Cut Pro\""));
    EXPECT_FALSE(pannello.contains("pannello-colore-en-scuro-nessuno.png"));
    EXPECT_TRUE(testo(cartella, "pannello-generale-it-chiaro-monitor.txt")
                    .startsWith("titolo \"ProArt PA27JCV\"\n"));
    EXPECT_TRUE(testo(cartella, "pannello-generale-en-chiaro-tuf.txt")
                    .startsWith("titolo \"TUF VG27AQ\"\n"));
    EXPECT_TRUE(testo(cartella, "pannello-generale-en-chiaro-nessuno.txt")
                    .startsWith("titolo \"No ASUS monitor\"\n"));
    // The Studio Display's copy where one is plugged in, the colour profile everywhere.
    EXPECT_TRUE(testo(cartella, "pannello-generale-it-chiaro-studio.txt")
                    .contains("\"Copia impostazioni Display Studio\""));
    // The loop above already requires this dump, so the text is absent from a real file and not
    // from an empty string.
    EXPECT_FALSE(testo(cartella, "pannello-generale-it-chiaro-monitor.txt")
                     .contains("Copia impostazioni Display Studio"));
    EXPECT_TRUE(testo(cartella, "pannello-generale-en-scuro-monitor.txt")
                    .contains("\"macOS color profile\""));
    EXPECT_TRUE(testo(cartella, "menu-studio-en-chiaro.txt")
                    .contains("Profile: Copy Studio Display settings"));
    EXPECT_TRUE(testo(cartella, "pannello-colore-en-chiaro-monitor.txt")
                    .contains("§ colore \"Color\" icona drop"));

    // The manual: its index everywhere, an entry page where the entry is shown, and the
    // data sheet of each monitor (the PA27JCV's rows, another's sentence, none without one).
    EXPECT_TRUE(testo(cartella, "pannello-manuale-en-chiaro-nessuno.txt")
                    .contains("§ man.home.monitor \"Your monitor\""));
    EXPECT_TRUE(pannello.contains("pannello-manuale-modi-it-scuro-monitor.png"));
    EXPECT_FALSE(pannello.contains("pannello-manuale-modi-it-scuro-tuf.png"));
    EXPECT_TRUE(testo(cartella, "pannello-manuale-displaywidget-it-chiaro-nessuno.txt")
                    .contains("pulsante asus \"Approfondisci sul sito ASUS…\""));
    EXPECT_TRUE(testo(cartella, "pannello-manuale-specifiche-en-chiaro-monitor.txt")
                    .contains("testo etichetta \"Weight\""));
    EXPECT_TRUE(testo(cartella, "pannello-manuale-specifiche-it-chiaro-tuf.txt")
                    .contains("Specifiche di ASUS TUF VG27AQ non incluse"));
    EXPECT_FALSE(testo(cartella, "pannello-manuale-specifiche-it-chiaro-nessuno.txt")
                     .contains("pulsante sito"));

    // The white-matching controls beside the Studio Display, with the monitor's cached gains,
    // its model's name and the Studio Display's brightness; the menu item that opens them.
    EXPECT_TRUE(testo(cartella, "abbina-en-scuro.txt")
                    .startsWith("testo titolo \"Match white\" on stile titolo\n"));
    const QString abbina = testo(cartella, "abbina-it-chiaro.txt");
    EXPECT_TRUE(abbina.contains("cursore luminosita \"PA27JCV\" = 50 (0…100) on"));
    EXPECT_TRUE(abbina.contains("cursore studio \"Studio Display\" = 50% · ~300 nit (0…100) on"));
    EXPECT_TRUE(testo(cartella, "menu-studio-en-chiaro.txt")
                    .contains("Match white to the Studio Display…"));

    // The factory reset's confirmation in each language, with its default and Escape buttons.
    EXPECT_TRUE(testo(cartella, "dialogo-ripristino-en-scuro.txt")
                    .contains("Reset the monitor to factory settings?\n"));
    // Matching the end of the dump fixes the buttons' order as well: the reset comes first and is
    // the default, the way out comes last and answers Escape.
    EXPECT_TRUE(testo(cartella, "dialogo-ripristino-it-chiaro.txt")
                    .endsWith("[Ripristina] default\n[Annulla] Escape\n"));

    // The simulated desk has settled: the monitor is identified, its values read.
    EXPECT_TRUE(testo(cartella, "menu-it-chiaro.txt")
                    .startsWith("[ ] off r0 ASUS ProArt PA27JCV · orizzontale (0°)\n"));
    EXPECT_TRUE(testo(cartella, "menu-en-chiaro.txt").contains("Brightness: 50 (0…100)"));
    EXPECT_TRUE(testo(cartella, "menu-nessun-monitor-en-scuro.txt")
                    .startsWith("[ ] off r0 No ASUS monitor connected\n"));
    // The whole dump is compared, so an added entry or another order fails. The one mark is on 0°,
    // the orientation that the first line of the menu gives for the simulated monitor.
    EXPECT_EQ(testo(cartella, "menu-en-chiaro-ruota.txt"),
              "[x] on  r0 Landscape (0°)\n[ ] on  r0 Portrait (90°)\n[ ] on  r0 Portrait (270°)\n"
              "[ ] on  r0 Upside down (180°)\n");
    EXPECT_TRUE(testo(cartella, "riquadro-it-chiaro.txt").contains("Luminosità: 50 (0…100)"));
    EXPECT_TRUE(testo(cartella, "riquadro-it-chiaro.txt").endsWith("[ ] on  r0 Esci (tasto q)\n"));
    // While a switch runs, and after one failed.
    EXPECT_TRUE(
        testo(cartella, "menu-cambio-it-chiaro.txt").contains("§ Schermo · cambio in corso…\n"));
    EXPECT_TRUE(testo(cartella, "menu-cambio-fallito-it-chiaro.txt")
                    .contains("Nessun segnale su HDMI: il computer è spento o scollegato.\n"));
    EXPECT_EQ(testo(cartella, "icona-off.txt"),
              "suggerimento: Velarco – rotazione automatica spenta\nnome accessibile: Velarco\n");

    // Dark is drawn dark.
    const auto luce = [&](const QString& nome) {
        return QImage(cartella.filePath(nome)).pixelColor(3, 3).lightness();
    };
    EXPECT_GT(luce("menu-it-chiaro.png"), 200);
    EXPECT_LT(luce("menu-it-scuro.png"), 80);
    const QImage pannelloScuro(cartella.filePath("pannello-generale-it-scuro-monitor.png"));
    EXPECT_EQ(pannelloScuro.size(), QSize(700, 760));
    // The point is 10 pixels in from the right and bottom edges of the 700 × 760 image. The colour
    // is matched exactly, so a new dark background has to be changed here too.
    EXPECT_EQ(pannelloScuro.pixelColor(690, 750), QColor(0x22, 0x22, 0x20));
    EXPECT_EQ(QImage(cartella.filePath("icona-on.png")).size(), QSize(160, 128));
}

// The built app run from a terminal, in English, with a home, settings, runtime and
// temporary folder of its own, all empty at first.
class AvvioDaTerminale : public ::testing::Test {
  protected:
    struct Esito {
        // Stays outside the 0 to 255 that an exit status can take, so a run that did not exit
        // normally matches no expected code.
        int codice = -1;
        std::string uscita;
        std::string errori;
    };

    // Runs the program once through the shell and waits for it. The arguments go in unquoted, so
    // the shell splits them at spaces: "--simula scenario.json parola" arrives as three. Output
    // goes to "out" and "err" beside the four folders, not in them, which lets nienteScritto()
    // tell what the program itself wrote.
    Esito esegui(const std::string& argomenti) {
        // Folders left by an earlier run are accepted, so a test may call this repeatedly. The
        // runtime one is then closed to other users, as XDG_RUNTIME_DIR must be.
        for (const char* nome : {"home", "config", "run", "tmp"}) {
            std::filesystem::create_directories(cartella / nome);
        }
        ::chmod((cartella / "run").c_str(), 0700);
        const std::string comando =
            "env LANGUAGE=en QT_QPA_PLATFORM=offscreen HOME=" + (cartella / "home").string() +
            " XDG_CONFIG_HOME=" + (cartella / "config").string() +
            " XDG_RUNTIME_DIR=" + (cartella / "run").string() +
            " TMPDIR=" + (cartella / "tmp").string() + " " + VELARCO + " " + argomenti + " >" +
            (cartella / "out").string() + " 2>" + (cartella / "err").string();
        // The result is a wait status, not the exit code: an exit with 2 comes back as 512 on
        // Linux, so it is unpacked below.
        const int stato = std::system(comando.c_str());
        return {WIFEXITED(stato) ? WEXITSTATUS(stato) : -1,
                leggiFile(cartella / "out").value_or(""), leggiFile(cartella / "err").value_or("")};
    }
    // No settings, no autostart entry, no instance lock or socket, no simulated desk.
    bool nienteScritto() const {
        // is_empty throws on a folder that does not exist, so esegui() must have run first.
        for (const char* nome : {"home", "config", "run", "tmp"}) {
            if (!std::filesystem::is_empty(cartella / nome)) return false;
        }
        return true;
    }

    CartellaTemporanea cartella;
};

TEST_F(AvvioDaTerminale, AWrongLineIsRefusedWithTwoBeforeAnythingStarts) {
    // Two cases put a known option before the mistake, to show that the whole line is read before
    // the first option takes effect.
    const struct {
        const char* argomenti;
        const char* errore;
    } casi[] = {
        {"--nonexistent", "velarco: unknown option: --nonexistent\n"},
        {"--simula velarco://rileva --bogus", "velarco: unknown option: --bogus\n"},
        {"--simula scenario.json parola", "velarco: unexpected argument: parola\n"},
        {"--istantanee", "velarco: --istantanee needs a value\n"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.argomenti);
        const Esito e = esegui(caso.argomenti);
        EXPECT_EQ(e.codice, 2);
        EXPECT_EQ(e.uscita, "");
        EXPECT_EQ(e.errori, std::string(caso.errore) + "velarco --help shows the help\n");
        // Checked inside the loop because the cases share one folder: the first case that leaves
        // something is the one reported first.
        EXPECT_TRUE(nienteScritto());
    }
}

TEST_F(AvvioDaTerminale, HelpAndVersionPrintAndWriteNothing) {
    const Esito aiuto = esegui("--help");
    EXPECT_EQ(aiuto.codice, 0);
    EXPECT_TRUE(aiuto.uscita.starts_with("Usage:\n")) << aiuto.uscita;
    EXPECT_NE(aiuto.uscita.find("--simula"), std::string::npos);
    const Esito versione = esegui("--version");
    EXPECT_EQ(versione.codice, 0);
    EXPECT_TRUE(versione.uscita.starts_with("velarco ")) << versione.uscita;
    EXPECT_EQ(versione.errori, "");
    EXPECT_TRUE(nienteScritto());
}

}  // namespace
}  // namespace velarco
