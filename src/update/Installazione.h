#pragma once

#include <filesystem>

namespace velarco {

class Processi;

// How the running copy came to be where it is, which says whether it may replace itself.
struct Installazione {
    enum class Tipo {
        sostituibile,      // unpacked from one of our release archives: the updater replaces it
        gestorePacchetti,  // the distribution's package manager owns it and updates it
        sviluppo,          // a build tree, or a copy installed by hand: it never replaces itself
    };
    Tipo tipo = Tipo::sviluppo;
    // The folder holding bin/velarco: what an update replaces.
    std::filesystem::path prefisso{};

    // The manifest every release archive carries at the top of its tree.
    static constexpr const char* manifesto = "rilascio.json";

    // Looks at the program at `eseguibile`: files dpkg or rpm owns (asked through `processi`)
    // or a prefix under /usr that the user cannot write belong to the package manager; a tree
    // without our manifest is a development copy.
    static Installazione di(const std::filesystem::path& eseguibile, Processi& processi);
};

}  // namespace velarco
