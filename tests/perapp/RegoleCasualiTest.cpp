// Stored rules of any shape, seeded and reproducible: the decoder takes exactly the lists whose
// every element is an object with the four keys of the right types, never crashes, and what it
// takes encodes back to itself; a world that finds any of them stored loses nothing else.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "../MondoSimulato.h"
#include "perapp/PresetApp.h"

namespace velarco {
namespace {

using json = nlohmann::json;
using Regola = PresetApp::Regola;

class Caso {
  public:
    explicit Caso(std::uint64_t seme) : caso_(seme) {}

    std::size_t fino(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n)(caso_);
    }
    bool moneta() { return fino(1) == 1; }

    std::string byte(std::size_t massimo) {
        std::string testo(fino(massimo), '\0');
        for (char& c : testo) c = static_cast<char>(fino(255));
        return testo;
    }
    // Valid UTF-8 text: plain, accented, symbols, escapes JSON must write.
    std::string testo() {
        static const std::vector<std::string> pezzi{"com.adobe.Photoshop",
                                                    "Safari",
                                                    "/Applications/",
                                                    ".app",
                                                    "Final Cut Pro",
                                                    "è",
                                                    "→",
                                                    "😀",
                                                    "\"",
                                                    "\\",
                                                    "\n",
                                                    "\u0001",
                                                    " ",
                                                    "",
                                                    "modo",
                                                    "bundle"};
        std::string t;
        for (std::size_t i = fino(3); i > 0; --i) t += pezzi[fino(pezzi.size() - 1)];
        return t;
    }
    std::int64_t modo() {
        static const std::vector<std::int64_t> estremi{0,
                                                       1,
                                                       5,
                                                       8,
                                                       14,
                                                       17,
                                                       255,
                                                       256,
                                                       -1,
                                                       std::numeric_limits<std::int64_t>::min(),
                                                       std::numeric_limits<std::int64_t>::max()};
        return moneta() ? estremi[fino(estremi.size() - 1)]
                        : static_cast<std::int64_t>(caso_()) >> fino(63);
    }
    std::vector<Regola> regole() {
        std::vector<Regola> elenco(fino(5));
        for (Regola& r : elenco) r = {testo(), testo(), testo(), modo()};
        // The same application twice now and then.
        if (elenco.size() > 1 && moneta()) elenco.back().bundle = elenco.front().bundle;
        return elenco;
    }
    // A JSON value of any kind but `evitato`'s.
    json altroValore(json::value_t evitato) {
        for (;;) {
            json v;
            switch (fino(7)) {
                case 0:
                    v = nullptr;
                    break;
                case 1:
                    v = moneta();
                    break;
                case 2:
                    v = modo();
                    break;
                case 3:
                    v = std::numeric_limits<std::uint64_t>::max() - fino(5);
                    break;
                case 4:
                    v = static_cast<double>(modo()) + 0.5;
                    break;
                case 5:
                    v = testo();
                    break;
                case 6:
                    v = json::array({modo()});
                    break;
                default:
                    v = json::object({{"modo", modo()}});
                    break;
            }
            const bool intero = evitato == json::value_t::number_integer ||
                                evitato == json::value_t::number_unsigned;
            if (v.type() != evitato && !(intero && v.is_number_integer())) return v;
        }
    }

