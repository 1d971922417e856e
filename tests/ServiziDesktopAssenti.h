/*
 * Wraps three platform services in decorators that change one answer each: the reason the service
 * is missing. installa moves each service out of its slot in the Piattaforma, hands it to its
 * wrapper and puts the wrapper in the same slot, so callers keep using the same members. Each
 * wrapper owns what it wraps, and the three share the one reason given to installa.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Accessibilita.h"
#include "platform/AreaDiLavoroInoltrata.h"
#include "platform/MotivoDesktopAssente.h"
#include "platform/Piattaforma.h"
#include "platform/TastiRapidi.h"

namespace velarco {

// A session without global hot keys, without a known front application and without window
// moves, all for one reason: the platform's own services stay underneath and answer as they
// do, only each says it is missing (what the views tell the user depends on that alone).
namespace ServiziDesktopAssenti {

// Registering, cancelling and listening still reach the wrapped service, so a hot key can be
// registered even while motivoAssenza() gives a reason. Code under test has to consult the reason
// itself; no call is refused here.
class Tasti final : public TastiRapidi {
  public:
    Tasti(std::unique_ptr<TastiRapidi> base, MotivoDesktopAssente motivo)
        : base_(std::move(base)), motivo_(motivo) {}
    RegistrazioneTasto registra(std::uint32_t id, std::uint32_t tasto,
                                std::uint32_t modificatori) override {
        return base_->registra(id, tasto, modificatori);
    }
    void annulla(RiferimentoTasto riferimento) override { base_->annulla(riferimento); }
    Iscrizione suPressione(std::function<void(std::uint32_t)> azione) override {
        return base_->suPressione(std::move(azione));
    }
    std::optional<MotivoDesktopAssente> motivoAssenza() override { return motivo_; }

  private:
    std::unique_ptr<TastiRapidi> base_;
    MotivoDesktopAssente motivo_;
};

class Area final : public AreaDiLavoroInoltrata {
  public:
    // The base class takes the wrapped service and this class keeps only the reason, so there is
    // no forwarding to write here.
    Area(std::unique_ptr<AreaDiLavoro> base, MotivoDesktopAssente motivo)
        : AreaDiLavoroInoltrata(std::move(base)), motivo_(motivo) {}
    std::optional<MotivoDesktopAssente> motivoPrimoPiano() override { return motivo_; }

  private:
    MotivoDesktopAssente motivo_;
};

// Window references come from the wrapped service and go back to it unchanged, so one obtained
// before the wrapping can still be passed here. Moves and resizes are carried out as usual, and
// their results are the wrapped service's own.
class Finestre final : public Accessibilita {
  public:
    Finestre(std::unique_ptr<Accessibilita> base, MotivoDesktopAssente motivo)
        : base_(std::move(base)), motivo_(motivo) {}
    bool autorizzato(bool chiedi) override { return base_->autorizzato(chiedi); }
    std::optional<std::vector<RiferimentoFinestra>> finestre(Pid pid) override {
        return base_->finestre(pid);
    }
    std::optional<RiferimentoFinestra> finestraAttiva(Pid pid) override {
        return base_->finestraAttiva(pid);
    }
    std::optional<std::string> titolo(const RiferimentoFinestra& f) override {
        return base_->titolo(f);
    }
    std::optional<Punto> posizione(const RiferimentoFinestra& f) override {
        return base_->posizione(f);
    }
    std::optional<Dimensione> dimensione(const RiferimentoFinestra& f) override {
        return base_->dimensione(f);
    }
    std::optional<bool> ridotta(const RiferimentoFinestra& f) override { return base_->ridotta(f); }
    bool impostaPosizione(const RiferimentoFinestra& f, Punto p) override {
        return base_->impostaPosizione(f, p);
    }
    bool impostaDimensione(const RiferimentoFinestra& f, Dimensione d) override {
        return base_->impostaDimensione(f, d);
    }
    std::optional<MotivoDesktopAssente> motivoAssenza() override { return motivo_; }

  private:
    std::unique_ptr<Accessibilita> base_;
    MotivoDesktopAssente motivo_;
};

// Puts the three in place of `piattaforma`'s services, over them.
inline void installa(Piattaforma& piattaforma, MotivoDesktopAssente motivo) {
    // The old service has moved into the wrapper before the slot is assigned, so the assignment
    // destroys nothing and a plain pointer to the old service stays valid while the wrapper lives.
    // A second call wraps the wrappers again, and the newest reason is the one reported.
    piattaforma.tastiRapidi = std::make_unique<Tasti>(std::move(piattaforma.tastiRapidi), motivo);
    piattaforma.areaDiLavoro = std::make_unique<Area>(std::move(piattaforma.areaDiLavoro), motivo);
    piattaforma.accessibilita =
        std::make_unique<Finestre>(std::move(piattaforma.accessibilita), motivo);
}

}  // namespace ServiziDesktopAssenti

}  // namespace velarco
