/*
 * Checks the menu entries built by the VoceMenu factories and the text dump that
 * descrizioneTestuale makes of them. The factories set the defaults, tests then adjust public
 * fields such as rientro, spunta and abilitata, and the dump turns the whole tree into lines that
 * can be compared exactly.
 */
#include "app/VoceMenu.h"

#include <gtest/gtest.h>

namespace velarco {
namespace {

TEST(VoceMenuTest, FactoriesFollowTheMenuConventions) {
    // A line with no action does nothing, so it is shown disabled; a command is enabled.
    EXPECT_FALSE(VoceMenu::soloTesto("s", "Sensore non leggibile").abilitata);
    EXPECT_FALSE(VoceMenu::intestazione("h", "Schermo").abilitata);
    const VoceMenu comando = VoceMenu::comando("m", "Tutto Mac", Azione{Comando::setMode, "mac"});
    EXPECT_TRUE(comando.abilitata);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(comando.azione, (Azione{Comando::setMode, "mac"}));
}

TEST(VoceMenuTest, DumpShowsStateOfEveryKind) {
    VoceMenu mac = VoceMenu::comando("mac", "Tutto Mac (HDMI-1)", Azione{Comando::setMode, "mac"});
    mac.rientro = 1;
    mac.spunta = VoceMenu::Spunta::si;
    VoceMenu pc = VoceMenu::comando("pc", "Tutto PC · nessun computer rilevato",
                                    Azione{Comando::setMode, "pc"});
    pc.rientro = 1;
    pc.abilitata = false;
    VoceMenu misto = VoceMenu::comando("misto", "Misto", Azione{Comando::toggleAuto});
    misto.spunta = VoceMenu::Spunta::mista;
    // The slider carries its title, current value and range, which the dump prints as "Luminosità:
    // 42 (0…100)".
    VoceMenu luce = VoceMenu::conCursore("lum", RigaCursore{0x10, "Luminosità", 42, 0, 100});
    luce.rientro = 1;
    // With no current value the dump prints "…" in its place, so an unknown reading cannot be
    // mistaken for 0.
    VoceMenu ignoto =
        VoceMenu::conCursore("con", RigaCursore{0x12, "Contrasto", std::nullopt, 0, 100});
    ignoto.abilitata = false;
    VoceMenu esci = VoceMenu::comando("esci", "Esci", Azione{Comando::esci});
    esci.tasto = "q";

    const std::vector<VoceMenu> menu = {
        VoceMenu::intestazione("schermo", "Schermo"),
        mac,
        pc,
        misto,
        luce,
        ignoto,
        VoceMenu::separatore("sep"),
        esci,
    };
    // Each line gives the check mark (x for set, - for mixed), on or off, the indent after "r",
    // then the title. Headings get a § and a key is added at the end; a separator is only dashes.
    EXPECT_EQ(descrizioneTestuale(menu),
              "[ ] off r0 § Schermo\n"
              "[x] on  r1 Tutto Mac (HDMI-1)\n"
              "[ ] off r1 Tutto PC · nessun computer rilevato\n"
              "[-] on  r0 Misto\n"
              "[ ] on  r1 Luminosità: 42 (0…100)\n"
              "[ ] off r0 Contrasto: … (0…100)\n"
              "---\n"
              "[ ] on  r0 Esci (tasto q)\n");
}

TEST(VoceMenuTest, DumpNestsSubmenusOneLevelDeeperEach) {
    VoceMenu standard =
        VoceMenu::comando("m1", "Standard", Azione{Comando::scegli, "", {0xE3, 255}});
    standard.spunta = VoceMenu::Spunta::si;
    VoceMenu interno =
        VoceMenu::sottomenuDi("int", "Interno", {VoceMenu::soloTesto("x", "Foglia")});
    VoceMenu modi = VoceMenu::sottomenuDi("modi", "Modalità ProArt",
                                          {standard, VoceMenu::separatore("s"), interno});
    modi.rientro = 1;

    // Nesting adds four spaces per level, separators included. The entry's own rientro changes
    // only the number after "r": modi has 1 and still starts at the left margin.
    EXPECT_EQ(descrizioneTestuale({modi, VoceMenu::soloTesto("dopo", "Dopo")}),
              "[ ] on  r1 Modalità ProArt ▸\n"
              "    [x] on  r0 Standard\n"
              "    ---\n"
              "    [ ] on  r0 Interno ▸\n"
              "        [ ] off r0 Foglia\n"
              "[ ] off r0 Dopo\n");
}

TEST(VoceMenuTest, EmptyMenuDumpsToNothing) {
    // Not even a line break is produced.
    EXPECT_EQ(descrizioneTestuale({}), "");
}

}  // namespace
}  // namespace velarco
