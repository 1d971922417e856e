/*
 * Registers named snapshots as callbacks, has them written into a folder and reads the files back.
 * Each callback yields a widget and a text, which become a PNG and a TXT named after the entry.
 * The second test covers a folder that cannot be created.
 */
#include "ui/Istantanee.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace velarco {
namespace {

TEST(IstantaneeTest, WritesEachEntryAsPngWithItsDumpBeside) {
    QLabel etichetta("Velarco");
    etichetta.setFixedSize(120, 40);
    QLabel altra("senza descrizione");
    // Counts the calls of the first callback, which must run exactly once per writing.
    int preparati = 0;
    Istantanee istantanee;
    istantanee.registra("menu", [&] {
        ++preparati;
        return Istantanee::Scatto{&etichetta, "[ ] off r0 Velarco\n"};
    });
    istantanee.registra("pannello", [&] { return Istantanee::Scatto{&altra, ""}; });

    QTemporaryDir cartella;
    // Neither of these two levels exists yet: scrivi has to make both.
    const QString dentro = cartella.filePath("nuova/istantanee");
    ASSERT_TRUE(istantanee.scrivi(dentro));

    EXPECT_EQ(preparati, 1);
    const QImage immagine(dentro + "/menu.png");
    EXPECT_EQ(immagine.size(), QSize(120, 40));
    QFile testo(dentro + "/menu.txt");
    ASSERT_TRUE(testo.open(QIODevice::ReadOnly));
    EXPECT_EQ(testo.readAll(), "[ ] off r0 Velarco\n");
    EXPECT_FALSE(QImage(dentro + "/pannello.png").isNull());
    // An empty description leaves no text file at all, rather than an empty one.
    EXPECT_FALSE(QFile::exists(dentro + "/pannello.txt"));
}

TEST(IstantaneeTest, ReportsAFolderThatCannotBeMade) {
    QTemporaryDir cartella;
    QFile file(cartella.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QLabel etichetta("x");
    Istantanee istantanee;
    istantanee.registra("menu", [&] { return Istantanee::Scatto{&etichetta, "x"}; });
    // The parent of "sotto" is a regular file, so no directory can be made under it.
    EXPECT_FALSE(istantanee.scrivi(cartella.filePath("file/sotto")));
}

}  // namespace
}  // namespace velarco
