#pragma once

#include <optional>
#include <string>

namespace velarco {

// This application's registration as an item opened at login.
class AvvioAlLogin {
  public:
    virtual ~AvvioAlLogin() = default;

    virtual bool registrato() = 0;

    // Registers (true) or unregisters (false) the application. None on success; otherwise the
    // system's description of why it failed (the registration is then unchanged).
    virtual std::optional<std::string> imposta(bool attivo) = 0;
};

}  // namespace velarco
