/*
 * Finds the text a key types with no modifier pressed, in the layout group active at that moment.
 * Opening the object makes one xcb connection and one xkbcommon context, which live as long as it
 * does; each lookup builds a keymap and two states on them and releases all three before
 * returning. One state mirrors the server and only supplies the group, the other starts blank and
 * does the typing.
 */
#include "platform/x11/LayoutTastieraX11.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

#include "platform/x11/CodiciTastiEvdev.h"

namespace velarco {

std::unique_ptr<LayoutTastieraX11> LayoutTastieraX11::apri(const std::string& display) {
    xcb_connection_t* connessione = xcb_connect(display.c_str(), nullptr);
    // xcb_connect does not return null on failure: it gives a connection in an error state, which
    // still has to be disconnected to be freed.
    if (xcb_connection_has_error(connessione) != 0) {
        xcb_disconnect(connessione);
        return nullptr;
    }
    xkb_context* contesto = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The keymap and state calls in carattere need XKB set up on this connection first.
    // xkb_context_unref takes null, so one branch serves both failures.
    if (contesto == nullptr ||
        xkb_x11_setup_xkb_extension(
            connessione, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
        xkb_context_unref(contesto);
        xcb_disconnect(connessione);
        return nullptr;
    }
    return std::unique_ptr<LayoutTastieraX11>(new LayoutTastieraX11(connessione, contesto));
}

LayoutTastieraX11::LayoutTastieraX11(xcb_connection_t* connessione, xkb_context* contesto)
    : connessione_(connessione), contesto_(contesto) {}

LayoutTastieraX11::~LayoutTastieraX11() {
    xkb_context_unref(contesto_);
    xcb_disconnect(connessione_);
}

std::optional<std::string> LayoutTastieraX11::carattere(std::uint32_t tasto) {
    const std::optional<std::uint32_t> codice = codiceX(tasto);
    if (!codice) return std::nullopt;
    const std::int32_t tastiera = xkb_x11_get_core_keyboard_device_id(connessione_);
    if (tastiera < 0) return std::nullopt;
    xkb_keymap* mappa = xkb_x11_keymap_new_from_device(contesto_, connessione_, tastiera,
                                                       XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (mappa == nullptr) return std::nullopt;
    xkb_state* attuale = xkb_x11_state_new_from_device(mappa, connessione_, tastiera);
    xkb_state* senzaModificatori = xkb_state_new(mappa);
    std::optional<std::string> testo;
    if (attuale != nullptr && senzaModificatori != nullptr) {
        // The layout in use, without the modifiers held or locked right now.
        const xkb_layout_index_t gruppo =
            xkb_state_serialize_layout(attuale, XKB_STATE_LAYOUT_EFFECTIVE);
        // The zeros clear every modifier and the group goes in as the locked layout: with group 1
        // in effect the key types from the second layout, even while Shift is held.
        xkb_state_update_mask(senzaModificatori, 0, 0, 0, 0, 0, gruppo);
        std::array<char, 64> scritto{};
        const int lunghezza =
            xkb_state_key_get_utf8(senzaModificatori, *codice, scritto.data(), scritto.size());
        // The returned length is what the text needs and may exceed the buffer: 70 is cut to 63,
        // the last byte being the terminator's.
        const auto fine = scritto.begin() + std::clamp(lunghezza, 0, int{scritto.size() - 1});
        // Return, Tab, Escape and Delete "type" control characters, which name nothing.
        const bool stampabile = std::none_of(scritto.begin(), fine, [](char c) {
            // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for
            // control characters without the cast.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (lunghezza > 0 && stampabile) testo.emplace(scritto.begin(), fine);
    }
    xkb_state_unref(senzaModificatori);
    xkb_state_unref(attuale);
    xkb_keymap_unref(mappa);
    return testo;
}

}  // namespace velarco
