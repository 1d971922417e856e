#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ComandoMonitor.h"

namespace velarco {

// Runs a command for the monitor on the current world, through the subsystems the app uses:
// the monitor MonitorASUS identifies, its capabilities as MonitorASUS knows them, and DDC for
// every transfer. Call from the thread that owns the world's main queue.
namespace EsecuzioneComando {

// What a command gives: its exit code, the JSON object --json prints, and the text printed
// otherwise (without its final new line; a failure's is the reason).
struct Risposta {
    int esito = ComandoMonitor::ok;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    std::string testo;
};

// Runs `comando`. `pompaCode` runs the world's queues until nothing is left in them: the
// capability read MonitorASUS starts goes there, and `scrivi` and `modo` wait for it to end
// (letting the world's clock pass between its tries) so that they are refused on what the
// monitor declares. A refusal sends nothing to the monitor.
Risposta esegui(const ComandoMonitor& comando, const std::function<void()>& pompaCode);

// Runs the queues with `pompaCode`, letting the world's clock pass, until the capability read
// MonitorASUS may have started is over.
void attendiCapacita(const std::function<void()>& pompaCode);

// A failure: its exit code, and its reason as the text and as {"errore": ...}.
Risposta errore(int esito, std::string messaggio);

// What the process prints: the JSON object on one line, or the text (a failure's after
// "velarco: "); a new line at the end.
std::string uscita(const Risposta& risposta, bool comeJson);

}  // namespace EsecuzioneComando

}  // namespace velarco
