#include "ui/Avvio.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "base/Lingua.h"
#include "scenari/Scenario.h"
#include "ui/TemaQt.h"

namespace velarco {
namespace {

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
        {"cambio-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
        {"cambio-fallito-",
         {"", "-principale", "-modo", "-temperatura", "-gamma", "-avanzate", "-disponi", "-ruota"}},
    };
    QStringList attesi;
    for (const auto& [scenario, sottomenu] : scenari) {
        for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
            for (const QString& sotto : sottomenu) {
                attesi << "menu-" + scenario + variante + sotto + ".png"
                       << "menu-" + scenario + variante + sotto + ".txt";
            }
            attesi << "riquadro-" + scenario + variante + ".png"
                   << "riquadro-" + scenario + variante + ".txt";
        }
    }
    for (const QString variante : {"it-chiaro", "it-scuro", "en-chiaro", "en-scuro"}) {
        attesi << "preferenze-" + variante + ".png";
    }
    attesi << "icona-on.png"
           << "icona-on.txt"
           << "icona-off.png"
           << "icona-off.txt"
           << "pannello-chiaro.png"
           << "pannello-scuro.png"
           << "monitor-simulato.png";
    attesi.sort();
    EXPECT_EQ(cartella.entryList(QDir::Files, QDir::Name), attesi);

    // The simulated desk has settled: the monitor is identified, its values read.
    EXPECT_TRUE(testo(cartella, "menu-it-chiaro.txt")
                    .startsWith("[ ] off r0 ASUS ProArt PA27JCV · orizzontale (0°)\n"));
    EXPECT_TRUE(testo(cartella, "menu-en-chiaro.txt").contains("Brightness: 50 (0…100)"));
    EXPECT_TRUE(testo(cartella, "menu-nessun-monitor-en-scuro.txt")
                    .startsWith("[ ] off r0 No ASUS monitor connected\n"));
    EXPECT_EQ(testo(cartella, "menu-en-chiaro-ruota.txt"),
              "[x] on  r0 Landscape (0°)\n[ ] on  r0 Portrait (90°)\n[ ] on  r0 Portrait (270°)\n"
              "[ ] on  r0 Upside down (180°)\n");
    EXPECT_TRUE(testo(cartella, "riquadro-it-chiaro.txt").contains("Luminosità: 50 (0…100)"));
    EXPECT_TRUE(testo(cartella, "riquadro-it-chiaro.txt").endsWith("[ ] on  r0 Esci (tasto q)\n"));
    // While a switch runs, and after one failed.
    EXPECT_TRUE(testo(cartella, "menu-cambio-it-chiaro.txt")
                    .contains("§ Schermo · cambio in corso…\n"));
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
    EXPECT_EQ(QImage(cartella.filePath("pannello-scuro.png")).pixelColor(3, 3),
              QColor(0x22, 0x22, 0x20));
    EXPECT_EQ(QImage(cartella.filePath("icona-on.png")).size(), QSize(160, 128));
}

}  // namespace
}  // namespace velarco
