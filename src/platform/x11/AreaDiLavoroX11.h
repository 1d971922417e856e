#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Abbonati.h"
#include "platform/AreaDiLavoroInoltrata.h"
#include "platform/linux/AreaDiLavoroLinux.h"

struct _XDisplay;

namespace velarco {

// The Linux workspace `base` with the front application of an X11 desktop, read on a
// connection of its own: the window manager's `_NET_ACTIVE_WINDOW` on the root window, each
// change read by a thread that waits on the connection, gives the window's application (its
// `_NET_WM_PID` and `WM_CLASS` matched to a desktop entry by `base`). A change to another
// application becomes suAppAttivata's callbacks on the world's main queue; this process's own
// windows come as this application, which the per-app code leaves alone. The processes owning
// the managed windows (`_NET_CLIENT_LIST`) are the regular applications; the others are
// accessory. Everything else is `base`'s.
class AreaDiLavoroX11 final : public AreaDiLavoroInoltrata {
  public:
    // `base` wrapped; `base` itself when the server at `display` does not open.
    static std::unique_ptr<AreaDiLavoro> avvolgi(std::unique_ptr<AreaDiLavoroLinux> base,
                                                 const std::string& display);
    ~AreaDiLavoroX11() override;
    AreaDiLavoroX11(const AreaDiLavoroX11&) = delete;
    AreaDiLavoroX11& operator=(const AreaDiLavoroX11&) = delete;

    std::vector<AppInEsecuzione> inEsecuzione() override;
    // The application of the active window, as last read; none without an active window.
    std::optional<AppInEsecuzione> inPrimoPiano() override;
    // Without an EWMH window manager no window is known to be in front.
    std::optional<MotivoDesktopAssente> motivoPrimoPiano() override;
    // Asks the window manager to activate the process's topmost managed window. False when it
    // has none.
    bool attiva(Pid pid) override;
    // One notice per change of application: a second window of the one in front, or the same
    // window again, is none. Nothing is registered while no world is installed.
    Iscrizione suAppAttivata(std::function<void(const AppInEsecuzione&)> azione) override;

  private:
    // What the active window says of itself.
    struct Finestra {
        unsigned long id = 0;
        Pid pid = 0;
        std::string istanza, classe;
    };

    AreaDiLavoroX11(std::unique_ptr<AreaDiLavoroLinux> base, _XDisplay* display);
    // Called with mutex_ held.
    std::optional<Finestra> finestraAttiva();
    Pid pidDi(unsigned long finestra);
    void leggiClienti();
    std::optional<AppInEsecuzione> applicazioneDi(const std::optional<Finestra>& finestra);

    void ascolta();
    // Handles the events read so far; gives whether more have been read meanwhile.
    bool consumaEventi();
    void sveglia();

    AreaDiLavoroLinux& linux_;  // the base, for matching windows to desktop entries
    _XDisplay* display_;
    unsigned long radice_ = 0;
    unsigned long atomoAttiva_ = 0, atomoClienti_ = 0, atomoPila_ = 0, atomoPid_ = 0;

    std::mutex mutex_;                      // the connection and everything below
    std::map<unsigned long, Pid> clienti_;  // the managed windows and their processes (0: unknown)
    std::optional<AppInEsecuzione> davanti_;
    std::optional<AppInEsecuzione> notificata_;  // the application of the last notice
    std::optional<Abbonati<AppInEsecuzione>> abbonati_;
    bool fermati_ = false;
    int sveglia_[2] = {-1, -1};
    std::thread filo_;
};

}  // namespace velarco
