/*
 * Answers for a tab its stored word, title, icon and current availability. The first three come
 * from one constant table indexed by the enum value; availability is worked out afresh from the
 * monitor singleton on every call, so it can change while the panel is open.
 */
#include "panel/Scheda.h"

#include <iterator>
#include <tuple>

#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"

namespace velarco {

namespace {

// The raw word is persisted: after a change to it, a stored choice in the old spelling no longer
// matches and reads as the default tab.
struct Voce {
    std::string_view raw;
    std::string_view titolo;
    std::string_view icona;
};

// In the order of Scheda::Caso.
constexpr Voce voci[] = {
    {"generale", "Generale", "star"},
    {"immagine", "Immagine", "sun.max"},
    {"colore", "Colore", "drop"},
    {"macpc", "Ingressi", "rectangle.split.2x1"},
    {"finestre", "MultiFrame", "rectangle.3.group"},
    {"app", "Preset per app", "square.stack.3d.up"},
    {"rotazione", "Rotazione", "rotate.right"},
    {"sistema", "Sistema", "gearshape"},
    {"manuale", "Manuale", "book"},
};
// Catches a missing or surplus row, not two swapped ones: a wrong order still compiles and gives
// tabs each other's words.
static_assert(std::size(voci) == std::tuple_size_v<decltype(Scheda::allCases)>);

// The enum value is the index, so the enumerators must count from 0 without gaps.
const Voce& voce(Scheda s) {
    return voci[static_cast<int>(static_cast<Scheda::Caso>(s))];
}

}  // namespace

const std::array<Scheda, 9> Scheda::allCases{generale, immagine,  colore,  macpc,  finestre,
                                             app,      rotazione, sistema, manuale};

std::string_view Scheda::rawValue() const {
    return voce(*this).raw;
}

std::optional<Scheda> Scheda::daRawValue(std::string_view raw) {
    // The comparison is exact, case included, and an empty word matches no row.
    for (Scheda s : allCases) {
        if (s.rawValue() == raw) return s;
    }
    return std::nullopt;
}

std::string_view Scheda::titolo() const {
    return voce(*this).titolo;
}

std::string_view Scheda::icona() const {
    return voce(*this).icona;
}

bool Scheda::disponibile() const {
    const MonitorASUS& monitor = MonitorASUS::shared();
    // Without a monitor nothing is supported, although every code counts as supported until
    // a monitor's capabilities are read.
    const bool identificato = monitor.displayID().has_value();
    // One supported control from its list is enough to make the picture or colour tab available.
    switch (caso_) {
        case immagine:
            return identificato &&
                   (monitor.haModiProArt() || monitor.supporta(Ctrl::luminosita) ||
                    monitor.supporta(Ctrl::contrasto) || monitor.supporta(Ctrl::nitidezza));
        case colore:
            return identificato &&
                   (monitor.supporta(Ctrl::temperatura) || monitor.supporta(Ctrl::gamma) ||
                    monitor.supporta(Ctrl::saturazione) || monitor.haRGB());
        case macpc:
            // Mac/PC switching (Schermo::available) needs the input control as well, so the
            // input control alone decides.
            return identificato && monitor.supporta(Ctrl::ingresso);
        case app:
            return identificato && monitor.haModiProArt();
        case generale:
        case finestre:
        case rotazione:
        case sistema:
        case manuale:
            return true;
    }
    return true;
}

}  // namespace velarco
