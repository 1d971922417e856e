#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ProvaPannello.h"
#include "descrizioni/Blocco.h"
#include "panel/AzioniPannello.h"
#include "panel/Scheda.h"

namespace velarco {

// A tab's sections as a test reads them: a section by key, an element by the keys leading to
// it through rows, every key unique within its section.
struct SezioniProva {
    std::vector<Sezione> sezioni;

    std::vector<std::string> chiavi() const {
        std::vector<std::string> elenco;
        for (const Sezione& s : sezioni) elenco.push_back(s.chiave);
        return elenco;
    }
    const Sezione* sezione(const std::string& chiave) const {
        for (const Sezione& s : sezioni) {
            if (s.chiave == chiave) return &s;
        }
        return nullptr;
    }
    // The element reached from section `chiave` through `percorso`; none when absent.
    std::optional<Blocco> blocco(const std::string& chiave,
                                 const std::vector<std::string>& percorso) const {
        const Sezione* s = sezione(chiave);
        if (!s) return std::nullopt;
        const std::vector<Blocco>* livello = &s->contenuto;
        const Blocco* trovato = nullptr;
        for (const std::string& passo : percorso) {
            trovato = nullptr;
            for (const Blocco& b : *livello) {
                if (b.chiave == passo) trovato = &b;
            }
            if (!trovato) return std::nullopt;
            livello = &trovato->figli;
        }
        return *trovato;
    }
    // The keys of a section's elements, top to bottom.
    std::vector<std::string> contenuto(const std::string& chiave) const {
        std::vector<std::string> elenco;
        if (const Sezione* s = sezione(chiave)) {
            for (const Blocco& b : s->contenuto) elenco.push_back(b.chiave);
        }
        return elenco;
    }
};

inline void controllaChiavi(const std::vector<Blocco>& blocchi, const std::string& dove) {
    std::set<std::string> viste;
    for (const Blocco& b : blocchi) {
        EXPECT_TRUE(viste.insert(b.chiave).second) << dove << ": key used twice: " << b.chiave;
        controllaChiavi(b.figli, dove + "/" + b.chiave);
    }
}

// (text, value, selected) of each option of a grid or picker, for one comparison.
using OpzioneVista = std::tuple<std::string, long long, bool>;
inline std::vector<OpzioneVista> opzioni(const std::optional<Blocco>& b) {
    std::vector<OpzioneVista> elenco;
    if (!b) return elenco;
    for (const Blocco::Opzione& o : b->opzioni) elenco.emplace_back(o.testo, o.valore, o.selezionata);
    return elenco;
}

// One tab of the panel as a test reads it: the panel described with that tab stored, every key
// checked.
class ProvaScheda : public ProvaPannello {
  protected:
    explicit ProvaScheda(Scheda scheda) : scheda_(scheda) {}

    SezioniProva descrivi() {
        SezioniProva prova{vista(scheda_).sezioni};
        std::set<std::string> sezioni;
        for (const Sezione& s : prova.sezioni) {
            EXPECT_TRUE(sezioni.insert(s.chiave).second) << "section key used twice: " << s.chiave;
            controllaChiavi(s.contenuto, s.chiave);
        }
        return prova;
    }

    // Uses element `b` as the shell does: `valore` appended to its action, sent to the panel's
    // actions.
    static void premi(const std::optional<Blocco>& b, long long valore) {
        ASSERT_TRUE(b && b->azione);
        Azione azione = *b->azione;
        azione.numeri.push_back(valore);
        AzioniPannello::shared().esegui(azione);
    }

    // An executable file under the simulated home folder.
    void installa(const std::filesystem::path& relativo) {
        mondo.scriviInHome(relativo, "#!/bin/sh\n");
        std::filesystem::permissions(mondo.home() / relativo, std::filesystem::perms::owner_all);
    }

  private:
    Scheda scheda_;
};

}  // namespace velarco
