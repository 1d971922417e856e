/*
 * Turns a desktop's shortcut text into an Apple key code and modifier bits. daGtk() and daKde()
 * both strip modifiers from the front one at a time, gathering their bits, and hand what remains
 * to con(), which looks the key up with tastoDiNome(). One unknown part makes the whole text give
 * none, so a combination is never reported with a piece missing. Nothing is kept between calls.
 */
#include "platform/linux/Acceleratori.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string>
#include <utility>

namespace velarco::Acceleratori {

namespace {

// Bits of the event-flag layout, not of the hot-key one TastiRapidi takes, where Shift is 0x200.
constexpr std::uint64_t shift = 0x20000;
constexpr std::uint64_t control = 0x40000;
constexpr std::uint64_t alt = 0x80000;
constexpr std::uint64_t super = 0x100000;

// Key names of X and Qt, both spellings where they differ, beside their Apple key codes by the
// key's position on a US keyboard. Letters and digits are looked up by their character.
constexpr std::pair<std::string_view, std::uint32_t> kNomi[]{
    {"space", 49},       {"return", 36},     {"tab", 48},          {"iso_left_tab", 48},
    {"backtab", 48},     {"backspace", 51},  {"escape", 53},       {"esc", 53},
    {"delete", 117},     {"del", 117},       {"insert", 114},      {"ins", 114},
    {"home", 115},       {"end", 119},       {"page_up", 116},     {"prior", 116},
    {"pgup", 116},       {"page_down", 121}, {"next", 121},        {"pgdown", 121},
    {"left", 123},       {"right", 124},     {"down", 125},        {"up", 126},
    {"minus", 27},       {"-", 27},          {"equal", 24},        {"=", 24},
    {"bracketleft", 33}, {"[", 33},          {"bracketright", 30}, {"]", 30},
    {"semicolon", 41},   {";", 41},          {"apostrophe", 39},   {"'", 39},
    {"grave", 50},       {"`", 50},          {"backslash", 42},    {"\\", 42},
    {"comma", 43},       {",", 43},          {"period", 47},       {".", 47},
    {"slash", 44},       {"/", 44},          {"f1", 122},          {"f2", 120},
    {"f3", 99},          {"f4", 118},        {"f5", 96},           {"f6", 97},
    {"f7", 98},          {"f8", 100},        {"f9", 101},          {"f10", 109},
    {"f11", 103},        {"f12", 111},       {"f13", 105},         {"f14", 107},
    {"f15", 113},        {"f16", 106},       {"f17", 64},          {"f18", 79},
    {"f19", 80},         {"f20", 90},
};

// a–z, then 0–9.
constexpr std::array<std::uint32_t, 26> kLettere{0,  11, 8,  2,  14, 3, 5,  4,  34, 38, 40, 37, 46,
                                                 45, 31, 35, 12, 15, 1, 17, 32, 9,  13, 7,  16, 6};
// Indexed by the digit itself, so 0 comes first: '0' gives 29, '1' gives 18, '9' gives 25.
constexpr std::array<std::uint32_t, 10> kCifre{29, 18, 19, 20, 21, 23, 22, 26, 28, 25};

std::string minuscolo(std::string_view testo) {
    std::string piccolo(testo);
    // std::tolower is undefined for a negative char, hence the cast for bytes above 0x7F.
    for (char& c : piccolo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return piccolo;
}

// A modifier's name as GTK or KDE writes it, any case; none for one we cannot register.
std::optional<std::uint64_t> modificatore(std::string_view nome) {
    const std::string n = minuscolo(nome);
    if (n == "shift" || n == "shft") return shift;
    if (n == "control" || n == "ctrl" || n == "ctl" || n == "primary") return control;
    if (n == "alt" || n == "mod1") return alt;
    if (n == "super" || n == "meta" || n == "mod4") return super;
    return std::nullopt;
}

// An empty `tasto`, left by a text of modifiers alone such as "<Super>", matches no name and gives
// none.
std::optional<Acceleratore> con(std::uint64_t modificatori, std::string_view tasto) {
    const std::optional<std::uint32_t> codice = tastoDiNome(tasto);
    if (!codice) return std::nullopt;
    return Acceleratore{*codice, modificatori};
}

}  // namespace

std::optional<std::uint32_t> tastoDiNome(std::string_view nome) {
    if (nome.size() == 1) {
        const auto c =
            static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(nome[0])));
        if (c >= 'a' && c <= 'z') return kLettere[c - 'a'];
        if (c >= '0' && c <= '9') return kCifre[c - '0'];
    }
    // A lone punctuation mark gets here too: "," is found as 43. Names in kNomi must be lower case
    // to match `n`: "Page_Up" is looked up as "page_up" and gives 116.
    const std::string n = minuscolo(nome);
    const auto voce =
        std::ranges::find(kNomi, n, &std::pair<std::string_view, std::uint32_t>::first);
    if (voce == std::end(kNomi)) return std::nullopt;
    return voce->second;
}

std::optional<Acceleratore> daGtk(std::string_view testo) {
    std::uint64_t modificatori = 0;
    while (testo.starts_with('<')) {
        const std::size_t chiusa = testo.find('>');
        if (chiusa == std::string_view::npos) return std::nullopt;
        // In "<Super>Left" `chiusa` is 6: the 5 characters from index 1 are the name, and dropping
        // 7 leaves "Left", so the result is key 123 with 0x100000.
        const std::optional<std::uint64_t> bit = modificatore(testo.substr(1, chiusa - 1));
        if (!bit) return std::nullopt;
        modificatori |= *bit;
        testo.remove_prefix(chiusa + 1);
    }
    return con(modificatori, testo);
}

// Each turn takes one modifier off the front: "Meta+Ctrl+Left" gives 0x100000, then 0x40000, and
// "Left" remains as the key, so the result is 123 with 0x140000.
std::optional<Acceleratore> daKde(std::string_view testo) {
    std::uint64_t modificatori = 0;
    for (;;) {
        const std::size_t piu = testo.find('+');
        // The last part is the key, which may be '+' itself ("Ctrl++").
        if (piu == std::string_view::npos || piu + 1 == testo.size() || piu == 0)
            return con(modificatori, testo);
        // Here `piu` is at least 1 and something follows it, so the name is not empty and the text
        // gets shorter each turn, which ends the loop.
        const std::optional<std::uint64_t> bit = modificatore(testo.substr(0, piu));
        if (!bit) return std::nullopt;
        modificatori |= *bit;
        testo.remove_prefix(piu + 1);
    }
}

}  // namespace velarco::Acceleratori
