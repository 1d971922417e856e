/*
 * Answers layout questions with fixed neutral results: no other screen, no calibrator, nothing
 * saved. Encoding gives an empty object whatever the input, and decoding gives none. The alignment
 * callback is the one thing held, in a StatoDisposizione fetched from the current Mondo.
 */
#include "windows/Disposizione.h"

#include <mutex>

#include "base/Mondo.h"

namespace velarco {

namespace {

struct StatoDisposizione {
    explicit StatoDisposizione(Mondo&) {}
    std::mutex l;
    std::function<void()> richiediAllineamento;  // guarded by `l`
};

StatoDisposizione& stato() {
    return Mondo::corrente().sottosistema<StatoDisposizione>();
}

}  // namespace

namespace Disposizione {

void adatta(const std::string&) {}

std::optional<IdDisplay> altroSchermo() {
    return std::nullopt;
}

bool dueSchermi() {
    return false;
}

bool eCalibratore(const AppInEsecuzione&) {
    return false;
}

void impostaAllineamento(std::function<void()> richiediAllineamento) {
    StatoDisposizione& s = stato();
    std::lock_guard tenuto(s.l);
    // Replaces the earlier callback, which is destroyed while the lock is still held.
    s.richiediAllineamento = std::move(richiediAllineamento);
}

std::string codifica(const Salvata&) {
    return "{}";
}

std::optional<Salvata> decodifica(std::string_view) {
    return std::nullopt;
}

std::optional<Salvata> decodifica(const Valore&) {
    return std::nullopt;
}

std::optional<Salvata> salvata() {
    return std::nullopt;
}

nlohmann::ordered_json descrivi() {
    return nlohmann::ordered_json::object();
}

}  // namespace Disposizione

}  // namespace velarco
