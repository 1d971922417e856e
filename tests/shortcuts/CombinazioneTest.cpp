/*
 * Checks how a key combination is written, read back and stored. A combination is a key code with
 * modifier bits; its text comes from the platform's wording, the interface language and the
 * keyboard layout, all of which the tests change on a simulated computer. Reading a text uses the
 * same three sources, so a text reads back under the conditions in which it was written. The JSON
 * form depends on none of them: it holds the two numbers, and reading it rejects wrong types and
 * ranges and drops modifier bits outside the four.
 */
#include "shortcuts/Combinazione.h"

#include <gtest/gtest.h>

#include "../MondoSimulato.h"
#include "base/Lingua.h"
#include "platform/nulla/ParoleDesktop.h"
#include "platform/sim/ParoleSimulate.h"

namespace velarco {
namespace {

using Stato = ComputerSimulato::Stato;
using C = Combinazione;

// These are the Mac's virtual key codes, which number positions on the keyboard and do not follow
// the alphabet.
constexpr std::uint32_t tastoK = 40, tastoP = 35;

class CombinazioneTest : public ::testing::Test {
  protected:
    // The world is built before this body runs, so the language is chosen with the simulated
    // settings already in place. Tests that switch to English do so after this.
    CombinazioneTest() { Lingua::impostaScelta(Lingua::italiano); }
    MondoSimulato mondo;
};

TEST_F(CombinazioneTest, TextShowsControlOptionShiftCommandInThatOrderThenTheKey) {
    // The flags are combined in varying order because the text must follow its own fixed order.
    const struct {
        C combinazione;
        std::string testo;
    } casi[] = {
        {{tastoK, C::command | C::control | C::shift}, "⌃⇧⌘K"},
        {{tastoP, C::command | C::option | C::control}, "⌃⌥⌘P"},
        {{tastoP, C::maschera}, "⌃⌥⇧⌘P"},
        {{tastoK, C::option}, "⌥K"},
        {{96, 0}, "F5"},
        // Bits outside the four modifiers (Caps Lock, the numeric pad) show nothing.
        {{tastoK, C::command | 0x10000 | 0x200000}, "⌘K"},
    };
    for (const auto& caso : casi) EXPECT_EQ(caso.combinazione.testo(), caso.testo);
}

TEST_F(CombinazioneTest, HotKeyModifiersMapEachFlag) {
    EXPECT_EQ((C{0, C::shift}.carbon()), 0x200u);
    EXPECT_EQ((C{0, C::control}.carbon()), 0x1000u);
    EXPECT_EQ((C{0, C::option}.carbon()), 0x800u);
    EXPECT_EQ((C{0, C::command}.carbon()), 0x100u);
    // The sum of the four: 0x1000 + 0x800 + 0x200 + 0x100 = 0x1B00. The low sixteen bits are
    // outside the mask and add nothing.
    EXPECT_EQ((C{0, C::maschera | 0xFFFF}.carbon()), 0x1B00u);
    EXPECT_EQ((C{0, 0x10000}.flags()), 0u);
}

TEST_F(CombinazioneTest, FunctionKeysAreF1ToF20) {
    // Listed from F1 to F20. The codes have no order or range to test against, so each has to be
    // recognised singly: F5 is 96, F17 is 64.
    for (std::uint32_t tasto : {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                103, 111, 105, 107, 113, 106, 64, 79,  80,  90}) {
        EXPECT_TRUE((C{tasto, 0}.eTastoFunzione())) << tasto;
    }
    // Among these are Space (49), Escape (53) and Return (36), which have fixed names too but
    // still are not function keys.
    for (std::uint32_t tasto : {0, 49, 53, 36, 91, 65})
        EXPECT_FALSE((C{tasto, 0}.eTastoFunzione()));
}

TEST_F(CombinazioneTest, SpaceIsNamedInTheInterfaceLanguageOtherTableNamesAsTheyAre) {
    EXPECT_EQ(C::nomeTasto(49), "Spazio");
    EXPECT_EQ(C::nomeTasto(53), "⎋");
    EXPECT_EQ(C::nomeTasto(80), "F19");
    // The name is looked up at each call, so the same code changes from "Spazio" to "Space".
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(C::nomeTasto(49), "Space");
    EXPECT_EQ(C::nomeTasto(126), "↑");
}

TEST_F(CombinazioneTest, OtherKeysAreNamedByTheLayoutInUpperCase) {
    EXPECT_EQ(C::nomeTasto(0), "A");
    // A character with no capital passes through unchanged.
    EXPECT_EQ(C::nomeTasto(24), "=");
    // F20 has no fixed name: the layout names it, or it reads as its code.
    EXPECT_EQ(C::nomeTasto(90), "#90");
    mondo.computer->modifica([](Stato& s) {
        (*s.layout)[90] = "f20";
        (*s.layout)[41] = "ò";
        (*s.layout)[33] = "è";
    });
    EXPECT_EQ(C::nomeTasto(90), "F20");
    // Accented letters take more than one byte in UTF-8, so raising them needs more than an ASCII
    // conversion.
    EXPECT_EQ(C::nomeTasto(41), "Ò");
    EXPECT_EQ(C::nomeTasto(33), "È");
}

TEST_F(CombinazioneTest, AKeyTheLayoutCannotNameReadsAsHashAndItsCode) {
    EXPECT_EQ(C::nomeTasto(93), "#93");
    EXPECT_EQ(C::nomeTasto(4294967295u), "#4294967295");
    // A layout that answers with an empty text counts as not naming the key; otherwise the
    // combination would show its modifiers alone.
    mondo.computer->modifica([](Stato& s) { (*s.layout)[0] = ""; });
    EXPECT_EQ(C::nomeTasto(0), "#0");
    // With no layout at all, letters fall back to their codes, while Space keeps its name because
    // it comes from the fixed table.
    mondo.computer->modifica([](Stato& s) { s.layout.reset(); });
    EXPECT_EQ(C::nomeTasto(1), "#1");
    EXPECT_EQ(C::nomeTasto(49), "Spazio");
}

TEST_F(CombinazioneTest, ATextAsShownReadsBackAsItsCombination) {
    // Modifiers are accepted in any order, but exactly one key must follow. The key must be
    // written as shown, so "k" is refused where "K" is read. After "#" the largest code is
    // 4294967295; the next number no longer fits in 32 bits.
    const struct {
        const char* testo;
        std::optional<C> combinazione;
    } casi[] = {
        {"⌃⇧⌘K", C{tastoK, C::command | C::control | C::shift}},
        {"⌘⌃⇧K", C{tastoK, C::command | C::control | C::shift}},
        {"⌃⌥Spazio", C{49, C::control | C::option}},
        {"F5", C{96, 0}},
        {"⌥=", C{24, C::option}},
        {"⌘#93", C{93, C::command}},
        {"#4294967295", C{4294967295u, 0}},
        {"⌃⌥", std::nullopt},
        {"", std::nullopt},
        {"⌘KK", std::nullopt},
        {"⌘k", std::nullopt},
        {"ctrl+K", std::nullopt},
        {"#", std::nullopt},
        {"#-1", std::nullopt},
        {"#4294967296", std::nullopt},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(C::daTesto(caso.testo), caso.combinazione) << caso.testo;
    // Covers the named keys, the letters and those that read as "#" and a number, so two keys with
    // the same text would be caught here.
    for (std::uint32_t tasto = 0; tasto < 128; ++tasto) {
        const C c{tasto, C::control | C::option};
        EXPECT_EQ(C::daTesto(c.testo()), c) << c.testo();
    }
    Lingua::impostaScelta(Lingua::english);
    // Reading follows the current language, like writing.
    EXPECT_EQ(C::daTesto("⌃Space"), (C{49, C::control}));
}

TEST_F(CombinazioneTest, OnALinuxDesktopCombinationsReadAsTheDesktopWritesThem) {
    // Replaces the platform's wording while the layout and language stay in use, so the same
    // combinations change only in how they are spelled.
    mondo.mondo().piattaforma().parole = std::make_unique<ParoleDesktop>();
    // The key right of 0 types "+" on an Italian layout.
    mondo.computer->modifica([](Stato& s) { (*s.layout)[24] = "+"; });
    const struct {
        C combinazione;
        std::string italiano, inglese;
    } casi[] = {
        {{tastoP, C::command | C::option | C::control}, "Ctrl+Alt+Super+P", "Ctrl+Alt+Super+P"},
        {{tastoK, C::maschera}, "Ctrl+Alt+Maiusc+Super+K", "Ctrl+Alt+Shift+Super+K"},
        {{36, C::control}, "Ctrl+Invio", "Ctrl+Return"},
        {{48, C::option}, "Alt+Tab", "Alt+Tab"},
        {{53, C::command}, "Super+Esc", "Super+Esc"},
        {{51, C::control}, "Ctrl+Backspace", "Ctrl+Backspace"},
        {{117, C::control | C::option}, "Ctrl+Alt+Canc", "Ctrl+Alt+Delete"},
        {{115, C::command}, "Super+Home", "Super+Home"},
        {{119, C::command}, "Super+Fine", "Super+End"},
        {{116, C::shift}, "Maiusc+PagSu", "Shift+Page Up"},
        {{121, C::shift}, "Maiusc+PagGiù", "Shift+Page Down"},
        {{123, C::control | C::option}, "Ctrl+Alt+←", "Ctrl+Alt+←"},
        {{49, C::command}, "Super+Spazio", "Super+Space"},
        {{24, C::control}, "Ctrl++", "Ctrl++"},
        {{96, 0}, "F5", "F5"},
        {{93, C::option}, "Alt+#93", "Alt+#93"},
    };
    for (const auto& caso : casi) {
        Lingua::impostaScelta(Lingua::italiano);
        EXPECT_EQ(caso.combinazione.testo(), caso.italiano);
        Lingua::impostaScelta(Lingua::english);
        EXPECT_EQ(caso.combinazione.testo(), caso.inglese);
    }
    // The Mac's writing is not the desktop's.
    EXPECT_EQ(C::daTesto("⌃⌥⌘P"), std::nullopt);
    // A separator with nothing after it is not the "+" key, and modifiers alone are not a
    // combination.
    EXPECT_EQ(C::daTesto("Ctrl+"), std::nullopt);
    EXPECT_EQ(C::daTesto("Ctrl+Alt"), std::nullopt);
}

// Whatever testo() writes, daTesto() reads back, on the Mac and on a desktop, in either language.
TEST_F(CombinazioneTest, EveryCombinationsTextReadsBackOnEachSystem) {
    // Puts the hardest case for the desktop's wording, a key named like the separator, inside the
    // sweep.
    mondo.computer->modifica([](Stato& s) { (*s.layout)[24] = "+"; });
    for (const bool desktop : {false, true}) {
        if (desktop) {
            mondo.mondo().piattaforma().parole = std::make_unique<ParoleDesktop>();
        } else {
            mondo.mondo().piattaforma().parole = std::make_unique<ParoleSimulate>();
        }
        for (const Lingua lingua : {Lingua(Lingua::italiano), Lingua(Lingua::english)}) {
            Lingua::impostaScelta(lingua);
            // Shift is the lowest of four adjacent bits, so stepping by it from 0 to the full mask
            // visits all sixteen sets of modifiers and no other value.
            for (std::uint64_t m = 0; m <= C::maschera; m += C::shift) {
                // Goes past 127 so that codes beyond the usual keyboard range are read back too.
                for (std::uint32_t tasto = 0; tasto < 130; ++tasto) {
                    const C c{tasto, m};
                    EXPECT_EQ(C::daTesto(c.testo()), c) << c.testo();
                }
            }
        }
    }
}

TEST_F(CombinazioneTest, JsonFormRoundTrips) {
    const C c{tastoK, C::command | C::option};
    // 1572864 is Command, 1048576, plus Option, 524288.
    EXPECT_EQ(c.json(), nlohmann::json::parse(R"({"tasto": 40, "modificatori": 1572864})"));
    EXPECT_EQ(C::daJson(c.json()), c);
    // The fields are found by name, so their order does not matter.
    EXPECT_EQ(C::daJson(nlohmann::json::parse(R"({"modificatori": 1572864, "tasto": 40})")), c);
}

TEST_F(CombinazioneTest, JsonFormNeedsBothFieldsAsUnsignedIntegersInRange) {
    // Each text breaks one thing: a field missing, a string, a negative, a fraction, a null, a
    // value of 2^32 for the key, a floating-point number, or a value that is not an object at all.
    for (const char* testo : {
             R"({"tasto": 40})",
             R"({"modificatori": 1048576})",
             R"({"tasto": "40", "modificatori": 1048576})",
             R"({"tasto": 40, "modificatori": -1})",
             R"({"tasto": -40, "modificatori": 1048576})",
             R"({"tasto": 40.5, "modificatori": 1048576})",
             R"({"tasto": 4294967296, "modificatori": 1048576})",
             R"({"tasto": 40, "modificatori": 1e30})",
             R"({"tasto": null, "modificatori": 1048576})",
             R"([40, 1048576])",
             R"(40)",
         }) {
        EXPECT_EQ(C::daJson(nlohmann::json::parse(testo)), std::nullopt) << testo;
    }
    // The largest 32-bit code is still accepted, and so is a combination without modifiers:
    // whether it is usable as a shortcut is not decided here.
    EXPECT_EQ(C::daJson(nlohmann::json::parse(R"({"tasto": 4294967295, "modificatori": 0})")),
              (C{4294967295u, 0}));
}

TEST_F(CombinazioneTest, ModifierBitsOutsideTheFourAreDroppedWhenRead) {
    EXPECT_EQ(
        C::daJson(nlohmann::json::parse(R"({"tasto": 40, "modificatori": 18446744073709551615})")),
        (C{40, C::maschera}));
}

}  // namespace
}  // namespace velarco
