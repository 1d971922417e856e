#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/GestioneColore.h"

struct _XDisplay;

namespace velarco {

// The colour management of an X11 session: another one's assignments (colord's), with the
// X server told of the main display's profile as the X colour profile convention has it, for
// the programs that colour-manage by themselves: the root window's _ICC_PROFILE property holds
// the profile's bytes (CARDINAL, 8-bit) after each assignment accepted for the main display,
// and is deleted when it gets its factory profile back. Other displays' assignments, refused
// ones and unreadable files leave the property as it is. Thread-safe.
class ProfiloIccX11 final : public GestioneColore {
  public:
    // Whether the display with this UUID is the main one.
    using Principale = std::function<bool(const std::string& uuid)>;

    // `gestione` telling the server at `display` (":0"), over a connection of its own;
    // `gestione` itself when that does not open.
    static std::unique_ptr<GestioneColore> sopra(const std::string& display,
                                                 std::unique_ptr<GestioneColore> gestione,
                                                 Principale principale);
    ~ProfiloIccX11() override;
    ProfiloIccX11(const ProfiloIccX11&) = delete;
    ProfiloIccX11& operator=(const ProfiloIccX11&) = delete;

    bool assegnaProfilo(const std::string& uuid,
                        const std::optional<std::filesystem::path>& profilo) override;
    std::optional<ProblemaColore> problema() override;
    std::optional<std::string> descrizioneAssegnata() override;

  private:
    ProfiloIccX11(_XDisplay* x, std::unique_ptr<GestioneColore> gestione, Principale principale);

    std::mutex l_;  // around the connection's use
    _XDisplay* x_;
    std::unique_ptr<GestioneColore> gestione_;
    Principale principale_;
};

}  // namespace velarco
