/*
 * Wraps one workspace, owned through a unique pointer, and answers each query, command and
 * subscription with that workspace's own result, adding no state, caching or locking.
 */
#pragma once

#include <memory>
#include <utility>

#include "platform/AreaDiLavoro.h"

namespace velarco {

// A workspace over another that hands it every call: the base of the workspaces that add or
// change a few services of the one beneath and leave it the rest.
class AreaDiLavoroInoltrata : public AreaDiLavoro {
  public:
    // Takes ownership of `base`, which must not be null: the forwarding methods dereference it
    // without a check.
    explicit AreaDiLavoroInoltrata(std::unique_ptr<AreaDiLavoro> base) : base_(std::move(base)) {}

    std::vector<AppInEsecuzione> inEsecuzione() override { return base_->inEsecuzione(); }
    bool inEsecuzioneDiNome(std::string_view nome) override {
        return base_->inEsecuzioneDiNome(nome);
    }
    std::optional<AppInEsecuzione> inPrimoPiano() override { return base_->inPrimoPiano(); }
    bool attiva(Pid pid) override { return base_->attiva(pid); }
    bool apri(const std::string& url) override { return base_->apri(url); }
    QuestaApp questaApp() override { return base_->questaApp(); }
    std::optional<std::string> bundleDi(const std::string& percorso) override {
        return base_->bundleDi(percorso);
    }
    std::optional<std::vector<AppInstallata>> installate() override { return base_->installate(); }
    std::string nomeVisualizzato(const std::string& percorso) override {
        return base_->nomeVisualizzato(percorso);
    }
    // The callback is moved down and the Iscrizione comes back untouched, so this object keeps no
    // record of subscribers; cancelling acts directly on the registration made beneath.
    Iscrizione suSchermiCambiati(std::function<void()> azione) override {
        return base_->suSchermiCambiati(std::move(azione));
    }
    Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) override {
        return base_->suAppAttivata(std::move(azione));
    }
    Iscrizione suAppTerminata(std::function<void(const AppInEsecuzione&)> azione) override {
        return base_->suAppTerminata(std::move(azione));
    }
    Iscrizione suRiposo(std::function<void(EventoRiposo)> azione) override {
        return base_->suRiposo(std::move(azione));
    }
    Iscrizione suUrlRicevuto(std::function<void(const std::string&)> azione) override {
        return base_->suUrlRicevuto(std::move(azione));
    }
    std::optional<MotivoDesktopAssente> motivoPrimoPiano() override {
        return base_->motivoPrimoPiano();
    }

  protected:
    // Lets an override reach the wrapped workspace's service; calling its own method instead would
    // recurse. The reference stays valid only while this object lives.
    AreaDiLavoro& base() { return *base_; }

  private:
    // Destroyed after a derived class's own members, so an Iscrizione held there is cancelled
    // while the workspace beneath still exists.
    std::unique_ptr<AreaDiLavoro> base_;
};

}  // namespace velarco
