/*
 * Makes the RandR, DPMS and window manager property calls of ChiamateXRandR on one Xlib
 * connection. A connection is handed out only once the server has proved recent enough, and it
 * closes with the object that owns it. Queries copy Xlib's reply into plain structs and free it
 * before returning, so callers hold no Xlib memory. The queries and the event reader share one
 * event queue: asking for the screen's size takes the screen changes off it, and the event reader
 * then no longer sees them.
 */
#include "platform/x11/ChiamateXRandRXlib.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/dpms.h>

#include <algorithm>
#include <limits>

#include "platform/x11/ErroriX11.h"
#include "platform/x11/ProprietaX11.h"

namespace velarco {

namespace {

// Owns the Display it is given. baseEventi must be the event base XRRQueryExtension returned for
// that same connection, since RandR's event types are offsets from it.
class Connessione final : public ChiamateXRandR {
  public:
    Connessione(::Display* dpy, int baseEventi)
        : dpy_(dpy), radice_(DefaultRootWindow(dpy)), baseEventi_(baseEventi) {}
    ~Connessione() override { XCloseDisplay(dpy_); }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    std::optional<RisorseX> risorse() override {
        // The "Current" variant returns the configuration the server already holds, without making
        // it probe the outputs again, which can be slow.
        XRRScreenResources* r = XRRGetScreenResourcesCurrent(dpy_, radice_);
        if (r == nullptr) return std::nullopt;
        RisorseX risorse;
        // Xlib holds XIDs in an unsigned long, but in the protocol they are 32 bits wide, so
        // narrowing them to XidX loses nothing.
        risorse.uscite.assign(r->outputs, r->outputs + r->noutput);
        risorse.crtc.assign(r->crtcs, r->crtcs + r->ncrtc);
        for (int i = 0; i < r->nmode; ++i) {
            risorse.modi.push_back({static_cast<XidX>(r->modes[i].id), r->modes[i].width,
                                    r->modes[i].height});
        }
        XRRFreeScreenResources(r);
        return risorse;
    }

    std::optional<UscitaX> uscita(XidX id) override {
        XRRScreenResources* r = XRRGetScreenResourcesCurrent(dpy_, radice_);
        if (r == nullptr) return std::nullopt;
        XRROutputInfo* o = XRRGetOutputInfo(dpy_, r, id);
        // The output's description is an allocation of its own, so the resources can go before it
        // is read, and no return below leaks them.
        XRRFreeScreenResources(r);
        if (o == nullptr) return std::nullopt;
        UscitaX u;
        u.nome.assign(o->name, static_cast<std::size_t>(o->nameLen));
        u.collegata = o->connection == RR_Connected;
        u.crtc = static_cast<XidX>(o->crtc);
        u.crtcPossibili.assign(o->crtcs, o->crtcs + o->ncrtc);
        u.modi.assign(o->modes, o->modes + o->nmode);
        u.millimetriLarghezza = static_cast<std::uint32_t>(o->mm_width);
        u.millimetriAltezza = static_cast<std::uint32_t>(o->mm_height);
        XRRFreeOutputInfo(o);
        return u;
    }

    std::optional<CrtcX> crtc(XidX id) override {
        XRRScreenResources* r = XRRGetScreenResourcesCurrent(dpy_, radice_);
        if (r == nullptr) return std::nullopt;
        XRRCrtcInfo* c = XRRGetCrtcInfo(dpy_, r, id);
        XRRFreeScreenResources(r);
        if (c == nullptr) return std::nullopt;
        // Filled by position: the values must stay in the order of CrtcX's fields.
        CrtcX crtc{c->x,
                   c->y,
                   c->width,
                   c->height,
                   static_cast<XidX>(c->mode),
                   static_cast<std::uint16_t>(c->rotation),
                   static_cast<std::uint16_t>(c->rotations),
                   std::vector<XidX>(c->outputs, c->outputs + c->noutput)};
        XRRFreeCrtcInfo(c);
        return crtc;
    }

    std::vector<std::uint8_t> edid(XidX id) override {
        // With True the atom is only looked up, not created: None means that no client nor the
        // server ever used the name, so no output can carry the property.
        const Atom nome = XInternAtom(dpy_, RR_PROPERTY_RANDR_EDID, True);
        if (nome == None) return {};
        Atom tipo = None;
        int formato = 0;
        unsigned long n = 0;
        unsigned long resto = 0;
        unsigned char* dati = nullptr;
        // The length counts 32-bit units: 256 of them read at most 1024 bytes, that is eight EDID
        // blocks of 128.
        const int esito = XRRGetOutputProperty(dpy_, id, nome, 0, 256, False, False,
                                               AnyPropertyType, &tipo, &formato, &n, &resto,
                                               &dati);
        std::vector<std::uint8_t> byte;
        // With format 8, n counts bytes. A property of another type or format gives an empty
        // result, but its data still has to be freed below.
        if (esito == Success && dati != nullptr && tipo == XA_INTEGER && formato == 8) {
            byte.assign(dati, dati + n);
        }
        if (dati != nullptr) XFree(dati);
        return byte;
    }

