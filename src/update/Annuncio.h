#pragma once

#include <optional>
#include <string>

#include "platform/Http.h"

namespace velarco {

// What the update feed announces: the latest version and the address of its archive.
struct Annuncio {
    std::string versione;
    std::string url;

    // Accepts only an answer with status 200 whose body is a JSON object with the strings
    // "versione" and "url", the address absolute and https; other members are ignored.
    static std::optional<Annuncio> da(const std::optional<RispostaHttp>& risposta);
};

// Whether `url` is an absolute address whose scheme is exactly "https" and that names a host.
bool eHttps(const std::string& url);

}  // namespace velarco
