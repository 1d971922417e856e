#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/Scheda.h"

namespace velarco {

// One entry of the manual. Texts are the Italian keys of the translation table; `mostra` says
// whether the entry applies to the monitor and the computer as they are now.
struct VoceManuale {
    std::string id;  // also its page name in the viewer
    std::string titolo;
    std::optional<Scheda> scheda;        // the tab where the feature lives
    std::vector<std::string> correlate;  // related entries, in order, shown or not
    std::optional<std::string> url;      // an outside page about the feature
    std::string testo;                   // formatted text: links written into it work
    std::string icona;
    std::function<bool()> mostra;
};

// A chapter of the manual with only the entries shown now.
struct Capitolo {
    std::string id;
    std::string titolo;
    std::string icona;
    std::vector<VoceManuale> voci;
};

// The manual's fixed content: the monitor's functions, this program's features and the
// data sheet of each model.
namespace Manuale {

// Built anew on each call; each rule reads the monitor identity and the desktop when asked.
std::vector<VoceManuale> voci();
std::vector<VoceManuale> vociVL();

// (label, value) pairs per model name, in order; Italian texts, shown through L.
using Specifiche = std::vector<std::pair<std::string, std::string>>;
const std::map<std::string, Specifiche, std::less<>>& specifiche();

// The two chapters with their shown entries, a chapter left without any dropped.
std::vector<Capitolo> capitoli();

// The ASUS web site's address, scheme and host, without a trailing slash: a user default,
// "https://www.asus.com" unless it holds an http(s) address.
std::string sitoASUS();
inline constexpr const char* chiaveSitoASUS = "sitoASUS";

// The ASUS web site's product search for a model name.
std::string ricercaASUS(std::string_view modello);

// `testo` percent-encoded for a URL query: every byte but the unreserved characters.
std::string codificaQuery(std::string_view testo);

}  // namespace Manuale

}  // namespace velarco