    XidX primaria() override { return static_cast<XidX>(XRRGetOutputPrimary(dpy_, radice_)); }

    std::vector<MonitorX> monitor() override {
        int n = 0;
        XRRMonitorInfo* m = XRRGetMonitors(dpy_, radice_, True, &n);
        std::vector<MonitorX> elenco;
        for (int i = 0; m != nullptr && i < n; ++i) {
            MonitorX x;
            // A name that cannot be read leaves nome empty; the monitor is listed all the same.
            if (char* nome = XGetAtomName(dpy_, m[i].name)) {
                x.nome = nome;
                XFree(nome);
            }
            x.primario = m[i].primary != 0;
            x.x = m[i].x;
            x.y = m[i].y;
            x.larghezza = m[i].width;
            x.altezza = m[i].height;
            x.uscite.assign(m[i].outputs, m[i].outputs + m[i].noutput);
            elenco.push_back(std::move(x));
        }
        if (m != nullptr) XRRFreeMonitors(m);
        return elenco;
    }

    DimensioneSchermoX dimensioneSchermo() override {
        // Xlib keeps the size the screen had when the connection opened until it reads the
        // server's screen-change events: our own resizes and other clients' alike.
        XSync(dpy_, False);
        XEvent e;
        // Takes only screen changes off the queue, leaving CRTC and output notifications for
        // consumaEventi. XRRUpdateConfiguration writes the new size into the Display, where the
        // DisplayWidth macros below read it without asking the server.
        while (XCheckTypedEvent(dpy_, baseEventi_ + RRScreenChangeNotify, &e)) {
            XRRUpdateConfiguration(&e);
        }
        const int schermo = DefaultScreen(dpy_);
        DimensioneSchermoX d{DisplayWidth(dpy_, schermo), DisplayHeight(dpy_, schermo),
                             DisplayWidthMM(dpy_, schermo), DisplayHeightMM(dpy_, schermo)};
        XRRGetScreenSizeRange(dpy_, radice_, &d.minimaLarghezza, &d.minimaAltezza,
                              &d.massimaLarghezza, &d.massimaAltezza);
        return d;
    }

    StatoDpms dpms() override {
        int evento = 0;
        int errore = 0;
        if (!DPMSQueryExtension(dpy_, &evento, &errore) || !DPMSCapable(dpy_)) {
            return StatoDpms::sconosciuto;
        }
        CARD16 livello = 0;
        BOOL abilitato = False;
        // The level means something only while DPMS is enabled, so a disabled one is not reported
        // as on.
        if (!DPMSInfo(dpy_, &livello, &abilitato) || !abilitato) return StatoDpms::sconosciuto;
        switch (livello) {
            case DPMSModeOn: return StatoDpms::acceso;
            case DPMSModeStandby: return StatoDpms::attesa;
            case DPMSModeSuspend: return StatoDpms::sospeso;
            case DPMSModeOff: return StatoDpms::spento;
            default: return StatoDpms::sconosciuto;
        }
    }

    std::vector<StrutX> struts() override {
        const Atom elenco = XInternAtom(dpy_, "_NET_CLIENT_LIST", False);
        const Atom parziale = XInternAtom(dpy_, "_NET_WM_STRUT_PARTIAL", False);
        const Atom intero = XInternAtom(dpy_, "_NET_WM_STRUT", False);
        std::vector<StrutX> struts;
        for (const unsigned long finestra :
             valori32(dpy_, radice_, elenco, XA_WINDOW).value_or(std::vector<unsigned long>{})) {
            std::vector<unsigned long> v = valori32(dpy_, finestra, parziale, XA_CARDINAL)
                                               .value_or(std::vector<unsigned long>{});
            // Counts as missing when shorter than its twelve values: four depths, then a first and
            // last pixel for each edge, in the order of StrutX's fields.
            if (v.size() < 12) {
                v = valori32(dpy_, finestra, intero, XA_CARDINAL)
                        .value_or(std::vector<unsigned long>{});
                if (v.size() < 4) continue;
                // The whole edge: the older property has no spans.
                v.resize(4);
                // Adds four pairs to the four depths, making twelve: 0, 0, 0, 48 becomes a bottom
                // strut of 48 with every span running from 0 to the largest int.
                for (int i = 0; i < 4; ++i) v.insert(v.end(), {0, std::numeric_limits<int>::max()});
            }
            // Clamped before the cast: 4294967295 becomes 2147483647 instead of a negative depth.
            const auto n = [&](std::size_t i) {
                return static_cast<int>(
                    std::min<unsigned long>(v[i], std::numeric_limits<int>::max()));
            };
            struts.push_back(
                {n(0), n(1), n(2), n(3), n(4), n(5), n(6), n(7), n(8), n(9), n(10), n(11)});
        }
        return struts;
    }

