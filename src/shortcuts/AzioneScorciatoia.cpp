/*
 * Ties each shortcut action to its stored identifier and hot-key number, and works out its title,
 * group, availability and target. `tabella` is the single list: `allCases` is derived from it at
 * compile time, and `id` indexes it directly by case value. Titles, availability and zones are
 * worked out at each call from the current layout, monitor and system words, so the same action
 * can answer differently later; nothing is cached here.
 */
#include "shortcuts/AzioneScorciatoia.h"

#include <algorithm>
#include <utility>

#include "base/L.h"
#include "mondo/Mondo.h"
#include "colour/Profili.h"
#include "macpc/Schermo.h"
#include "monitor/Ctrl.h"
#include "monitor/MonitorASUS.h"
#include "platform/Piattaforma.h"

namespace velarco {

namespace {

using A = AzioneScorciatoia;

struct Riga {
    A azione;
    std::string_view id;
};

// Row k must hold the case whose value is k, since id() reads tabella[caso_] without searching:
// ruota90 has value 12 and is found in row 12. The texts are what storage holds, so after renaming
// one, daId gives none for assignments saved under the old name.
constexpr std::array<Riga, 19> tabella{{
    {A::pannello, "pannello"},
    {A::tuttoMac, "tuttoMac"},
    {A::tuttoPC, "tuttoPC"},
    {A::diviso, "diviso"},
    {A::luminositaSu, "luminositaSu"},
    {A::luminositaGiu, "luminositaGiu"},
    {A::modoNative, "modoNative"},
    {A::modoSRGB, "modoSRGB"},
    {A::modoAdobe, "modoAdobe"},
    {A::modoP3, "modoP3"},
    {A::copiaStudio, "copiaStudio"},
    {A::ruota0, "ruota0"},
    {A::ruota90, "ruota90"},
    {A::ruota270, "ruota270"},
    {A::zona1, "zona1"},
    {A::zona2, "zona2"},
    {A::zona3, "zona3"},
    {A::zona4, "zona4"},
    {A::principaleSuccessivo, "principaleSuccessivo"},
}};

// Expands to tabella[0].azione, tabella[1].azione and so on. The array is built in one go because
// AzioneScorciatoia has no default constructor, so it could not be created first and filled
// afterwards.
template <std::size_t... I>
constexpr std::array<A, sizeof...(I)> casiDellaTabella(std::index_sequence<I...>) {
    return {tabella[I].azione...};
}

// The ProArt mode an action selects: its code and the name in its title.
struct Modo {
    int code;
    const char* nome;
};

// titolo, disponibile and codiceModo all ask here first, so a new mode action needs its code and
// name only in this switch.
std::optional<Modo> modoDi(A azione) {
    switch (azione) {
        case A::modoNative:
            return Modo{1, "Native"};
        case A::modoSRGB:
            return Modo{5, "sRGB"};
        case A::modoAdobe:
            return Modo{8, "Adobe RGB"};
        case A::modoP3:
            return Modo{10, "DCI-P3"};
        default:
            return std::nullopt;
    }
}

bool modoElencato(int code) {
    const std::vector<ModoProArt> modi = MonitorASUS::shared().modiProArt();
    // With an empty list from the monitor no mode counts as available.
    return std::ranges::any_of(modi, [code](const ModoProArt& m) { return m.code == code; });
}

// The zone of the current layout that zone action k moves windows to; none when the layout is
// missing or has no such zone.
const Finestre::Zona* zonaDi(std::size_t k) {
    const Finestre::Layout* layout = Finestre::layoutCorrente();
    // k starts at 0: in a layout of three zones, k = 3 (zona4) gives none. The pointer leads into
    // the layout's own storage and is good only as long as that layout is.
    if (!layout || layout->zone.size() <= k) return nullptr;
    return &layout->zone[k];
}

// For the titles that name this computer.
ParoleDiSistema& parole() {
    return *Mondo::corrente().piattaforma().parole;
}

}  // namespace

// The count 19 is repeated in the class declaration and in `tabella`; they must change together.
const std::array<A, 19> AzioneScorciatoia::allCases =
    casiDellaTabella(std::make_index_sequence<19>{});

std::optional<A> AzioneScorciatoia::daIndice(std::uint32_t indice) {
    // Identifier 18 gives principaleSuccessivo, 19 gives none. The type is unsigned, so no lower
    // check is needed.
    if (indice >= allCases.size()) return std::nullopt;
    return allCases[indice];
}

std::string_view AzioneScorciatoia::id() const {
    return tabella[caso_].id;
}

std::optional<A> AzioneScorciatoia::daId(std::string_view id) {
    // The match is exact, capitals included.
    const auto riga = std::ranges::find(tabella, id, &Riga::id);
    if (riga == tabella.end()) return std::nullopt;
    return riga->azione;
}

std::string AzioneScorciatoia::titolo() const {
    // The four modes are answered here, which is why the switch does not list them.
    if (const std::optional<Modo> modo = modoDi(*this)) return L("Modalità %@", modo->nome);
    switch (caso_) {
        case pannello:
            return L("Apri pannello di controllo");
        case tuttoMac:
            return parole().testo("Tutto Mac");
        case tuttoPC:
            return L("Tutto PC");
        case diviso:
            return parole().testo("Schermo diviso (PC | Mac)");
        case luminositaSu:
            return L("Luminosità +10");
        case luminositaGiu:
            return L("Luminosità −10");
        case copiaStudio:
            return L("Copia impostazioni Display Studio");
        case ruota0:
            return L("Orizzontale (0°)");
        case ruota90:
            return L("Verticale (90°)");
        case ruota270:
            return L("Verticale (270°)");
        case zona1:
        case zona2:
        case zona3:
        case zona4: {
            // Works because zona1 to zona4 have consecutive values: zona3 is 16 - 14 = 2, shown to
            // the user as 2 + 1 = 3.
            const std::size_t k = caso_ - zona1;
            const Finestre::Zona* zona = zonaDi(k);
            if (!zona) return L("non usata nella disposizione attuale");
            return L("Zona %d · %@", k + 1, L(zona->nome));
        }
        case principaleSuccessivo:
            return L("Monitor principale successivo");
        default:
            return {};
    }
}

std::string AzioneScorciatoia::gruppo() const {
    switch (caso_) {
        case pannello:
        case principaleSuccessivo:
            return L("Generale");
        case tuttoMac:
        case tuttoPC:
        case diviso:
            return parole().testo("Mac e PC");
        case ruota0:
        case ruota90:
        case ruota270:
            return L("Rotazione");
        case zona1:
        case zona2:
        case zona3:
        case zona4:
            return "MultiFrame";
        // Brightness, the modes and copiaStudio end up here, as would a new action not given a
        // case above.
        default:
            return L("Immagine");
    }
}

bool AzioneScorciatoia::disponibile() const {
    if (const std::optional<Modo> modo = modoDi(*this)) return modoElencato(modo->code);
    switch (caso_) {
        case tuttoMac:
        case tuttoPC:
            return Schermo::available();
        case diviso:
            return Schermo::scriptPresenti() && MonitorASUS::shared().haPBP();
        case luminositaSu:
        case luminositaGiu:
            return MonitorASUS::shared().supporta(Ctrl::luminosita);
        case copiaStudio:
            return Profili::disponibile();
        // Zones land here too: a zone the layout lacks still counts as available, and its title
        // says it is not used.
        default:
            return true;
    }
}

std::optional<int> AzioneScorciatoia::codiceModo() const {
    if (const std::optional<Modo> modo = modoDi(*this)) return modo->code;
    return std::nullopt;
}

const Finestre::Zona* AzioneScorciatoia::zona() const {
    switch (caso_) {
        case zona1:
        case zona2:
        case zona3:
        case zona4:
            // Only the four zone cases reach this, so the difference runs from 0 to 3 and is never
            // negative.
            return zonaDi(caso_ - zona1);
        default:
            return nullptr;
    }
}

}  // namespace velarco
