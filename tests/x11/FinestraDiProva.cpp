// A small X client for the front-application tests: `finestra-di-prova DISPLAY ISTANZA CLASSE
// [N]` maps N windows (1 by default) with that WM_CLASS, a title and its _NET_WM_PID, writes
// their ids on standard output, one a line, and lives until its standard input closes. The
// windows ask not to be activated when mapped (_NET_WM_USER_TIME 0): only the test activates.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    Display* display = XOpenDisplay(argv[1]);
    if (display == nullptr) return 1;
    const int quante = argc > 4 ? std::atoi(argv[4]) : 1;
    const Atom pid = XInternAtom(display, "_NET_WM_PID", False);
    const Atom tempoUtente = XInternAtom(display, "_NET_WM_USER_TIME", False);
    const long mai = 0;
    const long mio = static_cast<long>(getpid());
    for (int i = 0; i < quante; ++i) {
        const Window finestra = XCreateSimpleWindow(display, DefaultRootWindow(display), 10 * i,
                                                    10 * i, 200, 100, 0, 0, 0);
        XClassHint classe{argv[2], argv[3]};
        XSetClassHint(display, finestra, &classe);
        XStoreName(display, finestra, (std::string(argv[3]) + " " + std::to_string(i)).c_str());
        XChangeProperty(display, finestra, pid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&mio), 1);
        XChangeProperty(display, finestra, tempoUtente, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&mai), 1);
        XMapWindow(display, finestra);
        std::printf("%lu\n", finestra);
    }
    XSync(display, False);
    std::fflush(stdout);
    pollfd attese[2] = {{STDIN_FILENO, POLLIN, 0}, {ConnectionNumber(display), POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent evento;
            XNextEvent(display, &evento);
        }
        if (poll(attese, 2, -1) < 0) break;
        if (attese[0].revents != 0) {
            char byte;
            if (read(STDIN_FILENO, &byte, 1) <= 0) break;
        }
        if ((attese[1].revents & (POLLHUP | POLLERR)) != 0) break;
    }
    XCloseDisplay(display);
    return 0;
}