    std::optional<RettangoloX> areaUtile() override {
        const Atom aree = XInternAtom(dpy_, "_NET_WORKAREA", False);
        const Atom corrente = XInternAtom(dpy_, "_NET_CURRENT_DESKTOP", False);
        const std::optional<std::vector<unsigned long>> v =
            valori32(dpy_, radice_, aree, XA_CARDINAL);
        if (!v || v->size() < 4) return std::nullopt;
        std::size_t desktop = valore32(dpy_, radice_, corrente, XA_CARDINAL).value_or(0);
        // Four values per desktop: with eight values, desktop 1 reads items 4 to 7, while desktop
        // 2 is past the end and falls back to the first. The size check above guarantees that the
        // first exists.
        if (desktop >= v->size() / 4) desktop = 0;
        const auto n = [&](std::size_t i) {
            return static_cast<int>(
                std::min<unsigned long>((*v)[desktop * 4 + i], std::numeric_limits<int>::max()));
        };
        return RettangoloX{n(0), n(1), n(2), n(3)};
    }

    bool impostaCrtc(XidX crtc, int x, int y, XidX modo, std::uint16_t rotazione,
                     const std::vector<XidX>& uscite) override {
        // Read afresh for its configuration timestamp, which goes with the request: the server
        // refuses the change if the configuration has moved on since.
        XRRScreenResources* r = XRRGetScreenResourcesCurrent(dpy_, radice_);
        if (r == nullptr) return false;
        // Widened into a copy because XRandR expects an array of unsigned long, not of 32-bit
        // values.
        std::vector<RROutput> id(uscite.begin(), uscite.end());
        const Status esito =
            XRRSetCrtcConfig(dpy_, r, crtc, CurrentTime, x, y, modo, rotazione,
                             id.empty() ? nullptr : id.data(), static_cast<int>(id.size()));
        XRRFreeScreenResources(r);
        return esito == RRSetConfigSuccess;
    }

    void impostaDimensioneSchermo(int larghezza, int altezza, int mmL, int mmA) override {
        // Has no reply, so a refusal is not known here. The server rejects a size that does not
        // contain every active CRTC, so those that would stick out must be moved or disabled
        // first.
        XRRSetScreenSize(dpy_, radice_, larghezza, altezza, mmL, mmA);
    }

    void impostaPrimaria(XidX id) override { XRRSetOutputPrimary(dpy_, radice_, id); }

    // Until sbloccaServer the server handles no other connection, this process's own included:
    // waiting for a reply on another one in between would hang.
    void bloccaServer() override { XGrabServer(dpy_); }

    void sbloccaServer() override {
        XUngrabServer(dpy_);
        // The release is only queued until sent; waiting for the server here keeps the grab from
        // outlasting the call.
        XSync(dpy_, False);
    }

    void selezionaEventi() override {
        // Replaces the mask set in apri, so it must keep the screen changes, which
        // dimensioneSchermo relies on.
        XRRSelectInput(dpy_, radice_,
                       RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
        XFlush(dpy_);
    }

    int descrittore() override { return ConnectionNumber(dpy_); }

    bool consumaEventi() override {
        bool cambiato = false;
        while (XPending(dpy_) > 0) {
            XEvent e;
            XNextEvent(dpy_, &e);
            // CRTC and output changes both arrive as RRNotify. Any other event is dropped, and
            // several changes read together give a single true.
            if (e.type == baseEventi_ + RRScreenChangeNotify ||
                e.type == baseEventi_ + RRNotify) {
                XRRUpdateConfiguration(&e);
                cambiato = true;
            }
        }
        return cambiato;
    }

  private:
    ::Display* dpy_;
    Window radice_;
    int baseEventi_;
};

}  // namespace

std::unique_ptr<ChiamateXRandR> ChiamateXRandRXlib::apri(const std::string& display) {
    // Comes before any request: Xlib's default handler ends the process on an error, and struts
    // reads windows that may close at any moment.
    ignoraErroriX();
    ::Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return nullptr;
    int evento = 0;
    int errore = 0;
    int maggiore = 0;
    int minore = 0;
    // Version 1.5 is the first with XRRGetMonitors: 1.5 gives 105 and passes, 1.4 gives 104 and is
    // turned away.
    if (!XRRQueryExtension(dpy, &evento, &errore) || !XRRQueryVersion(dpy, &maggiore, &minore) ||
        maggiore * 100 + minore < 105) {
        XCloseDisplay(dpy);
        return nullptr;
    }
    // For the screen's size (see dimensioneSchermo).
    XRRSelectInput(dpy, DefaultRootWindow(dpy), RRScreenChangeNotifyMask);
    return std::make_unique<Connessione>(dpy, evento);
}

}  // namespace velarco
