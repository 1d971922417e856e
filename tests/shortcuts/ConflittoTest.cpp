/*
 * Checks which combinations a shortcut may use and what the user is told when one is refused. The
 * refusals come from several sources: the modifiers themselves, the application's other actions,
 * the Mac/PC program, the system's shortcuts, and finally a trial registration that reveals
 * another application's hot key. Each test puts one source into the simulated computer and asks
 * for the conflict message, or asks ScorciatoieSistema::uso() directly for the system's name for a
 * combination. No message means the combination is free. Sources are consulted at the time of the
 * question, so a test can change them between two checks.
 */
#include <string>

#include <gtest/gtest.h>

#include "../panel/MondoPannello.h"
#include "shortcuts/Scorciatoie.h"
#include "shortcuts/ScorciatoieSistema.h"

namespace velarco {
namespace {

using A = AzioneScorciatoia;
using C = Combinazione;
using Stato = ComputerSimulato::Stato;
using json = nlohmann::ordered_json;

// Short names keep the tables readable. K is the Command modifier, while tastoK is the key with
// that letter.
constexpr std::uint64_t S = C::shift, Ct = C::control, O = C::option, K = C::command;
constexpr std::uint32_t tastoA = 0, tastoC = 8, tastoQ = 12, tastoW = 13, tastoD = 2, tastoP = 35,
                        tastoI = 34, tastoK = 40, spazio = 49, f5 = 96;

class ConflittoTest : public ::testing::Test {
  protected:
    // The action stands for the one being recorded, whose own combination is not a conflict. The
    // default is one to which no test here gives a combination, so that exception stays out of the
    // way.
    static std::optional<std::string> conflitto(C c, A per = A::ruota0) {
        return Scorciatoie::shared().conflitto(c, per);
    }
    // Replaces the system's whole shortcut table, including the entries the simulated Mac starts
    // with. An empty optional stands for settings that cannot be read.
    void impostazioniDiSistema(std::optional<json> voci) {
        w.mondo.computer->modifica([&](Stato& s) { s.abbreviazioni = std::move(voci); });
    }
    // Counts the hot keys currently registered, to show whether a trial has left one behind.
    std::size_t registrati() const {
        return w.mondo.computer->leggi([](const Stato& s) { return s.tastiRegistrati.size(); });
    }

