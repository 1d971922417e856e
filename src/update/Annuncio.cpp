/*
 * Turns the feed's answer into an announcement, or into nothing as soon as one condition on
 * status, body or address fails.
 */
#include "update/Annuncio.h"

#include <nlohmann/json.hpp>

namespace velarco {

bool eHttps(const std::string& url) {
    constexpr std::string_view schema = "https://";
    if (!url.starts_with(schema)) return false;
    const std::string resto = url.substr(schema.size());
    const std::size_t fineHost = resto.find_first_of("/?#");
    const std::string host = resto.substr(0, fineHost);
    return !host.empty() && host.find_first_of(" \t\r\n") == std::string::npos;
}

std::optional<Annuncio> Annuncio::da(const std::optional<RispostaHttp>& risposta) {
    if (!risposta || risposta->stato != 200) return std::nullopt;
    // With exceptions off, a malformed body gives a discarded value, which is no object and fails
    // the next test.
    const nlohmann::json corpo = nlohmann::json::parse(risposta->corpo, nullptr, false);
    if (!corpo.is_object()) return std::nullopt;
    const auto versione = corpo.find("versione");
    const auto url = corpo.find("url");
    if (versione == corpo.end() || url == corpo.end() || !versione->is_string() ||
        !url->is_string()) {
        return std::nullopt;
    }
    Annuncio annuncio{versione->get<std::string>(), url->get<std::string>()};
    if (!eHttps(annuncio.url)) return std::nullopt;
    return annuncio;
}

}  // namespace velarco
