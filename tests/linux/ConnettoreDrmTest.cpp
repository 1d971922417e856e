/*
 * Turns folders laid out like the kernel's DRM connector folders into ConnettoreDrm values and
 * checks each field. The tests come in by two routes: nomi, elenca, leggi and sonnoDeiCollegati
 * take a root path and go through the file system, while da takes a File with the attribute text
 * already in memory, so its cases need no folders. Each test builds its own fake root and no state
 * passes between them. Malformed names and attributes are expected to yield an empty result or a
 * missing field, not an error.
 */
#include "platform/linux/ConnettoreDrm.h"

#include <gtest/gtest.h>

#include "../Stampe.h"
#include "EdidDiProva.h"
#include "RadiceFinta.h"

namespace velarco {
namespace {

using File = ConnettoreDrm::File;

TEST(ConnettoreDrm, ListsConnectorFoldersByCardTypeAndNumberAndNothingElse) {
    RadiceFinta radice;
    // The folders are made out of order on purpose, so that the expected list below shows nomi
    // sorting them instead of echoing the order of creation.
    for (const char* nome : {"card1-DP-1", "card0-DP-10", "card0-HDMI-A-1", "card0-DP-2",
                             "card0-eDP-1", "card0-Writeback-1"}) {
        radice.aggiungi({.nome = nome});
    }
    // Cards, render nodes and stray entries are not connectors.
    for (const char* altro :
         {"card0", "renderD128", "version", "card0-DP-", "cardX-DP-1", "card0-DP-1x", "card0--1"}) {
        // These are real folders too, so only their names can rule them out: "card0-DP-" has no
        // number, "cardX-DP-1" no card number, "card0-DP-1x" text after the number and "card0--1"
        // an empty type.
        std::filesystem::create_directories(radice / "sys/class/drm" / altro);
    }
    // The number sorts as a number, so DP-2 comes before DP-10, where plain text order would
    // reverse them. Types sort by character code, which puts the lower-case "eDP" after
    // "Writeback", and the card counts before both.
    EXPECT_EQ(ConnettoreDrm::nomi(radice.percorso()),
              (std::vector<std::string>{"card0-DP-2", "card0-DP-10", "card0-HDMI-A-1",
                                        "card0-Writeback-1", "card0-eDP-1", "card1-DP-1"}));
    // The temporary root lives until the end of the whole expression, so it still exists while
    // elenca reads it. A root without connectors and a root that does not exist both give an empty
    // list.
    EXPECT_TRUE(ConnettoreDrm::elenca(RadiceFinta().percorso()).empty());
    EXPECT_TRUE(ConnettoreDrm::elenca("/nonexistent/velarco").empty());
}

TEST(ConnettoreDrm, ReadsEveryAttributeOfTheFolder) {
    RadiceFinta radice;
    const auto edid = EdidDiProva{}.byte();
    // The type itself contains a dash, so the number must be taken after the last one:
    // "card0-HDMI-A-2" splits into card 0, type "HDMI-A" and number 2. The mode carries the
    // interlaced suffix, which must not spoil the height: "1920x1080i" reads as 1920 by 1080.
    radice.aggiungi({.nome = "card0-HDMI-A-2",
                     .edid = edid,
                     .bus = 5,
                     .modi = "1920x1080i\n",
                     .dpms = "Standby",
                     .aux = 3});
    const std::optional<ConnettoreDrm> c =
        ConnettoreDrm::leggi(radice.percorso(), "card0-HDMI-A-2");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nome, "card0-HDMI-A-2");
    EXPECT_EQ(c->scheda, 0);
    EXPECT_EQ(c->tipo, "HDMI-A");
    EXPECT_EQ(c->numero, 2);
    EXPECT_TRUE(c->collegato);
    EXPECT_TRUE(c->abilitato);
    // "Standby" counts as sleep just as "Off" does.
    EXPECT_TRUE(c->dorme);
    EXPECT_EQ(c->edid, edid);
    ASSERT_TRUE(c->datiEdid);
    EXPECT_EQ(c->datiEdid->nome, "ASUS PA27JCV");
    EXPECT_EQ(c->busI2c, 5);
    EXPECT_EQ(c->aux, 3);
    EXPECT_EQ(c->modoPreferito, (Dimensione{1920, 1080}));
    EXPECT_FALSE(c->integrato());