    MondoPannello w;
};

TEST_F(ConflittoTest, ModifiersAndEverydayCommands) {
    // Command and Shift, alone or together, are not enough for an ordinary key; adding Control or
    // Option is. The message names the combination refused, so it differs by row, while the one
    // for a missing modifier is the same for all.
    const struct {
        C combinazione;
        std::optional<std::string> messaggio;
    } casi[] = {
        {{tastoQ, K}, "⌘Q si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoW, K}, "⌘W si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoC, K}, "⌘C si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoK, K}, "⌘K si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoK, S}, "⇧K si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoK, S | K}, "⇧⌘K si usa nelle app (Copia, Incolla, Salva…): aggiungi ⌃ o ⌥."},
        {{tastoA, 0}, "Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧)."},
        {{spazio, 0}, "Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧)."},
        // Only the four modifiers count.
        {{tastoA, 0x10000}, "Usa almeno un tasto modificatore (⌘ ⌥ ⌃ ⇧)."},
        // A function key needs no modifier.
        {{f5, 0}, std::nullopt},
        {{f5, S}, std::nullopt},
        {{f5, K}, std::nullopt},
        {{90, 0}, std::nullopt},
        {{tastoK, Ct | K}, std::nullopt},
        {{tastoK, O}, std::nullopt},
        {{tastoK, Ct | O | S | K}, std::nullopt},
    };
    for (const auto& caso : casi) {
        EXPECT_EQ(conflitto(caso.combinazione), caso.messaggio) << caso.combinazione.testo();
    }
}

TEST_F(ConflittoTest, AnotherActionsCombinationIsRefusedTheSameActionsIsNot) {
    const C c{tastoK, Ct | O};
    // Storing the combination makes it belong to one action; the questions below are then asked
    // for another action and for the same one.
    Scorciatoie::shared().imposta(c, A::pannello);
    EXPECT_EQ(conflitto(c, A::ruota90), "Già usata in Velarco per «Apri pannello di controllo».");
    // Compared on the four modifiers only.
    EXPECT_EQ(conflitto(C{tastoK, Ct | O | 0x10000}, A::ruota90),
              "Già usata in Velarco per «Apri pannello di controllo».");
    // Re-recording its own is accepted without a probe, which its own hot key would fail.
    EXPECT_EQ(conflitto(c, A::pannello), std::nullopt);
    Lingua::impostaScelta(Lingua::english);
    // The title inside the message changes language as well, not just the words around it.
    EXPECT_EQ(conflitto(c, A::ruota90), "Already used in Velarco for “Open control panel”.");
}

TEST_F(ConflittoTest, TheMacPCProgramHoldsControlOptionCommandPAndI) {
    const std::string messaggio =
        "Già usata dal programma delle scorciatoie Mac/PC (⌃⌥⌘P schermo diviso, ⌃⌥⌘I cambia "
        "ingresso).";
    // Without the program in the home folder both combinations are free, so the refusal below
    // comes from its presence.
    EXPECT_EQ(conflitto(C{tastoP, Ct | O | K}), std::nullopt);
    EXPECT_EQ(conflitto(C{tastoI, Ct | O | K}), std::nullopt);
    // An empty file is enough: the check looks at whether it exists. It is noticed on the next
    // question, with nothing to restart.
    w.mondo.scriviInHome("bin/monitor-hotkeys", "");
    EXPECT_EQ(conflitto(C{tastoP, Ct | O | K}), messaggio);
    EXPECT_EQ(conflitto(C{tastoI, Ct | O | K}), messaggio);
    // The modifiers must be exactly the program's: adding Shift gives a different, free
    // combination.
    EXPECT_EQ(conflitto(C{tastoP, Ct | O | S | K}), std::nullopt);
    EXPECT_EQ(conflitto(C{tastoK, Ct | O | K}), std::nullopt);
}

TEST_F(ConflittoTest, TheSystemsShortcutsAreRefusedWithTheirNames) {
    // The rows are asked with the simulated Mac's own settings untouched, so both kinds of source
    // are active together.
    const struct {
        C combinazione;
        std::string messaggio;
    } casi[] = {
        // From the settings (the simulated Mac's).
        {{spazio, Ct}, "Già usata da macOS: Sorgente di input precedente."},
        // Built in.
        {{tastoQ, Ct | K}, "Già usata da macOS: Blocca lo schermo."},
        {{53, O | K}, "Già usata da macOS: Uscita forzata."},
        {{spazio, Ct | K}, "Già usata da macOS: Emoji e simboli."},
        {{tastoD, O | K}, "Già usata da macOS: Mostra/nascondi il Dock."},
        {{tastoW, O | K}, "Già usata da macOS: Chiudi tutte le finestre."},
    };
    for (const auto& caso : casi) EXPECT_EQ(conflitto(caso.combinazione), caso.messaggio);
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(conflitto(C{tastoQ, Ct | K}), "Already used by macOS: Lock screen.");
}

TEST_F(ConflittoTest, AShortcutTheSystemHasDisabledIsAccepted) {
    // The parameters are a character, a key code and modifier bits: here 49 is Space and 262144 is
    // Control. The entry matches the combination and is passed over for its "enabled" alone.
    impostazioniDiSistema(json::parse(R"({
        "60": {"enabled": false, "value": {"parameters": [32, 49, 262144], "type": "standard"}}
    })"));
    EXPECT_EQ(conflitto(C{spazio, Ct}), std::nullopt);
}

TEST_F(ConflittoTest, SystemNamesByIdentifier) {
    // The modifier numbers are sums of the same bits used by the combinations: 786432 is Control
    // 262144 plus Option 524288, and 1572864 is Option plus Command 1048576.
    impostazioniDiSistema(json::parse(R"({
        "118": {"enabled": true, "value": {"parameters": [65535, 18, 262144]}},
        "133": {"value": {"parameters": [65535, 19, 262144]}},
        "32": {"enabled": true, "value": {"parameters": [65535, 126, 262144]}},
        "300": {"enabled": true, "value": {"parameters": [65535, 20, 786432]}},
        "15": {"enabled": true, "value": {"parameters": [65535, 28, 1572864]}}
    })"));
    // Desktops are numbered from identifier 118: 118 is the first and 133 the sixteenth, since 133
    // - 118 + 1 = 16.
    EXPECT_EQ(ScorciatoieSistema::uso(C{18, Ct}), "Passa alla scrivania 1");
    // An entry without "enabled" counts as enabled.
    EXPECT_EQ(ScorciatoieSistema::uso(C{19, Ct}), "Passa alla scrivania 16");
    EXPECT_EQ(ScorciatoieSistema::uso(C{126, Ct}), "Mission Control");
    // An identifier with no known name is still a conflict and is reported by its number.
    EXPECT_EQ(ScorciatoieSistema::uso(C{20, Ct | O}), "abbreviazione di sistema n. 300");
    EXPECT_EQ(ScorciatoieSistema::uso(C{28, O | K}), "Zoom");
    // Modifiers must match exactly.
    EXPECT_EQ(ScorciatoieSistema::uso(C{18, Ct | S}), std::nullopt);
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(ScorciatoieSistema::uso(C{18, Ct}), "Passa alla scrivania 1");
    EXPECT_EQ(ScorciatoieSistema::uso(C{126, Ct}), "Mission Control");
}

TEST_F(ConflittoTest, SpotlightUnlessItsShortcutIsOff) {
    EXPECT_EQ(ScorciatoieSistema::uso(C{spazio, K}), "Spotlight");
    // A table without the Spotlight entry leaves it on: it takes an explicit false to free the
    // combination.
    impostazioniDiSistema(json::object());
    EXPECT_EQ(ScorciatoieSistema::uso(C{spazio, K}), "Spotlight");
    impostazioniDiSistema(json::parse(R"({"64": {"enabled": false}})"));
    EXPECT_EQ(ScorciatoieSistema::uso(C{spazio, K}), std::nullopt);
    // Only Spotlight's own switch frees a built-in shortcut.
    impostazioniDiSistema(json::parse(R"({"28": {"enabled": false}, "64": {"enabled": true}})"));
    EXPECT_EQ(ScorciatoieSistema::uso(C{20, S | K}), "Istantanea dello schermo");
    EXPECT_EQ(ScorciatoieSistema::uso(C{spazio, K}), "Spotlight");
}

TEST_F(ConflittoTest, MalformedSettingsAreSkippedOneByOne) {
    // Entries 40 to 48 and those with unusable identifiers all hold key 18 or something close to
    // it, so accepting a wrong one could change the answer. 4294967314 is 2^32 + 18 and would
    // become 18 if cut to 32 bits; 18.0 is a floating-point number and is not taken for an
    // integer.
    impostazioniDiSistema(json::parse(R"({
        "abc": {"value": {"parameters": [0, 18, 262144]}},
        "12a": {"value": {"parameters": [0, 18, 262144]}},
        "": {"value": {"parameters": [0, 18, 262144]}},
        "99999999999999999999999": {"value": {"parameters": [0, 18, 262144]}},
        "40": [0, 18, 262144],
        "41": {"value": {"parameters": [0, 18]}},
        "42": {"value": {"parameters": [0, 18, 262144, 1]}},
        "43": {"value": {"parameters": [0, -18, 262144]}},
        "44": {"value": {"parameters": [0, 4294967314, 262144]}},
        "45": {"value": {"parameters": [-1, 18, 262144]}},
        "46": {"value": {"parameters": [0, 18.0, 262144]}},
        "47": {"value": {"parameters": "0 18 262144"}},
        "48": {"value": 7},
        "49": {"enabled": "no", "value": {"parameters": [0, 19, 262144]}},
        "50": {"value": {"parameters": [0, 18, 262144]}}
    })"));
    // The number in the name tells which entry answered: 50, the single well-formed one for this
    // key.
    EXPECT_EQ(ScorciatoieSistema::uso(C{18, Ct}), "abbreviazione di sistema n. 50");
    // "enabled" that is not false leaves the entry on.
    EXPECT_EQ(ScorciatoieSistema::uso(C{19, Ct}), "abbreviazione di sistema n. 49");
    // Stored modifiers beyond the four do not matter.
    impostazioniDiSistema(json::parse(R"({"61": {"value": {"parameters": [0, 18, 8650752]}}})"));
    EXPECT_EQ(ScorciatoieSistema::uso(C{18, Ct}), "Sorgente di input successiva");
}

TEST_F(ConflittoTest, UnreadableSettingsLeaveTheBuiltInList) {
    // Missing settings, an array and a plain text: in none of them can entries be looked up by
    // identifier.
    for (std::optional<json> impostazioni :
         {std::optional<json>{}, std::optional<json>{json::array()},
          std::optional<json>{json("testo")}}) {
        impostazioniDiSistema(impostazioni);
        // Control-Space is known from the settings alone, so it becomes free, while the built-in
        // combinations below are still refused.
        EXPECT_EQ(ScorciatoieSistema::uso(C{spazio, Ct}), std::nullopt);
        EXPECT_EQ(ScorciatoieSistema::uso(C{48, K}), "Cambia app");
        EXPECT_EQ(ScorciatoieSistema::uso(C{23, S | K}), "Istantanea e registrazione");
    }
}

TEST_F(ConflittoTest, ACombinationAnotherApplicationHoldsIsRefusedAndTheProbeLeavesNothing) {
    const C presa{tastoK, Ct | O};
    w.mondo.computer->modifica([&](Stato& s) {
        // The simulated system holds hot keys in the form used to register them, so the modifiers
        // are converted with carbon() first.
        s.tastiAltrui.insert({presa.tasto, presa.carbon()});
    });
    EXPECT_EQ(conflitto(presa), "Già usata da un'altra app.");
    // Here the trial registration succeeds, which is the case where a hot key could be left
    // behind.
    EXPECT_EQ(conflitto(C{tastoK, Ct | S}), std::nullopt);
    // Counted after one refused trial and one accepted: asking about a combination must not take
    // it.
    EXPECT_EQ(registrati(), 0u);
    Lingua::impostaScelta(Lingua::english);
    EXPECT_EQ(conflitto(presa), "Already used by another app.");
}

}  // namespace
}  // namespace velarco
