#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Ambiente.h"
#include "platform/AreaDiLavoro.h"
#include "platform/Processi.h"
#include "platform/linux/VegliaRiposo.h"
#include "platform/linux/VociDesktop.h"

namespace velarco {

// The workspace of a Linux desktop, over another one (the nothing-attached one) for what it
// does not do yet: the running processes from <radice>/proc, known by the desktop entries of
// the installed applications, URLs opened with xdg-open, the display settings with the
// desktop's own program, and sleep and wake from logind on the system bus and from the
// connectors' DPMS state under <radice>/sys. Programs are found on the PATH that `ambiente`
// gives and started through `processi`; the desktop entries' folders come from it too.
class AreaDiLavoroLinux final : public AreaDiLavoro {
  public:
    // The address the core opens the display settings with.
    static constexpr const char* urlImpostazioniSchermi =
        "x-apple.systempreferences:com.apple.Displays-Settings.extension";

    AreaDiLavoroLinux(std::unique_ptr<AreaDiLavoro> base, std::filesystem::path radice,
                      Ambiente ambiente, Processi& processi);
    ~AreaDiLavoroLinux() override;

    // Every process, by pid, none of them with windows this backend knows of. A process whose
    // executable an application's desktop entry starts is that application: the entry's id,
    // Name and file; any other has its `comm` as the name and its executable as the path (when
    // it may be read). Read at most once a second.
    std::vector<AppInEsecuzione> inEsecuzione() override;
    std::optional<AppInEsecuzione> inPrimoPiano() override;
    bool attiva(Pid pid) override;
    // The display settings address starts the first of the desktops' display settings programs
    // found; other settings addresses have none; any other address goes to xdg-open as its one
    // argument. False when no program is there to start, or the address could be taken for an
    // option.
    bool apri(const std::string& url) override;
    // Known by its desktop entry's id, like every application here.
    QuestaApp questaApp() override;
    // The id of the desktop entry at `percorso`; none for any other file.
    std::optional<std::string> bundleDi(const std::string& percorso) override;
    // The Name of the desktop entry at `percorso`; the file name for any other file.
    std::string nomeVisualizzato(const std::string& percorso) override;
    // The desktop entries an application chooser shows.
    std::optional<std::vector<AppInstallata>> installate() override;
    Iscrizione suSchermiCambiati(std::function<void()> azione) override;
    Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) override;
    Iscrizione suAppTerminata(std::function<void(const AppInEsecuzione&)> azione) override;
    // On the installed world's main queue; nothing is registered while no world is installed.
    Iscrizione suRiposo(std::function<void(EventoRiposo)> azione) override;
    Iscrizione suUrlRicevuto(std::function<void(const std::string&)> azione) override;
    std::optional<MotivoDesktopAssente> motivoPrimoPiano() override {
        return base_->motivoPrimoPiano();
    }

    // The watcher of sleep and wake, for those who must know when it listens.
    VegliaRiposo& vegliaRiposo() { return *veglia_; }

    // The installed applications.
    VociDesktop& vociDesktop() { return voci_; }

    // The application a window of process `pid` (0 when unknown) with the WM_CLASS `istanza`
    // and `classe` belongs to: this one for this process's windows; else the desktop entry
    // whose StartupWMClass is the class (or the instance), else the one that starts the
    // process's executable, else the one named after the class (or the instance); else an
    // application without identifier named after the class. A regular application.
    AppInEsecuzione applicazioneDellaFinestra(Pid pid, const std::string& istanza,
                                              const std::string& classe);

  private:
    struct Abbonamenti;

    std::unique_ptr<AreaDiLavoro> base_;
    const std::filesystem::path radice_;
    const Ambiente ambiente_;
    Processi& processi_;
    std::shared_ptr<Abbonamenti> abbonamenti_;
    VociDesktop voci_;

    std::mutex mutexProcessi_;
    std::optional<std::chrono::steady_clock::time_point> letti_;
    std::vector<AppInEsecuzione> processiLetti_;

    std::unique_ptr<VegliaRiposo> veglia_;  // last: its thread uses the members above
};

}  // namespace velarco