    // A name that is no connector's, or a path, reads nothing.
    EXPECT_FALSE(ConnettoreDrm::leggi(radice.percorso(), "card0-HDMI-A-9"));
    EXPECT_FALSE(ConnettoreDrm::leggi(radice.percorso(), "../../../etc"));
    // This one starts with "card0-" and ends with "-2", so checking only the two ends of the name
    // would let it through; the slashes in the middle have to be refused as well.
    EXPECT_FALSE(ConnettoreDrm::leggi(radice.percorso(), "card0-x/../../card0-HDMI-A-2"));
}

TEST(ConnettoreDrm, InterpretsAttributesAsTheKernelWritesThem) {
    struct Caso {
        // An attribute that a case leaves out stays empty, as if its file were missing; such a
        // connector is expected to be disconnected, disabled and awake, without bus or mode.
        File file;
        bool collegato, abilitato, dorme;
        std::optional<int> bus;
        std::optional<Dimensione> modo;
    };
    // The bus is the number at the end of the link's last component, so
    // "../../../0000:00:02.0/i2c-14" gives 14, while "i2c--1" and "i2c-99999999999", too large for
    // an int, give none. The mode is the first line's size: "3840x2160@60" gives 3840 by 2160,
    // "0x0" none. The status is compared without the surrounding blanks, and "unknown" does not
    // count as connected.
    const std::vector<Caso> casi{
        {{.nome = "card0-DP-1",
          .status = "connected\n",
          .enabled = "enabled\n",
          .dpms = "On\n",
          .modes = "2560x1440\n1920x1080\n",
          .ddc = "../../../0000:00:02.0/i2c-14"},
         true,
         true,
         false,
         14,
         Dimensione{2560, 1440}},
        {{.nome = "card0-DP-1",
          .status = "disconnected\n",
          .enabled = "disabled\n",
          .dpms = "Off\n",
          .modes = "\n",
          .figli = {"drm_dp_aux0", "i2c-7", "power"}},
         false,
         false,
         true,
         7,
         std::nullopt},
        // The ddc link wins over a child; a bad link target is no bus, and then the child is.
        {{.nome = "card0-DP-1", .ddc = "../i2c-2", .figli = {"i2c-9"}},
         false,
         false,
         false,
         2,
         std::nullopt},
        {{.nome = "card0-DP-1", .ddc = "../i2c-x", .figli = {"i2c-9"}},
         false,
         false,
         false,
         9,
         std::nullopt},
        {{.nome = "card0-DP-1", .status = "connected", .modes = "0x0\n", .ddc = "i2c--1"},
         true,
         false,
         false,
         std::nullopt,
         std::nullopt},
        {{.nome = "card0-DP-1",
          .status = " connected \n",
          .modes = "3840x2160@60\n",
          .figli = {"i2c-99999999999"}},
         true,
         false,
         false,
         std::nullopt,
         Dimensione{3840, 2160}},
        {{.nome = "card0-DP-1", .status = "unknown\n", .modes = "garbage"},
         false,
         false,
         false,
         std::nullopt,
         std::nullopt},
    };
    for (const Caso& caso : casi) {
        const std::optional<ConnettoreDrm> c = ConnettoreDrm::da(caso.file);
        // Stops the test here if the name was refused, since the lines below dereference the
        // result.
        ASSERT_TRUE(c);
        // The streamed attribute shows which case failed; "-" stands for one that the case leaves
        // out.
        EXPECT_EQ(c->collegato, caso.collegato) << caso.file.status.value_or("-");
        EXPECT_EQ(c->abilitato, caso.abilitato);
        EXPECT_EQ(c->dorme, caso.dorme);
        EXPECT_EQ(c->busI2c, caso.bus) << caso.file.ddc.value_or("-");
        EXPECT_EQ(c->modoPreferito, caso.modo) << caso.file.modes.value_or("-");
    }
    for (const char* tipo : {"eDP", "LVDS", "DSI"}) {
        // A name alone is enough for da to give a connector, so here nothing but the type can
        // decide integrato().
        EXPECT_TRUE(ConnettoreDrm::da({.nome = std::string("card0-") + tipo + "-1"})->integrato());
    }
    for (const char* tipo : {"DP", "HDMI-A", "DVI-D", "VGA", "USB", "Virtual"}) {
        EXPECT_FALSE(ConnettoreDrm::da({.nome = std::string("card0-") + tipo + "-1"})->integrato());
    }
}

// Four connectors must give three answers, in connector order: DP-2 is off but disconnected, so it
// has no entry, and DP-3 keeps the fake root's default dpms, which reads as awake.
TEST(ConnettoreDrm, TheSleepOfConnectedConnectorsComesFromTheirDpmsAlone) {
    RadiceFinta radice;
    radice.aggiungi({.nome = "card0-DP-1", .dpms = "Off"});
    radice.aggiungi({.nome = "card0-DP-2", .stato = "disconnected", .dpms = "Off"});
    radice.aggiungi({.nome = "card0-DP-3"});
    radice.aggiungi({.nome = "card0-DP-4", .dpms = "Standby"});
    // What the sleep check has no use for is not read: unreadable, it changes nothing.
    for (const char* file : {"edid", "modes", "enabled"}) {
        // The file has to go first, because a folder cannot be created over it. Reading a folder
        // as a file fails, so DP-1 keeps its place in the answer only if these three attributes do
        // not matter.
        std::filesystem::remove(radice.cartella("card0-DP-1") / file);
        std::filesystem::create_directory(radice.cartella("card0-DP-1") / file);
    }
    EXPECT_EQ(ConnettoreDrm::sonnoDeiCollegati(radice.percorso()),
              (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(ConnettoreDrm::sonnoDeiCollegati("/nonexistent/velarco").empty());
}

// Each attribute is broken in a different way, and leggi must still return the connector, with
// just those fields empty.
TEST(ConnettoreDrm, AttributesThatAreNotFilesReadAsMissing) {
    RadiceFinta radice;
    radice.aggiungi({.nome = "card0-DP-1", .edid = EdidDiProva{}.byte()});
    const std::filesystem::path cartella = radice.cartella("card0-DP-1");
    std::filesystem::remove(cartella / "status");
    std::filesystem::create_directory(cartella / "status");  // a folder
    std::filesystem::remove(cartella / "edid");
    // /dev/zero never reaches an end of file, so a reader that went on until the end would hang
    // here instead of failing.
    std::filesystem::create_symlink("/dev/zero", cartella / "edid");  // endless
    std::filesystem::remove(cartella / "modes");
    // The link points at itself, so opening it fails although the entry is present in the folder.
    std::filesystem::create_symlink("modes", cartella / "modes");  // a loop
    const std::optional<ConnettoreDrm> c = ConnettoreDrm::leggi(radice.percorso(), "card0-DP-1");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->collegato);
    EXPECT_TRUE(c->edid.empty());
    EXPECT_FALSE(c->modoPreferito);
}

}  // namespace
}  // namespace velarco