    std::mt19937_64 caso_;
};

json documento(const std::vector<Regola>& regole) {
    return json::parse(PresetApp::codifica(regole).value());
}

// One stored text and whether the decoder must take it; none when only not crashing counts.
struct Ingresso {
    std::string testo;
    std::optional<std::vector<Regola>> atteso;
    bool noto = true;
};

Ingresso genera(Caso& c) {
    const std::vector<Regola> regole = c.regole();
    json d = documento(regole);
    switch (c.fino(6)) {
        case 0:  // as written
            return {d.dump(), regole};
        case 1: {  // extra keys and another order are fine
            for (json& voce : d) voce["versione"] = c.altroValore(json::value_t::discarded);
            return {d.dump(2), regole};
        }
        case 2: {  // a required key missing or of another type
            if (d.empty()) d.push_back(documento({{"a", "A", "/A", 1}})[0]);
            static const char* chiavi[] = {"bundle", "nome", "percorso", "modo"};
            json& voce = d[c.fino(d.size() - 1)];
            const char* chiave = chiavi[c.fino(3)];
            if (c.moneta()) {
                voce.erase(chiave);
            } else {
                voce[chiave] = c.altroValore(voce[chiave].type());
            }
            return {d.dump(), std::nullopt};
        }
        case 3: {  // an element that is no object, or no list at all
            if (c.moneta()) {
                d.push_back(c.altroValore(json::value_t::object));
            } else {
                d = c.altroValore(json::value_t::array);
            }
            return {d.dump(), std::nullopt};
        }
        case 4: {  // text cut short or bytes changed: no knowing in general
            std::string t = d.dump();
            if (c.moneta()) {
                t.resize(c.fino(t.size()));
            } else {
                for (std::size_t i = c.fino(4); i > 0 && !t.empty(); --i)
                    t[c.fino(t.size() - 1)] = static_cast<char>(c.fino(255));
            }
            return {t, std::nullopt, false};
        }
        case 5:  // anything at all
            return {c.byte(64), std::nullopt, false};
        default:  // trailing text after a whole document
            return {d.dump() + (c.moneta() ? "x" : ",[]"), std::nullopt};
    }
}

TEST(RegoleCasuali, TheDecoderTakesExactlyWholeListsOfWholeRules) {
    Caso c(20261231);
    int prese = 0;
    for (int i = 0; i < 100'000; ++i) {
        const Ingresso ingresso = genera(c);
        const std::optional<std::vector<Regola>> lette = PresetApp::decodifica(ingresso.testo);
        if (ingresso.noto) {
            ASSERT_EQ(lette, ingresso.atteso) << i << ": " << ingresso.testo;
        }
        if (!lette) continue;
        ++prese;
        const std::optional<std::string> ancora = PresetApp::codifica(*lette);
        ASSERT_TRUE(ancora) << i;
        ASSERT_EQ(PresetApp::decodifica(*ancora), lette) << i << ": " << ingresso.testo;
    }
    // Both answers were given often: otherwise the test would prove little.
    EXPECT_GT(prese, 20'000);
    EXPECT_LT(prese, 80'000);
}

TEST(RegoleCasuali, AWorldFindingAnyOfThemLosesNothingElse) {
    Caso c(7);
    for (int i = 0; i < 300; ++i) {
        const Ingresso ingresso = genera(c);
        MondoSimulato mondo;
        Impostazioni& impostazioni = mondo.impostazioni();
        impostazioni.imposta(PresetApp::chiaveRegole, ingresso.testo);
        impostazioni.imposta("collegamenti", std::string(R"({"mac": 26})"));
        // What the generator knows; for damaged text, the decoder the test above checks.
        const std::optional<std::vector<Regola>> lette =
            ingresso.noto ? ingresso.atteso : PresetApp::decodifica(ingresso.testo);

        PresetApp& preset = PresetApp::shared();
        ASSERT_EQ(preset.regole(), lette.value_or(std::vector<Regola>{})) << i;
        preset.impostaRegole({{"com.apple.Safari", "Safari", "/Applications/Safari.app", 5}});
        std::map<std::string, Valore> attese{
            {"collegamenti", std::string(R"({"mac": 26})")},
            {PresetApp::chiaveRegole,
             std::string(
                 R"([{"bundle":"com.apple.Safari","nome":"Safari","percorso":"/Applications/Safari.app","modo":5}])")}};
        if (!lette) attese[PresetApp::chiaveIlleggibile] = ingresso.testo;
        ASSERT_EQ(impostazioni.tutte(), attese) << i << ": " << ingresso.testo;
    }
}

}  // namespace
}  // namespace velarco
