#pragma once

#include <memory>
#include <string>

#include "platform/LayoutTastiera.h"

struct xcb_connection_t;
struct xkb_context;

namespace velarco {

// The X server's current keyboard layout through xkbcommon, read afresh for each key so that
// a layout switched meanwhile (setxkbmap, the desktop's layout switcher) is the one named.
class LayoutTastieraX11 final : public LayoutTastiera {
  public:
    // None when the server at `display` does not open or lacks the XKB extension.
    static std::unique_ptr<LayoutTastieraX11> apri(const std::string& display);
    ~LayoutTastieraX11() override;
    LayoutTastieraX11(const LayoutTastieraX11&) = delete;
    LayoutTastieraX11& operator=(const LayoutTastieraX11&) = delete;

    std::optional<std::string> carattere(std::uint32_t tasto) override;

  private:
    LayoutTastieraX11(xcb_connection_t* connessione, xkb_context* contesto);

    xcb_connection_t* connessione_;
    xkb_context* contesto_;
};

}  // namespace velarco
