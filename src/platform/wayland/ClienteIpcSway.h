#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velarco {

// One connection to sway's IPC socket ($SWAYSOCK): i3's framing, the magic "i3-ipc", then the
// payload's length and the message type as native 32-bit integers, then a JSON payload.
// Not thread-safe: one user at a time.
class ClienteIpcSway {
  public:
    static constexpr std::uint32_t comando = 0;  // RUN_COMMAND
    static constexpr std::uint32_t iscrivi = 2;  // SUBSCRIBE
    static constexpr std::uint32_t uscite = 3;   // GET_OUTPUTS
    // Events carry the high bit; the output event is event number 1.
    static constexpr std::uint32_t eventoUscita = 0x80000001;

    struct Messaggio {
        std::uint32_t tipo = 0;
        std::string corpo;
    };

    // None when nothing listens at `percorso`.
    static std::unique_ptr<ClienteIpcSway> apri(const std::string& percorso);
    ~ClienteIpcSway();
    ClienteIpcSway(const ClienteIpcSway&) = delete;
    ClienteIpcSway& operator=(const ClienteIpcSway&) = delete;

    // Sends a message and gives the reply of its type, skipping events that come before it;
    // none when the connection broke or sway sent something that is no message.
    std::optional<std::string> chiedi(std::uint32_t tipo, std::string_view corpo);

    // Waits for the next message; none when the connection broke.
    std::optional<Messaggio> leggi();

    // For waiting on the connection together with other descriptors.
    int descrittore() const { return fd_; }

  private:
    explicit ClienteIpcSway(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace velarco
