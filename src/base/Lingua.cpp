/*
 * Works out whether interface texts use "it" or "en", from the stored choice and the locale
 * variables. The one-argument-free codice() reads the choice through scelta(), which goes to the
 * settings of the current Contesto, and hands it to the two-argument overload, which decides from
 * its parameters alone. Nothing is cached here.
 */
#include "base/Lingua.h"

#include "base/Contesto.h"

namespace velarco {

namespace {
// The C and POSIX locales name no language.
bool nominaUnaLingua(std::string_view valore) {
    // The dot keeps the prefix test to forms with a charset, such as "C.UTF-8".
    return !valore.empty() && valore != "C" && valore != "POSIX" && !valore.starts_with("C.") &&
           !valore.starts_with("POSIX.");
}
}  // namespace

std::string_view Lingua::valoreGrezzo() const {
    switch (caso_) {
        case italiano:
            return "italiano";
        case english:
            return "english";
        case automatica:
            break;
    }
    return "automatica";
}

Lingua Lingua::daValoreGrezzo(std::string_view valore) {
    if (valore == "italiano") return italiano;
    if (valore == "english") return english;
    return automatica;
}

Lingua Lingua::scelta() {
    Impostazioni* impostazioni = Contesto::impostazioni();
    if (impostazioni == nullptr) return automatica;
    const auto valore = impostazioni->testo(std::string(chiave));
    return daValoreGrezzo(valore.value_or(""));
}

void Lingua::impostaScelta(Lingua lingua) {
    // With no settings installed the choice is dropped, and scelta() keeps answering automatica.
    if (Impostazioni* impostazioni = Contesto::impostazioni()) {
        impostazioni->imposta(std::string(chiave), std::string(lingua.valoreGrezzo()));
    }
}

std::string_view Lingua::codice() {
    const Lingua scelta = Lingua::scelta();
    // The system's languages matter only to the automatic choice; menus ask on every text.
    return codice(scelta, scelta == automatica ? lingueDiSistema() : std::vector<std::string>{});
}

// Only the first entry of `preferite` counts: {"de", "it"} gives "en".
std::string_view Lingua::codice(Lingua scelta, const std::vector<std::string>& preferite) {
    switch (scelta) {
        case italiano:
            return "it";
        case english:
            return "en";
        case automatica:
            break;
    }
    // A system that names no language (LANG=C.UTF-8, or nothing set) reads English.
    if (!preferite.empty() && preferite.front().starts_with("it")) return "it";
    return "en";
}

std::vector<std::string> Lingua::lingueDiSistema(const Ambiente& ambiente) {
    std::vector<std::string> lingue;
    if (const auto elenco = ambiente("LANGUAGE")) {
        std::string_view resto = *elenco;
        // Each turn takes one entry off the front: "it:C::en" yields "it" and "en", the "C" and
        // the empty entry being skipped.
        while (!resto.empty()) {
            const std::size_t due = resto.find(':');
            const std::string_view voce = resto.substr(0, due);
            if (nominaUnaLingua(voce)) lingue.emplace_back(voce);
            resto = due == std::string_view::npos ? std::string_view{} : resto.substr(due + 1);
        }
    }
    // These come after the LANGUAGE entries, so they settle the automatic choice only when
    // LANGUAGE names no language.
    for (const char* variabile : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto valore = ambiente(variabile); valore && nominaUnaLingua(*valore)) {
            lingue.push_back(*valore);
        }
    }
    return lingue;
}

}  // namespace velarco
