/*
 * Runs one thread that owns its own bus connection, subscribes to the sleep signal, then
 * alternates between draining the bus and waiting in poll on two descriptors, the bus's and an
 * eventfd. The destructor writes to the eventfd to end that loop, then joins. The thread publishes
 * stato_ and finito_ under mutex_ and announces them through cambiato_, which is what the two
 * waiting methods sleep on. The callback runs inside sd_bus_process, so a slow one holds up later
 * signals and the destructor alike.
 */
#include "platform/linux/VegliaRiposo.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>

namespace velarco {

namespace {

constexpr const char* servizioLogin = "org.freedesktop.login1";
constexpr const char* oggettoLogin = "/org/freedesktop/login1";
constexpr const char* interfacciaLogin = "org.freedesktop.login1.Manager";
// A bus that takes longer than this to answer our subscription is treated as unusable, so the
// destructor never waits long on a stuck peer.
constexpr std::uint64_t attesaChiamateUs = 2'000'000;

struct ChiudiBus {
    void operator()(sd_bus* bus) const { sd_bus_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, ChiudiBus>;

std::int64_t adessoMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

Bus connetti(const std::string& indirizzo) {
    sd_bus* nuovo = nullptr;
    if (sd_bus_new(&nuovo) < 0) return nullptr;
    Bus bus(nuovo);
    if (sd_bus_set_address(nuovo, indirizzo.c_str()) < 0 || sd_bus_set_bus_client(nuovo, 1) < 0 ||
        sd_bus_set_method_call_timeout(nuovo, attesaChiamateUs) < 0 || sd_bus_start(nuovo) < 0) {
        return nullptr;
    }
    return bus;
}

int suPrepareForSleep(sd_bus_message* messaggio, void* dati, sd_bus_error*) {
    // sd-bus stores a "b" argument as a whole int, so a C++ bool here would be written past its
    // end.
    int dorme = 0;
    // A signal with other arguments than logind's is not ours to interpret.
    if (sd_bus_message_read(messaggio, "b", &dorme) < 0) return 0;
    const auto& notifica = *static_cast<const std::function<void(EventoRiposo)>*>(dati);
    notifica(dorme != 0 ? EventoRiposo::sistemaDorme : EventoRiposo::sistemaSveglio);
    return 0;
}

// Milliseconds from now until the bus's own next deadline; -1 for none.
int attesaBus(sd_bus* bus) {
    std::uint64_t scadenzaUs = 0;
    if (sd_bus_get_timeout(bus, &scadenzaUs) < 0 || scadenzaUs == UINT64_MAX) return -1;
    // The deadline is an absolute CLOCK_MONOTONIC time, hence the same clock in adessoMs:
    // 5,000,900 µs seen at 4,800 ms leaves 200 ms. One already past becomes 0, since a negative
    // value would make poll wait without limit.
    const std::int64_t resto = static_cast<std::int64_t>(scadenzaUs / 1000) - adessoMs();
    return static_cast<int>(std::clamp<std::int64_t>(resto, 0, std::numeric_limits<int>::max()));
}

}  // namespace

VegliaRiposo::VegliaRiposo(std::string indirizzoBus, std::function<void(EventoRiposo)> notifica)
    : indirizzo_(std::move(indirizzoBus)),
      notifica_(std::move(notifica)),
      sveglia_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // Without the eventfd the thread could not be woken to stop, so none is started and both
    // waiting methods return at once.
    if (sveglia_ < 0) {
        finito_ = true;
        stato_ = Stato::senzaBus;
        return;
    }
    filo_ = std::thread([this] { esegui(); });
}

VegliaRiposo::~VegliaRiposo() {
    if (filo_.joinable()) {
        const std::uint64_t uno = 1;
        // The eventfd's counter keeps the write, so the wake-up is not lost when the thread has
        // yet to reach poll.
        [[maybe_unused]] const ssize_t scritti = ::write(sveglia_, &uno, sizeof uno);
        filo_.join();
    }
    if (sveglia_ >= 0) ::close(sveglia_);
}

std::string VegliaRiposo::indirizzoDiSistema(const std::optional<std::string>& variabile) {
    if (variabile && !variabile->empty()) return *variabile;
    return "unix:path=/run/dbus/system_bus_socket";
}

bool VegliaRiposo::attendiAscolto(std::chrono::milliseconds limite) {
    std::unique_lock blocco(mutex_);
    cambiato_.wait_for(blocco, limite, [this] { return stato_ != Stato::avvio; });
    return stato_ == Stato::inAscolto;
}

bool VegliaRiposo::attendiFine(std::chrono::milliseconds limite) {
    std::unique_lock blocco(mutex_);
    return cambiato_.wait_for(blocco, limite, [this] { return finito_; });
}

void VegliaRiposo::imposta(Stato stato) {
    {
        std::lock_guard blocco(mutex_);
        stato_ = stato;
    }
    cambiato_.notify_all();
}

void VegliaRiposo::esegui() {
    Bus bus = connetti(indirizzo_);
    // The match is in place once this returns, so no signal sent afterwards is missed.
    if (bus &&
        sd_bus_match_signal(bus.get(), nullptr, servizioLogin, oggettoLogin, interfacciaLogin,
                            "PrepareForSleep", suPrepareForSleep,
                            const_cast<std::function<void(EventoRiposo)>*>(&notifica_)) < 0) {
        bus.reset();
    }
    imposta(bus ? Stato::inAscolto : Stato::senzaBus);

    while (bus) {
        int esito = 0;
        // One call handles at most one message. Those already read into sd-bus's own queue would
        // not make the socket readable again, so the queue is emptied before poll.
        while ((esito = sd_bus_process(bus.get(), nullptr)) > 0) {
        }
        if (esito < 0) {
            bus.reset();
            imposta(Stato::senzaBus);
            break;
        }
        pollfd attese[2] = {
            {sveglia_, POLLIN, 0},
            {sd_bus_get_fd(bus.get()), static_cast<short>(sd_bus_get_events(bus.get())), 0}};
        // After EINTR the revents are still the zeros set above, and the loop simply goes round
        // again.
        if (::poll(attese, 2, attesaBus(bus.get())) < 0 && errno != EINTR) break;
        if ((attese[0].revents & POLLIN) != 0) break;
    }
    // Closed before finito_ is set, so once attendiFine returns true no callback can follow.
    bus.reset();
    {
        std::lock_guard blocco(mutex_);
        finito_ = true;
    }
    cambiato_.notify_all();
}

}  // namespace velarco
