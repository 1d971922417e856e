#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/AreaDiLavoro.h"
#include "platform/x11/ChiamateXRandR.h"

namespace velarco {

// The workspace of `base` with the screen changes of an X server: RandR's screen, CRTC and
// output notifications, read on a connection of their own by a thread that waits on it,
// become suSchermiCambiati's callbacks on the world's main queue (one per batch of events
// read together). Everything else is `base`'s.
class AreaDiLavoroXRandR final : public AreaDiLavoro {
  public:
    AreaDiLavoroXRandR(std::unique_ptr<AreaDiLavoro> base, std::unique_ptr<ChiamateXRandR> eventi);
    ~AreaDiLavoroXRandR() override;
    AreaDiLavoroXRandR(const AreaDiLavoroXRandR&) = delete;
    AreaDiLavoroXRandR& operator=(const AreaDiLavoroXRandR&) = delete;

    std::vector<AppInEsecuzione> inEsecuzione() override { return base_->inEsecuzione(); }
    std::optional<AppInEsecuzione> inPrimoPiano() override { return base_->inPrimoPiano(); }
    bool attiva(Pid pid) override { return base_->attiva(pid); }
    bool apri(const std::string& url) override { return base_->apri(url); }
    QuestaApp questaApp() override { return base_->questaApp(); }
    std::optional<std::string> bundleDi(const std::string& percorso) override {
        return base_->bundleDi(percorso);
    }
    std::string nomeVisualizzato(const std::string& percorso) override {
        return base_->nomeVisualizzato(percorso);
    }
    std::optional<std::vector<AppInstallata>> installate() override { return base_->installate(); }
    Iscrizione suSchermiCambiati(std::function<void()> azione) override;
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

  private:
    void ascolta();

    std::unique_ptr<AreaDiLavoro> base_;
    std::unique_ptr<ChiamateXRandR> eventi_;
    int fermo_[2] = {-1, -1};  // a pipe: a byte written ends the thread
    std::mutex mutex_;
    // Made on the first registration, on the world's main queue, which exists by then.
    std::optional<Abbonati<>> abbonati_;
    std::thread filo_;
};

}  // namespace velarco
