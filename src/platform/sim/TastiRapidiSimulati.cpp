/*
 * Registers hot keys in the simulated computer's shared state, so instances on the same computer
 * see the same combinations. registra returns a reference that annulla later takes; subscribers
 * are attached to the computer's own tastoRapido notification.
 */
#include "platform/sim/TastiRapidiSimulati.h"

namespace velarco {

namespace {
// Shift, Control, Option and Command in the hot-key layout: nothing else can be registered.
constexpr std::uint32_t modificatoriNoti = 0x200 | 0x1000 | 0x800 | 0x100;
}  // namespace

RegistrazioneTasto TastiRapidiSimulati::registra(std::uint32_t id, std::uint32_t tasto,
                                                 std::uint32_t modificatori) {
    return computer_->modifica([&](ComputerSimulato::Stato& s) -> RegistrazioneTasto {
        // The accepted bits add up to 0x1B00: 0x1200 passes, while 0x1201 gets an empty result.
        if ((modificatori & ~modificatoriNoti) != 0) return {};
        bool preso = s.tastiAltrui.contains({tasto, modificatori});
        for (const auto& [_, registrato] : s.tastiRegistrati) {
            // The id plays no part, so one id may hold several combinations.
            preso = preso || (registrato.tasto == tasto && registrato.modificatori == modificatori);
        }
        if (preso) return {std::nullopt, true};
        const RiferimentoTasto riferimento = s.prossimoRiferimento++;
        s.tastiRegistrati[riferimento] = {id, tasto, modificatori};
        return {riferimento, false};
    });
}

void TastiRapidiSimulati::annulla(RiferimentoTasto riferimento) {
    // Frees the combination for a later registra; an unknown reference changes nothing.
    computer_->modifica([&](ComputerSimulato::Stato& s) { s.tastiRegistrati.erase(riferimento); });
}

Iscrizione TastiRapidiSimulati::suPressione(std::function<void(std::uint32_t id)> azione) {
    return computer_->notifiche().tastoRapido.aggiungi(std::move(azione));
}

}  // namespace velarco
