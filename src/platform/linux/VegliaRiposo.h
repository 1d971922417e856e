#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/AreaDiLavoro.h"

namespace velarco {

// Watches the system for sleep and wake from a thread of its own: logind's
// PrepareForSleep(true / false) signal on the system bus. Every change is handed to `notifica`
// on that thread, in the order it happened. A bus that cannot be reached or goes away ends the
// thread quietly.
class VegliaRiposo {
  public:
    // `indirizzoBus` is a D-Bus address ("unix:path=...").
    VegliaRiposo(std::string indirizzoBus, std::function<void(EventoRiposo)> notifica);
    // Wakes the thread and waits for it.
    ~VegliaRiposo();
    VegliaRiposo(const VegliaRiposo&) = delete;
    VegliaRiposo& operator=(const VegliaRiposo&) = delete;

    // The address of the system bus: DBUS_SYSTEM_BUS_ADDRESS when set, else the usual socket.
    static std::string indirizzoDiSistema(const std::optional<std::string>& variabile);

    // Waits up to `limite` for the watching to begin: the signal subscribed on the bus. False
    // when it did not, or the bus could not be used.
    bool attendiAscolto(std::chrono::milliseconds limite);
    // Waits up to `limite` for the thread to end; true when it has.
    bool attendiFine(std::chrono::milliseconds limite);

  private:
    enum class Stato { avvio, inAscolto, senzaBus };
    void esegui();
    void imposta(Stato stato);

    const std::string indirizzo_;
    const std::function<void(EventoRiposo)> notifica_;
    int sveglia_ = -1;  // an eventfd the destructor writes to

    std::mutex mutex_;
    std::condition_variable cambiato_;
    Stato stato_ = Stato::avvio;
    bool finito_ = false;
    std::thread filo_;
};

}  // namespace velarco
