/*
 * Puts a counter in front of another ChiamateColord, so that a test can tell how many calls an
 * operation cost. Each counted method adds one to the caller's integer and hands the same
 * arguments to the wrapped object, whose answer comes back unchanged, errors included. The count
 * lives outside this object, so it can still be read once the wrapper has been moved into the code
 * under test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/ChiamateColord.h"

namespace velarco {

// Another seam's calls passed through and counted: each is one D-Bus round trip.
class ChiamateContate final : public ChiamateColord {
  public:
    // `vere` must not be null: the methods dereference it without a check.
    ChiamateContate(std::unique_ptr<ChiamateColord> vere, int& conto)
        : vere_(std::move(vere)), conto_(conto) {}

    Risposta<std::string> trovaDispositivoPerProprieta(const std::string& chiave,
                                                       const std::string& valore) override {
        // The comma operator counts first and then calls, so a call that answers with an error is
        // counted too.
        return (++conto_, vere_->trovaDispositivoPerProprieta(chiave, valore));
    }
    Risposta<std::string> trovaDispositivoPerId(const std::string& id) override {
        return (++conto_, vere_->trovaDispositivoPerId(id));
    }
    Risposta<std::string> creaDispositivo(const std::string& id, const Proprieta& p) override {
        return (++conto_, vere_->creaDispositivo(id, p));
    }
    Risposta<std::vector<std::string>> profiliDispositivo(const std::string& d) override {
        return (++conto_, vere_->profiliDispositivo(d));
    }
    Risposta<Fatto> aggiungiProfilo(const std::string& d, const std::string& p) override {
        return (++conto_, vere_->aggiungiProfilo(d, p));
    }
    Risposta<Fatto> rimuoviProfilo(const std::string& d, const std::string& p) override {
        return (++conto_, vere_->rimuoviProfilo(d, p));
    }
    Risposta<Fatto> rendiPredefinito(const std::string& d, const std::string& p) override {
        return (++conto_, vere_->rendiPredefinito(d, p));
    }
    Risposta<std::string> trovaProfiloPerFile(const std::string& file) override {
        return (++conto_, vere_->trovaProfiloPerFile(file));
    }
    Risposta<std::string> trovaProfiloPerId(const std::string& id) override {
        return (++conto_, vere_->trovaProfiloPerId(id));
    }
    Risposta<std::string> creaProfilo(const std::string& id, int fd, const Proprieta& p) override {
        return (++conto_, vere_->creaProfilo(id, fd, p));
    }
    Risposta<Profilo> profilo(const std::string& percorso) override {
        return (++conto_, vere_->profilo(percorso));
    }
    // Forwarded but left out of the count.
    bool gestoreCambiato() override { return vere_->gestoreCambiato(); }

  private:
    std::unique_ptr<ChiamateColord> vere_;
    // Must outlive this object. Counting goes on from the value the caller left in it.
    int& conto_;
};

}  // namespace velarco
