#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/GestioneColore.h"
#include "platform/Piattaforma.h"

namespace velarco {

// The platform's colour management as it is, with the reason and description a colour manager
// reports set by the test.
class GestioneColoreConProblema final : public GestioneColore {
  public:
    GestioneColoreConProblema(std::unique_ptr<GestioneColore> gestione,
                              std::optional<ProblemaColore> problema,
                              std::optional<std::string> descrizione)
        : gestione_(std::move(gestione)),
          problema_(std::move(problema)),
          descrizione_(std::move(descrizione)) {}

    // Puts it in place of `piattaforma`'s colour management.
    static void installa(Piattaforma& piattaforma, std::optional<ProblemaColore> problema,
                         std::optional<std::string> descrizione = std::nullopt) {
        piattaforma.gestioneColore = std::make_unique<GestioneColoreConProblema>(
            std::move(piattaforma.gestioneColore), std::move(problema), std::move(descrizione));
    }

    bool assegnaProfilo(const std::string& uuid,
                        const std::optional<std::filesystem::path>& profilo) override {
        return gestione_->assegnaProfilo(uuid, profilo);
    }
    std::optional<ProblemaColore> problema() override { return problema_; }
    std::optional<std::string> descrizioneAssegnata() override { return descrizione_; }

  private:
    std::unique_ptr<GestioneColore> gestione_;
    std::optional<ProblemaColore> problema_;
    std::optional<std::string> descrizione_;
};

}  // namespace velarco
