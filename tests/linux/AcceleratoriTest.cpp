/*
 * Checks, through two tables of texts and expected results, how GTK and KDE accelerator strings
 * become a key number with modifiers. daGtk reads modifiers in angle brackets and daKde reads
 * parts joined by '+'; both give nullopt for a text that is malformed or names an unsupported key.
 * The tests share no state, and a failing row prints its text.
 */
#include "platform/linux/Acceleratori.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ModificatoriEvento.h"

namespace velarco {
namespace {

using namespace modificatori;

// Several spellings meet in one result: Primary, Control and Ctrl give C, Mod4 gives W like Super,
// and Next equals Page_Down, 121. A capital letter adds no Shift: `t` and `T` are both 17.
TEST(Acceleratori, GtkTextsGiveTheKeyAndModifiersOrNothing) {
    const struct {
        // A std::string, not a C string, so that the row with an embedded NUL keeps all its 7
        // bytes and is refused whole instead of being read as `<Alt>`.
        std::string testo;
        std::optional<Acceleratore> atteso;
    } casi[] = {
        {"<Super>Left", Acceleratore{123, W}},
        {"<Primary><Alt>t", Acceleratore{17, C | A}},
        {"<Control><Alt>T", Acceleratore{17, C | A}},
        {"<Shift><Control>Tab", Acceleratore{48, S | C}},
        {"<Alt>F4", Acceleratore{118, A}},
        {"<Ctrl><Shft>Page_Down", Acceleratore{121, S | C}},
        {"<Mod4>Next", Acceleratore{121, W}},
        {"<Super><Alt>space", Acceleratore{49, W | A}},
        {"<super>KP_Enter", std::nullopt},
        {"<Alt>comma", Acceleratore{43, A}},
        {"<Super>1", Acceleratore{18, W}},
        {"<Alt>F20", Acceleratore{90, A}},
        {"Escape", Acceleratore{53, 0}},
        // What Velarco cannot register, or what is no accelerator at all.
        {"Print", std::nullopt},
        {"<Shift><Control>Print", std::nullopt},
        {"XF86AudioMute", std::nullopt},
        {"<Hyper>a", std::nullopt},
        {"<Super>", std::nullopt},
        {"<Super", std::nullopt},
        {"<>a", std::nullopt},
        {"", std::nullopt},
        {"disabled", std::nullopt},
        {"/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/", std::nullopt},
        {std::string("<Alt>\0a", 7), std::nullopt},
        {"<Alt>\xC3", std::nullopt},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(Acceleratori::daGtk(caso.testo), caso.atteso) << caso.testo;
}

// The last part must be a key: "Ctrl+Alt" has only modifiers, while "Ctrl+" and "+A" have an empty
// part, and all three are refused.
TEST(Acceleratori, KdeTextsGiveTheKeyAndModifiersOrNothing) {
    const struct {
        std::string testo;
        // A key alone is valid: F12 gives 111 with modifiers 0, which differs from nullopt.
        std::optional<Acceleratore> atteso;
    } casi[] = {
        {"Meta+Ctrl+Left", Acceleratore{123, W | C}},
        {"Alt+F4", Acceleratore{118, A}},
        {"Ctrl+Alt+T", Acceleratore{17, C | A}},
        {"Meta+Shift+PgUp", Acceleratore{116, W | S}},
        {"Ctrl+Alt+Del", Acceleratore{117, C | A}},
        {"Alt+Space", Acceleratore{49, A}},
        {"Ctrl+,", Acceleratore{43, C}},
        {"Meta+Esc", Acceleratore{53, W}},
        {"F12", Acceleratore{111, 0}},
        {"Ctrl++", std::nullopt},  // '+' is no key of its own on a US keyboard
        {"Print", std::nullopt},
        {"Volume Up", std::nullopt},
        {"Hyper+A", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"+", std::nullopt},
        {"+A", std::nullopt},
        {"Ctrl+Alt", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(Acceleratori::daKde(caso.testo), caso.atteso) << caso.testo;
}

}  // namespace
}  // namespace velarco
